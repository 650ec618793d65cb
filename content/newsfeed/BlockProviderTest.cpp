/*
 * Tests the way from a Markdown block to its view, and the behaviour of the views themselves. The
 * provider tests write small JSON templates into a temporary folder, point the resources there and
 * collect the error log lines. The block tests at the end build their views in code instead, and
 * check text height, material reuse and link forwarding.
 */
#include "content/newsfeed/BlockProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface::NewsFeed {
namespace {

// A block kind the views do not know.
class QuoteBlock : public Markdown::BaseBlock {
public:
    using BaseBlock::BaseBlock;
};

// Holds a template folder of its own for each test. Its contents are chosen for the cases: header
// level 3 exists and level 4 does not, and the TextBlock template lacks a block view on purpose.
class BlockProviderTest : public Testing::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        // The templates name their components as strings, so the types are registered before a
        // template is instantiated.
        InfoBlock::RegisterComponents();
        Engine::ComponentRegistry::Register<SpriteText>("SpriteText");
        // Process id and test name keep test processes that run side by side out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() /
                 ("blocks-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "Prefabs/Interface/NewsFeed/Blocks");
        // The "text" entry names the child node whose SpriteText the view is to use.
        Write("HeaderBlock3", R"({"components": [{"component": "HeaderBlock", "text": "Text"}],
                                  "children": [{"name": "Text", "components": [{"component": "SpriteText"}]}]})");
        Write("OrderedListBlock", R"({"components": [{"component": "OrderedListBlock", "text": "Text", "number": "Number"}],
                                      "children": [{"name": "Text", "components": [{"component": "SpriteText"}]},
                                                   {"name": "Number", "components": [{"component": "SpriteText"}]}]})");
        Write("TextBlock", R"({"components": [{"component": "SpriteText"}]})");
        Engine::Resources::SetFolder(folder.string());
        // The handler captures this, so the connection is dropped first in TearDown.
        errors = Engine::Log::MessageReceived().Subscribe([this](Engine::LogLevel level, const std::string& line) {
            if (level == Engine::LogLevel::Error) errorLines.push_back(line);
        });
    }
    void TearDown() override {
        errors.reset();
        Engine::Resources::ResetForTesting();
        std::filesystem::remove_all(folder);
        TextTest::TearDown();
    }
    void Write(const std::string& name, const std::string& json) {
        std::ofstream(folder / "Prefabs/Interface/NewsFeed/Blocks" / (name + ".template")) << json;
    }
    std::filesystem::path folder;
    std::vector<std::string> errorLines;
    Engine::Connection errors;
};

TEST_F(BlockProviderTest, EachBlockKindHasItsTemplateNameAndEachScreenItsFolder) {
    const Markdown::TextBlock text("a");
    const Markdown::HeaderBlock header("b", 3);
    const Markdown::OrderedListBlock ordered("c", 12);
    const Markdown::UnorderedListBlock unordered("d");
    const QuoteBlock quote("e");
    EXPECT_EQ(BlockProvider::PrefabName(&text), "TextBlock");
    EXPECT_EQ(BlockProvider::PrefabName(&header), "HeaderBlock3");
    EXPECT_EQ(BlockProvider::PrefabName(&ordered), "OrderedListBlock");
    EXPECT_EQ(BlockProvider::PrefabName(&unordered), "UnorderedListBlock");
    EXPECT_EQ(BlockProvider::PrefabName(&quote), std::nullopt);
    // Null is answered like an unknown kind, without a crash.
    EXPECT_EQ(BlockProvider::PrefabName(nullptr), std::nullopt);
    using T = BlockProvider::PrefabType;
    EXPECT_EQ(BlockProvider::PrefabPrefix(T::NewsFeed), "Prefabs/Interface/NewsFeed/Blocks");
    EXPECT_EQ(BlockProvider::PrefabPrefix(T::InfoCard), "Prefabs/Interface/InfoCard/Blocks");
    EXPECT_EQ(BlockProvider::PrefabPrefix(T::Quizzes), "Prefabs/Interface/Quizzes/Blocks");
    // A value outside the enumeration takes the default branch, the news feed folder.
    EXPECT_EQ(BlockProvider::PrefabPrefix(static_cast<T>(7)), "Prefabs/Interface/NewsFeed/Blocks");
}

TEST_F(BlockProviderTest, ViewsComeFromTheTemplatesAndOnlyAnUnknownKindIsLogged) {
    const Markdown::HeaderBlock header("Orbit", 3);
    InfoBlock* view = BlockProvider::Create(&header, BlockProvider::PrefabType::NewsFeed, &root->gameObject());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<HeaderBlock*>(view), nullptr);
    // The view arrives inactive, and Init works on it in that state.
    EXPECT_FALSE(view->gameObject().activeSelf());
    ASSERT_NE(view->text, nullptr);
    view->Init(header);
    EXPECT_EQ(view->text->Text(), "Orbit");
    // A level without a template, or a template without a block view: no view. Only the unknown
    // kind is an error the log hears of for the missing template.
    const Markdown::HeaderBlock level4("x", 4);
    // The null parent is never used, because the missing template ends Create before it
    // instantiates anything.
    EXPECT_EQ(BlockProvider::Create(&level4, BlockProvider::PrefabType::NewsFeed, nullptr), nullptr);
    EXPECT_TRUE(errorLines.empty());
    const QuoteBlock quote("e");
    EXPECT_EQ(BlockProvider::Prefab(&quote, BlockProvider::PrefabType::NewsFeed), nullptr);
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_NE(errorLines[0].find("Unknown Markdown block type"), std::string::npos);
    // A template that holds no block view is refused (and its object not kept).
    const Markdown::TextBlock text("t");
    // Counted beforehand, since the view made above is already a child of root.
    const size_t children = root->gameObject().children().size();
    EXPECT_EQ(BlockProvider::Create(&text, BlockProvider::PrefabType::NewsFeed, &root->gameObject()), nullptr);
    // The second line comes from Create, which names the template without a block view.
    EXPECT_EQ(errorLines.size(), 2u);
    // The refused object is given a frame to go away before the children are counted again.
    Frame();
    EXPECT_EQ(root->gameObject().children().size(), children);
}

TEST_F(BlockProviderTest, AnOrderedEntryShowsItsNumberAndBothTextsTakeTheSpacing) {
    const Markdown::OrderedListBlock entry("Launch", 12);
    auto* view = dynamic_cast<OrderedListBlock*>(
        BlockProvider::Create(&entry, BlockProvider::PrefabType::NewsFeed, &root->gameObject()));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->number, nullptr);
    view->Init(entry);
    // The view adds the full stop: the block holds just the number 12.
    EXPECT_EQ(view->number->Text(), "12.");
    EXPECT_EQ(view->text->Text(), "Launch");
    view->SetTopSpace(16);
    view->SetBottomSpace(4);
    // The top space lands in BorderMax.y and the bottom space in BorderMin.y, equally on both
    // texts, so number and text stay level.
    EXPECT_EQ(view->text->BorderMax.y, 16);
    EXPECT_EQ(view->number->BorderMax.y, 16);
    EXPECT_EQ(view->text->BorderMin.y, 4);
    EXPECT_EQ(view->number->BorderMin.y, 4);
}

using InfoBlockTest = Testing::TextTest;

TEST_F(InfoBlockTest, AnEmptyTextTakesOnlyItsMarginsAndOneMaterial) {
    auto& block = Make<TextBlock>("block");
    // Block and text are separate controls, so both are given the scale that the pixel rounding
    // below relies on.
    block.forcedScale = 1.5f;
    block.text = &MakeText("text", {300, 40}, Fixed());
    block.text->gameObject().transform().SetParent(&block.gameObject().transform());
    block.text->forcedScale = 1.5f;
    block.Init(Markdown::TextBlock(""));
    block.SetTopSpace(7.2f);
    block.SetBottomSpace(3);
    block.UpdateTextMaterial();
    auto* first = block.text->TextMaterial();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->shader()->name, "GUI/Text Shader");
    // A second call must keep the material of the first and not make another.
    block.UpdateTextMaterial();
    EXPECT_EQ(block.text->TextMaterial(), first);
    EXPECT_TRUE(block.IsMaterialSet);
    EXPECT_EQ(block.text->DesignSize.y, 0);
    // 10.2 points: 15.3 pixels, whole 15 (10 points), even 16 pixels (10.667 points).
    EXPECT_NEAR(block.TextHeight(), 16 / 1.5f, 1e-4);
}

TEST_F(InfoBlockTest, LinksAreForwardedWhileTheBlockIsEnabled) {
    auto& block = Make<TextBlock>("block");
    block.text = &MakeText("text", {300, 40}, Fixed());
    // The block was enabled when it was made, before it had a text. Switching it off and on
    // enables it again with the text in place, so that it can listen to the text's links.
    block.gameObject().SetActive(false);
    block.gameObject().SetActive(true);
    std::vector<std::string> opened;
    // The connection is kept in a variable so that the subscription lasts to the end of the test.
    auto c = block.OpenHref.Subscribe([&](SpriteText*, const OpenHrefEventsArg& a) { opened.push_back(a.Href); });
    block.text->OpenHref.Raise(block.text, OpenHrefEventsArg("self://translate"));
    block.gameObject().SetActive(false);
    // Raised while the block is inactive, so this address must not appear in the list.
    block.text->OpenHref.Raise(block.text, OpenHrefEventsArg("https://example.org"));
    EXPECT_EQ(opened, std::vector<std::string>{"self://translate"});
}

}  // namespace
}  // namespace Tarq::Interface::NewsFeed
