/*
 * Builds a Material from parsed JSON: the shader name first, then render queue, keywords and
 * properties. Only a value that is no object or lacks a shader name fails the whole material;
 * later problems are logged and that part is skipped. Each property gets a type, from the shader's
 * declaration or else from the shape of its value, and SetTyped reads it as that type and sets it.
 * Textures are loaded from the given source and added to `held`, because the material is handed
 * plain pointers.
 */
#include "engine/assets/MaterialFile.h"

#include "engine/assets/JsonValues.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace Engine {

using Json = nlohmann::json;

namespace {

// A texture slot's value: a name, or { "texture", "offset", "scale" }.
bool SetTexture(Material& m, const std::string& key, const Json& value, AssetSource& source,
                std::vector<std::shared_ptr<Object>>& held, std::string& error) {
    std::string textureName;
    // A plain name, or an object without these keys, sets the slot to no offset and a scale of 1.
    Vector2 offset(0, 0), scale(1, 1);
    if (value.is_object()) {
        // The fixed message replaces the reader's own, so a missing and a non-text "texture" read
        // the same in the log.
        if (!value.contains("texture") || !JsonValues::ReadString(value["texture"], textureName, error)) {
            error = "a texture slot gives { \"texture\": name }";
            return false;
        }
        if (value.contains("offset") && !JsonValues::ReadVector2(value["offset"], offset, error)) return false;
        if (value.contains("scale") && !JsonValues::ReadVector2(value["scale"], scale, error)) return false;
    } else if (!JsonValues::ReadString(value, textureName, error)) {
        return false;
    }
    // The texture is loaded only after offset and scale have been read, so a malformed slot loads
    // nothing and leaves the material untouched.
    std::shared_ptr<Object> texture = source.LoadAsset(textureName, AssetType::Texture);
    if (!texture) {
        error = "no texture " + textureName + " in " + source.Describe();
        return false;
    }
    // The material gets a raw pointer below, so this reference is what the caller must keep as
    // long as the material.
    held.push_back(texture);
    m.SetTexture(key, dynamic_cast<Texture*>(texture.get()));
    m.SetTextureOffset(key, offset);
    m.SetTextureScale(key, scale);
    return true;
}

// Each case reads into a local and sets the property only on success, so a refused value leaves
// the material's existing one.
bool SetTyped(Material& m, const std::string& key, ShaderPropertyType type, const Json& value, AssetSource& source,
              std::vector<std::shared_ptr<Object>>& held, std::string& error) {
    switch (type) {
        case ShaderPropertyType::Float: {
            float f = 0;
            if (!JsonValues::ReadFloat(value, f, error)) return false;
            m.SetFloat(key, f);
            return true;
        }
        case ShaderPropertyType::Int: {
            int i = 0;
            if (!JsonValues::ReadInt(value, i, error)) return false;
            m.SetInt(key, i);
            return true;
        }
        case ShaderPropertyType::Color: {
            Color c;
            if (!JsonValues::ReadColor(value, c, error)) return false;
            m.SetColor(key, c);
            return true;
        }
        case ShaderPropertyType::Vector: {
            Vector4 v;
            if (!JsonValues::ReadVector4(value, v, error)) return false;
            m.SetVector(key, v);
            return true;
        }
        case ShaderPropertyType::Matrix: {
            Matrix4x4 x;
            if (!JsonValues::ReadMatrix(value, x, error)) return false;
            m.SetMatrix(key, x);
            return true;
        }
        case ShaderPropertyType::Texture:
            return SetTexture(m, key, value, source, held, error);
    }
    return false;
}

// For shaders without declarations: the type from the value's shape.
ShaderPropertyType ShapeOf(const Json& value) {
    // Whole numbers count as Float too: 3 is set as 3.0.
    if (value.is_number()) return ShaderPropertyType::Float;
    // Arrays of other lengths also go to Vector, where ReadVector4 refuses them. [1, 0, 0] is
    // therefore left out with a message asking for 4 numbers, not taken as a colour.
    if (value.is_array()) return value.size() == 16 ? ShaderPropertyType::Matrix : ShaderPropertyType::Vector;
    // The "#" decides before names are considered, so under such a shader a texture name starting
    // with "#" is read as a colour.
    if (value.is_string() && value.get<std::string>().starts_with("#")) return ShaderPropertyType::Color;
    // Objects land here for the form with offset and scale. So do true, false and null, which
    // SetTexture then refuses.
    return ShaderPropertyType::Texture;
}

}  // namespace

std::unique_ptr<Material> MaterialFile::FromJson(const Json& file, const std::string& name, AssetSource& source,
                                                 std::vector<std::shared_ptr<Object>>& held, std::string& error) {
    if (!file.is_object()) {
        error = "a material file holds an object";
        return nullptr;
    }
    std::string shaderName;
    if (!file.contains("shader") || !JsonValues::ReadString(file["shader"], shaderName, error)) {
        error = "a material names its \"shader\"";
        return nullptr;
    }
    auto material = std::make_unique<Material>(shaderName);
    material->name = name;
    auto leaveOut = [&](const std::string& what) { Log::Error("Material " + name + ": " + what + "; left out"); };
    // A null shader does not end the load: queue and keywords are still applied, and the
    // properties are skipped.
    const Shader* shader = material->shader();
    if (shader == nullptr) leaveOut("no shader named " + shaderName);

    if (auto it = file.find("renderQueue"); it != file.end()) {
        int queue = 0;
        // A local text takes the reason, because `error` is for failures that return null.
        std::string e;
        if (it->is_string()) {
            if (auto q = RenderQueues::Parse(it->get<std::string>())) material->SetRenderQueue(*q);
            else leaveOut("render queue " + it->dump() + " is no queue");
        } else if (JsonValues::ReadInt(*it, queue, e)) {
            material->SetRenderQueue(queue);
        } else {
            leaveOut("render queue: " + e);
        }
    }
    if (auto it = file.find("keywords"); it != file.end()) {
        if (!it->is_array()) leaveOut("\"keywords\" is no array");
        else
            for (const Json& k : *it) {
                // Entries are judged one by one, so a number among the keywords costs only itself.
                if (k.is_string()) material->EnableKeyword(k.get<std::string>());
                else leaveOut("keyword " + k.dump() + " is no text");
            }
    }
    if (auto it = file.find("properties"); it != file.end()) {
        if (!it->is_object()) leaveOut("\"properties\" is no object");
        else
            for (const auto& [key, value] : it->items()) {
                if (shader == nullptr) continue;  // already said: nothing to type them by
                ShaderPropertyType type;
                // A declaration wins over the value's shape: "#FF8000" for a declared Texture is
                // looked up as a name, and a whole number for a declared Int goes through ReadInt.
                if (shader->declaresProperties) {
                    const ShaderProperty* declared = shader->FindProperty(key);
                    if (declared == nullptr) {
                        leaveOut("shader " + shaderName + " has no property " + key);
                        continue;
                    }
                    type = declared->type;
                } else {
                    type = ShapeOf(value);
                }
                std::string e;
                if (!SetTyped(*material, key, type, value, source, held, e)) leaveOut("property " + key + ": " + e);
            }
    }
    // Catches misspelt top-level keys, such as "renderqueue", which would otherwise have no effect
    // and no message. A new top-level key must be added to this condition too, or it is logged as
    // unknown.
    for (const auto& [key, value] : file.items())
        if (key != "shader" && key != "renderQueue" && key != "keywords" && key != "properties")
            leaveOut("unknown field \"" + key + "\"");
    return material;
}

}  // namespace Engine
