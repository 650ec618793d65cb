/*
 * Tests permissions against the platform's simulated plugin, which can grant names, queue requests
 * and answer them oldest first. Further cases cover the quit checks and the choice of units by
 * locale. Answers appear only after a frame has run, so the tests call Frames before they look at
 * what handlers received.
 */
#include "services/AndroidPermissions.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "services/ServicesTestSupport.h"

namespace Tarq {
namespace {

using Code = AndroidPermissions::RequestCode;
using Result = AndroidPermissions::Result;

class AndroidPermissionsTest : public Testing::ServicesTest {};

TEST_F(AndroidPermissionsTest, StorageNeedsBothPermissions) {
    EXPECT_FALSE(AndroidPermissions::HasPermissions(AndroidPermissions::STORAGE));
    // Half of the set is granted first, to show that READ_STORAGE passes alone while STORAGE still
    // fails until the second name is granted.
    Engine::PermissionPlugin::Grant("android.permission.READ_EXTERNAL_STORAGE");
    EXPECT_TRUE(AndroidPermissions::HasPermissions(AndroidPermissions::READ_STORAGE));
    EXPECT_FALSE(AndroidPermissions::HasPermissions(AndroidPermissions::STORAGE));
    Engine::PermissionPlugin::Grant("android.permission.WRITE_EXTERNAL_STORAGE");
    EXPECT_TRUE(AndroidPermissions::HasPermissions(AndroidPermissions::STORAGE));
}

TEST_F(AndroidPermissionsTest, AnswersReachEveryWaiterOnTheMainThreadNextFrame) {
    // Two independent subscribers, each with its own list, show that an answer is not consumed by
    // the first handler; the thread id records where delivery ran.
    std::vector<std::pair<Code, Result>> location, camera;
    std::thread::id seenOn;
    auto a = AndroidPermissions::OnPermissionResult().Subscribe([&](Code c, Result r) {
        location.emplace_back(c, r);
        seenOn = std::this_thread::get_id();
    });
    auto b = AndroidPermissions::OnPermissionResult().Subscribe([&](Code c, Result r) { camera.emplace_back(c, r); });
    AndroidPermissions::RequestPermissions(AndroidPermissions::LOCATION_FINE, Code::LOCATION_FINE);
    AndroidPermissions::RequestPermissions(AndroidPermissions::CAMERA, Code::CAMERA);
    auto pending = Engine::PermissionPlugin::PendingRequests();
    ASSERT_EQ(pending.size(), 2u);
    // 6 is the integer value of RequestCode::LOCATION_FINE, as the plugin receives it.
    EXPECT_EQ(pending[0].code, 6);
    EXPECT_EQ(pending[0].permissions, AndroidPermissions::LOCATION_FINE);

    // Answers go to the oldest request first: 2 (Denied) to the location request, then 0 (Granted)
    // to the camera request. Both handlers must therefore record the same two pairs in that order.
    ASSERT_TRUE(Engine::PermissionPlugin::AnswerOldest(2));
    ASSERT_TRUE(Engine::PermissionPlugin::AnswerOldest(0));
    EXPECT_TRUE(location.empty());  // not before the main thread's next frame
    Frames(1);
    std::vector<std::pair<Code, Result>> expected{{Code::LOCATION_FINE, Result::Denied}, {Code::CAMERA, Result::Granted}};
    EXPECT_EQ(location, expected);
    EXPECT_EQ(camera, expected);
    EXPECT_EQ(seenOn, std::this_thread::get_id());
    EXPECT_TRUE(AndroidPermissions::HasPermissions(AndroidPermissions::CAMERA));
    EXPECT_FALSE(AndroidPermissions::HasPermissions(AndroidPermissions::LOCATION_FINE));
}

TEST_F(AndroidPermissionsTest, WithoutPluginNothingIsGrantedOrAsked) {
    // Made unavailable before the grant, so the false result comes from the lack of a plugin and
    // not from a missing permission.
    Engine::PermissionPlugin::SetAvailable(false);
    Engine::PermissionPlugin::Grant("android.permission.CAMERA");
    EXPECT_FALSE(AndroidPermissions::HasPermissions(AndroidPermissions::CAMERA));
    AndroidPermissions::RequestPermissions(AndroidPermissions::CAMERA, Code::CAMERA);
    EXPECT_TRUE(Engine::PermissionPlugin::PendingRequests().empty());
}

TEST_F(AndroidPermissionsTest, QuitAsksTheChecksThenMovesToTheBack) {
    // The lambda reads allow by reference, which lets one registered check refuse the first Quit
    // and permit the second.
    int asked = 0;
    bool allow = false;
    int owner = 0;
    ApplicationExtensions::AddCanQuitCheck(&owner, "ads", [&] {
        ++asked;
        return allow;
    });
    ApplicationExtensions::AddCanQuitCheck(&owner, "ads", [&] { return true; });  // the same check: kept once
    // Had the second registration replaced the first, asked would stay 0 below; the count of 1
    // there shows that the earlier lambda is the one kept.
    EXPECT_EQ(ApplicationExtensions::CheckCount(), 1u);
    ApplicationExtensions::Quit();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Engine::DevicePlatform::MoveTaskToBackCount(), 0);
    // A refused quit keeps the check, so the next attempt asks it again.
    EXPECT_EQ(ApplicationExtensions::CheckCount(), 1u);

    allow = true;
    ApplicationExtensions::Quit();
    EXPECT_EQ(Engine::DevicePlatform::MoveTaskToBackCount(), 1);
    EXPECT_TRUE(Engine::Application::isPaused());
    // A permitted quit drops the checks, which is why asked stays at 2 after the third Quit while
    // the move count still rises to 2.
    EXPECT_EQ(ApplicationExtensions::CheckCount(), 0u);
    ApplicationExtensions::Quit();  // no checks left: at once
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Engine::DevicePlatform::MoveTaskToBackCount(), 2);

    // This check would refuse a quit; removing it takes the same owner and name as adding it.
    ApplicationExtensions::AddCanQuitCheck(&owner, "a", [] { return false; });
    ApplicationExtensions::RemoveCanQuitCheck(&owner, "a");
    EXPECT_EQ(ApplicationExtensions::CheckCount(), 0u);
}

TEST_F(AndroidPermissionsTest, ImperialUnitsFollowTheLocaleCountry) {
    // The language changes along with the country here; US gives imperial units and Fahrenheit, DE
    // does not give imperial units.
    Engine::DeviceInfo::SetLocale(Engine::LocaleName{"en", "US"});
    EXPECT_TRUE(PellionPro::MeasurementUtils::IsImperial());
    EXPECT_TRUE(PellionPro::MeasurementUtils::IsFahrenheit());
    Engine::DeviceInfo::SetLocale(Engine::LocaleName{"de", "DE"});
    EXPECT_FALSE(PellionPro::MeasurementUtils::IsImperial());
}

}  // namespace
}  // namespace Tarq
