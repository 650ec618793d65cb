/*
 * Stores property values in a flat list of slots, one per id, whether or not the shader declares
 * them. Setters go through Slot, which finds or appends the entry; getters look for a set value
 * and, for floats, colours and vectors, fall back to the declared default. Overloads taking a name
 * first turn it into an id with Shader::PropertyToID. The shader and the textures are borrowed
 * pointers: nothing here deletes them, so they must outlive their use.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GLBackend.h"

namespace Engine {

Material::Material(const Shader* shader) : _shader(shader) {}

Material::Material(const std::string& shaderName) : _shader(Shader::Find(shaderName)) {
    // The unknown name is kept so that it can be reported; SetShader clears it.
    if (_shader == nullptr) _missingShader = shaderName;
}

Material::Material(const Material& other) = default;

Material& Material::operator=(const Material& other) = default;

Material::~Material() {
    // Immediate drawing must not go on through a pass of a material that is gone.
    if (GLBackend* gl = GLBackend::Existing(); gl != nullptr && gl->passMaterial() == this) gl->SetPass(nullptr, 0);
}

void Material::SetShader(const Shader* shader) {
    _shader = shader;
    _missingShader.clear();
}

const ShaderProperty* Material::Declared(int id) const { return _shader ? _shader->FindProperty(id) : nullptr; }

const MaterialProperty* Material::Find(int id) const {
    for (const auto& p : _properties)
        if (p.id == id) return &p;
    return nullptr;
}

// Finds the slot of an id or appends one, which keeps ids unique. The reference points into the
// vector, so a later append may invalidate it; callers write through it at once. Reusing a slot
// for another kind of value leaves its other fields as they were.
MaterialProperty& Material::Slot(int id, ShaderPropertyType type) {
    for (auto& p : _properties)
        if (p.id == id) {
            // A texture slot keeps its texture when only its offset or scale is written.
            if (type != ShaderPropertyType::Texture) p.type = type;
            return p;
        }
    MaterialProperty p;
    p.id = id;
    p.type = type;
    _properties.push_back(p);
    return _properties.back();
}

void Material::SetFloat(int id, float f) { Slot(id, ShaderPropertyType::Float).value = Vector4(f, 0, 0, 0); }
void Material::SetFloat(std::string_view n, float f) { SetFloat(Shader::PropertyToID(n), f); }

float Material::GetFloat(std::string_view n) const {
    int id = Shader::PropertyToID(n);
    if (const MaterialProperty* p = Find(id)) return p->value.x;
    if (const ShaderProperty* d = Declared(id)) return d->defaultValue.x;
    return 0.0f;
}

// Ints share the float storage, so not every int beyond 16777216 reads back unchanged. GetInt
// truncates: a property set to the float 2.7 reads as 2.
void Material::SetInt(std::string_view n, int i) {
    Slot(Shader::PropertyToID(n), ShaderPropertyType::Int).value = Vector4(static_cast<float>(i), 0, 0, 0);
}
int Material::GetInt(std::string_view n) const { return static_cast<int>(GetFloat(n)); }

void Material::SetColor(int id, Color c) { Slot(id, ShaderPropertyType::Color).value = Vector4(c.r, c.g, c.b, c.a); }
void Material::SetColor(std::string_view n, Color c) { SetColor(Shader::PropertyToID(n), c); }

Color Material::GetColor(std::string_view n) const {
    int id = Shader::PropertyToID(n);
    Vector4 v;
    if (const MaterialProperty* p = Find(id)) v = p->value;
    else if (const ShaderProperty* d = Declared(id)) v = d->defaultValue;
    else return Color::white();
    return {v.x, v.y, v.z, v.w};
}

void Material::SetVector(int id, Vector4 v) { Slot(id, ShaderPropertyType::Vector).value = v; }
void Material::SetVector(std::string_view n, Vector4 v) { SetVector(Shader::PropertyToID(n), v); }

Vector4 Material::GetVector(std::string_view n) const {
    int id = Shader::PropertyToID(n);
    if (const MaterialProperty* p = Find(id)) return p->value;
    if (const ShaderProperty* d = Declared(id)) return d->defaultValue;
    return {};
}

void Material::SetMatrix(int id, const Matrix4x4& m) { Slot(id, ShaderPropertyType::Matrix).matrix = m; }
void Material::SetMatrix(std::string_view n, const Matrix4x4& m) { SetMatrix(Shader::PropertyToID(n), m); }

Matrix4x4 Material::GetMatrix(std::string_view n) const {
    // The type check matters because a slot reused for another kind of value still holds its old
    // matrix. The shader's declared default is not consulted.
    if (const MaterialProperty* p = Find(Shader::PropertyToID(n)); p && p->type == ShaderPropertyType::Matrix)
        return p->matrix;
    return Matrix4x4::identity();
}

void Material::SetTexture(int id, Texture* t) {
    auto& p = Slot(id, ShaderPropertyType::Texture);
    // Slot leaves an existing entry's type alone for textures, so it is set here; otherwise an id
    // first written as a float would stay a float.
    p.type = ShaderPropertyType::Texture;
    p.texture = t;
    p.hasTexture = true;
}
void Material::SetTexture(std::string_view n, Texture* t) { SetTexture(Shader::PropertyToID(n), t); }

Texture* Material::GetTexture(std::string_view n) const {
    const MaterialProperty* p = Find(Shader::PropertyToID(n));
    return p ? p->texture : nullptr;
}

// Leaves the texture and hasTexture as they were, so writing an offset first creates a slot whose
// texture is null.
void Material::SetTextureOffset(std::string_view n, Vector2 offset) {
    auto& p = Slot(Shader::PropertyToID(n), ShaderPropertyType::Texture);
    p.type = ShaderPropertyType::Texture;
    p.offset = offset;
}

void Material::SetTextureScale(std::string_view n, Vector2 scale) {
    auto& p = Slot(Shader::PropertyToID(n), ShaderPropertyType::Texture);
    p.type = ShaderPropertyType::Texture;
    p.scale = scale;
}

Vector2 Material::GetTextureOffset(std::string_view n) const {
    const MaterialProperty* p = Find(Shader::PropertyToID(n));
    return p ? p->offset : Vector2(0, 0);
}

Vector2 Material::GetTextureScale(std::string_view n) const {
    const MaterialProperty* p = Find(Shader::PropertyToID(n));
    return p ? p->scale : Vector2(1, 1);
}

// Asks the shader's declarations, whereas HasVector asks the values set on this material.
bool Material::HasProperty(std::string_view n) const { return _shader && _shader->FindProperty(n) != nullptr; }

bool Material::HasVector(std::string_view n) const {
    const MaterialProperty* p = Find(Shader::PropertyToID(n));
    return p && (p->type == ShaderPropertyType::Vector || p->type == ShaderPropertyType::Color);
}

void Material::EnableKeyword(std::string_view k) {
    if (!IsKeywordEnabled(k)) _keywords.emplace_back(k);
}

void Material::DisableKeyword(std::string_view k) {
    _keywords.erase(std::remove(_keywords.begin(), _keywords.end(), k), _keywords.end());
}

bool Material::IsKeywordEnabled(std::string_view k) const {
    return std::find(_keywords.begin(), _keywords.end(), k) != _keywords.end();
}

void Material::SetShaderKeywords(std::vector<std::string> keywords) {
    _keywords.clear();
    // Later duplicates are dropped and the order of first appearance is kept.
    for (auto& k : keywords)
        if (!IsKeywordEnabled(k)) _keywords.push_back(std::move(k));
}

uint32_t Material::KeywordMask() const {
    uint32_t mask = 0;
    if (_shader == nullptr) return mask;
    // Keywords at shader indices 0 and 2 give 1 | 4 = 5. One the shader does not know stays in the
    // list but adds no bit.
    for (const auto& k : _keywords)
        if (int i = _shader->KeywordIndex(k); i >= 0) mask |= 1u << i;
    return mask;
}

int Material::renderQueue() const {
    // 0 is a real override; only negative values defer to the shader.
    if (_renderQueue >= 0) return _renderQueue;
    return _shader ? _shader->renderQueue : RenderQueues::Geometry;
}

int Material::passCount() const { return _shader ? static_cast<int>(_shader->passes.size()) : 0; }

// True says that the pass exists, even when there is no backend to make it current.
bool Material::SetPass(int pass) {
    if (pass < 0 || pass >= passCount()) return false;
    if (GLBackend* gl = GLBackend::Get()) gl->SetPass(this, pass);
    return true;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    _properties = other._properties;
    _keywords = other._keywords;
    _renderQueue = other._renderQueue;
}

}  // namespace Engine
