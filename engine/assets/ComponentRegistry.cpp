/*
 * Turns the JSON property values of object templates into typed C++ values, and keeps the table of
 * component types by name. Values come back through an out parameter, with false when the JSON
 * does not fit. Readers of meshes, materials, textures and templates give out raw pointers, so
 * they leave the owning shared_ptr with the TemplateReading, which keeps the object alive. The
 * ComponentRegistry functions reach their table through TheRegistry, which registers the engine's
 * own components on first use.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/assets/JsonValues.h"
#include "engine/assets/MaterialFile.h"
#include "engine/assets/MeshFile.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Animation.h"
#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace Engine {

using Json = nlohmann::json;

// The names are matched exactly, case included. ReadWrapMode lists them again in its error text,
// so a new mode has to be added in both places.
const std::vector<std::pair<std::string, WrapMode>>& WrapModeNames() {
    static const std::vector<std::pair<std::string, WrapMode>> names = {{"Default", WrapMode::Default},
                                                                        {"Once", WrapMode::Once},
                                                                        {"Loop", WrapMode::Loop},
                                                                        {"PingPong", WrapMode::PingPong},
                                                                        {"ClampForever", WrapMode::ClampForever}};
    return names;
}

// Returns null with the reason when the source has no such asset. A found asset is also kept in
// _held, because callers such as ReadNamedAsset pass on only a raw pointer and let their own
// shared_ptr go.
std::shared_ptr<Object> TemplateReading::Asset(const std::string& name, AssetType type, std::string& error) {
    std::shared_ptr<Object> asset = _source.LoadAsset(name, type);
    if (!asset) {
        error = std::string("no ") + ToString(type) + " " + name + " in " + _source.Describe();
        return nullptr;
    }
    _held.push_back(asset);
    return asset;
}

// The search starts at this instance's root, so the same path used in two instances is looked up
// separately in each.
GameObject* TemplateInstance::Find(std::string_view path) const { return _root.FindDescendant(path); }

// This reader and the plain value readers below ignore the TemplateReading, since they need no
// assets; the checks and the error text come from JsonValues.
bool PropertyValue<bool>::Read(const Json& v, TemplateReading&, bool& out, std::string& error) {
    return JsonValues::ReadBool(v, out, error);
}
bool PropertyValue<int>::Read(const Json& v, TemplateReading&, int& out, std::string& error) {
    return JsonValues::ReadInt(v, out, error);
}
bool PropertyValue<float>::Read(const Json& v, TemplateReading&, float& out, std::string& error) {
    return JsonValues::ReadFloat(v, out, error);
}
bool PropertyValue<std::string>::Read(const Json& v, TemplateReading&, std::string& out, std::string& error) {
    return JsonValues::ReadString(v, out, error);
}
bool PropertyValue<Vector2>::Read(const Json& v, TemplateReading&, Vector2& out, std::string& error) {
    return JsonValues::ReadVector2(v, out, error);
}
bool PropertyValue<Vector3>::Read(const Json& v, TemplateReading&, Vector3& out, std::string& error) {
    return JsonValues::ReadVector3(v, out, error);
}
bool PropertyValue<Vector4>::Read(const Json& v, TemplateReading&, Vector4& out, std::string& error) {
    return JsonValues::ReadVector4(v, out, error);
}
bool PropertyValue<Quaternion>::Read(const Json& v, TemplateReading&, Quaternion& out, std::string& error) {
    return JsonValues::ReadQuaternion(v, out, error);
}
bool PropertyValue<Color>::Read(const Json& v, TemplateReading&, Color& out, std::string& error) {
    return JsonValues::ReadColor(v, out, error);
}

namespace {

// Rows of numbers of one length: [[a, b, ...], ...].
bool ReadRows(const Json& value, size_t width, std::vector<std::vector<float>>& rows, std::string& error) {
    if (!value.is_array()) {
        error = "an array of keys is expected, not " + value.dump();
        return false;
    }
    // Sized to this array, so a caller may reuse rows: 5 position keys followed by 2 rotation keys
    // leave 2 rows, not 5.
    rows.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i)
        if (!JsonValues::ReadFloats(value[i], width, rows[i], error)) {
            // Puts the key's index, counted from 0, in front of the reason that ReadFloats gave.
            error = "key " + std::to_string(i) + ": " + error;
            return false;
        }
    return true;
}

bool ReadWrapMode(const Json& value, WrapMode& out, std::string& error) {
    if (value.is_string())
        for (const auto& [n, m] : WrapModeNames())
            if (value.get<std::string>() == n) {
                out = m;
                return true;
            }
    error = "a wrap mode (Default, Once, Loop, PingPong, ClampForever) is expected, not " + value.dump();
    return false;
}

}  // namespace

// Both key lists are optional, and an empty list counts as a missing one. A mode that is neither
// Blend nor Fixed fails only after out has been overwritten, so out must not be used when this
// returns false.
bool PropertyValue<Gradient>::Read(const Json& v, TemplateReading&, Gradient& out, std::string& error) {
    if (!v.is_object()) {
        error = "a gradient is an object with \"colorKeys\" and \"alphaKeys\"";
        return false;
    }
    std::vector<std::vector<float>> colorRows, alphaRows;
    if (v.contains("colorKeys") && !ReadRows(v["colorKeys"], 4, colorRows, error)) return false;
    if (v.contains("alphaKeys") && !ReadRows(v["alphaKeys"], 2, alphaRows, error)) return false;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    // The file puts the time first while the key structs take it last: [0.5, 1, 0, 0] becomes
    // opaque red at 0.5. Color keys have no alpha of their own, so it is 1 here.
    for (const auto& r : colorRows) colors.push_back({Color(r[1], r[2], r[3], 1), r[0]});
    for (const auto& r : alphaRows) alphas.push_back({r[1], r[0]});
    // Starting from a default gradient drops what out held before and supplies the keys for
    // whichever list is missing. With alphaKeys alone, the default color keys stay.
    out = Gradient();
    if (!colors.empty() || !alphas.empty())
        out.SetKeys(colors.empty() ? out.colorKeys : colors, alphas.empty() ? out.alphaKeys : alphas);
    if (auto it = v.find("mode"); it != v.end()) {
        if (*it == "Blend") out.mode = GradientMode::Blend;
        else if (*it == "Fixed") out.mode = GradientMode::Fixed;
        else {
            error = "a gradient's mode is Blend or Fixed, not " + it->dump();
            return false;
        }
    }
    return true;
}

// Unlike a gradient's lists, "keys" is required, though it may be an empty array. Each row has
// four numbers, handed to Keyframe in the order of the file.
bool PropertyValue<AnimationCurve>::Read(const Json& v, TemplateReading&, AnimationCurve& out, std::string& error) {
    std::vector<std::vector<float>> rows;
    if (!v.is_object() || !v.contains("keys")) {
        error = "a curve is an object with \"keys\"";
        return false;
    }
    if (!ReadRows(v["keys"], 4, rows, error)) return false;
    std::vector<Keyframe> keys;
    for (const auto& r : rows) keys.push_back({r[0], r[1], r[2], r[3]});
    out = AnimationCurve(std::move(keys));
    return true;
}

// Fills a fresh clip and assigns out only at the end, so a failure at any track leaves out as it
// was. Fields that are missing keep the defaults of AnimationClip, and a clip without "tracks" is
// valid.
bool PropertyValue<std::shared_ptr<const AnimationClip>>::Read(const Json& v, TemplateReading&,
                                                               std::shared_ptr<const AnimationClip>& out,
                                                               std::string& error) {
    if (!v.is_object()) {
        error = "an animation clip is an object";
        return false;
    }
    auto clip = std::make_shared<AnimationClip>();
    if (v.contains("name") && !JsonValues::ReadString(v["name"], clip->name, error)) return false;
    if (v.contains("length") && !JsonValues::ReadFloat(v["length"], clip->length, error)) return false;
    if (v.contains("wrapMode") && !ReadWrapMode(v["wrapMode"], clip->wrapMode, error)) return false;
    if (auto tracks = v.find("tracks"); tracks != v.end()) {
        if (!tracks->is_array()) {
            error = "\"tracks\" is an array";
            return false;
        }
        for (const Json& t : *tracks) {
            if (!t.is_object()) {
                error = "a track is an object";
                return false;
            }
            TransformTrack track;
            if (t.contains("path") && !JsonValues::ReadString(t["path"], track.path, error)) return false;
            // Shared by the three channels of a track; ReadRows resizes it for each. A channel
            // that is missing leaves its key list empty.
            std::vector<std::vector<float>> rows;
            if (t.contains("position")) {
                if (!ReadRows(t["position"], 4, rows, error)) return false;
                for (const auto& r : rows) track.localPosition.push_back({r[0], Vector3(r[1], r[2], r[3])});
            }
            if (t.contains("rotation")) {
                // Five numbers, one more than position and scale: the time and the quaternion's
                // four components.
                if (!ReadRows(t["rotation"], 5, rows, error)) return false;
                for (const auto& r : rows) track.localRotation.push_back({r[0], Quaternion(r[1], r[2], r[3], r[4])});
            }
            if (t.contains("scale")) {
                if (!ReadRows(t["scale"], 4, rows, error)) return false;
                for (const auto& r : rows) track.localScale.push_back({r[0], Vector3(r[1], r[2], r[3])});
            }
            clip->tracks.push_back(std::move(track));
        }
    }
    out = std::move(clip);
    return true;
}

namespace {

// The asset of type T that a template names by `v`, from the template's source.
template <typename T>
bool ReadNamedAsset(const Json& v, TemplateReading& reading, T*& out, std::string& error) {
    std::string name;
    if (!JsonValues::ReadString(v, name, error)) return false;
    // T may be const, as for ObjectTemplate, while the asset type is looked up by the plain class.
    std::shared_ptr<Object> asset = reading.Asset(name, AssetTypeOf<std::remove_const_t<T>>(), error);
    // A null asset casts to null, so a failed lookup ends in the false below with the error that
    // Asset set. The pointer outlives the local shared_ptr because the reading holds the asset
    // too.
    out = dynamic_cast<T*>(asset.get());
    return out != nullptr;
}

}  // namespace

// Takes three forms: an object is a mesh written in place, a string with the builtin prefix is a
// primitive, and another string names a mesh asset. The prefix is tested before the source is
// asked, so an asset whose name starts with it cannot be reached from here.
bool PropertyValue<Mesh*>::Read(const Json& v, TemplateReading& reading, Mesh*& out, std::string& error) {
    if (v.is_object()) {  // an inline mesh file
        std::shared_ptr<Mesh> mesh = MeshFile::FromJson(v, error);
        if (!mesh) return false;
        // An inline mesh has no asset name, so it is named after its template: "Crate" gives
        // "Crate (mesh)".
        mesh->name = reading.templateName() + " (mesh)";
        // The raw pointer is taken before the move, which leaves mesh empty.
        out = mesh.get();
        reading.Hold(std::move(mesh));
        return true;
    }
    std::string name;
    if (!JsonValues::ReadString(v, name, error)) return false;
    if (name.starts_with(MeshFile::BuiltinPrefix)) {
        std::shared_ptr<Mesh> mesh = MeshFile::Builtin(name);
        if (!mesh) {
            error = "no primitive " + name + " (builtin:Quad, builtin:Cube or builtin:Sphere)";
            return false;
        }
        out = mesh.get();
        reading.Hold(std::move(mesh));
        return true;
    }
    std::shared_ptr<Object> asset = reading.Asset(name, AssetType::Mesh, error);
    out = dynamic_cast<Mesh*>(asset.get());
    return out != nullptr;
}

bool PropertyValue<Material*>::Read(const Json& v, TemplateReading& reading, Material*& out, std::string& error) {
    if (v.is_object()) {  // an inline material file
        // Receives the objects that must live as long as the material. They pass to the reading
        // only once the material is made; on failure they are released with this vector.
        std::vector<std::shared_ptr<Object>> held;
        std::shared_ptr<Material> material =
            MaterialFile::FromJson(v, reading.templateName() + " (material)", reading.source(), held, error);
        if (!material) return false;
        for (auto& h : held) reading.Hold(std::move(h));
        out = material.get();
        reading.Hold(std::move(material));
        return true;
    }
    return ReadNamedAsset(v, reading, out, error);
}

bool PropertyValue<Texture*>::Read(const Json& v, TemplateReading& reading, Texture*& out, std::string& error) {
    return ReadNamedAsset(v, reading, out, error);
}

// Looks the asset up as a general Texture and then narrows it, so a texture of another kind is
// found but refused with its own message.
bool PropertyValue<Texture2D*>::Read(const Json& v, TemplateReading& reading, Texture2D*& out, std::string& error) {
    Texture* texture = nullptr;
    if (!PropertyValue<Texture*>::Read(v, reading, texture, error)) return false;
    out = dynamic_cast<Texture2D*>(texture);
    if (out == nullptr) error = v.dump() + " is not a 2D texture";
    return out != nullptr;
}

bool PropertyValue<const ObjectTemplate*>::Read(const Json& v, TemplateReading& reading, const ObjectTemplate*& out,
                                               std::string& error) {
    if (v.is_object()) {  // an inline template
        // The inner template gets the same source, so the assets it names are looked up where the
        // outer one's are.
        std::shared_ptr<ObjectTemplate> inner =
            ObjectTemplate::FromJson(v, reading.templateName() + " (template)", reading.source(), error);
        if (!inner) return false;
        out = inner.get();
        reading.Hold(std::move(inner));
        return true;
    }
    return ReadNamedAsset(v, reading, out, error);
}

// Yields the path as text instead of a pointer; TemplateInstance::Find is what turns a path into
// an object of one instance. Whether the path leads anywhere is not checked here.
bool PropertyValue<GameObject*>::Read(const Json& v, TemplateReading&, std::string& out, std::string& error) {
    return JsonValues::ReadString(v, out, error);
}

// Null when no property has that name. The pointer leads into _properties, so it is valid only as
// long as that element is.
const ComponentType::Property* ComponentType::FindProperty(std::string_view name) const {
    for (const auto& p : _properties)
        if (p.name == name) return &p;
    return nullptr;
}

// Keeps names unique. A second property of the same name takes the place of the first, so the
// order of the others does not change.
void ComponentType::AddProperty(Property property) {
    for (auto& p : _properties)
        if (p.name == property.name) {
            p = std::move(property);
            return;
        }
    _properties.push_back(std::move(property));
}

namespace {

struct Registry {
    // The transparent comparison lets Find and Unregister search with a string_view without
    // building a string.
    std::map<std::string, std::shared_ptr<ComponentType>, std::less<>> types;
    bool engineRegistered = false;
};

Registry& TheRegistry() {
    static Registry registry;
    // The engine's components are there before anything is looked up or added.
    if (!registry.engineRegistered) {
        // Set before the call, because an Add made while the engine's components register comes
        // back through this function and would otherwise start the registration again. The call
        // also stays outside the static's initializer, which must not be re-entered.
        registry.engineRegistered = true;
        RegisterEngineComponents();
    }
    return registry;
}

}  // namespace

// The last type added under a name wins. Replacing a type of the same class is silent, while a
// different class is logged, since templates that use the name then get the other component.
void ComponentRegistry::Add(std::shared_ptr<ComponentType> type) {
    auto& types = TheRegistry().types;
    if (auto it = types.find(type->name()); it != types.end() && it->second->type() != type->type())
        Log::Warning("ComponentRegistry: the component type name " + type->name() + " now names another class");
    // std::move is only a cast here: name() is read for the key before the assignment empties
    // type.
    types[type->name()] = std::move(type);
}

// Null for an unknown name. The result shares ownership, so a caller can go on using the type
// after it is replaced or unregistered.
std::shared_ptr<const ComponentType> ComponentRegistry::Find(std::string_view typeName) {
    auto& types = TheRegistry().types;
    auto it = types.find(typeName);
    return it == types.end() ? nullptr : it->second;
}

// The names come out sorted, as the map keeps them.
std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, type] : TheRegistry().types) names.push_back(name);
    return names;
}

// An unknown name is ignored. An engine component removed here does not return by itself, because
// engineRegistered stays true.
void ComponentRegistry::Unregister(std::string_view typeName) {
    auto& types = TheRegistry().types;
    if (auto it = types.find(typeName); it != types.end()) types.erase(it);
}

}  // namespace Engine
