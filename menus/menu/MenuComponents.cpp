/*
 * Tells the component registry how to build the menu's controls from templates: each type gets its
 * template name and a list of properties, each with a setter that writes into the new component.
 * Properties are layered, with WithControl giving the common ones, WithColor adding colour for
 * sprites and texts, and RegisterSprite adding material and texture coordinates. Bad values such
 * as an unknown font, anchor or material are logged and the component is still built.
 */
#include "menus/menu/MenuComponents.h"

#include <map>

#include "content/web/WebView.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/text/Font.h"
#include "menus/menu/NestedListMenuItem.h"
#include "ui/core/ListItem.h"
#include "ui/core/NavigationBar.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/Slider.h"
#include "ui/widgets/Switcher.h"

namespace Tarq::Interface::Menu {
namespace {

using Engine::GameObject;
using Engine::Vector2;

// Adds the colour properties on top of the common control ones. The result of the chain is dropped
// and b itself is returned, so this counts on copies of the builder adding to the same registered
// type.
template <typename C>
Engine::ComponentTypeBuilder<C> WithColor(Engine::ComponentTypeBuilder<C> b) {
    WithControl(b)
        .template Property<std::string>("colorTag", [](C& c, std::string v) { c.colorTag = std::move(v); })
        .template Property<Engine::Color>("color", [](C& c, Engine::Color v) { c.color = v; });
    return b;
}

// Registers one sprite type under the given name. Sprite and SimpleWaitWheel both go through here,
// so a property added here becomes available to both.
template <typename C>
void RegisterSprite(const char* name) {
    WithColor(Engine::ComponentRegistry::Register<C>(name))
        .template Property<std::string>("material",
                                        [](C& s, const std::string& path) {
                                            auto m = Engine::Resources::Load<Engine::Material>(path);
                                            // The sprite keeps the material it had, so a wrong
                                            // path costs a warning and not the whole template.
                                            if (!m) Engine::Log::Warning("RegisterMenuComponents: no material " + path);
                                            // At once: its renderer is made now, before the texts drawn over it.
                                            else s.SetMaterial(std::move(m), true);
                                        })
        .template Property<Vector2>("uv", [](C& s, Vector2 v) {
            // Only the size is set here and the left and top stay as they were, whereas "uvRect"
            // below sets all four. If a template gives both, the one applied later decides the
            // size.
            s.uv_width = v.x;
            s.uv_height = v.y;
        })
        // Left, top, width, height in texture pixels: a fill takes a white patch of a picture.
        .template Property<Engine::Vector4>("uvRect", [](C& s, Engine::Vector4 v) {
            // For example 4, 8, 16, 32 takes the patch that starts at 4 from the left and 8 from
            // the top and is 16 wide and 32 high.
            s.uv_left = v.x;
            s.uv_top = v.y;
            s.uv_width = v.z;
            s.uv_height = v.w;
        });
}

// Whatever the name, the result is the one definition made on the first call and shared by the
// texts that use it, so a change made to it through one text shows in the others. The name is
// checked on each call, so an unknown one is logged each time it is used.
std::shared_ptr<SpriteFontDefinition> FontNamed(const std::string& name) {
    if (name != "DejaVuSans") Engine::Log::Warning("RegisterMenuComponents: unknown font " + name + ", DejaVuSans taken");
    static std::shared_ptr<SpriteFontDefinition> dejaVu = SpriteFontDefinition::Of(Engine::Font::DejaVuSans());
    return dejaVu;
}

// A null object and an object without a T both give null, so such a row part is left unset.
template <typename T>
T* ComponentOf(GameObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

Control::anchor AnchorNamed(const std::string& name) {
    // Names are matched by exact spelling: "min_side" is not found and ends as CENTER with a
    // warning.
    static const std::map<std::string, Control::anchor> names = {{"MIN_SIDE", Control::MIN_SIDE},
                                                                  {"MAX_SIDE", Control::MAX_SIDE},
                                                                  {"BOTH_SIDE", Control::BOTH_SIDE},
                                                                  {"CENTER", Control::CENTER},
                                                                  {"RATIO", Control::RATIO}};
    auto it = names.find(name);
    if (it != names.end()) return it->second;
    Engine::Log::Warning("RegisterMenuComponents: unknown anchor " + name + ", CENTER taken");
    return Control::CENTER;
}

void RegisterMenuComponents() {
    using Engine::ComponentRegistry;
    // The string is the type name that templates use, so changing it breaks the templates that
    // hold it.
    WithControl(ComponentRegistry::Register<Control>("Control"));
    RegisterSprite<Sprite>("Sprite");
    RegisterSprite<SimpleWaitWheel>("SimpleWaitWheel");
    // The size property writes characterSize and _realCharacterSize together, so both start from
    // the same value.
    WithColor(ComponentRegistry::Register<SpriteText>("SpriteText"))
        // Kept until the first layout: a text's mesh made at once would be drawn under the fills
        // that are made after it (draws of one queue keep the order their renderers were made).
        .Property<std::string>("text", [](SpriteText& t, std::string v) { t._text = std::move(v); })
        .Property<std::string>("font", [](SpriteText& t, const std::string& v) { t.font = FontNamed(v); })
        .Property<float>("characterSize", [](SpriteText& t, float v) { t.characterSize = t._realCharacterSize = v; })
        .Property<std::string>("characterSizeTag", [](SpriteText& t, std::string v) { t.characterSizeTag = std::move(v); })
        .Field("multiline", &SpriteText::multiline)
        .Enum("alignment", &SpriteText::horizontalAlignment,
              {{"Left", HorizontalAlignment::Left}, {"Center", HorizontalAlignment::Center}, {"Right", HorizontalAlignment::Right}});
    // The types from here to NestedList add nothing to the common control properties; in a
    // template they differ by type name.
    WithControl(ComponentRegistry::Register<Button>("Button"));
    WithControl(ComponentRegistry::Register<CheckBox>("CheckBox"));
    WithControl(ComponentRegistry::Register<Switcher>("Switcher"));
    WithControl(ComponentRegistry::Register<NavigationBar>("NavigationBar"));
    WithControl(ComponentRegistry::Register<WebView>("WebView"));
    WithControl(ComponentRegistry::Register<NestedList>("NestedList"));
    WithControl(ComponentRegistry::Register<Slider>("Slider")).Field("horizontal", &Slider::horizontal);
    // The part properties receive an object and keep a pointer to a component on it. Title,
    // comment and description need a SpriteText, while the other parts take a Control. A part
    // object of the wrong kind leaves its pointer null, so code that uses a row's parts has to
    // test them.
    WithControl(ComponentRegistry::Register<ListItem>("ListItem"))
        .Property<GameObject*>("cell", [](ListItem& r, GameObject* o) { r._cellContainer = ComponentOf<Control>(o); })
        .Property<GameObject*>("descriptionBlock",
                               [](ListItem& r, GameObject* o) { r._descriptionContainer = ComponentOf<Control>(o); })
        .Property<GameObject*>("title", [](ListItem& r, GameObject* o) { r._title = ComponentOf<SpriteText>(o); })
        .Property<GameObject*>("comment", [](ListItem& r, GameObject* o) { r._comment = ComponentOf<SpriteText>(o); })
        .Property<GameObject*>("description", [](ListItem& r, GameObject* o) { r._description = ComponentOf<SpriteText>(o); })
        .Property<GameObject*>("separatorTop", [](ListItem& r, GameObject* o) { r._separatorTop = ComponentOf<Control>(o); })
        .Property<GameObject*>("separatorBottom",
                               [](ListItem& r, GameObject* o) { r._separatorBottom = ComponentOf<Control>(o); })
        .Property<GameObject*>("right", [](ListItem& r, GameObject* o) { r._right = ComponentOf<Control>(o); })
        .Property<GameObject*>("left", [](ListItem& r, GameObject* o) { r._left = ComponentOf<Control>(o); })
        .Field("defaultBorder", &ListItem::_defaultBorder)
        .Field("leftControlSpace", &ListItem::_leftControlSpace)
        .Field("rightControlSpace", &ListItem::_rightControlSpace)
        .Field("spaceBeforeTitle", &ListItem::_spaceBeforeTitle)
        .Field("spaceAfterComment", &ListItem::_spaceAfterComment)
        .Field("floatingItemHeight", &ListItem::_floatingItemHeight)
        .Field("customHeight", &ListItem::_customHeight);
}

}  // namespace Tarq::Interface::Menu
