/*
 * Supplies what a server request needs to know about this installation, mostly by forwarding to
 * the framework. The viewer id is created once, written to the player preferences and then served
 * from memory.
 */
#include <mutex>
#include <optional>

#include "framework/AppIdentifier.h"
#include "framework/Guid.h"
#include "framework/Localization.h"
#include "framework/Paths.h"
#include "framework/PlayerPrefsEx.h"
#include "framework/Versions.h"
#include "services/IBaseServiceStates.h"

namespace Tarq::Service::Core {

namespace {
std::optional<std::string>& StoredId() {
    static std::optional<std::string> id;
    return id;
}
}  // namespace

std::string BaseServiceStates::ServerUrl() { return Paths::ServerURL(); }
std::string BaseServiceStates::ViewerId() { return ViewerState::Id(); }
std::string BaseServiceStates::ChannelId() { return AppIdentifier::ApplicationIdentifier(); }
Tarq::Version BaseServiceStates::AppVersion() { return Versions::Version(); }

std::string BaseServiceStates::Language() { return Localization::FormatLanguage(Localization::activeLanguage()); }

const std::string& ViewerState::Id() {
    auto& id = StoredId();
    if (!id) {
        std::string stored = PlayerPrefsEx::GetString(IdKey);
        // An empty stored string counts as no id and is replaced by a new one.
        if (stored.empty()) {
            stored = Guid::NewGuid();
            PlayerPrefsEx::SetString(IdKey, stored);
            // Saved at once, so the id just handed out is the one the next run finds.
            PlayerPrefsEx::Save();
        }
        id = stored;
    }
    return *id;
}

// Forgets only the copy in memory: the next Id call reads the preferences again. References
// returned earlier by Id are invalid after this.
void ViewerState::ResetForTesting() { StoredId().reset(); }

}  // namespace Tarq::Service::Core
