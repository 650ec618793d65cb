// The newsletter sign-up: the address check, and the mutation against a GraphQL server on
// 127.0.0.1 with its answers.
#include "menus/services/EmailSubscriptionProvider.h"

#include <gtest/gtest.h>

#include <mutex>

#include "engine/net/testing/LoopbackServer.h"
#include "framework/TestSupport.h"
#include "services/ServicesTestSupport.h"
#include "services/testing/TestServiceStates.h"

namespace Tarq::Service {
namespace {

using Json = nlohmann::ordered_json;
using Provider = EmailSubscriptionProvider;

// The loopback server's states, with a language and a time-zone offset west of Greenwich.
class States : public Testing::TestServiceStates {
public:
    explicit States(std::string url) : TestServiceStates(std::move(url)) { language = "de"; }
    // Negative on purpose of the test below, which expects the sign to survive as the text "-150".
    int32_t TimeZoneOffset() override { return -150; }
};

TEST(EmailSubscriptionProviderCheck, AcceptsPlainAndQuotedAddressesAndRefusesTheRest) {
    const std::pair<const char*, bool> cases[] = {
        {"ada@example.org", true},
        {"Ada.Lovelace@Mail.Example.ORG", true},
        {"  ada@example.org\t", true},
        {"a-b_c+d@sub-1.example.co", true},
        {"\"ada lovelace\"@example.org", true},
        {"\"a@b\"@example.org", true},
        {"ada@[192.168.0.1]", true},
        {"ada@example", false},
        {"ada@@example.org", false},
        {"ada@b@example.org", false},
        {".ada@example.org", false},
        {"ada.@example.org", false},
        {"ada..l@example.org", false},
        {"ada@example.o", false},
        {"ada@example.o1", false},
        {"ada l@example.org", false},
        {"\"\"@example.org", false},
        {"ada@[192.168.0]", false},
        {"ada@[1234.1.1.1]", false},
        {"ada@exa_mple.org", false},
        {"ada@.example.org", false},
        {"@example.org", false},
        {"ada", false},
        {"   ", false},
        {"", false},
    };
    for (const auto& [address, ok] : cases) EXPECT_EQ(Provider::IsEmailCorrect(std::string(address)), ok) << address;
    // A missing address takes its own branch, apart from the empty text in the table.
    EXPECT_FALSE(Provider::IsEmailCorrect(std::nullopt));
}

// Runs a provider against a local server. The request handler runs on a server thread, so mutex
// guards bodies, answer and status, which both sides touch. The list answers is filled by the
// provider's event while the test runs frames, and is read without the lock.
class EmailSubscriptionProviderTest : public Tarq::Testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The route is in place before the server starts, and the provider is made afterwards
        // because its states need the server's URL.
        server.server.Post("/", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            bodies.push_back(req.body);
            // Any other status is sent without a body, which stands for a failed request.
            if (status != 200) {
                res.status = status;
                return;
            }
            res.set_content(answer, "application/json; charset=utf-8");
        });
        server.Start();
        provider = std::make_unique<Provider>(std::make_shared<States>(server.Url()));
        connection = provider->ResponseReceived.Subscribe(
            [this](Provider::Status s, const std::optional<std::string>& m) { answers.push_back({s, m}); });
    }
    void TearDown() override {
        // The listener is dropped before the provider that raises the event, and the provider goes
        // before the server it talks to.
        connection = {};
        provider.reset();
        server.Stop();
        ServicesTest::TearDown();
    }
    // Sets the reply for later requests, so call it before Subscribe.
    void Answer(const std::string& body, int code = 200) {
        std::lock_guard lock(mutex);
        answer = body;
        status = code;
    }
    // Tests assert the result before they index answers, so an answer that never comes ends the
    // test instead of reading an empty list.
    bool Answered(size_t n) {
        return FramesUntil([&] { return answers.size() >= n; });
    }
    Engine::Testing::LoopbackServer server;
    std::mutex mutex;
    std::string answer;
    int status = 200;
    std::vector<std::string> bodies;
    std::unique_ptr<Provider> provider;
    std::vector<std::pair<Provider::Status, std::optional<std::string>>> answers;
    Engine::Connection connection;
};

TEST_F(EmailSubscriptionProviderTest, SendsTheMutationWithTheStatesAndReportsTheAnswer) {
    Answer(R"({"data": {"subscribeToNewsletter": {"success": true, "message": null}}})");
    provider->Subscribe("ada@example.org", "Ada", "Lovelace");
    // Busy already holds when Subscribe returns, before a frame has run, and that is what makes
    // the second press below a no-op.
    EXPECT_TRUE(provider->IsBusy());
    provider->Subscribe("ada@example.org", "Ada", "Lovelace");  // a second press
    ASSERT_TRUE(Answered(1));
    // Extra frames give a wrongly sent second request time to show up in the counts below.
    Frames(3);
    EXPECT_FALSE(provider->IsBusy());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, Provider::Status::Confirmed);
    // A JSON null is not a string, so the message stays absent instead of becoming empty text.
    EXPECT_EQ(answers[0].second, std::nullopt);
    std::lock_guard lock(mutex);
    ASSERT_EQ(bodies.size(), 1u);
    const Json body = Json::parse(bodies[0]);
    EXPECT_NE(body["query"].get<std::string>().find("mutation subscribeToNewsletter"), std::string::npos);
    // ordered_json keeps its keys in sequence and compares them that way, so the order of the
    // fields counts here as well as their values.
    EXPECT_EQ(body["variables"], Json::parse(R"({"input": {"email": "ada@example.org", "firstName": "Ada",
        "lastName": "Lovelace", "langCode": "de", "tzOffset": "-150"}})"));
}

TEST_F(EmailSubscriptionProviderTest, OnlyAJsonTrueConfirms) {
    struct Case {
        const char* body;
        int code;
        Provider::Status status;
        std::optional<std::string> message;
    };
    // The text "true" is refused as a success, yet its message is still passed on. A null result,
    // an error list, a body that is not JSON and a 500 status all arrive as Error with no message.
    const Case cases[] = {
        {R"({"data": {"subscribeToNewsletter": {"success": false, "message": "Already subscribed"}}})", 200,
         Provider::Status::Error, "Already subscribed"},
        {R"({"data": {"subscribeToNewsletter": {"success": "true", "message": "Welcome"}}})", 200, Provider::Status::Error,
         "Welcome"},
        {R"({"data": {"subscribeToNewsletter": {"success": true, "message": "Welcome"}}})", 200,
         Provider::Status::Confirmed, "Welcome"},
        {R"({"data": {"subscribeToNewsletter": null}})", 200, Provider::Status::Error, std::nullopt},
        {R"({"errors": [{"message": "bad input", "path": ["subscribeToNewsletter"]}]})", 200, Provider::Status::Error,
         std::nullopt},
        {"not json", 200, Provider::Status::Error, std::nullopt},
        {"", 500, Provider::Status::Error, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Emptied for each case so that Answered(1) waits for this case's answer and not an
        // earlier one.
        answers.clear();
        Answer(c.body, c.code);
        // One provider serves all cases: if a failure left it busy, this call would be ignored and
        // the next wait would fail.
        provider->Subscribe("ada@example.org", "", "");
        ASSERT_TRUE(Answered(1));
        Frames(3);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, c.status);
        EXPECT_EQ(answers[0].second, c.message);
        EXPECT_FALSE(provider->IsBusy());
    }
}

TEST_F(EmailSubscriptionProviderTest, AnEmptyAddressSendsNothing) {
    provider->Subscribe("", "Ada", "Lovelace");
    EXPECT_FALSE(provider->IsBusy());
    // Nothing is expected, so there is no condition to wait for; a few frames give a stray request
    // or answer the chance to appear.
    Frames(5);
    EXPECT_TRUE(answers.empty());
    std::lock_guard lock(mutex);
    EXPECT_TRUE(bodies.empty());
}

}  // namespace
}  // namespace Tarq::Service
