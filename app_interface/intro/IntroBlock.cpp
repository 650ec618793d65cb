#include "app_interface/intro/IntroBlock.h"

#include <algorithm>
#include <cmath>

#include "app_interface/ControlExtension.h"
#include "framework/Device.h"
#include "framework/StringExtensions.h"
#include "framework/Styles.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel::Intro {

using Interface::Control;

namespace {

void Show(Control* c, bool visible) {
    if (c && c->gameObject().activeSelf() != visible) c->SetActive(visible);
}

// The sprite of a button's look ("normal" or "pressed"), when the look is one.
Interface::SpriteBase* LookSprite(Engine::GameObject* look) {
    return look ? look->GetComponent<Interface::SpriteBase>() : nullptr;
}

}  // namespace

void IntroBlock::SetDone(bool value) {
    if (_done == value) return;
    _done = value;
    ApplyDone();
}

void IntroBlock::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    ApplyInteractable();
}

void IntroBlock::ApplyInteractable() {
    if (!buttons.empty()) Show(buttons[0], _interactable);
    if (buttons.size() > 1) Show(buttons[1], !_interactable || noTemplateButtons);
}

void IntroBlock::ApplyDone() {
    Show(blockDescription, !_done);
    Show(blockButtons, !_done);
    Show(blockResult, _done);
}

void IntroBlock::EnableResult(const std::string& text, bool forced) {
    if (_done && !forced) return;
    if (blockResult) blockResult->SetText(text);
    SetDone(true);
    BlockLayout();
}

void IntroBlock::SetBlockTitle(const std::string& text) {
    if (blockTitle) blockTitle->SetText(CapitalizeTitle ? StringExtensions::ToUpper(text) : text);
}

void IntroBlock::SetBlockDescription(const std::string& text) {
    if (blockDescription) blockDescription->SetText(text);
    UpdateLayout();
}

void IntroBlock::SetButtonCaption(const std::string& caption, int index) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] && (index == -1 || static_cast<size_t>(index) == i)) ControlExtension::SetAllCaptions(*buttons[i], caption);
}

void IntroBlock::SetButtonsColor(bool picBackgroundStyle) {
    for (Control* b : buttons) {
        if (!b) continue;
        auto tag = [&](const char* child, const char* picture, const char* blur) {
            Engine::GameObject* look = Interface::Button::Child(b->gameObject(), child);
            if (!look) return;
            std::vector<Engine::GameObject*> pending{look};
            while (!pending.empty()) {
                Engine::GameObject* next = pending.back();
                pending.pop_back();
                for (auto* s : next->GetComponents<Interface::Sprite9>()) s->colorTag = picBackgroundStyle ? picture : blur;
                for (auto* child : next->children()) pending.push_back(child);
            }
        };
        tag("normal", "IntroMultipageButtonColor", "IntroButtonColor");
        tag("pressed", "IntroMultipageButtonPressedColor", "IntroButtonPressedColor");
    }
    Interface::UIUtils::ColorizeRecursively(&gameObject(), [](const std::string& key) { return Styles::Instance().ColorByKey(key); });
}

void IntroBlock::UpdateLayout() {
    if (blockTitle) blockTitle->Layout(blockTitle->parent());
    if (blockDescription) blockDescription->Layout(blockDescription->parent());
    if (!_contentControl || !blockTitle) return;
    float titleHeight = blockTitle->size(true).y;
    if (titleHeight <= 0) titleHeight = blockTitle->DesignSize.y;
    _contentControl->BorderMax.y = titleHeight + blockTitle->BorderMin.y + blockTitle->BorderMax.y;
    _contentControl->Layout(_contentControl->parent());
}

void IntroBlock::BlockLayout() {
    CaptureInitialBorders();
    const Engine::Vector2 points = size(true);
    const float h = points.y, w = points.x, b = border;
    const bool tablet = Device::IsTablet();
    if (blockButtons) blockButtons->BorderMin.y = static_cast<float>(std::nearbyint(0.2 * h - _initialButtonsBorderMinY));
    if (blockDescription && blockButtons)
        blockDescription->BorderMin.y = blockButtons->BorderMin.y + blockButtons->DesignSize.y + _initialDescriptionBorderMinY;
    if (blockResult && blockDescription)
        blockResult->BorderMin.y = blockDescription->BorderMin.y + blockDescription->DesignSize.y - blockResult->DesignSize.y;
    const float textWidth = EvenSize(WholePixel(w * (tablet ? maxTextWidthTablet : maxTextWidthPhone) - 2 * b));
    if (blockDescription) blockDescription->DesignSize.x = textWidth;
    if (blockResult) blockResult->DesignSize.x = textWidth;
    if (!buttons.empty()) {
        const float n = static_cast<float>(buttons.size());
        const float m = std::min(w * (tablet ? maxButtonWidthTablet : maxButtonWidthPhone) - 2 * b,
                                 EvenSize(WholePixel((w - b * (n - 1)) / n)) - 2 * b);
        for (Control* button : buttons)
            if (button) button->DesignSize.x = m;
        if (blockButtons) blockButtons->DesignSize.x = EvenSize(WholePixel(m * n + b * (n - 1)));
        UpdateShaders();
    }
    if (_contentControl && blockDescription) {
        const float r = std::max(0.0f, _contentControl->size(true).y - blockDescription->BorderMin.y - blockDescription->DesignSize.y);
        if (_middleGradientBackground) _middleGradientBackground->BorderMax.y = r - _middleGradientBackground->DesignSize.y;
        if (_bottomSolidBackground) _bottomSolidBackground->BorderMax.y = std::max(0.0f, r);
    }
}

void IntroBlock::UpdateShaders() {
    for (Control* c : buttons) {
        auto* button = dynamic_cast<Interface::Button*>(c);
        if (!button) continue;
        const float width = button->DesignSize.x * button->PixelScale();
        if (auto* s = LookSprite(button->normal); s && s->material) s->material->SetFloat("_Width", width);
        auto* pressed = LookSprite(button->pressed);
        if (!pressed) continue;
        // The pressed look is laid out only while shown: lay it out now, then put it back.
        const bool wasActive = button->pressed->activeSelf();
        button->pressed->SetActive(true);
        pressed->Layout(button);
        button->pressed->SetActive(wasActive);
        if (pressed->material) pressed->material->SetFloat("_Width", width);
    }
}

void IntroBlock::Awake() {
    Control::Awake();
    ApplyInteractable();
    ApplyDone();
    CaptureInitialBorders();
}

void IntroBlock::CaptureInitialBorders() {
    // Once, before the first layout moves them: a block may be laid out before it is first active.
    if (_bordersCaptured) return;
    _bordersCaptured = true;
    if (blockDescription) _initialDescriptionBorderMinY = blockDescription->BorderMin.y;
    if (blockButtons) _initialButtonsBorderMinY = blockButtons->BorderMin.y;
}

void IntroBlock::Start() {
    Control::Start();
    BlockLayout();
    Layout(parent());
    UpdateLayout();
}

void IntroBlock::Update() {
    Control::Update();
    BlockLayout();
}

}  // namespace Tarq::Zandrel::Intro
