/*
 * Switches between a fixed list of icon names. SetIcon asks IsAvaliable first, then the changer,
 * and records the name only when both agree; the changer built here answers false, so the current
 * icon moves only through SetCurrentIcon.
 */
#include "services/AlternateIcons.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Tarq {

AlternateIcons::AlternateIcons(std::vector<std::string> alternateIcons, std::string defaultIcon)
    : _alternateIcons(std::move(alternateIcons)),
      _iconChanger(std::make_unique<AlternateIconsChanger>()),
      _currentIcon(std::move(defaultIcon)) {}

Engine::Connection AlternateIcons::SubscribeAvaliableIcon(AvaliableIconEventHandler handler) {
    return AvaliableIconEvent.Subscribe([handler = std::move(handler)](const std::string& name, bool& answer) { answer = handler(name); });
}

bool AlternateIcons::IsAvaliable(const std::string& iconName) {
    if (std::find(_alternateIcons.begin(), _alternateIcons.end(), iconName) == _alternateIcons.end()) return false;
    // The icon already in use counts as not available, so setting it again returns false.
    if (iconName == _currentIcon) return false;
    // Stays true when nobody has subscribed; otherwise the handlers overwrite it through the
    // reference.
    bool answer = true;
    AvaliableIconEvent.Raise(iconName, answer);
    return answer;
}

bool AlternateIcons::SetIcon(const std::string& iconName) {
    if (IsAvaliable(iconName) && _iconChanger->ChangeIcon(iconName)) {
        _currentIcon = iconName;
        return true;
    }
    return false;
}

int ApplicationBadge::GetApplicationBadgeNumber() {
    Engine::Log::Error("ApplicationBadge.GetApplicationBadgeNumber: Not implemented");
    return 0;
}

void ApplicationBadge::SetApplicationBadgeNumber(int) {
    Engine::Log::Error("ApplicationBadge.SetApplicationBadgeNumber: Not implemented");
}

}  // namespace Tarq
