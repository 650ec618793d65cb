#pragma once
// A screen of the interface that opens and closes with an animation: a side sheet sliding in
// from the left or the right edge, a full-screen page fading in, or a custom appearance of a
// subclass. The kind follows the x anchor (MIN_SIDE left, MAX_SIDE right, BOTH_SIDE full, the
// others custom). The open progress runs from 0 (closed) to 1 (opened) over _openingTime along
// animationCurve, always from where it stands, so reversing mid-way continues from there and the
// interrupted transition never reports its end. Side panels are defaultSize points wide (400 on
// tablets, else 320), the whole screen once that would cover more than two thirds of it, plus
// the interface safe-zone inset of their side. Main thread.
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "math/AnimatedEntity.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {

class IPanelTag {
public:
    virtual ~IPanelTag() = default;
    virtual const std::string& PanelTag() const = 0;
};

class Panel : public Control, public IPanelTag {
public:
    enum PanelAnchorType { Left = 0, Right = 1, Full = 2, Custom = 3 };
    enum PanelState { Closed = 0, Opened = 1, Closing = 2, Opening = 3 };
    using PanelEvent = Engine::Signal<Panel*>;

    static constexpr float CLOSED = 0.0f;
    static constexpr float OPENED = 1.0f;
    static constexpr float fullScreenKoef = 2.0f / 3.0f;
    // Largest side-panel width as a fraction of the screen width.
    static inline float MaxWidth = 1.0f;

    MathLib::Curve animationCurve = MathLib::Curve::NonLinear;
    PanelEvent OnWillOpen, OnDidOpen, OnWillClose, OnDidClose;
    float _openingTime = 0.25f;
    std::string panelTag;
    std::optional<float> _maxPanelWidth;

    const std::string& PanelTag() const override { return panelTag; }
    PanelState State() const { return _state; }
    bool IsOpened() const { return _state == Opened; }
    bool IsClosed() const { return _state == Closed; }
    bool IsOpening() const { return _state == Opening; }
    bool IsClosing() const { return _state == Closing; }
    bool IsAnimating() const { return _state == Closing || _state == Opening; }
    // The open progress now.
    float Progress() const { return _animation.Current(); }

    void Open();
    virtual void Close();
    virtual void OnBackButtonPressed() { Close(); }
    virtual PanelAnchorType PanelAnchorX();
    virtual bool ShouldSkipTouch() { return PanelAnchorX() == Full; }
    virtual void InitSize();
    virtual void UpdateAppearanceProgress(float s);
    // A hook for subclasses with their own appearance.
    virtual bool NeedRedraw(float) { return PanelAnchorX() == Custom; }
    virtual void InitAppearance() { UpdateAppearanceProgress(0); }

    // Points.
    float PanelWidth();
    float PanelWidthSafeZones();
    float MaxPanelWidth() const { return _maxPanelWidth.value_or(MaxWidth); }
    // 400 points on tablets, else 320; decided at the first use and kept.
    static float defaultSize();
    static void ResetForTesting();

protected:
    virtual void WillOpen();
    virtual void DidOpen();
    virtual void WillClose();
    virtual void DidClose();
    void Update() override;

private:
    PanelState _state = Closed;
    MathLib::AnimatedFloat _animation;
    static inline std::optional<float> _defaultSize;
};

}  // namespace Tarq::Interface
