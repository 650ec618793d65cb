#pragma once
// Object templates: a scene object with its children, transforms, layers and components, made
// again and again by Instantiate. A template is read from a template file (".template", JSON) of
// the packaged resources folder or of an asset bundle, or made in code from a function.
//
// The template file:
//   { "name": "Trajectory",                 the root's name (default: the template's own name)
//     "layer": 0,                           a number, or a layer's name ("UI")
//     "active": true,
//     "position": [0, 0, 0],                local placement under the parent
//     "rotation": [0, 0, 0, 1],             a quaternion, or "eulerAngles": [x, y, z] in degrees
//     "scale": [1, 1, 1],
//     "components": [
//       { "component": "MeshFilter", "mesh": "builtin:Sphere" },
//       { "component": "MeshRenderer", "materials": ["Materials/Earth"] },
//       { "component": "LineMesh", "enabled": false, "width": 2 } ],
//     "children": [ { "name": "Clouds", ... the same fields ... } ] }
//
// A component names its registered type under "component" (ComponentRegistry) and gives values
// for the properties that type declares ("enabled" for every type). Meshes, materials and textures are named as
// assets of the same folder or bundle, or written inline (ComponentRegistry.h). Everything is
// checked when the template loads: an unknown component type, an unknown property, a value of
// the wrong shape or a missing asset is logged once then, and the template is made without that
// component or value; only a file that is not a template object is refused.
//
// Instantiating builds the whole tree inactive, adds the components, sets every value (object
// paths resolved against the new tree), then activates the root as the template says, so that
// components awake with their values set. Templates keep the assets they name alive for as long as
// they live. Main thread.
#include <any>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class GameObject;

class ObjectTemplate : public Object {
public:
    // Makes the template's objects under `parent` and answers their root (null when it makes none).
    using Builder = std::function<GameObject*(GameObject& parent)>;

    struct ComponentData {
        std::shared_ptr<const ComponentType> type;
        bool enabled = true;
        std::vector<std::pair<const ComponentType::Property*, std::any>> values;
    };
    struct Node {
        std::string name;
        int layer = 0;
        bool active = true;
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        Vector3 scale{1, 1, 1};
        std::vector<ComponentData> components;
        std::vector<Node> children;
    };

    // A template made in code.
    ObjectTemplate(std::string name, Builder build);

    // The template of a template file's JSON, named `name` (its resource path or asset name),
    // whose assets come from `source`; null with the reason for a value that is no template.
    static std::shared_ptr<ObjectTemplate> FromJson(const nlohmann::json& value, const std::string& name,
                                                     AssetSource& source, std::string& error);
    static std::shared_ptr<ObjectTemplate> Parse(std::string_view text, const std::string& name, AssetSource& source,
                                                 std::string& error);

    // The template's objects, under `parent` (placed locally as the template says) or as a new
    // root of the active scene; their root, or null when the template makes nothing.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

    // The tree a template file describes; null for a template made in code.
    const Node* root() const { return _root ? &*_root : nullptr; }

private:
    ObjectTemplate() = default;
    std::optional<Node> _root;
    Builder _build;
    std::vector<std::shared_ptr<Object>> _held;
};

}  // namespace Engine
