#pragma once
// A one-line text for labels that may be wider than their control. A text that fits is shown as
// it is; one that does not runs as a marquee: it is shown twice with `_spaces` spaces between
// the copies, and the text's material ("Materials/ScrollingText") moves it left by "_Shift"
// pixels at `_scrollSpeed` until the second copy stands where the first began, then it jumps
// back and waits `_waitTime`. The edges of the window fade across their bands. The control
// itself never moves. Pixels and seconds. Main thread.
#include <string>

#include "ui/text/SpriteText.h"

namespace Tarq::Interface {

class ScrollingText : public SpriteText {
public:
    static constexpr const char* MaterialPath = "Materials/ScrollingText";

    float _leftFadeBorder = 0;
    float _rightFadeBorder = 0;
    int _spaces = 5;
    float _scrollSpeed = 50;
    float _waitTime = 1;
    float _shift = 0;
    float _scrollableWidth = 0;
    float _textWidth = 0;
    std::string _realText;
    float _waitTimeLeft = 0;
    float _prevTotalWidth = 0;
    HorizontalAlignment _realAlignment = HorizontalAlignment::Left;

    ScrollingText();
    void SetText(const std::string& value) override;
    float Shift() const { return _shift; }
    void SetShift(float value);
    float TotalWidth() { return size().x; }
    float ScrollingWidth() { return size().x - _leftFadeBorder - _rightFadeBorder; }
    float MinShift() const { return 0; }
    float MaxShift() const { return _scrollableWidth; }
    bool NeedScrolling() { return _textWidth > size().x; }
    bool IsScrolling() const { return Text() != _realText; }
    void SetNeedFade(bool value);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Tarq::Interface
