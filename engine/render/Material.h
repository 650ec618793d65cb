#pragma once
// A material: a shader and the values for its properties (floats, ints, colours, vectors,
// matrices, textures with their offset and scale), its keywords (which select the shader's
// variant) and its render queue. A copy (Material(const Material&)) is an independent instance
// with the same values, as a renderer's own material is made from its shared one.
//
// Values are kept whatever the shader; drawing checks them: a material whose shader is missing,
// or that sets a property its shader does not declare, is drawn with the fallback shader (a
// plain magenta) and logged once. Reads give the set value, else the shader's default, else
// white for colours and zero otherwise. Main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"

namespace Engine {

class Texture;

struct MaterialProperty {
    int id = -1;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 value;  // floats and ints in x
    Matrix4x4 matrix;
    Texture* texture = nullptr;
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
    bool hasTexture = false;  // a texture slot was written (the texture may be null)
};

class Material : public Object {
public:
    explicit Material(const Shader* shader);
    // The shader found by name; an unknown name leaves the shader null (drawn as the fallback).
    explicit Material(const std::string& shaderName);
    Material(const Material& other);
    Material& operator=(const Material& other);
    ~Material() override;

    const Shader* shader() const { return _shader; }
    void SetShader(const Shader* shader);
    // The name the material was asked to use when no shader had it (for the log).
    const std::string& missingShaderName() const { return _missingShader; }

    // "_Color", white until set.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* t) { SetTexture("_MainTex", t); }

    void SetFloat(std::string_view name, float f);
    void SetFloat(int id, float f);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int i);
    int GetInt(std::string_view name) const;
    void SetColor(std::string_view name, Color c);
    void SetColor(int id, Color c);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 v);
    void SetVector(int id, Vector4 v);
    Vector4 GetVector(std::string_view name) const;
    void SetMatrix(std::string_view name, const Matrix4x4& m);
    void SetMatrix(int id, const Matrix4x4& m);
    Matrix4x4 GetMatrix(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    void SetTexture(int id, Texture* texture);
    Texture* GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 GetTextureScale(std::string_view name) const;
    // The shader declares the property.
    bool HasProperty(std::string_view name) const;
    // A colour or vector value has been set.
    bool HasVector(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return _keywords; }
    void SetShaderKeywords(std::vector<std::string> keywords);

    // The material's queue, else its shader's (Geometry without a shader).
    int renderQueue() const;
    // -1 goes back to the shader's queue.
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    int passCount() const;
    // Makes the pass current for immediate drawing (GL and Graphics::DrawMeshNow); false when
    // the material has no such pass.
    bool SetPass(int pass);

    // Takes every value, keyword and queue of the other material; the shader stays.
    void CopyPropertiesFromMaterial(const Material& other);

    // For the renderer: the values as set, and the variant bits of the material's keywords.
    const std::vector<MaterialProperty>& properties() const { return _properties; }
    const MaterialProperty* Find(int id) const;
    uint32_t KeywordMask() const;

private:
    MaterialProperty& Slot(int id, ShaderPropertyType type);
    const ShaderProperty* Declared(int id) const;

    const Shader* _shader;
    std::string _missingShader;
    std::vector<MaterialProperty> _properties;
    std::vector<std::string> _keywords;
    int _renderQueue = -1;
};

}  // namespace Engine
