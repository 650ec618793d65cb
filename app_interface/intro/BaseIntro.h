#pragma once
// The first-run introduction's panel: owns the three question blocks (the observer's place,
// posting notifications, tracking across apps), decides which are still open, reacts to their
// buttons and to the back key. Back quits while the place is still unknown; once it is settled,
// back closes the introduction. A settled question never opens again. Texts come from the
// localisation table "intro". The panel stores nothing itself. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_interface/intro/IntroBlock.h"
#include "engine/core/Signal.h"
#include "ui/core/Panel.h"

namespace Tarq::Interface {
class Button;
}

namespace Tarq::Zandrel::Intro {

class BaseIntro : public Interface::Panel {
public:
    static constexpr const char* Table = "intro";

    Interface::Button* setCurrentLocationButton = nullptr;
    Interface::Button* setCustomLocationButton = nullptr;
    Interface::Button* allowNotificationsButton = nullptr;
    Interface::Button* allowAppTrackingButton = nullptr;
    Interface::Button* closeButton = nullptr;
    // Opens the location list panel; set by the interface controller.
    std::function<void()> OpenPickLocationPanel;
    IntroBlock* locationBlock = nullptr;
    IntroBlock* notificationsBlock = nullptr;
    IntroBlock* appTrackingBlock = nullptr;
    // The location list panel; set by the interface controller.
    Interface::Panel* locationPickPanel = nullptr;

    // A current place of the user's choice, or from the device while location access is allowed.
    static bool IsLocationDetermined();
    static bool IsAppTrackingAvailable();
    // Whether the block's question is still open; std::out_of_range for a value outside the kinds.
    bool IsBlockAvailable(IntroBlockType block) const;
    bool IsBlocksAvailable() const;
    void UpdateBlocksAvailability();
    // Marks every open block of that kind done.
    virtual void DeactivateBlock(IntroBlockType type);
    void ShowLocationOnly();
    void ShowAppTrackingOnly();
    void OpenLocationPick();
    virtual void OnButtonPressed(Interface::Button* button);
    virtual void UpdateButtons();
    virtual void InitializeTexts();
    void OnBackButtonPressed() override;

    const std::vector<IntroBlock*>& Blocks() const { return blocks; }
    std::optional<IntroBlockType> ShowSpecificBlock() const { return _showSpecificBlock; }
    void UpdateLocationBlock();
    void UpdateNotificationsBlock();
    void UpdateAppTrackingBlock();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void WillOpen() override;
    void OnDestroy() override;
    // The close button's step (and the back key's once the place is settled).
    virtual void OnClosePressed() { Close(); }
    // Adds the panel's handler to a button's clicks; it is dropped when the panel goes.
    void Listen(Interface::Button* button);
    static std::string Text(const std::string& key);
    // A handle that lives as long as the panel, for callbacks that may outlive it.
    const std::shared_ptr<BaseIntro*>& SelfHandle() const { return _self; }

    std::vector<IntroBlock*> blocks;

private:
    void UpdateBlockAvailability();

    std::optional<IntroBlockType> _showSpecificBlock;
    std::shared_ptr<BaseIntro*> _self;
    bool _updatingNotifications = false;
    Engine::Connection _notificationState;
};

}  // namespace Tarq::Zandrel::Intro
