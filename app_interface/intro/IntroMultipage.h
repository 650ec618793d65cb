#pragma once
// The first-run introduction the application shows: the question blocks, and any other pages the
// template holds, as pages of a cross-fading slide view. "Next" leads through them (one fade at a
// time), "close" on the last page ends the introduction; neither shows on the first page while the
// place is unknown. Closing (the button, or back once the place is settled) fades the page out and
// closes the panel at once after it; the stored flag "Greeting" is switched off at the press, not
// after the fade. Main thread.
#include "app_interface/intro/BaseIntro.h"
#include "app_interface/intro/FadeSlideView.h"

namespace Tarq::Interface {
class FadeClippingPanel;
}

namespace Tarq::Zandrel::Intro {

class IntroMultipage : public BaseIntro {
public:
    FadeSlideView* slideView = nullptr;
    // The frame around the pages whose left and right edges fade out; may be absent.
    Interface::FadeClippingPanel* clipPanel = nullptr;
    Interface::Button* nextButton = nullptr;
    Interface::Control* backgroundBlur = nullptr;
    Interface::Control* backgroundPicture = nullptr;

    // The blurred background (true) or the picture, with the buttons' colours to match.
    void SwitchBackground(bool blur);
    // Closed now, without the closing animation.
    void CloseImmediately();
    void OnSlideChanged();
    bool NextEnabled() const { return _nextEnabled; }

    void OnButtonPressed(Interface::Button* button) override;
    void UpdateButtons() override;
    void InitializeTexts() override;
    void DeactivateBlock(IntroBlockType type) override;
    void OnClick(Engine::Vector2 pos) override;
    void OnLayout() override;

protected:
    void Awake() override;
    void Start() override;
    void WillOpen() override;
    void OnDestroy() override;
    void OnClosePressed() override;

private:
    void SetNextEnabled(bool enabled);
    bool _nextEnabled = true;
};

}  // namespace Tarq::Zandrel::Intro
