#pragma once
// Shaders and materials as data: a shader is a name and its passes; a material names its shader
// and holds colour, vector and float parameters. For the CPU render targets each pass carries a
// fragment function (how a source texture becomes a target pixel) and its blending.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Material;
class RenderTexture;

enum class BlendMode { Opaque, Alpha };

struct ShaderPass {
    // The colour at texture coordinates (u, v) of the source, for this material.
    std::function<Color(const RenderTexture& source, float u, float v, const Material& material)> fragment;
    BlendMode blend = BlendMode::Opaque;
};

struct Shader {
    std::string name;
    std::vector<ShaderPass> passes;

    // Registered shaders by name; Find gives null for an unknown one.
    static void Register(Shader shader);
    static const Shader* Find(const std::string& name);
};

class Material {
public:
    explicit Material(const Shader* shader) : _shader(shader) {}
    const Shader* shader() const { return _shader; }

    // "_Color", white until set.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const std::string& name, Color c) { _colors[name] = c; }
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 v) { _vectors[name] = v; }
    Vector4 GetVector(const std::string& name) const;
    void SetFloat(const std::string& name, float f) { _floats[name] = f; }
    float GetFloat(const std::string& name) const;
    bool HasVector(const std::string& name) const { return _vectors.count(name) != 0; }

private:
    const Shader* _shader;
    std::map<std::string, Color> _colors;
    std::map<std::string, Vector4> _vectors;
    std::map<std::string, float> _floats;
};

}  // namespace Engine
