#pragma once
// The info panel under the top bar. Closed, its title row counts down to the selected satellite's
// next visible pass (hours, minutes, seconds), to the end of the pass under way, or says that no
// visible pass is coming; opened, it slides down over 0.3 s (cosine ease) to show InfoItems: the
// next passes with their reminder toggles, the crew on board and the links to the sibling apps.
// A tap on the title or the arrow toggles it, a mostly vertical drag or fling opens (downwards) or
// closes it; the owner's hooks say when it may move.
//
// The countdown follows the clock's Julian date (TimeManager) at most once per clock second, and
// also at once after the pass list changed (SkyCore::AppearanceChanged) or another satellite was
// selected, so that a stopped clock never shows the previous satellite's countdown. Its caption
// and border take effect at the next layout. Main thread.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "math/AnimatedEntity.h"
#include "sky/Appearance.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {
class Button;
class SpriteText;
}  // namespace Tarq::Interface

namespace Tarq::Zandrel {

class InfoItems;
class TwoStateButton;

class InfoPanel : public Interface::Control {
public:
    using CanBeExtendedHandler = std::function<bool()>;
    using OnTouchDelegate = std::function<void()>;
    static constexpr float AnimationTime = 0.3f;

    // What the countdown shows for a pass list at a date: the pass counted to (index), its target
    // (rise ahead, else set) and the whole hours, minutes and seconds left.
    struct Countdown {
        int index = -1;
        bool ahead = false;
        int h = 0, m = 0, s = 0;
    };
    static Countdown CountdownAt(const std::vector<Sky::Appearance>& passes, double jd,
                                 const std::function<bool(const Sky::Appearance&)>& visible);

    Interface::Control* title = nullptr;
    Interface::SpriteText* label = nullptr;
    Interface::Control* digitsContainer = nullptr;
    Interface::Control* hoursContainer = nullptr;
    std::array<Interface::SpriteText*, 6> digits{};
    InfoItems* infoItems = nullptr;
    TwoStateButton* openButton = nullptr;
    Interface::Button* titleButton = nullptr;
    Interface::Button* blocker = nullptr;
    Interface::Button* allPassesButton = nullptr;
    Interface::SpriteText* allPassesText = nullptr;

    // Any subscriber answering true stops a tap from toggling the panel.
    std::vector<std::function<bool()>> AnyAnimationCheck;
    std::vector<std::function<std::optional<bool>()>> NotificationsCheck;
    Engine::Signal<> AllPassesClicked;
    CanBeExtendedHandler CanBeExtended;
    float HeightWhenClosed = 44;
    Engine::Signal<InfoPanel*> OpenChanged;
    std::function<void(bool)> OpenCompletion;
    OnTouchDelegate OnTouch;

    bool Open() const { return opened; }
    void SetOpen(bool value);
    bool IsAnimating() const { return opening.Processing(); }
    bool IsExtendingAvailable() const { return !CanBeExtended || CanBeExtended(); }
    float HeightWhenOpened();
    float MaxHeightWhenOpened();
    std::string LabelText() const;
    void SetLabelText(const std::string& value);
    void Refresh();
    static std::string Digit(int n, int pos);
    void OnAllPassesClicked() { AllPassesClicked.Raise(); }
    std::optional<bool> OnNotificationsCheck();
    float Opening() const { return opening.Current(); }
    // The next countdown refresh runs whatever the clock did (a new pass list or selection).
    void ForceRefresh() { _forceRefresh = true; }

    bool IsScrollable() override { return true; }
    void OnLayout() override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void Toggle();
    void Drag(Engine::Vector2 deltaPos, const char* openEvent, const char* closeEvent);
    void ShowDigits(bool visible);

    MathLib::AnimatedFloat opening;
    double _lastRefreshJd = 0;
    int prevH = -1, prevM = -1, prevS = -1;
    float labelBorderMax = 0;
    std::string newLabelText;
    bool opened = false;
    bool _forceRefresh = true;
    int _lastSatelliteId = 0;
    std::vector<Engine::Connection> _connections;
};

}  // namespace Tarq::Zandrel
