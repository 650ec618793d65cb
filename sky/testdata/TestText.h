#pragma once
// Translation tables for tests: registered as the engine's text resources (found before any file),
// with the supported languages "en" and "de" and English active. Everything is undone at the end.
#include <string>
#include <utility>
#include <vector>

#include "engine/text/TextResources.h"
#include "framework/Localization.h"

namespace Tarq::Sky::Testing {

class TestTables {
public:
    // (resource path without extension, ".strings" text), e.g. {"Localization/en_name", "\"a\" = \"b\";"}.
    explicit TestTables(std::vector<std::pair<std::string, std::string>> tables) : _tables(std::move(tables)) {
        for (const auto& [path, text] : _tables) Engine::TextResources::Register(path, text);
        Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en", "de"}); });
        Localization::ResetForTesting();
        Localization::SetActiveLanguage("en");
    }
    ~TestTables() {
        for (const auto& [path, text] : _tables) Engine::TextResources::Unregister(path);
        Localization::SetSupportedLanguagesHolder(nullptr);
        Localization::ResetForTesting();
    }
    TestTables(const TestTables&) = delete;
    TestTables& operator=(const TestTables&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> _tables;
};

}  // namespace Tarq::Sky::Testing
