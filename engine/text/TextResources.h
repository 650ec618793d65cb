#pragma once
// The engine's built-in text resources, found by path without extension ("Localization/en_main").
// Built into the program by registering them; none are registered by default.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class TextResources {
public:
    static void Register(std::string path, std::string text);
    static void Unregister(std::string_view path);
    static std::optional<std::string> Load(std::string_view path);
};

}  // namespace Engine
