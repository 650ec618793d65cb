/*
 * Drives the bridge through its proxies: lookups that must fail, a class built on the spot from a
 * lambda, and the chain from player to activity to shared preferences down to the settings store.
 * Registered classes, the proxy count and the data path are shared by the whole process, so the
 * tests compare against a starting count and clear what they registered or set.
 */
#include "engine/platform/AndroidBridge.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/platform/SettingsStore.h"

namespace Engine::Android {
namespace {

TEST(AndroidBridgeTest, UnknownClassMethodAndFieldAreNamedFailures) {
    try {
        JavaClass missing("com.example.Missing");
        FAIL() << "no failure";
    } catch (const JavaException& e) {
        EXPECT_STREQ(e.what(), "Class com.example.Missing not found");
    }
    JavaClass context("android.content.Context");
    EXPECT_THROW(context.CallStatic<int32_t>("nothing"), JavaException);
    EXPECT_THROW(context.GetStatic<int32_t>("NOTHING"), JavaException);
    EXPECT_THROW(context.GetStatic<std::string>("MODE_PRIVATE"), JavaException);  // wrong type
    // Reads the same field with its real type, which shows that the throw above comes from the
    // type check in As and not from a missing field.
    EXPECT_EQ(context.GetStatic<int32_t>("MODE_PRIVATE"), 0);
}

TEST(AndroidBridgeTest, RegisteredClassAnswersAndProxiesAreCounted) {
    auto plugin = std::make_shared<ObjectImpl>("com.example.Plugin");
    plugin->Define("twice", [](const Args& a) -> Value { return As<int32_t>(a.at(0), "twice") * 2; });
    Bridge::RegisterClass(plugin);
    int before = Bridge::LiveProxies();
    {
        JavaClass cls("com.example.Plugin");
        EXPECT_EQ(Bridge::LiveProxies(), before + 1);
        EXPECT_EQ(cls.CallStatic<int32_t>("twice", int32_t{21}), 42);
        // Dispose runs a second time when cls leaves the scope; the count must then still equal
        // before, not sit one below it.
        cls.Dispose();
        EXPECT_EQ(Bridge::LiveProxies(), before);
    }
    EXPECT_EQ(Bridge::LiveProxies(), before);
    Bridge::UnregisterClass("com.example.Plugin");
    EXPECT_FALSE(Bridge::HasClass("com.example.Plugin"));
}

TEST(AndroidBridgeTest, SharedPreferencesOfTheActivityAreTheSettingsContainer) {
    Application::SetPersistentDataPath(std::string(std::getenv("ZANDREL_TEST_TMP")) + "/bridge-" +
                                       std::to_string(::getpid()));
    SettingsStore::ForgetAll();
    JavaClass player(PlayerClassName);
    auto activity = player.GetStatic<JavaObject>("currentActivity");
    auto prefs = activity.Call<JavaObject>("getSharedPreferences", std::string("box"), int32_t{0});
    auto editor = prefs.Call<JavaObject>("edit");
    editor.Call<JavaObject>("putBoolean", std::string("flag"), true);
    editor.Call<JavaObject>("putString", std::string("name"), std::string("v"));
    EXPECT_TRUE(editor.Call<bool>("commit"));
    EXPECT_TRUE(prefs.Call<bool>("getBoolean", std::string("flag"), false));
    EXPECT_EQ(prefs.Call<std::string>("getString", std::string("name"), std::string("d")), "v");
    EXPECT_FALSE(SettingsStore::Default().HasKey("name"));
    SettingsStore::ForgetAll();
    // ForgetAll runs first, so the committed value has to outlive it and be found again under the
    // container's name.
    EXPECT_EQ(SettingsStore::Container("box").GetString("name"), "v");
    Application::SetPersistentDataPath("");
}

}  // namespace
}  // namespace Engine::Android
