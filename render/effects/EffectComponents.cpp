/*
 * Teaches the object templates to build the sky effects: it turns JSON flare items into FlareItem
 * values and binds template keys to component fields. Registration runs once, with the body
 * components, shaders and line mesh components ahead of the effects' own entries. Reading an item
 * goes key by key through typed readers, and the first failure stops it with a message naming the
 * key.
 */
#include "render/effects/EffectComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonValues.h"
#include "render/bodies/BodyComponents.h"
#include "render/effects/CometTailSurface.h"
#include "render/effects/EffectShaders.h"
#include "render/effects/Flares.h"
#include "render/effects/SpriteSurface.h"
#include "render/trails/LineMesh.h"

namespace Engine {

// A flare item as a template writes it (see EffectComponents.h).
template <>
struct PropertyValue<Tarq::Sky::FlareItem> {
    using Stored = Tarq::Sky::FlareItem;
    // Keys that are left out keep the value `out` came in with. After a false return `out` may be
    // partly filled, since each key is stored as it is read.
    static bool Read(const nlohmann::json& value, TemplateReading& reading, Stored& out, std::string& error) {
        namespace J = JsonValues;
        if (!value.is_object()) {
            error = "a flare item is an object, not " + value.dump();
            return false;
        }
        for (const auto& [key, v] : value.items()) {
            bool ok = true;
            if (key == "sprite") {
                ok = ReadSprite(v, reading, out.sprite, error);
            } else if (key == "position") {
                ok = J::ReadFloat(v, out.position, error);
            } else if (key == "size") {
                ok = J::ReadFloat(v, out.size, error);
            } else if (key == "color") {
                ok = J::ReadColor(v, out.color, error);
            } else if (key == "useLightColor") {
                ok = J::ReadBool(v, out.useLightColor, error);
            } else if (key == "rotate") {
                ok = J::ReadBool(v, out.rotate, error);
            } else if (key == "zoom") {
                ok = J::ReadBool(v, out.zoom, error);
            } else if (key == "fade") {
                ok = J::ReadBool(v, out.fade, error);
            } else {
                // An unknown key refuses the whole item, so a misspelling such as "colour" is
                // reported instead of leaving the default colour unnoticed.
                error = "a flare item has no \"" + key + "\"";
                return false;
            }
            if (!ok) {
                // Puts the key before the reader's message, giving "size: ..." for a bad size.
                error = key + ": " + error;
                return false;
            }
        }
        // Checked after the loop because only then is it known that no "sprite" key came; it also
        // refuses a sprite whose texture was read as null.
        if (out.sprite.texture == nullptr) {
            error = "a flare item needs a sprite";
            return false;
        }
        return true;
    }
    // An item refers to no object of the instance, so the stored value is returned as it is.
    static Stored Get(const Stored& stored, const TemplateInstance&) { return stored; }

private:
    // Fills `out` only once both the texture and the rectangle have been read, so a failure leaves
    // the sprite untouched.
    static bool ReadSprite(const nlohmann::json& v, TemplateReading& reading, Tarq::SpriteRect& out, std::string& error) {
        if (!v.is_object() || !v.contains("texture") || !v.contains("rect")) {
            error = "a sprite is {\"texture\": name, \"rect\": [x, y, width, height]}, not " + v.dump();
            return false;
        }
        Texture* texture = nullptr;
        if (!PropertyValue<Texture*>::Read(v["texture"], reading, texture, error)) return false;
        Vector4 rect;
        if (!JsonValues::ReadVector4(v["rect"], rect, error)) return false;
        out.texture = texture;
        // The vector's z and w carry width and height: [48, 0, 16, 16] is a 16 x 16 cell starting
        // at x = 48.
        out.rect = Rect(rect.x, rect.y, rect.z, rect.w);
        return true;
    }
};

}  // namespace Engine

namespace Tarq::Sky {

namespace {

using Engine::ComponentRegistry;

// Templates name objects while the fields hold components; a null object gives a null component.
template <typename C>
C* On(Engine::GameObject* o) {
    return o ? o->GetComponent<C>() : nullptr;
}

}  // namespace

void RegisterEffectComponents() {
    static const bool once = [] {
        Bodies::RegisterBodyComponents();
        EffectShaders::Register();
        // The comet's tail is a line mesh.
        Trails::LineMesh::RegisterComponents();
        Bodies::RegisterSurfaceProperties(ComponentRegistry::Register<SpriteSurface>("SpriteSurface"));
        Bodies::RegisterSurfaceProperties(ComponentRegistry::Register<CometTailSurface>("CometTailSurface"))
            .Property<Engine::GameObject*>(
                "tail", [](CometTailSurface& s, Engine::GameObject* o) { s.tail = On<Trails::PlainLineMesh>(o); })
            .Field<float>("scaleDistanceKoef", &CometTailSurface::scaleDistanceKoef)
            .Field<float>("fadeDistanceKoef", &CometTailSurface::fadeDistanceKoef)
            .Field<int>("tailSigmentLength", &CometTailSurface::tailSigmentLength);
        // The items need the FlareItem reader above, which must be specialised before this use.
        ComponentRegistry::Register<Flares>("Flares")
            .Field<std::vector<FlareItem>>("items", &Flares::items)
            .Property<Engine::GameObject*>("baseBody",
                                           [](Flares& f, Engine::GameObject* o) { f.baseBody = On<Bodies::BaseBody>(o); })
            .Field<bool>("immediateFlares", &Flares::immediateFlares)
            .Field<float>("opacity", &Flares::opacity);
        return true;
    }();
    (void)once;
}

}  // namespace Tarq::Sky
