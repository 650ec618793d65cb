#pragma once
// The interface's passing message: it fades in over openingTime, stays showTime seconds (counted
// again from a new text while it is shown) and fades out; the plate behind the text follows the
// text's width. Open while it closes turns it round from where it is. The clock is the
// interface's frame clock (Engine::Time), so pinned frames in tests give exact times. Main thread.
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "math/AnimatedEntity.h"
#include "ui/core/Control.h"
#include "ui/core/Panel.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel {

class Toast : public Interface::Control {
public:
    using PanelState = Interface::Panel::PanelState;
    static constexpr float CLOSED = 0.0f;
    static constexpr float OPENED = 1.0f;

    Interface::SpriteText* Label = nullptr;
    Interface::Control* box = nullptr;
    Interface::Control* background = nullptr;
    float openingTime = 0.25f;
    float showTime = 1.5f;

    Engine::Signal<Toast*> OnWillOpen, OnDidOpen, OnWillClose, OnDidClose;

    void Open();
    void Close();
    std::optional<std::string> Text() const;
    void SetText(const std::string& value);
    PanelState State() const { return _state; }
    bool IsOpened() const { return _state == PanelState::Opened; }
    bool IsClosed() const { return _state == PanelState::Closed; }
    bool IsOpening() const { return _state == PanelState::Opening; }
    bool IsClosing() const { return _state == PanelState::Closing; }
    bool IsAnimating() const { return IsOpening() || IsClosing(); }
    float Appearance() const { return _animation.Current(); }

    void OnLayout() override;

protected:
    virtual void WillOpen();
    virtual void DidOpen();
    virtual void WillClose();
    virtual void DidClose();
    virtual void InitAppearance() { UpdateAppearanceProgress(CLOSED); }
    virtual void UpdateAppearanceProgress(float value) { alpha = value; }
    void Update() override;

private:
    void SetBackgroundWidth(float width);
    static double Now();

    MathLib::AnimatedFloat _animation;
    std::optional<double> didOpenTimestamp;
    PanelState _state = PanelState::Closed;
};

}  // namespace Tarq::Zandrel
