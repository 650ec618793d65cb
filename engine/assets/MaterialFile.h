#pragma once
// The material file (".material"): a material written as readable JSON.
//
//   { "shader": "Unlit/Texture",
//     "renderQueue": 3000,                      or "Transparent+1"; absent: the shader's
//     "keywords": ["FAKE_DISTANCE"],
//     "properties": {
//       "_Color": [1, 0.5, 0, 1],               or [r, g, b] or "#FF8000" / "#FF8000FF"
//       "_Glow": 0.5,                           a Float or Int property: a number
//       "_Offsets": [0, 0, 1, 1],               a Vector: four numbers
//       "_Frame": [16 numbers, row by row],     a Matrix
//       "_MainTex": "Textures/Earth",           a Texture: an asset's name, or
//       "_DetailTex": { "texture": "Textures/Detail", "offset": [0, 0], "scale": [4, 4] } } }
//
// Each value is read as the type the shader declares for it. A property the shader does not
// declare, a value of the wrong shape, a missing texture or a missing shader is logged once
// (when the material loads) and left out; the material is still made (a missing shader draws as
// the renderer's fallback). Shaders registered in code without declarations take numbers as
// floats, arrays as vectors (16 numbers as a matrix), colour texts as colours and names as
// textures. Textures come from the same folder or bundle as the material.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/render/Material.h"

namespace Engine {

class MaterialFile {
public:
    // The material of a file's JSON value, named `name`; null with the reason for a value that is
    // no object or names no shader. `held` receives the textures it uses, to be kept alive as
    // long as the material; each part left out is logged.
    static std::unique_ptr<Material> FromJson(const nlohmann::json& value, const std::string& name, AssetSource& source,
                                              std::vector<std::shared_ptr<Object>>& held, std::string& error);
};

}  // namespace Engine
