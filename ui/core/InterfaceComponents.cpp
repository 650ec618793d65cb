/*
 * Gives packaged templates the names of the interface's component types and the setters for their
 * properties. RegisterInterfaceComponents registers each type and wraps it in WithControl,
 * WithColor or WithListItem, which add the shared properties before those of the type itself.
 * RegisterSprite does this for the sprite types, which differ only in class and name. Unknown
 * anchors, fonts and materials are logged and do not stop the loading.
 */
#include "ui/core/InterfaceComponents.h"

#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/text/Font.h"
#include "ui/core/ListItem.h"
#include "ui/core/NavigationBar.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/Slider.h"
#include "ui/widgets/Switcher.h"

namespace Tarq::Interface {

using Engine::GameObject;
using Engine::Vector2;

// The match is exact, including case: "center" also ends up as CENTER, but only through the
// fallback and with a warning. WithControl calls this once per axis, so {"MIN_SIDE", "LEFT"} gives
// MIN_SIDE on the first and CENTER on the second.
Control::anchor AnchorNamed(const std::string& name) {
    static const std::map<std::string, Control::anchor> names = {{"MIN_SIDE", Control::MIN_SIDE},
                                                                  {"MAX_SIDE", Control::MAX_SIDE},
                                                                  {"BOTH_SIDE", Control::BOTH_SIDE},
                                                                  {"CENTER", Control::CENTER},
                                                                  {"RATIO", Control::RATIO}};
    auto it = names.find(name);
    if (it != names.end()) return it->second;
    Engine::Log::Warning("RegisterInterfaceComponents: unknown anchor " + name + ", CENTER taken");
    return Control::CENTER;
}

namespace {

template <typename C>
void RegisterSprite(const char* name) {
    // WithColor already includes the control's properties, so WithControl isn't called as well.
    // The keyword template before Property is needed because the builder's type depends on C; the
    // SpriteText chain below has a concrete type and does without it.
    WithColor(Engine::ComponentRegistry::Register<C>(name))
        .template Property<std::string>("material",
                                        [](C& s, const std::string& path) {
                                            // A path that loads nothing leaves the sprite with
                                            // whatever material it had.
                                            auto m = Engine::Resources::Load<Engine::Material>(path);
                                            if (!m) Engine::Log::Warning("RegisterInterfaceComponents: no material " + path);
                                            // At once: its renderer is made now, before the texts drawn over it.
                                            else s.SetMaterial(std::move(m), true);
                                        })
        .template Property<Vector2>("uv", [](C& s, Vector2 v) {
            // Sets the size only and leaves uv_left and uv_top alone. uvRect writes the same two
            // size fields, so when a template gives both, the one applied last decides the size.
            s.uv_width = v.x;
            s.uv_height = v.y;
        })
        // Left, top, width, height in texture pixels: a fill takes a white patch of a picture.
        .template Property<Engine::Vector4>("uvRect", [](C& s, Engine::Vector4 v) {
            // For example, (8, 16, 4, 4) takes the 4 by 4 pixel patch that starts 8 from the left
            // and 16 from the top.
            s.uv_left = v.x;
            s.uv_top = v.y;
            s.uv_width = v.z;
            s.uv_height = v.w;
        });
}

std::shared_ptr<SpriteFontDefinition> FontNamed(const std::string& name) {
    // The name only decides whether a warning is logged; the font returned is the same for every
    // name.
    if (name != "DejaVuSans")
        Engine::Log::Warning("RegisterInterfaceComponents: unknown font " + name + ", DejaVuSans taken");
    // Made on the first call and then shared, so all texts from templates use one definition.
    static std::shared_ptr<SpriteFontDefinition> dejaVu = SpriteFontDefinition::Of(Engine::Font::DejaVuSans());
    return dejaVu;
}

}  // namespace

void RegisterInterfaceComponents() {
    using Engine::ComponentRegistry;
    WithControl(ComponentRegistry::Register<Control>("Control"));
    RegisterSprite<Sprite>("Sprite");
    RegisterSprite<Sprite9>("Sprite9");
    RegisterSprite<SimpleWaitWheel>("SimpleWaitWheel");
    // characterSize fills both the requested size and _realCharacterSize, so the two agree from
    // the start. The text setter writes _text directly, which is what puts off making the mesh.
    WithColor(ComponentRegistry::Register<SpriteText>("SpriteText"))
        // Kept until the first layout: a text's mesh made at once would be drawn under the fills
        // that are made after it (draws of one queue keep the order their renderers were made).
        .Property<std::string>("text", [](SpriteText& t, std::string v) { t._text = std::move(v); })
        .Property<std::string>("font", [](SpriteText& t, const std::string& v) { t.font = FontNamed(v); })
        .Property<float>("characterSize", [](SpriteText& t, float v) { t.characterSize = t._realCharacterSize = v; })
        .Property<std::string>("characterSizeTag", [](SpriteText& t, std::string v) { t.characterSizeTag = std::move(v); })
        .Field("multiline", &SpriteText::multiline)
        .Property<bool>("richText", [](SpriteText& t, bool v) { t.SetRichText(v); })
        // False: the text takes the height its lines need instead of fitting its rectangle.
        .Field("hasVerticalLimit", &SpriteText::HasVerticalLimit)
        .Enum("alignment", &SpriteText::horizontalAlignment,
              {{"Left", HorizontalAlignment::Left}, {"Center", HorizontalAlignment::Center}, {"Right", HorizontalAlignment::Right}});
    WithControl(ComponentRegistry::Register<Button>("Button"));
    WithControl(ComponentRegistry::Register<CheckBox>("CheckBox"));
    WithControl(ComponentRegistry::Register<Switcher>("Switcher"));
    WithControl(ComponentRegistry::Register<NavigationBar>("NavigationBar"));
    // WithControl returns the builder, so a property of this type alone can be chained after the
    // shared ones.
    WithControl(ComponentRegistry::Register<Slider>("Slider")).Field("horizontal", &Slider::horizontal);
    // The row's parts arrive as objects and are stored as the component found on them; an object
    // without that component leaves the part null.
    WithListItem(ComponentRegistry::Register<ListItem>("ListItem"));
}

}  // namespace Tarq::Interface
