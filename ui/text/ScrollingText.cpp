/*
 * Scrolls a text that is too wide for its control. SetText then shows the text twice with a gap
 * between, and Update moves the shift the material uses, pausing for _waitTime at the start of
 * each round. A text that fits is shown once, in its own alignment and without a fade.
 */
#include "ui/text/ScrollingText.h"

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "ui/core/InterfaceShaders.h"

namespace Tarq::Interface {

// The marquee shows its doubled string whole: the simple layout, never the truncating one.
ScrollingText::ScrollingText() { truncateMode = TruncateMode::DoNothing; }

void ScrollingText::Awake() {
    // Kept because SetText overwrites the alignment with Left for a scrolling text.
    _realAlignment = horizontalAlignment;
    SpriteText::Awake();
    UpdateMesh();
    InterfaceShaders::Register();
    // Works on a copy of the loaded material, so the shift and fade of one text do not reach
    // others using it.
    if (auto m = Engine::Resources::Load<Engine::Material>(MaterialPath))
        SetTextMaterial(std::make_shared<Engine::Material>(*m));
    SetNeedFade(_textWidth > size().x);
}

void ScrollingText::SetShift(float value) {
    _shift = value;
    if (Engine::Material* m = TextMaterial()) m->SetFloat("_Shift", value);
}

void ScrollingText::SetNeedFade(bool value) {
    if (Engine::Material* m = TextMaterial()) m->SetFloat("_NeedFade", value ? 1.0f : 0.0f);
}

void ScrollingText::SetText(const std::string& value) {
    _realText = value;
    const float ps = PixelScale();
    _textWidth = GetTextSizeSimple(value, 0).x * ps;
    SetShift(0);
    const float width = size().x;
    if (_textWidth > width) {
        const std::string shown = value + std::string(static_cast<size_t>(std::max(_spaces, 0)), ' ') + value;
        horizontalAlignment = HorizontalAlignment::Left;
        SpriteText::SetText(shown);
        // One text plus the gap: a text 200 wide and a gap of 30 give 430 - 200 = 230. At that
        // shift the second copy stands where the first began, so the jump back to 0 does not show.
        _scrollableWidth = GetTextSizeSimple(shown, 0).x * ps - _textWidth;
        _waitTimeLeft = _waitTime;
    } else {
        horizontalAlignment = _realAlignment;
        SpriteText::SetText(value);
        _waitTimeLeft = 0;
    }
    UpdateMesh();
    SetNeedFade(_textWidth > width);
}

void ScrollingText::Update() {
    const float width = size().x;
    // A new width can change whether the text fits, so the text is set up again from _realText.
    if (width != _prevTotalWidth || (_textWidth > width) != IsScrolling()) SetText(_realText);
    _prevTotalWidth = width;
    if (!(_textWidth > width)) return;
    if (Engine::Material* m = TextMaterial()) {
        m->SetFloat("_LeftFadeBorder", _leftFadeBorder);
        m->SetFloat("_RightFadeBorder", _rightFadeBorder);
        m->SetFloat("_Width", ScrollingWidth());
    }
    const float dt = Engine::Time::deltaTime();
    if (_waitTimeLeft > 0) {
        _waitTimeLeft -= dt;
        SetShift(0);
        if (_waitTimeLeft >= 0) return;
    }
    const float s = _shift + dt * _scrollSpeed;
    if (s > _scrollableWidth) {
        SetShift(0);
        _waitTimeLeft = _waitTime;
    } else {
        SetShift(s);
    }
}

}  // namespace Tarq::Interface
