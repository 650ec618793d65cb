// The newsletter panel against a GraphQL server on 127.0.0.1: entry, waiting, the error with its
// retry, and success.
#include "menus/services/EmailSubscriptionView.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "content/testing/GraphQLServer.h"
#include "menus/alerts/testing/AlertsTestSupport.h"
#include "ui/widgets/EditTextPlugin.h"

namespace Tarq::Interface {
namespace {

using Json = nlohmann::ordered_json;

// Builds the panel by hand as a small control tree and joins it to a local GraphQL server whose
// reply each test sets with Answer. The server's handler can run off the test's thread, so the
// reply text and the held flag are read and written under one mutex.
class EmailSubscriptionViewTest : public Alerts::Testing::AlertsTest {
protected:
    void SetUp() override {
        AlertsTest::SetUp();
        // wait_for gives up the mutex while it waits, so Release can take it and clear the flag.
        // With nothing held the predicate is true at once and the reply goes out without delay.
        server = std::make_unique<Content::Testing::GraphQLServer>([this](const Json&) {
            std::unique_lock lock(mutex);
            // A held answer waits for the test (a deadline only a hang reaches), so that it cannot
            // arrive between the frames of a tap on a slow build.
            released.wait_for(lock, std::chrono::seconds(30), [this] { return !held; });
            return answer;
        });
        MakeView();
    }
    // Release comes first: a handler still held could otherwise sit in its wait, for up to 30
    // seconds, while the server is being taken down.
    void TearDown() override {
        Release();
        server.reset();
        AlertsTest::TearDown();
    }
    template <typename T>
    T& Part(Control& parent, const std::string& name, Engine::Vector2 size, float top) {
        auto& node = Engine::GameObject::Create(name, &parent.gameObject());
        T& c = node.AddComponent<T>();
        c.Anchor = {Control::CENTER, Control::MAX_SIDE};
        c.DesignSize = size;
        // The distance from the MAX_SIDE edge: with tops of 100, 150 and 200 the three bars, each
        // 40 high, stack with gaps of 10.
        c.BorderMax.y = top;
        return c;
    }
    SpriteText& Text(Control& parent, const std::string& name) {
        SpriteText& t = Part<SpriteText>(parent, name, {200, 20}, 0);
        t.font = Fixed();
        t.multiline = true;
        t._text = "";
        return t;
    }
    EditText& Input(Control& bar) {
        auto& node = Engine::GameObject::Create("input", &bar.gameObject());
        // The node stays inactive while it is put together, so the edit text first becomes active
        // with its placeholder and clear button already set.
        node.SetActive(false);
        Text(bar, "placeholder").gameObject().SetParent(&node);
        Button& clear = Part<Button>(bar, "clear", {30, 30}, 0);
        clear.gameObject().SetParent(&node);
        EditText& e = node.AddComponent<EditText>();
        e.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        // The placeholder was moved under the node before the clear button, so it is child 0; with
        // those two steps swapped this would look for the text on the button's node.
        e.placeHolder = node.children()[0]->GetComponent<SpriteText>();
        e.clearButton = &clear;
        node.SetActive(true);
        return e;
    }
    void MakeView() {
        auto& node = Engine::GameObject::Create("Newsletter", &root->gameObject());
        // Inactive until the parts below are assigned, for the same reason as in Input.
        node.SetActive(false);
        view = &node.AddComponent<EmailSubscriptionView>();
        view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        view->_head = &Part<Control>(*view, "head", {300, 60}, 20);
        view->_emailEditBar = &Part<Control>(*view, "email", {300, 40}, 100);
        view->_firstNameEditBar = &Part<Control>(*view, "first", {300, 40}, 150);
        view->_lastNameEditBar = &Part<Control>(*view, "last", {300, 40}, 200);
        view->_emailEditText = &Input(*view->_emailEditBar);
        view->_firstNameEditText = &Input(*view->_firstNameEditBar);
        view->_lastNameEditText = &Input(*view->_lastNameEditBar);
        view->_description = &Text(*view, "description");
        // The two offsets lead to different positions, so a test can tell from the description's
        // BorderMax.y which layout is in force: 260 with the bars, 100 without them.
        view->_descriptionOffsetWithEditBars = 20;
        view->_descriptionOffsetWithoutEditBars = 100;
        view->_buttons = &Part<Control>(*view, "buttons", {300, 60}, 0);
        view->_buttons->Anchor[1] = Control::MIN_SIDE;
        view->_confirmButton = &Part<Button>(*view->_buttons, "confirm", {200, 44}, 8);
        view->_confirmButtonText = &Text(*view->_confirmButton, "caption");
        node.SetActive(true);
        view->Init(server->states);
        view->Open();
        Settle();
    }
    void Type(EditText& input, const std::string& text) {
        input.SetText(text);
        input.TextChangedMessageWin(text);
        // The text views report on their own thread: every report is delivered before the next
        // step, or a late report of an earlier text would overwrite this one.
        for (int i = 0; i < 2; ++i) {
            // Waits for the live text views, then runs a frame. The second round picks up reports
            // that the first frame itself gave rise to.
            for (auto& v : EditTextPlugin::LiveViews()) v->WaitForReports();
            Frame();
        }
    }
    void Answer(const std::string& body) {
        std::lock_guard lock(mutex);
        answer = body;
    }
    // Call it before the tap that sends the request; from then on the handler keeps its answer
    // until Release.
    void Hold() {
        std::lock_guard lock(mutex);
        held = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            held = false;
        }
        // Notified after the lock is dropped, so a woken handler can take the mutex at once.
        released.notify_all();
    }
    size_t Requests() { return server->Variables().size(); }
    std::string Description() const { return view->_description->Text(); }

    std::unique_ptr<Content::Testing::GraphQLServer> server;
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    std::string answer;
    EmailSubscriptionView* view = nullptr;
};

TEST_F(EmailSubscriptionViewTest, TheButtonWaitsForACorrectAddress) {
    EXPECT_EQ(view->State(), EmailSubscriptionView::SubscriptionState::Entry);
    EXPECT_FALSE(view->ButtonEnabled());
    EXPECT_EQ(view->_confirmButtonText->Text(), "Subscribe");
    EXPECT_EQ(view->_emailEditText->placeHolder->Text(), "E-mail");
    EXPECT_EQ(Description(), "Subscribe to our newsletter to hear about new features first.");
    // The last bar starts at 200 and is 40 high, and the offset with the bars adds 20, which makes
    // 260.
    EXPECT_FLOAT_EQ(view->_description->BorderMax.y, 200 + 40 + 20);
    Type(*view->_emailEditText, "ada@");
    EXPECT_FALSE(view->ButtonEnabled());
    Type(*view->_emailEditText, "ada@example.org");
    EXPECT_TRUE(view->ButtonEnabled());
    // The names are optional: an empty first name leaves the button as the address set it.
    Type(*view->_firstNameEditText, "");
    EXPECT_TRUE(view->ButtonEnabled());
}

TEST_F(EmailSubscriptionViewTest, AnErrorOffersARetryAndTwoPressesSendOneRequest) {
    Answer(R"({"data": {"subscribeToNewsletter": {"success": false, "message": "Try another address"}}})");
    // The blanks around the address do not keep the button off, and the request checked below
    // carries the address without them.
    Type(*view->_emailEditText, " ada@example.org ");
    Hold();
    TapOn(*view->_confirmButton);
    EXPECT_EQ(Description(), "Please wait…");
    EXPECT_FALSE(view->_emailEditBar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(view->_description->BorderMax.y, 100);
    // This second tap falls in the waiting state, with the answer still held; the request count of
    // 1 below shows that it sent nothing.
    TapOn(*view->_confirmButton);
    Release();
    ASSERT_TRUE(FramesUntil([&] { return view->State() == EmailSubscriptionView::SubscriptionState::Retry; }));
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(server->Variables()[0]["input"]["email"], "ada@example.org");
    EXPECT_EQ(Description(), "Try another address");
    EXPECT_EQ(view->_confirmButtonText->Text(), "Try again");
    EXPECT_TRUE(view->ButtonEnabled());
    // The press on the error goes back to entry with an empty e-mail field, so the button is off
    // until a new address is typed.
    TapOn(*view->_confirmButton);
    EXPECT_EQ(view->State(), EmailSubscriptionView::SubscriptionState::Entry);
    EXPECT_TRUE(view->_emailEditBar->gameObject().activeSelf());
    EXPECT_EQ(view->_emailEditText->GetText().value_or(""), "");
    EXPECT_FALSE(view->ButtonEnabled());
}

TEST_F(EmailSubscriptionViewTest, ASuccessWithoutMessageShowsTheConfirmationAndHidesTheButton) {
    // With no message in the answer the panel falls back on its own thank-you text. The test waits
    // for the button to hide, because State has no value for success.
    Answer(R"({"data": {"subscribeToNewsletter": {"success": true}}})");
    Type(*view->_emailEditText, "ada@example.org");
    TapOn(*view->_confirmButton);
    ASSERT_TRUE(FramesUntil([&] { return !view->_confirmButton->gameObject().activeSelf(); }));
    EXPECT_EQ(Description(), "Thank you! Please check your mailbox to confirm the subscription.");
    EXPECT_FALSE(view->_lastNameEditBar->gameObject().activeSelf());
}

}  // namespace
}  // namespace Tarq::Interface
