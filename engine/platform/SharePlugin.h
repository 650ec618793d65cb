#pragma once
// The share plugin of the platform ("com.brevantis.common.SharePlugin": static getInstance(activity);
// shareEmail, openSharePanel, openSpecificSharePanel, saveToGallery, updateThumbnail). A desktop
// has no share sheet: what would be shared is written into the outbox folder "outbox" of the cache
// folder, one numbered JSON file per call ("0001-shareEmail.json": the call's name and arguments)
// with a copy of the attached file beside it ("0001-<file name>"); a picture saved to the gallery
// is copied into "outbox/gallery/<album>/". Results that the plugin reports itself (the gallery
// save) go to the receiver object named ReceiverName through Engine::MessageDelivery.
#include <string>
#include <vector>

namespace Engine {

class SharePlugin {
public:
    static constexpr const char* ClassName = "com.brevantis.common.SharePlugin";
    // The scene object to which the plugin sends its results.
    static constexpr const char* ReceiverName = "SharingReceiver";

    static void Install();
    static std::string OutboxPath();
    // The outbox entries written so far (paths of the JSON files), oldest first.
    static std::vector<std::string> Entries();
    // Tests: a failing plugin (every call throws), or the answer of openSpecificSharePanel.
    static void SetFailing(bool failing);
    static void SetSpecificPanelAnswer(bool answer);
    static void Reset();
};

}  // namespace Engine
