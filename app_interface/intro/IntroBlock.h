#pragma once
// One question of the first-run introduction (the observer's place, posting notifications, or
// tracking across apps): a title, a description and one or two buttons, which give way to a result
// text once the question is settled. The block lays itself out every frame from its own size: the
// button row at a fifth of its height from the bottom, the description just above the row and the
// result sharing the description's upper edge; texts and buttons take a fraction of the width that
// is wider on phones than on tablets. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/Control.h"

namespace Tarq::Interface {
class SpriteText;
}

namespace Tarq::Zandrel::Intro {

enum class IntroBlockType : int32_t { Location = 0, Notification = 1, AppTracking = 2 };

class IntroBlock : public Interface::Control {
public:
    IntroBlockType type = IntroBlockType::Location;
    Interface::SpriteText* blockTitle = nullptr;
    Interface::SpriteText* blockDescription = nullptr;
    Interface::SpriteText* blockResult = nullptr;
    Interface::Control* blockButtons = nullptr;
    // The second button stays visible while the block may be used (both buttons are real choices).
    bool noTemplateButtons = false;
    Interface::Control* _contentControl = nullptr;
    Interface::Control* _middleGradientBackground = nullptr;
    Interface::Control* _bottomSolidBackground = nullptr;
    // Button 0 is the live one; button 1 is a second choice or an inactive look-alike of button 0.
    std::vector<Interface::Control*> buttons;
    // Points: the outer margin and the gap between buttons.
    float border = 20;
    // Fractions of the block's width.
    float maxButtonWidthPhone = 0.7f;
    float maxButtonWidthTablet = 0.35f;
    float maxTextWidthPhone = 0.9f;
    float maxTextWidthTablet = 0.7f;
    bool CapitalizeTitle = false;

    IntroBlockType Type() const { return type; }
    bool Done() const { return _done; }
    void SetDone(bool value);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);

    // Shows the result; a settled block keeps its text unless forced.
    void EnableResult(const std::string& text, bool forced);
    void SetBlockTitle(const std::string& text);
    void SetBlockDescription(const std::string& text);
    // Every caption of button `index`; -1: of every button.
    void SetButtonCaption(const std::string& caption, int index);
    // The colour tags of the buttons' looks for a picture background (true) or a blurred one.
    void SetButtonsColor(bool picBackgroundStyle);
    void UpdateLayout();
    // The per-frame placement of the row, the texts, the buttons and the backgrounds.
    virtual void BlockLayout();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ApplyInteractable();
    void ApplyDone();
    void UpdateShaders();
    void CaptureInitialBorders();

    bool _done = false;
    bool _interactable = false;
    float _initialDescriptionBorderMinY = 0;
    float _initialButtonsBorderMinY = 0;
    bool _bordersCaptured = false;
};

}  // namespace Tarq::Zandrel::Intro
