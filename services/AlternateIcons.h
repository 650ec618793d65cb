#pragma once
// The application icon and its badge: on this platform neither can be changed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace Tarq {

class IconChanger {
public:
    virtual ~IconChanger() = default;
    virtual bool IsSupportOnDevice() = 0;
    virtual bool ChangeIcon(const std::string& iconName) = 0;
};

class AlternateIconsChanger : public IconChanger {
public:
    bool IsSupportOnDevice() override { return false; }
    bool ChangeIcon(const std::string&) override { return false; }
};

class AlternateIcons {
public:
    // With several subscribers the last one's answer counts.
    using AvaliableIconEventHandler = std::function<bool(const std::string& iconName)>;

    AlternateIcons(std::vector<std::string> alternateIcons, std::string defaultIcon);

    const std::string& CurrentIcon() const { return _currentIcon; }
    void SetCurrentIcon(std::string icon) { _currentIcon = std::move(icon); }
    bool IsSupportOnDevice() { return _iconChanger->IsSupportOnDevice(); }
    bool IsAvaliable(const std::string& iconName);
    bool SetIcon(const std::string& iconName);
    [[nodiscard]] Engine::Connection SubscribeAvaliableIcon(AvaliableIconEventHandler handler);

private:
    std::vector<std::string> _alternateIcons;
    std::unique_ptr<IconChanger> _iconChanger;
    Engine::Signal<const std::string&, bool&> AvaliableIconEvent;
    std::string _currentIcon;
};

class ApplicationBadge {
public:
    // Whether the platform shows a badge number on the application's icon (the desktop does not:
    // callers that only clear it skip the call and its error).
    static bool IsAvailable() { return false; }
    static int GetApplicationBadgeNumber();
    static void SetApplicationBadgeNumber(int value);
};

}  // namespace Tarq
