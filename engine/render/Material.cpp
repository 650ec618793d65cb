#include "engine/render/Material.h"

#include <memory>

namespace Engine {

namespace {

std::map<std::string, std::unique_ptr<Shader>>& registry() {
    static std::map<std::string, std::unique_ptr<Shader>> shaders;
    return shaders;
}

}  // namespace

void Shader::Register(Shader shader) {
    auto& slot = registry()[shader.name];
    if (slot) *slot = std::move(shader);  // keep addresses that materials hold
    else slot = std::make_unique<Shader>(std::move(shader));
}

const Shader* Shader::Find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

Color Material::GetColor(const std::string& name) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? Color::white() : it->second;
}

Vector4 Material::GetVector(const std::string& name) const {
    auto it = _vectors.find(name);
    return it == _vectors.end() ? Vector4() : it->second;
}

float Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

}  // namespace Engine
