#pragma once
// Components made from data: a table from component type names ("MeshRenderer", "LineMesh") to
// how the component is added to an object and how each of its properties is read from a
// template's JSON and set. Each layer registers its own components at start-up (the engine's
// are registered before the first use of the table); a lower layer never needs to know a higher
// one's types.
//
//   ComponentRegistry::Register<Light>("Light")
//       .Enum("type", &Light::type, {{"Directional", LightType::Directional}, {"Point", LightType::Point}})
//       .Field("color", &Light::color)
//       .Field("intensity", &Light::intensity);
//   ComponentRegistry::Register<MeshRenderer>("MeshRenderer")
//       .Property<std::vector<Material*>>("materials", [](MeshRenderer& r, std::vector<Material*> m) {
//           r.SetSharedMaterials(std::move(m)); });
//
// A property is read once, when its template loads (the JSON value becomes a stored value, the
// assets it names are looked up then), and set on every instantiation, in the order the type
// declares its properties. Value types and how templates write them (see JsonValues.h):
// bool, int, float, std::string, Vector2/3/4, Quaternion ([x, y, z, w]), Color, Gradient
// ({"colorKeys": [[time, r, g, b], ...], "alphaKeys": [[time, alpha], ...], "mode": "Blend"}),
// AnimationCurve ({"keys": [[time, value, inTangent, outTangent], ...]}), AnimationClip (as
// std::shared_ptr<const AnimationClip>: {"name": "Open", "length": 2, "wrapMode": "Loop",
// "tracks": [{"path": "Arm", "position": [[time, x, y, z], ...], "rotation": [[time, x, y, z, w],
// ...], "scale": [[time, x, y, z], ...]}]}), Mesh* (a "builtin:" primitive, a mesh's name, or an
// inline mesh file object), Material* (a material's name or an inline material file object), Texture* and
// Texture2D* (a texture's name), const ObjectTemplate* (a template's name, or an inline template
// object, for components that instantiate it themselves), GameObject* (the path of an object of the same instance below
// its root, "" the root itself: "Body/Point"), and std::vector of any of these (an array; a
// missing asset in it is logged and leaves its place null).
// Registering a name again replaces the type. Main thread.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Material;
class Mesh;
class ObjectTemplate;
class Texture;
class Texture2D;
struct AnimationClip;
enum class WrapMode;

// While a template loads: where the assets it names come from; what it must keep alive.
class TemplateReading {
public:
    TemplateReading(AssetSource& source, std::string templateName)
        : _source(source), _templateName(std::move(templateName)) {}
    // The asset from the template's source, kept with the template; null and the reason in `error`.
    std::shared_ptr<Object> Asset(const std::string& name, AssetType type, std::string& error);
    // Keeps an asset made for the template (an inline mesh or material) alive with it.
    void Hold(std::shared_ptr<Object> asset) { _held.push_back(std::move(asset)); }
    AssetSource& source() { return _source; }
    const std::string& templateName() const { return _templateName; }
    std::vector<std::shared_ptr<Object>> TakeHeld() { return std::move(_held); }
    // A part of a value left out while the rest is kept (a missing entry of a list of assets);
    // the loader logs it with the place.
    void LeaveOut(std::string what) { _leftOut.push_back(std::move(what)); }
    std::vector<std::string> TakeLeftOut() { return std::move(_leftOut); }

private:
    AssetSource& _source;
    std::string _templateName;
    std::vector<std::shared_ptr<Object>> _held;
    std::vector<std::string> _leftOut;
};

// While a template is instantiated: its objects by their path below the new root.
class TemplateInstance {
public:
    explicit TemplateInstance(GameObject& root) : _root(root) {}
    // "" is the root, "Body/Point" the child "Point" of its child "Body"; null when there is none.
    GameObject* Find(std::string_view path) const;

private:
    GameObject& _root;
};

// How a value of type V is read from a template (Read, into Stored) and set (Get). Defined for
// the types listed at the top, and for std::vector of them.
template <typename V>
struct PropertyValue;

#define ZANDREL_PLAIN_PROPERTY_VALUE(V)                                                                         \
    template <>                                                                                                 \
    struct PropertyValue<V> {                                                                                   \
        using Stored = V;                                                                                       \
        static bool Read(const nlohmann::json& value, TemplateReading& reading, Stored& out, std::string& error); \
        static V Get(const Stored& stored, const TemplateInstance&) { return stored; }                          \
    };
ZANDREL_PLAIN_PROPERTY_VALUE(bool)
ZANDREL_PLAIN_PROPERTY_VALUE(int)
ZANDREL_PLAIN_PROPERTY_VALUE(float)
ZANDREL_PLAIN_PROPERTY_VALUE(std::string)
ZANDREL_PLAIN_PROPERTY_VALUE(Vector2)
ZANDREL_PLAIN_PROPERTY_VALUE(Vector3)
ZANDREL_PLAIN_PROPERTY_VALUE(Vector4)
ZANDREL_PLAIN_PROPERTY_VALUE(Quaternion)
ZANDREL_PLAIN_PROPERTY_VALUE(Color)
ZANDREL_PLAIN_PROPERTY_VALUE(Gradient)
ZANDREL_PLAIN_PROPERTY_VALUE(AnimationCurve)
ZANDREL_PLAIN_PROPERTY_VALUE(std::shared_ptr<const AnimationClip>)
ZANDREL_PLAIN_PROPERTY_VALUE(Mesh*)
ZANDREL_PLAIN_PROPERTY_VALUE(Material*)
ZANDREL_PLAIN_PROPERTY_VALUE(Texture*)
ZANDREL_PLAIN_PROPERTY_VALUE(Texture2D*)
ZANDREL_PLAIN_PROPERTY_VALUE(const ObjectTemplate*)
#undef ZANDREL_PLAIN_PROPERTY_VALUE

// An object of the instance, named by its path when the template loads.
template <>
struct PropertyValue<GameObject*> {
    using Stored = std::string;
    static bool Read(const nlohmann::json& value, TemplateReading& reading, Stored& out, std::string& error);
    static GameObject* Get(const Stored& path, const TemplateInstance& instance) { return instance.Find(path); }
};

template <typename V>
struct PropertyValue<std::vector<V>> {
    using Stored = std::vector<typename PropertyValue<V>::Stored>;
    static bool Read(const nlohmann::json& value, TemplateReading& reading, Stored& out, std::string& error) {
        if (!value.is_array()) {
            error = "an array is expected, not " + value.dump();
            return false;
        }
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i)
            if (!PropertyValue<V>::Read(value[i], reading, out[i], error)) {
                error = "entry " + std::to_string(i) + ": " + error;
                // A missing asset leaves its place empty, so that the others keep theirs (a
                // renderer's materials match its submeshes by place).
                if constexpr (std::is_pointer_v<V> && std::is_same_v<typename PropertyValue<V>::Stored, V>) {
                    reading.LeaveOut(error);
                    out[i] = nullptr;
                    continue;
                }
                return false;
            }
        return true;
    }
    static std::vector<V> Get(const Stored& stored, const TemplateInstance& instance) {
        std::vector<V> values;
        values.reserve(stored.size());
        for (const auto& s : stored) values.push_back(PropertyValue<V>::Get(s, instance));
        return values;
    }
};

class ComponentType {
public:
    using Read = std::function<bool(const nlohmann::json&, TemplateReading&, std::any&, std::string& error)>;
    using Apply = std::function<void(Component&, const std::any&, const TemplateInstance&)>;
    struct Property {
        std::string name;
        Read read;
        Apply apply;
    };

    ComponentType(std::string name, std::type_index type, std::function<Component&(GameObject&)> add)
        : _name(std::move(name)), _type(type), _add(std::move(add)) {}

    const std::string& name() const { return _name; }
    std::type_index type() const { return _type; }
    Component& AddTo(GameObject& object) const { return _add(object); }
    const std::vector<Property>& properties() const { return _properties; }
    const Property* FindProperty(std::string_view name) const;
    void AddProperty(Property property);

private:
    std::string _name;
    std::type_index _type;
    std::function<Component&(GameObject&)> _add;
    std::vector<Property> _properties;
};

template <typename C>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(std::shared_ptr<ComponentType> type) : _type(std::move(type)) {}

    // A value handed to `set` (C&, V).
    template <typename V, typename Set>
    ComponentTypeBuilder& Property(std::string name, Set set) {
        using PV = PropertyValue<V>;
        _type->AddProperty({std::move(name),
                            [](const nlohmann::json& json, TemplateReading& reading, std::any& out, std::string& error) {
                                typename PV::Stored stored{};
                                if (!PV::Read(json, reading, stored, error)) return false;
                                out = std::move(stored);
                                return true;
                            },
                            [set](Component& c, const std::any& stored, const TemplateInstance& instance) {
                                set(static_cast<C&>(c), PV::Get(std::any_cast<const typename PV::Stored&>(stored), instance));
                            }});
        return *this;
    }
    // A field of the component, of one of the value types.
    template <typename V>
    ComponentTypeBuilder& Field(std::string name, V C::*member) {
        return Property<V>(std::move(name), [member](C& c, V v) { c.*member = std::move(v); });
    }
    // An enumeration field, written as one of the names.
    template <typename E>
    ComponentTypeBuilder& Enum(std::string name, E C::*member, std::vector<std::pair<std::string, E>> names) {
        _type->AddProperty({std::move(name),
                            [names](const nlohmann::json& json, TemplateReading&, std::any& out, std::string& error) {
                                if (json.is_string())
                                    for (const auto& [n, e] : names)
                                        if (n == json.get<std::string>()) {
                                            out = e;
                                            return true;
                                        }
                                error = json.dump() + " is not one of";
                                for (const auto& [n, e] : names) error += " " + n;
                                return false;
                            },
                            [member](Component& c, const std::any& stored, const TemplateInstance&) {
                                static_cast<C&>(c).*member = std::any_cast<E>(stored);
                            }});
        return *this;
    }

private:
    std::shared_ptr<ComponentType> _type;
};

class ComponentRegistry {
public:
    template <typename C>
    static ComponentTypeBuilder<C> Register(std::string typeName) {
        static_assert(std::is_base_of_v<Component, C>, "only components are made from templates");
        auto type = std::make_shared<ComponentType>(std::move(typeName), std::type_index(typeid(C)),
                                                    [](GameObject& o) -> Component& { return o.AddComponent<C>(); });
        Add(type);
        return ComponentTypeBuilder<C>(type);
    }
    // Null for a name no layer registered.
    static std::shared_ptr<const ComponentType> Find(std::string_view typeName);
    static std::vector<std::string> TypeNames();
    // Tests: forgets a registration.
    static void Unregister(std::string_view typeName);

private:
    static void Add(std::shared_ptr<ComponentType> type);
};

// The names of the animation wrap modes, as templates write them ("Loop").
const std::vector<std::pair<std::string, WrapMode>>& WrapModeNames();

// The engine's own components (MeshFilter, MeshRenderer, Camera, Light, SphereCollider,
// BoxCollider, ParticleSystem, Animation, TextMesh); the registry calls it before its first use.
void RegisterEngineComponents();

}  // namespace Engine
