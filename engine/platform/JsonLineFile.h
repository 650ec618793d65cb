#pragma once
// Appends one JSON value as one line to a file, whole lines only, from any thread. The stand-ins
// of the cloud SDKs write what would have been sent this way, so a person can read it.
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

// Throws std::runtime_error when the line could not be written.
void AppendJsonLine(const std::string& path, const nlohmann::json& value);

}  // namespace Engine
