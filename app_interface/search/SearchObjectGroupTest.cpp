// A group object of the search lists: its title and its icon by type, with the
// "@2x" picture on a screen of pixel scale 2 where the type has one.
#include "app_interface/search/SearchObjectGroup.h"

#include <gtest/gtest.h>

#include "app_interface/search/Item.h"
#include "app_interface/search/testdata/SearchFixture.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "framework/Device.h"
#include "framework/Utils.h"

namespace Tarq::Zandrel {
namespace {

using Sky::SkyObjectType;

class SearchObjectGroupTest : public SearchTest::SearchTestBase {
protected:
    void TearDown() override {
        Engine::DeviceInfo::Reset();
        Device::ResetForTesting();
        Utils::ResetPixelScale();
        SearchTestBase::TearDown();
    }
    // A 1080 x 1920 screen of that density: 20 dpi gives pixel scale 1, 320 dpi gives 2.
    static void Screen(float dpi, float expectedScale) {
        Engine::Screen::SetSize(1080, 1920);
        Engine::DeviceInfo::SetDpi(dpi);
        Device::ResetForTesting();
        Utils::ResetPixelScale();
        ASSERT_FLOAT_EQ(Utils::PixelScale(1), expectedScale);
    }
};

TEST_F(SearchObjectGroupTest, EachTypeHasItsIconAndTheDoubleSizeOneWhereItHasOne) {
    struct Case {
        SkyObjectType type;
        const char* icon;  // "" for none
        bool hasDouble;
    };
    const Case cases[] = {
        {SkyObjectType::Asteroid, "Textures/Interface/Search/Asteroids/Asteroid", true},
        {SkyObjectType::Comet, "Textures/Interface/Search/Other/Comet", true},
        {SkyObjectType::Dwarf, "Textures/Interface/Search/Dwarfs/Dwarf", true},
        {SkyObjectType::MeteorShower, "Textures/Interface/Search/Other/MeteorShower", true},
        {SkyObjectType::Satellite, "Textures/Interface/Search/Other/Satellites", false},
        {SkyObjectType::Mission, "Textures/Interface/Search/Missions/Mission", false},
        {SkyObjectType::None, "Textures/Interface/Search/Other/Search", true},
        {SkyObjectType::Star, "", false},
        {SkyObjectType::Planet, "", false},
    };
    for (const float scale : {1.0f, 2.0f}) {
        Screen(scale == 1 ? 20 : 320, scale);
        for (const Case& c : cases) {
            const SearchObjectGroup group("Main Satellites", c.type);
            const std::string expected = *c.icon && scale == 2 && c.hasDouble ? std::string(c.icon) + "@2x" : c.icon;
            EXPECT_EQ(group.IconResource(), expected) << static_cast<int>(c.type) << " at " << scale;
            const Engine::Texture2D* icon = group.Icon();
            if (!*c.icon) {
                EXPECT_EQ(icon, nullptr) << static_cast<int>(c.type);
                continue;
            }
            // Every group icon is packaged: 32 pixels, 64 for the double size; a clear corner.
            ASSERT_NE(icon, nullptr) << expected;
            EXPECT_EQ(icon->width(), expected.ends_with("@2x") ? 64 : 32) << expected;
            EXPECT_LT(icon->GetPixel(0, 0).a, 0.05f) << expected;
        }
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(SearchObjectGroupTest, IsNamedByItsLocalisedTagAndTheRowsDefaultIconIsPackaged) {
    SearchObjectGroup group("Main Satellites", SkyObjectType::Satellite);
    EXPECT_EQ(group.type(), SkyObjectType::Satellite);
    EXPECT_EQ(group.tag(), "Main Satellites");
    EXPECT_EQ(group.Title(), "Main Satellites");
    // The search's own icons: the default satellite of the rows is packaged too.
    const auto satellite = Search::Item::SatelliteIcon("");
    ASSERT_NE(satellite, nullptr);
    EXPECT_EQ(satellite->width(), 64);
}

}  // namespace
}  // namespace Tarq::Zandrel
