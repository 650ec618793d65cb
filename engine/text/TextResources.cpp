/*
 * Keeps the registered texts in one process-wide map, with a mutex held through every access.
 */
#include "engine/text/TextResources.h"

#include <map>
#include <mutex>

namespace Engine {

namespace {

// Created on first use, so registration also works during static initialization.
std::mutex& lock() {
    static std::mutex m;
    return m;
}

// The transparent comparison lets find() take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& resources() {
    static std::map<std::string, std::string, std::less<>> r;
    return r;
}

}  // namespace

void TextResources::Register(std::string path, std::string text) {
    std::lock_guard guard(lock());
    // Registering a path again replaces its text.
    resources()[std::move(path)] = std::move(text);
}

void TextResources::Unregister(std::string_view path) {
    std::lock_guard guard(lock());
    auto it = resources().find(path);
    if (it != resources().end()) resources().erase(it);
}

std::optional<std::string> TextResources::Load(std::string_view path) {
    std::lock_guard guard(lock());
    auto it = resources().find(path);
    if (it == resources().end()) return std::nullopt;
    return it->second;
}

}  // namespace Engine
