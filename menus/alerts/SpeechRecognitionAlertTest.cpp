// The speech recognition alert: the state source read at every layout pass, its texts, the OK
// button and the listening image, and the box around them.
#include "menus/alerts/SpeechRecognitionAlert.h"

#include <gtest/gtest.h>

#include "framework/AppIdentifier.h"
#include "menus/alerts/testing/AlertsTestSupport.h"

namespace Tarq::Interface::Alerts {
namespace {

using State = SpeechRecognitionAlert::RecognitionState;

class SpeechRecognitionAlertTest : public Testing::AlertsTest {
protected:
    // The holder is anchored to both sides on each axis, so the alert is laid out against the
    // whole root. OnAlert is set before the caller opens the alert, so no press goes unrecorded.
    SpeechRecognitionAlert& Alert() {
        auto& parent = Engine::GameObject::Create("Alerts", &root->gameObject());
        Control& holder = parent.AddComponent<Control>();
        holder.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        Engine::GameObject* node = AlertTemplates::SpeechRecognition()->Instantiate(&parent);
        auto& a = *node->GetComponent<SpeechRecognitionAlert>();
        a.OnAlert = [this](const std::string& action) { presses.push_back(action); };
        return a;
    }
    static bool Shown(Control* c) { return c && c->gameObject().activeSelf(); }
    std::vector<std::string> presses;
};

// With ChangeRecognitionState left unset, the layout passes must leave the caller's own text alone
// and show neither control.
TEST_F(SpeechRecognitionAlertTest, WithoutAStateSourceNothingChanges) {
    SpeechRecognitionAlert& a = Alert();
    a.SetText("Say a satellite's name");
    a.Open();
    Settle();
    EXPECT_EQ(a.Text(), "Say a satellite's name");
    EXPECT_FALSE(Shown(a.buttonOk));
    EXPECT_FALSE(Shown(a.voiceImage));
    EXPECT_TRUE(presses.empty());
}

// One open alert is taken through the states in turn, so each row also checks that the controls of
// the row before are put away. The last row casts a bare number to the state type and expects the
// OK button with the text left as it was.
TEST_F(SpeechRecognitionAlertTest, EachStateShowsItsTextAndItsControls) {
    struct Case {
        State state;
        const char* text;  // empty: unchanged
        bool ok, listening;
    };
    const Case cases[] = {
        {State::Listen, "Listening…", false, true},
        {State::Process, "Processing…", false, true},
        {State::Error, "Speech recognition failed. Please try again.", true, false},
        {State::FinalError, "Speech was not recognised.", true, false},
        {State::Unavailable, "Speech recognition is not available on this device.", true, false},
        {static_cast<State>(9), "", true, false},
    };
    SpeechRecognitionAlert& a = Alert();
    State now = State::Listen;
    // The lambda reads the local by reference, so assigning to it is enough to change what the
    // alert sees at its next layout pass.
    a.ChangeRecognitionState = [&] { return now; };
    a.Open();
    Settle();
    std::string last;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        now = c.state;
        Frames(2);
        // An empty text in the table keeps the former expectation, so the last row still expects
        // the Unavailable sentence.
        if (*c.text) last = c.text;
        EXPECT_EQ(a.Text(), last);
        EXPECT_EQ(Shown(a.buttonOk), c.ok);
        EXPECT_EQ(Shown(a.voiceImage), c.listening);
        // The box ends 10 below the lowest element that shows.
        Control& lowest = c.listening ? *a.voiceImage : static_cast<Control&>(*a.buttonOk);
        // With a microphone picture 60 high the text starts at 85; if the text is 40 high, the
        // lowest control starts at 130, and if that is 30 high the box is 170.
        EXPECT_FLOAT_EQ(a.boxControl->DesignSize.y, lowest.BorderMax.y + lowest.DesignSize.y + 10);
        EXPECT_FLOAT_EQ(lowest.BorderMax.y, a.alertText->BorderMax.y + a.alertText->DesignSize.y + 5);
    }
    EXPECT_FLOAT_EQ(a.alertText->BorderMax.y, a.micPicControl->DesignSize.y + 25);
    EXPECT_TRUE(presses.empty());
    // Checked apart from the table because its text carries the product name: the name must appear
    // and no placeholder opening may remain.
    now = State::PermissionError;
    Frames(2);
    EXPECT_EQ(a.Text()->find("%{"), std::string::npos);
    EXPECT_NE(a.Text()->find(ProductNameIdentifier::ProductNameInApp()), std::string::npos);
}

TEST_F(SpeechRecognitionAlertTest, FinishingPressesOkAtEveryLayoutPass) {
    SpeechRecognitionAlert& a = Alert();
    State now = State::Process;
    a.ChangeRecognitionState = [&] { return now; };
    a.Open();
    Settle();
    now = State::Finishing;
    Frames(3);
    // The source stays at Finishing and the recorder does not close the alert, so three frames
    // give three presses. A handler must therefore expect repeats for as long as the state lasts.
    EXPECT_EQ(presses, (std::vector<std::string>{"ButtonOk", "ButtonOk", "ButtonOk"}));
    EXPECT_EQ(a.Text(), "Processing…");
    EXPECT_TRUE(Shown(a.voiceImage));
}

}  // namespace
}  // namespace Tarq::Interface::Alerts
