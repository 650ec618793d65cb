/*
 * Builds a menu row for an advertised application and reacts to its tap. FromIndex turns the index
 * text of a description into an item, or into null when no app matches. Init makes the row, fills
 * in its texts and then starts PrepareIcon, whose picture arrives through a callback that may
 * outlive the item. Click passes a tap on to the controller.
 */
#include "menus/menu/AppMenuItem.h"

#include <charconv>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"
#include "framework/Utils.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteBase.h"

namespace Tarq::Interface::Menu {

// A missing text becomes "0" and so fails the test for index < 1. The end pointer must reach the
// end of the text, so "1x" is refused although from_chars reads a 1 from it. "1" asks for position
// 0.
std::unique_ptr<AppMenuItem> AppMenuItem::FromIndex(const MenuString& text) {
    const std::string t = text.value_or("0");
    int index = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), index);
    if (ec != std::errc() || end != t.data() + t.size() || index < 1) return nullptr;
    const Service::Apps::AppInfo* info = Service::Apps::OurApps::GetAppInfo(static_cast<size_t>(index - 1));
    return info ? std::make_unique<AppMenuItem>(*info) : nullptr;
}

// The height is brought up to date before it is read; a hidden row takes no space.
float AppMenuItem::Space() {
    if (!_control || !_controller) return 0;
    _control->UpdateHeight(_controller->DefaultItemHeight());
    return _isVisible ? _control->GetHeight() : 0;
}

void AppMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, std::string(MenuRowsPath) + "ListItemApp");
    if (!row) return;
    UIUtils::ChangeStyleRecursively(&row->gameObject());
    row->SetTitle(Localization::Localize(_appInfo.Title.value_or("")));
    const std::string key = "APP_DESCRIPTION_" + _appInfo.Identifier.value_or("");
    const std::string description = Localization::Localize(key);
    // Localize giving the key back counts as no translation, and the comment then stays empty
    // instead of showing the raw key.
    row->SetComment(description != key ? description : std::string());
    PrepareIcon(builder);
    row->OnButtonClick.push_back([this](Button*) { Click(); });
    row->gameObject().SetActive(false);
}

void AppMenuItem::PrepareIcon(IMenuBuilder* builder) {
    Interface::Control* holder = builder->CreateWithFullPath("Prefabs/Interface/Menu/Icons/Icon", nullptr, true);
    if (!holder) return;
    _control->SetLeft(holder);
    SimpleWaitWheel* wheel = nullptr;
    if (Engine::GameObject* o = Utils::FindChildRecursively(&_control->gameObject(), "WaitWheel"))
        wheel = o->GetComponent<SimpleWaitWheel>();
    if (wheel) wheel->gameObject().SetActive(true);
    // The callback captures this, so it first checks this weak pointer: _alive dies with the item,
    // and a late picture is then dropped.
    std::weak_ptr<bool> alive = _alive;
    Service::Apps::AppIconsLoader::Load(
        _appInfo, holder->DesignSize.x * holder->PixelScale(),
        [this, alive, builder, holder, wheel](const Service::Apps::AppInfo&, std::shared_ptr<TextureLoader::Texture> picture) {
            if (alive.expired() || !picture) return;  // no picture: the wheel keeps turning
            try {
                picture->wrapMode = Engine::TextureWrapMode::Clamp;
                auto* image = builder->CreateAs<SpriteBase>("Prefabs/Interface/Menu/Icons/Image", &holder->gameObject(), true);
                if (!image) throw std::runtime_error("no template Prefabs/Interface/Menu/Icons/Image");
                image->gameObject().SetLayer(holder->gameObject().layer());
                image->SetTexture(picture, true);
                // The wheel is hidden last, so a failure above leaves it turning.
                if (wheel) wheel->gameObject().SetActive(false);
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("LOADING ERROR: Prefabs/Interface/Menu/Icons/Image exception: ") + e.what());
            }
        });
}

void AppMenuItem::Click() {
    if (!_controller) return;
    _controller->PlayClick();
    // The action gets the app's Name, not the translated title on the row.
    _controller->PerformAction("OpenMarket", _appInfo.Name);
}

}  // namespace Tarq::Interface::Menu
