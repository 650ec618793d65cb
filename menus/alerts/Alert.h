#pragma once
// The modal message panel: a box with an optional title, an optional message and one or two
// buttons. The box grows and shrinks with its text, keeps at least _boxOuterBorders to the
// alert's edges (the box never widens again after a turn narrowed it), and the answer is the
// pressed button's object name ("ButtonOk", "ButtonCancel"), or "ButtonBack" for the back key when
// ReportBack is set. A lone button is centred with a width of buttonWidthProportion of the box. The
// look while opening and closing belongs to the IPanelAnimation component on the same object.
// Main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "menus/alerts/IPanelAnimation.h"
#include "ui/core/Panel.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface::Alerts {

class Alert : public Panel {
public:
    static constexpr const char* ButtonOk = "ButtonOk";
    static constexpr const char* ButtonCancel = "ButtonCancel";
    static constexpr const char* ButtonBack = "ButtonBack";

    std::function<void(const std::string&)> OnAlert;
    std::string type;
    SpriteText* alertTitle = nullptr;
    SpriteText* alertText = nullptr;
    Button* buttonOk = nullptr;
    SpriteText* buttonOkCaption = nullptr;
    Button* buttonCancel = nullptr;
    SpriteText* buttonCancelCaption = nullptr;
    Control* boxControl = nullptr;
    Control* titleControl = nullptr;
    Control* messageControl = nullptr;
    bool ReportBack = false;
    float buttonWidthProportion = 0.3f;
    Engine::Vector2 initialTitleDesignSize{};
    Engine::Vector2 initialBoxDesignSize{};
    Engine::Vector2 initialTextBorderMax{};
    float noTitleBorder = 10;
    bool fixAutoButtonOkWidth = true;
    Engine::Vector2 _boxOuterBorders{};

    std::optional<std::string> Title() const;
    void SetTitle(const std::optional<std::string>& value);
    std::optional<std::string> Text() const;
    void SetText(const std::optional<std::string>& value);
    std::optional<std::string> OkTitle() const;
    void SetOkTitle(const std::optional<std::string>& value);
    std::optional<std::string> CancelTitle() const;
    void SetCancelTitle(const std::optional<std::string>& value);
    float AppearanceProgress() const { return _appearanceProgress; }
    void SetAppearanceProgress(float value);
    IPanelAnimation* Animation() const { return alertAnimation; }
    bool AwakeComplete() const { return awakeComplete; }

    // To OnAlert when set (the receiver closes the alert), else closes the panel.
    virtual void CloseAction(const std::string& action);
    // Answered as by the back key, closing without animation.
    void CloseImmediately();
    virtual void SetAlertBoxSizes(float boxMaxX, float boxMaxY, float borderX, float borderY);
    virtual void UpdateInnerLayout();
    virtual void UpdateLayout();
    virtual void OnOrientationChanged() { _needUpdateInnerLayout = true; }

    void OnLayout() override;
    void OnBackButtonPressed() override;
    void UpdateAppearanceProgress(float state) override;
    bool NeedRedraw(float) override { return true; }
    void InitSize() override {}

protected:
    void Awake() override;
    void OnEnableImplTarq() override;
    void OnDisableImplTarq() override;
    void WillOpen() override;
    // The lone-button rule for the button whose caption was set.
    void FixLoneButton(Button* button, SpriteText* caption, bool enabled);
    // The title's expected size for the box's current width.
    void FitTitle();
    static bool HasSpriteBackground(Button& button);
    static void PlayClick();

    float _appearanceProgress = 0;
    bool awakeComplete = false;
    IPanelAnimation* alertAnimation = nullptr;
    bool _needToInitBoxSizes = true;
    bool _needUpdateInnerLayout = false;
    Engine::Connection _orientation;
};

}  // namespace Tarq::Interface::Alerts
