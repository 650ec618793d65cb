#pragma once
// The interface controls that the menu's packaged templates (under "Prefabs/Interface/") are
// made of, registered for templates: Control, Sprite, SimpleWaitWheel, SpriteText, Button,
// CheckBox, Switcher, ListItem, NavigationBar, WebView, NestedList and Slider. Controls take
// "anchor" (two names of Control::anchor), "designSize", "borderMin", "borderMax",
// "forcedScale", "alpha" and "mouseControl";
// sprites a "material" of the packaged resources and their "uv" size or "uvRect" (colour fills
// take the white centre of "Materials/Interface/Mask@1" and a "color"); texts "text", "font"
// ("DejaVuSans", the one face shipped), "characterSize", "colorTag", "characterSizeTag",
// "multiline" and "alignment" (a text waits for its first layout, so that it is drawn over the
// fills made with it); rows their parts by object path ("cell": "Cell"). Registering again
// replaces the types, so calling it more than once is safe. Main thread.
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "ui/core/Control.h"

namespace Tarq::Interface::Menu {

void RegisterMenuComponents();

// The name of a Control::anchor ("MIN_SIDE", "MAX_SIDE", "BOTH_SIDE", "CENTER", "RATIO"); an
// unknown name is logged and taken as CENTER.
Control::anchor AnchorNamed(const std::string& name);

// The control properties above, for a control type registered elsewhere (a panel of its own).
template <typename C>
Engine::ComponentTypeBuilder<C> WithControl(Engine::ComponentTypeBuilder<C> b) {
    b.template Property<std::vector<std::string>>("anchor",
                                                  [](C& c, std::vector<std::string> a) {
                                                      if (a.size() == 2) c.Anchor = {AnchorNamed(a[0]), AnchorNamed(a[1])};
                                                  })
        .template Property<Engine::Vector2>("designSize", [](C& c, Engine::Vector2 v) { c.DesignSize = c.InitialSize = v; })
        .template Property<Engine::Vector2>("borderMin", [](C& c, Engine::Vector2 v) { c.BorderMin = v; })
        .template Property<Engine::Vector2>("borderMax", [](C& c, Engine::Vector2 v) { c.BorderMax = v; })
        .template Property<float>("forcedScale", [](C& c, float v) { c.forcedScale = v; })
        .template Property<float>("alpha", [](C& c, float v) { c.alpha = v; })
        .template Property<bool>("mouseControl", [](C& c, bool v) { c.SetMouseControl(v); });
    return b;
}

}  // namespace Tarq::Interface::Menu
