/*
 * Checks the chain of Java proxies by class name and counts live proxies around it, to show that
 * intermediate ones are released on success and on failure.
 */
#include "framework/JavaHelper.h"

#include <gtest/gtest.h>

namespace Tarq {
namespace {

using Engine::Android::Bridge;
using Engine::Android::JavaException;
using Engine::Android::JavaObject;

TEST(JavaHelperTest, ReachesActivityContextIntentAndPackageManagerReleasingEveryProxyOnTheWay) {
    // Counts are compared with this starting value, so proxies that were alive earlier don't
    // matter.
    int before = Bridge::LiveProxies();
    {
        JavaObject activity = JavaHelper::CurrentActivity();
        EXPECT_EQ(activity.Raw()->ClassName(), "android.app.Activity");
        EXPECT_EQ(Bridge::LiveProxies(), before + 1);
        // The returned temporary dies at the end of the statement and so is missing from the later
        // counts.
        EXPECT_EQ(JavaHelper::ApplicationContent().Raw()->ClassName(), "android.app.Application");
        EXPECT_EQ(JavaHelper::PackageManager().Raw()->ClassName(), "android.content.pm.PackageManager");
        JavaObject intent = JavaHelper::CurrentIntent();
        EXPECT_EQ(intent.Call<std::string>("getDataString"), "");
        JavaHelper::StartActivity(intent);
        // Just activity and intent are still held; StartActivity released the activity it took.
        EXPECT_EQ(Bridge::LiveProxies(), before + 2);
    }
    // A failure reaches the caller, and the proxies taken before it are released all the same.
    EXPECT_THROW(JavaHelper::StartActivity(JavaObject()), JavaException);
    EXPECT_EQ(Bridge::LiveProxies(), before);
}

}  // namespace
}  // namespace Tarq
