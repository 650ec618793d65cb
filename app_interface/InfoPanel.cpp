/*
 * Turns the selected satellite's pass list into a ticking countdown and slides the panel between
 * its closed and opened heights. Each frame Update advances the animation, blends the two heights
 * into DesignSize.y and calls Refresh, which writes the digits at once but parks the caption and
 * its right border in newLabelText and labelBorderMax. OnLayout applies those two and tells the
 * contents how much height they may use. Taps and drags both end in SetOpen, which starts the
 * animation and raises the signals.
 */
#include "app_interface/InfoPanel.h"

#include <cmath>

#include "app/core/SkyCore.h"
#include "app_interface/InfoItems.h"
#include "app_interface/TwoStateButton.h"
#include "engine/core/Time.h"
#include "framework/Analytics.h"
#include "framework/Localization.h"
#include "math/MathEx.h"
#include "satellites/Satellite.h"
#include "sky/IObjects.h"
#include "sky/TimeManager.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel {

namespace {

// One second as a fraction of a Julian day, the unit of all dates here.
constexpr double SecondDays = 1.0 / 86400;

// Calls SetActive only on a real change, since Refresh runs this over and over; a null control is
// ignored.
void Show(Interface::Control* c, bool visible) {
    if (c && c->gameObject().activeSelf() != visible) c->SetActive(visible);
}

Sky::Satellite* SelectedSatellite() {
    if (!SkyCore::Instance || !SkyCore::Objects) return nullptr;
    return SkyCore::Objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, SkyCore::Instance->satelliteID).get();
}

}  // namespace

// Takes the first match in list order, so the list must be sorted by time for it to be the next
// pass. Hours are not folded into days: 3.5 days left gives h = 84. For example, 0.05223 days left
// is 4512.67 s, which gives 1 h, 15 min and 12 s. With no match, index stays -1 and the rest zero.
InfoPanel::Countdown InfoPanel::CountdownAt(const std::vector<Sky::Appearance>& passes, double jd,
                                            const std::function<bool(const Sky::Appearance&)>& visible) {
    Countdown c;
    for (size_t i = 0; i < passes.size(); ++i)
        if (passes[i].set > jd && visible(passes[i])) {
            c.index = static_cast<int>(i);
            break;
        }
    if (c.index < 0) return c;
    const Sky::Appearance& a = passes[static_cast<size_t>(c.index)];
    // A pass rising exactly now counts as under way, so the time left runs to its set.
    c.ahead = a.rise > jd;
    const double left = (c.ahead ? a.rise : a.set) - jd;
    c.h = static_cast<int>(std::floor(24 * left));
    c.m = static_cast<int>(std::floor(1440 * MathLib::MathEx::Remainder(left, 1.0 / 24)));
    c.s = static_cast<int>(std::floor(86400 * MathLib::MathEx::Remainder(left, 1.0 / 1440)));
    return c;
}

void InfoPanel::Start() {
    Control::Start();
    if (infoItems) {
        infoItems->_infoPanel = this;
        // The contents' question is passed on to the panel's own subscribers, so an owner needs to
        // hook only the panel.
        infoItems->NotificationsCheck.push_back([this] { return OnNotificationsCheck(); });
        _connections.push_back(infoItems->AllPassesClicked.Subscribe([this] { OnAllPassesClicked(); }));
    }
    if (allPassesButton) allPassesButton->OnButtonClick.push_back([this](Interface::Button*) { OnAllPassesClicked(); });
    if (allPassesText) allPassesText->SetText(Localization::Localize("ALL_PASSES_BUTTON_TITLE"));
    auto toggle = [this](Interface::Button*) { Toggle(); };
    if (titleButton) titleButton->OnButtonClick.push_back(toggle);
    if (openButton) openButton->OnButtonClick.push_back(toggle);
    // OnTouch is looked up at each tap, so the owner may set or change it after Start.
    if (blocker)
        blocker->OnButtonClick.push_back([this](Interface::Button*) {
            if (OnTouch) OnTouch();
        });
    _connections.push_back(SkyCore::AppearanceChanged().Subscribe([this] { ForceRefresh(); }));
}

// Drags do not come through here; they ask CanBeExtended instead.
void InfoPanel::Toggle() {
    for (const auto& check : AnyAnimationCheck)
        if (check && check()) return;
    SetOpen(!opened);
}

void InfoPanel::SetOpen(bool value) {
    // Asking for the state already held starts no animation and raises no OpenChanged, but the
    // caller still gets its completion.
    if (value == opened) {
        if (OpenCompletion) OpenCompletion(value);
        return;
    }
    opened = value;
    if (openButton) openButton->SetOn(value);
    opening.OnFinish = [this] {
        opening.OnFinish = nullptr;
        if (OpenCompletion) OpenCompletion(opened);
    };
    // Starts from the current value, so reversing halfway continues from there without a jump.
    opening.StartAnimation(value ? 1.0f : 0.0f, opening.Current(), MathLib::Curve::NonLinear, AnimationTime);
    OpenChanged.Raise(this);
    Analytics::LogEvent("InfoPanel", value ? "Open" : "Close", true);
}

// Worked out anew each frame because the contents' height changes with their rows. With a title of
// 44, an arrow of 22 and contents of 200 it is 266.
float InfoPanel::HeightWhenOpened() {
    float h = infoItems ? infoItems->DesignSize.y : 0;
    if (title) h += title->DesignSize.y + title->BorderMax.y;
    if (openButton) h += openButton->DesignSize.y + openButton->BorderMin.y;
    return h;
}

float InfoPanel::MaxHeightWhenOpened() {
    Control* p = parent();
    const float parentHeight = p ? p->size(true).y : 0;
    return parentHeight - BorderMax.y - BorderMin.y;
}

std::string InfoPanel::LabelText() const { return label ? label->Text() : std::string(); }

void InfoPanel::SetLabelText(const std::string& value) {
    if (!label) return;
    if (Control* p = label->parent()) label->SetExpectedWidth(p->size(true).x - label->BorderMin.x - label->BorderMax.x);
    label->SetText(value);
}

// Position 0 is the tens, any other the units: 47 gives "4" and "7". n must lie in 0 to 99, which
// holds because Refresh shows no digits from 72 hours on.
std::string InfoPanel::Digit(int n, int pos) { return std::to_string(pos == 0 ? n / 10 : n % 10); }

// Every check is called and the last one's answer stands, even an empty one; without checks the
// answer is empty.
std::optional<bool> InfoPanel::OnNotificationsCheck() {
    std::optional<bool> answer;
    for (const auto& check : NotificationsCheck)
        if (check) answer = check();
    return answer;
}

void InfoPanel::Update() {
    if (opening.Processing()) opening.Update(static_cast<float>(Engine::Time::deltaTime()));
    const float t = opening.Current();
    // Halfway between 44 closed and 266 opened this gives 155.
    DesignSize.y = t * HeightWhenOpened() + (1 - t) * HeightWhenClosed;
    Refresh();
    if (openButton && openButton->MouseControl() != IsExtendingAvailable()) openButton->SetMouseControl(IsExtendingAvailable());
}

void InfoPanel::ShowDigits(bool visible) { Show(digitsContainer, visible); }

void InfoPanel::Refresh() {
    const double jd = Sky::TimeManager::Instance().JD();
    const int selectedId = SkyCore::Instance ? SkyCore::Instance->satelliteID : 0;
    if (selectedId != _lastSatelliteId) {
        _lastSatelliteId = selectedId;
        _forceRefresh = true;
    }
    // The absolute difference also catches a clock that is set back or runs backwards.
    if (!_forceRefresh && std::abs(jd - _lastRefreshJd) < SecondDays) return;
    if (_forceRefresh) prevH = prevM = prevS = -1;  // the digits are written again even if equal
    _forceRefresh = false;
    _lastRefreshJd = jd;

    Sky::Satellite* sat = SelectedSatellite();
    Countdown c;
    if (sat && SkyCore::appearances && SkyCore::Instance)
        c = CountdownAt(*SkyCore::appearances, jd,
                        [sat](const Sky::Appearance& a) { return SkyCore::Instance->IsAppearanceVisible(*sat, a); });
    const bool anyPass = SkyCore::appearances && !SkyCore::appearances->empty();
    // Offered only when passes exist but none still to end is visible.
    Show(allPassesButton, c.index == -1 && anyPass);
    if (c.index == -1) {
        // Forgets the digits, so that a later pass with the same time left is not taken for
        // unchanged below.
        prevH = prevM = prevS = -1;
        labelBorderMax = 0;
        newLabelText = Localization::Localize("NoAppearances");
        ShowDigits(false);
        if (allPassesButton && allPassesButton->gameObject().activeSelf())
            labelBorderMax = allPassesButton->BorderMax.x + allPassesButton->DesignSize.x;
        return;
    }
    if (c.h == prevH && c.m == prevM && c.s == prevS) return;
    prevH = c.h;
    prevM = c.m;
    prevS = c.s;
    labelBorderMax = 0;
    newLabelText.clear();
    if (c.h > 71) {
        ShowDigits(false);
        newLabelText = Localization::Localize("SATELLITE_NOT_VISIBLE_72H");
        return;
    }
    Show(hoursContainer, c.h > 0);
    const int values[3] = {c.h, c.m, c.s};
    for (int i = 0; i < 6; ++i)
        if (digits[static_cast<size_t>(i)]) digits[static_cast<size_t>(i)]->SetText(Digit(values[i / 2], i % 2));
    ShowDigits(true);
    newLabelText = Localization::Localize(c.ahead ? "NextAppearanceIn" : "EndAppearanceIn");
    if (digitsContainer) {
        // Ends the caption where the digits begin. The hours part is the leftmost, so while it is
        // hidden the caption may use its width too.
        labelBorderMax = digitsContainer->DesignSize.x + digitsContainer->BorderMax.x;
        if (hoursContainer && c.h == 0) labelBorderMax -= hoursContainer->DesignSize.x;
    }
}

void InfoPanel::OnLayout() {
    // The border comes before the text, because SetLabelText derives the expected width from it.
    if (label) label->BorderMax.x = labelBorderMax;
    if (LabelText() != newLabelText) SetLabelText(newLabelText);
    if (infoItems) {
        float rest = MaxHeightWhenOpened();
        if (title) rest -= title->DesignSize.y + title->BorderMax.y;
        if (openButton) rest -= openButton->DesignSize.y + openButton->BorderMin.y;
        infoItems->MaxHeight = rest;
    }
}

void InfoPanel::Drag(Engine::Vector2 deltaPos, const char* openEvent, const char* closeEvent) {
    if (CanBeExtended && !CanBeExtended()) return;
    if (std::abs(deltaPos.y) <= std::abs(deltaPos.x)) return;
    const bool open = deltaPos.y < 0;  // touch positions grow upwards: a downward drag opens
    // Compared before SetOpen, which makes the two equal. A drag sends many moves, and only the
    // one that changes the state is logged.
    if (open != opened) Analytics::LogEvent("InfoPanel", open ? openEvent : closeEvent);
    SetOpen(open);
}

void InfoPanel::OnMove(Engine::Vector2, Engine::Vector2 deltaPos) { Drag(deltaPos, "OpenViaMove", "CloseViaMove"); }

void InfoPanel::OnSlide(Engine::Vector2, Engine::Vector2 deltaPos, float) {
    Drag(deltaPos, "OpenViaSlide", "CloseViaSlide");
}

void InfoPanel::OnApplicationPause(bool paused) {
    if (paused && opened) Analytics::LogEvent("InfoPanel", "QuitWhenOpened");
}

}  // namespace Tarq::Zandrel
