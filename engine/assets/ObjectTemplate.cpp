/*
 * Turns template JSON into a checked tree of nodes once, then builds scene objects from that tree
 * on each Instantiate. Parse turns text into JSON and hands it to FromJson, whose Reader walks the
 * objects recursively, logs and skips what it cannot use, and stores typed values beside the
 * properties that will apply them. Instantiate works in two passes: Build creates the objects and
 * components and lists them, then the stored values are applied, because a value may refer to an
 * object elsewhere in the tree. A template made from a function calls that function instead.
 */
#include "engine/assets/ObjectTemplate.h"

#include <algorithm>
#include <exception>

#include "engine/assets/JsonValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/render/LayerMask.h"

namespace Engine {

using Json = nlohmann::json;

namespace {

// Keeps only a reference to the TemplateReading, which therefore has to outlive it; FromJson holds
// both as locals and collects the held assets from the reading afterwards.
class Reader {
public:
    Reader(TemplateReading& reading) : _reading(reading) {}

    // `where` names the object in messages ("Prefabs/Trajectory: Root/Child").
    ObjectTemplate::Node ReadNode(const Json& value, const std::string& defaultName, const std::string& where) {
        ObjectTemplate::Node node;
        node.name = defaultName;
        std::string error;
        auto fault = [&](const std::string& what) { LeaveOut(where, what); };
        // A child that is not an object still yields a node with the default name, so its parent
        // gets a plain object in that place. The root cannot get here this way, as FromJson
        // refuses it first.
        if (!value.is_object()) {
            fault("an object is expected, not " + value.dump());
            return node;
        }
        // Read ahead of the other fields because the path used in their messages contains it: the
        // root is "Body", its child "Body/Arm", and the next level "Body/Arm/Hand".
        if (auto it = value.find("name"); it != value.end() && !JsonValues::ReadString(*it, node.name, error))
            fault("name: " + error);
        const std::string here = where.empty() ? node.name : where + "/" + node.name;
        // nlohmann::json iterates an object's keys in sorted order, not file order. If a node
        // gives both "eulerAngles" and "rotation", the latter is therefore handled last and wins.
        for (const auto& [key, v] : value.items()) {
            error.clear();
            if (key == "name") continue;
            if (key == "layer") {
                if (v.is_string()) {
                    const int layer = LayerMask::NameToLayer(v.get<std::string>());
                    // A negative number means the name is unknown, and the node then keeps layer
                    // 0.
                    if (layer < 0) LeaveOut(here, "no layer named " + v.get<std::string>());
                    else node.layer = layer;
                } else if (!JsonValues::ReadInt(v, node.layer, error) || node.layer < 0 || node.layer > 31) {
                    LeaveOut(here, "layer: a layer number 0 to 31 or a layer name is expected, not " + v.dump());
                    // A number such as 32 is read successfully and only then fails the range
                    // check, so node.layer already holds it and has to be put back to the default.
                    node.layer = 0;
                }
            } else if (key == "active") {
                if (!JsonValues::ReadBool(v, node.active, error)) LeaveOut(here, "active: " + error);
            } else if (key == "position") {
                if (!JsonValues::ReadVector3(v, node.position, error)) LeaveOut(here, "position: " + error);
            } else if (key == "rotation") {
                if (!JsonValues::ReadQuaternion(v, node.rotation, error)) LeaveOut(here, "rotation: " + error);
            } else if (key == "eulerAngles") {
                Vector3 degrees;
                if (!JsonValues::ReadVector3(v, degrees, error)) LeaveOut(here, "eulerAngles: " + error);
                else node.rotation = Quaternion::Euler(degrees);
            } else if (key == "scale") {
                if (!JsonValues::ReadVector3(v, node.scale, error)) LeaveOut(here, "scale: " + error);
            } else if (key == "components") {
                if (!v.is_array()) LeaveOut(here, "components: an array is expected");
                else
                    for (const Json& c : v)
                        if (auto data = ReadComponent(c, here)) node.components.push_back(std::move(*data));
            } else if (key == "children") {
                if (!v.is_array()) LeaveOut(here, "children: an array is expected");
                else
                    for (const Json& c : v) node.children.push_back(ReadNode(c, "GameObject", here));
            } else {
                LeaveOut(here, "unknown field \"" + key + "\"");
            }
        }
        return node;
    }

private:
    // Answers nullopt only when the component as a whole is unusable, for lack of a readable or
    // known type name. A bad property costs just that property, and the component is still made.
    std::optional<ObjectTemplate::ComponentData> ReadComponent(const Json& value, const std::string& where) {
        std::string typeName, error;
        // The order of these tests matters: contains() guards the lookup, since operator[] on a
        // const JSON value must not be given a missing key.
        if (!value.is_object() || !value.contains("component") ||
            !JsonValues::ReadString(value["component"], typeName, error)) {
            LeaveOut(where, "a component is an object that names its \"component\" type, not " + value.dump());
            return std::nullopt;
        }
        ObjectTemplate::ComponentData data;
        data.type = ComponentRegistry::Find(typeName);
        if (!data.type) {
            LeaveOut(where, "unknown component type " + typeName);
            return std::nullopt;
        }
        const std::string here = where + " " + typeName;
        for (const auto& [key, v] : value.items()) {
            if (key == "component") continue;
            error.clear();
            if (key == "enabled") {
                if (!JsonValues::ReadBool(v, data.enabled, error)) LeaveOut(here, "enabled: " + error);
                continue;
            }
            const ComponentType::Property* property = data.type->FindProperty(key);
            if (property == nullptr) {
                LeaveOut(here, "no property " + key);
                continue;
            }
            std::any stored;
            bool read = false;
            // A reader that throws is treated like one that returns false: the message goes to
            // error and the value is dropped below.
            try {
                read = property->read(v, _reading, stored, error);
            } catch (const std::exception& e) {
                error = e.what();
            }
            // Drained after each property, whether or not the read worked, so that the parts are
            // logged under the key they belong to. A value can lose some parts and still be
            // stored.
            for (const std::string& part : _reading.TakeLeftOut()) LeaveOut(here, key + ": " + part);
            if (!read) {
                LeaveOut(here, key + ": " + error);
                continue;
            }
            data.values.emplace_back(property, std::move(stored));
        }
        // Set in the order the type declares its properties, whatever the file's order.
        auto rank = [&](const ComponentType::Property* p) { return p - data.type->properties().data(); };
        std::stable_sort(data.values.begin(), data.values.end(),
                         [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
        return data;
    }

    void LeaveOut(const std::string& where, const std::string& what) {
        Log::Error("Template " + _reading.templateName() + ": " + where + ": " + what + "; left out");
    }

    TemplateReading& _reading;
};

// Links a new component to the description it came from, for the second pass of Instantiate. The
// data pointer refers into the template's own node tree, which stays unchanged during that call.
struct Made {
    Component* component;
    const ObjectTemplate::ComponentData* data;
};

// Fills one object from its node and recurses depth first, so a parent's components precede its
// children's in `made`. Property values are not set here, because the objects they name may not
// exist yet. The node's active flag is applied by the caller.
void Build(GameObject& object, const ObjectTemplate::Node& node, std::vector<Made>& made) {
    object.SetLayer(node.layer);
    Transform& t = object.transform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    for (const auto& data : node.components) {
        // A component that cannot be added gets no entry in `made`, so its values are skipped
        // later while the rest of the tree is still built.
        try {
            Component& c = data.type->AddTo(object);
            made.push_back({&c, &data});
        } catch (const std::exception& e) {
            Log::Error("Template: cannot add " + data.type->name() + " to " + object.name() + ": " + e.what());
        }
    }
    for (const auto& child : node.children) {
        GameObject& o = GameObject::Create(child.name, &object);
        o.SetActive(child.active);
        Build(o, child, made);
    }
}

}  // namespace

// Leaves _root empty, which is how Instantiate knows to call the function.
ObjectTemplate::ObjectTemplate(std::string templateName, Builder build) : _build(std::move(build)) {
    name = std::move(templateName);
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromJson(const Json& value, const std::string& templateName,
                                                         AssetSource& source, std::string& error) {
    if (!value.is_object()) {
        error = "a template file holds an object";
        return nullptr;
    }
    TemplateReading reading(source, templateName);
    Reader reader(reading);
    // The default root name is what follows the last slash: "Prefabs/Solar/Surface/AtlasSurface"
    // gives "AtlasSurface", and a name without a slash is used whole.
    const size_t slash = templateName.rfind('/');
    // std::make_shared cannot reach the private default constructor, hence the plain new.
    std::shared_ptr<ObjectTemplate> t(new ObjectTemplate());
    t->name = templateName;
    t->_root = reader.ReadNode(value, slash == std::string::npos ? templateName : templateName.substr(slash + 1), "");
    // Taken after ReadNode, since reading the properties is what collects these assets. Instances
    // point to them, so they stay alive with the template.
    t->_held = reading.TakeHeld();
    return t;
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(std::string_view text, const std::string& templateName,
                                                      AssetSource& source, std::string& error) {
    Json value = JsonText::TryParse(text);
    if (value.is_discarded()) {
        error = "not JSON";
        return nullptr;
    }
    return FromJson(value, templateName, source, error);
}

GameObject* ObjectTemplate::Instantiate(GameObject* parent) const {
    if (!_root) {
        if (!_build) return nullptr;
        if (parent != nullptr) return _build(*parent);
        // Code builds under a parent: a holder that goes at once leaves the root on its own.
        GameObject& holder = GameObject::Create("[template]");
        GameObject* root = _build(holder);
        // Detach before the holder is destroyed, so that the root is no longer its child by then.
        if (root != nullptr) root->SetParent(nullptr);
        GameObject::DestroyImmediate(&holder);
        return root;
    }
    GameObject& root = GameObject::Create(_root->name, parent);
    // Nothing awakes before every value is set.
    root.SetActive(false);
    std::vector<Made> made;
    Build(root, *_root, made);
    // Created only after Build has finished, so that a path such as "Arm/Hand" can be resolved
    // whichever component uses it.
    const TemplateInstance instance(root);
    for (const Made& m : made) {
        for (const auto& [property, stored] : m.data->values) {
            // Caught per value: one failing property is logged, and the remaining ones are still
            // applied.
            try {
                property->apply(*m.component, stored, instance);
            } catch (const std::exception& e) {
                Log::Error("Template " + name + ": " + m.data->type->name() + "." + property->name + ": " + e.what());
            }
        }
        m.component->SetEnabled(m.data->enabled);
    }
    // Comes last because activation is what lets the components awake. With a template that says
    // inactive, they wait until the caller activates the root.
    root.SetActive(_root->active);
    return &root;
}

}  // namespace Engine
