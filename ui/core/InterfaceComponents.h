#pragma once
// The interface controls that packaged templates (under "Prefabs/Interface/") are made of,
// registered for templates: Control, Sprite, SimpleWaitWheel, SpriteText, Button, CheckBox,
// Switcher, ListItem, NavigationBar and Slider. Controls take "anchor" (two names of
// Control::anchor), "designSize", "borderMin", "borderMax", "forcedScale", "alpha" and
// "mouseControl"; sprites a "material" of the packaged resources and their "uv" size or "uvRect"
// (colour fills take the white centre of "Materials/Interface/Mask@1" and a "color"); texts
// "text", "font" ("DejaVuSans", the one face shipped), "characterSize", "colorTag",
// "characterSizeTag", "multiline", "richText", "hasVerticalLimit" and "alignment" (a text waits for its first layout, so that it
// is drawn over the fills made with it); rows their parts by object path ("cell": "Cell").
//
// WithControl, WithColor and WithListItem add the control's and the coloured control's properties to the
// registration of a type of a higher layer. Registering again replaces the types, so calling it
// more than once is safe. Main thread.
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "ui/core/Control.h"
#include "ui/core/ListItem.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface {

// CENTER (logged) for a name that is none.
Control::anchor AnchorNamed(const std::string& name);

// The control of an object; none for none.
template <typename T>
T* ComponentOf(Engine::GameObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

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

template <typename C>
Engine::ComponentTypeBuilder<C> WithColor(Engine::ComponentTypeBuilder<C> b) {
    WithControl(b)
        .template Property<std::string>("colorTag", [](C& c, std::string v) { c.colorTag = std::move(v); })
        .template Property<Engine::Color>("color", [](C& c, Engine::Color v) { c.color = v; });
    return b;
}

// A row's parts by object path and its spacing fields, on top of the control's properties.
template <typename C>
Engine::ComponentTypeBuilder<C> WithListItem(Engine::ComponentTypeBuilder<C> b) {
    using Engine::GameObject;
    WithControl(b)
        .template Property<GameObject*>("cell", [](C& r, GameObject* o) { r._cellContainer = ComponentOf<Control>(o); })
        .template Property<GameObject*>("descriptionBlock",
                                        [](C& r, GameObject* o) { r._descriptionContainer = ComponentOf<Control>(o); })
        .template Property<GameObject*>("title", [](C& r, GameObject* o) { r._title = ComponentOf<SpriteText>(o); })
        .template Property<GameObject*>("comment", [](C& r, GameObject* o) { r._comment = ComponentOf<SpriteText>(o); })
        .template Property<GameObject*>("description",
                                        [](C& r, GameObject* o) { r._description = ComponentOf<SpriteText>(o); })
        .template Property<GameObject*>("separatorTop",
                                        [](C& r, GameObject* o) { r._separatorTop = ComponentOf<Control>(o); })
        .template Property<GameObject*>("separatorBottom",
                                        [](C& r, GameObject* o) { r._separatorBottom = ComponentOf<Control>(o); })
        .template Property<GameObject*>("right", [](C& r, GameObject* o) { r._right = ComponentOf<Control>(o); })
        .template Property<GameObject*>("left", [](C& r, GameObject* o) { r._left = ComponentOf<Control>(o); })
        .template Property<float>("defaultBorder", [](C& r, float v) { r._defaultBorder = v; })
        .template Property<float>("leftControlSpace", [](C& r, float v) { r._leftControlSpace = v; })
        .template Property<float>("rightControlSpace", [](C& r, float v) { r._rightControlSpace = v; })
        .template Property<float>("spaceBeforeTitle", [](C& r, float v) { r._spaceBeforeTitle = v; })
        .template Property<float>("spaceAfterComment", [](C& r, float v) { r._spaceAfterComment = v; })
        .template Property<bool>("floatingItemHeight", [](C& r, bool v) { r._floatingItemHeight = v; })
        .template Property<float>("customHeight", [](C& r, float v) { r._customHeight = v; });
    return b;
}

void RegisterInterfaceComponents();

}  // namespace Tarq::Interface
