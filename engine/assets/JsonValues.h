#pragma once
// Values as the asset files write them in JSON: numbers; vectors and quaternions as arrays
// ([x, y], [x, y, z], [x, y, z, w]); colours as [r, g, b], [r, g, b, a] or "#RRGGBB", "#RRGGBBAA";
// matrices as 16 numbers row by row. Each reader answers false with the reason in `error` (the
// value as it stands is outside input: a wrong shape, a number beyond a float, a bad digit).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine::JsonValues {

using Json = nlohmann::json;

bool ReadFloat(const Json& value, float& out, std::string& error);
bool ReadInt(const Json& value, int& out, std::string& error);
bool ReadBool(const Json& value, bool& out, std::string& error);
bool ReadString(const Json& value, std::string& out, std::string& error);
bool ReadVector2(const Json& value, Vector2& out, std::string& error);
bool ReadVector3(const Json& value, Vector3& out, std::string& error);
bool ReadVector4(const Json& value, Vector4& out, std::string& error);
bool ReadQuaternion(const Json& value, Quaternion& out, std::string& error);
bool ReadColor(const Json& value, Color& out, std::string& error);
bool ReadMatrix(const Json& value, Matrix4x4& out, std::string& error);
// Floats of an array of exactly `count` numbers (any count when `count` is 0).
bool ReadFloats(const Json& value, size_t count, std::vector<float>& out, std::string& error);

}  // namespace Engine::JsonValues
