#pragma once
// A row that advertises one of the maker's other applications: its translated title, its
// description when one is translated, and its icon, downloaded after the row is built (a wait
// wheel turns until it arrives); a tap opens its store page through the action "OpenMarket".
// Main thread.
#include <memory>

#include "menus/menu/MenuControllerBase.h"
#include "services/AppIds.h"

namespace Tarq::Interface::Menu {

class AppMenuItem : public MenuItem {
public:
    explicit AppMenuItem(Service::Apps::AppInfo appInfo) : _appInfo(std::move(appInfo)) {}
    // The app at position index (counted from 1, as the description writes it) of the maker's
    // apps; null for a missing, unparsable or non-positive index or no app there.
    static std::unique_ptr<AppMenuItem> FromIndex(const MenuString& index);
    std::string Name() override { return _appInfo.Title.value_or(""); }
    float Space() override;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Click();
    const Service::Apps::AppInfo& Info() const { return _appInfo; }

protected:
    virtual void PrepareIcon(IMenuBuilder* builder);

private:
    Service::Apps::AppInfo _appInfo;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tarq::Interface::Menu
