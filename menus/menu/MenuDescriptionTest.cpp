/*
 * Checks that a description always comes back from FromText and that its root is either a JSON
 * object or absent, first with hand-written texts and then with many damaged variants of a real
 * menu file.
 */
#include "menus/menu/MenuDescription.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/testdata/FuzzInputs.h"

namespace Tarq::Interface::Menu {
namespace {

// A file that cannot be opened gives an empty string rather than an error, which is why the caller
// asserts that the text is not empty.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MenuDescriptionTest, TheRootIsAnObjectOrThereIsNone) {
    EXPECT_TRUE(JsonMenuDescription::FromText(std::string(R"({"main":[]})"))->DJson().has_value());
    EXPECT_FALSE(JsonMenuDescription::FromText(std::string("[1]"))->DJson().has_value());
    EXPECT_FALSE(JsonMenuDescription::FromText(std::nullopt)->DJson().has_value());
    // 300 nested arrays must come back as no root, without the depth bringing the parser down.
    EXPECT_FALSE(JsonMenuDescription::FromText(std::string(300, '[') + std::string(300, ']'))->DJson().has_value());
}

// Generated damaged descriptions (from the application's own file): each gives an object root or
// none.
TEST(MenuDescriptionTest, GeneratedDamagedDescriptionsGiveAnObjectOrNone) {
    const std::string sound = ReadText("menu/testdata/menu.json");
    ASSERT_FALSE(sound.empty());
    const auto inputs =
        Engine::Testing::FuzzInputs::Make({sound, R"({"main":[{"name":"s","items":[{"type":"link"}]}]})"},
                                          Engine::Testing::FuzzInputs::JsonTokens(), 2000);
    for (const auto& input : inputs) {
        const auto description = JsonMenuDescription::FromText(input);
        // Rejected text still yields a description object; only its DJson is empty.
        ASSERT_NE(description, nullptr);
        if (description->DJson()) {
            EXPECT_TRUE(description->DJson()->is_object());
        }
    }
}

}  // namespace
}  // namespace Tarq::Interface::Menu
