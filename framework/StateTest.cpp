/*
 * Exercises the typed states and the prefs layer beneath them against the settings store.
 * Announcements are counted through a ValueChanged subscription held in c until the test ends.
 * Saved values are checked through Reopened, which forgets the loaded stores first, so a state's
 * own cache cannot hide a missing save. The last test leaves the states aside and calls
 * PlayerPrefsEx and DefaultPlayerPrefs directly.
 */
#include "framework/State.h"

#include <gtest/gtest.h>

#include "engine/platform/SettingsStore.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

class StateTest : public Testing::EngineTest {
protected:
    // What a new run would read from disk.
    Engine::SettingsStore& Reopened() {
        Engine::SettingsStore::ForgetAll();
        return Engine::SettingsStore::Default();
    }
};

TEST_F(StateTest, BoolStateDefaultsThenStoresZeroAndAnnouncesOnlyChanges) {
    BoolState flag(true, "Flag", "Test.");
    int fired = 0;
    auto c = flag.ValueChanged().Subscribe([&] { ++fired; });
    EXPECT_EQ(flag.PrefsKey(), "Test.Flag");
    EXPECT_TRUE(flag.Value());
    flag.SetValue(false);
    EXPECT_EQ(fired, 1);
    flag.SetValue(false);
    EXPECT_EQ(fired, 1);
    // The fallback of 99 tells a missing key from a stored false, which reads as 0.
    EXPECT_EQ(Reopened().GetInt("Test.Flag", 99), 0);
}

TEST_F(StateTest, FloatStateIgnoresTinyChanges) {
    FloatState f(1.0f, "F");
    int fired = 0;
    auto c = f.ValueChanged().Subscribe([&] { ++fired; });
    EXPECT_EQ(f.Value(), 1.0f);
    // The difference is about 0.000001, below the 0.00001 threshold: the cache takes the new
    // value, but nothing is saved or raised.
    f.SetValue(1.000001f);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(Reopened().HasKey("F"));
    f.SetValue(1.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(Reopened().GetFloat("F"), 1.1f);
    // The difference to NaN is NaN, and NaN > 1e-5 is false, so the count stays at 1.
    f.SetValue(std::nanf(""));
    EXPECT_EQ(fired, 1);
}

TEST_F(StateTest, FirstWriteToAFreshStateSavesAndAnnouncesEvenWithTheStoredValue) {
    PlayerPrefsEx::SetInt("Count", 5);
    PlayerPrefsEx::Save();
    IntState count(0, "Count");
    int fired = 0;
    auto c = count.ValueChanged().Subscribe([&] { ++fired; });
    // The state was never read, so its cache is empty and no comparison with the stored 5 takes
    // place.
    count.SetValue(5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Reopened().GetInt("Count"), 5);
}

TEST_F(StateTest, StringStateWrittenBeforeReadIsSavedAndAnnounced) {
    StringState name("none", "Name");
    int fired = 0;
    auto c = name.ValueChanged().Subscribe([&] { ++fired; });
    name.SetValue("first");
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Reopened().GetString("Name"), "first");
    name.SetValue("first");
    EXPECT_EQ(fired, 1);
    name.SetValue("second");
    EXPECT_EQ(fired, 2);

    StringState read("none", "Other");
    EXPECT_EQ(read.Value(), "none");
    read.SetValue("x");
    EXPECT_EQ(Reopened().GetString("Other"), "x");
}

TEST_F(StateTest, DateTimeStateStoresTicksAsTextAndRefusesBadText) {
    Engine::DateTime when(2026, 12, 27, 13, 5, 0, Engine::DateTimeKind::Utc);
    {
        DateTimeState state(Engine::DateTime(), "When");
        state.SetValue(when);
    }
    EXPECT_EQ(Reopened().GetString("When"), std::to_string(when.Ticks()));
    // A new object starts with an empty cache, so Value has to parse the stored text.
    DateTimeState again(Engine::DateTime(), "When");
    EXPECT_EQ(again.Value().Ticks(), when.Ticks());

    // 12x leaves a character unread; -1 and the 19-digit count parse as 64-bit integers but fall
    // outside the date range.
    for (std::string bad : {"12x", "", "-1", "3155378976000000000"}) {
        PlayerPrefsEx::SetString("Bad", bad);
        DateTimeState broken(Engine::DateTime(), "Bad");
        EXPECT_ANY_THROW(broken.Value()) << bad;
        // Read throws before the cache is assigned, so the next Value call would go to the store
        // again.
        EXPECT_FALSE(broken.IsCached());
    }
}

TEST_F(StateTest, ContainersGoToTheirOwnFileAndDefaultPrefsSuffixTheKey) {
    // Every proxy the containers take is released; the file plugin's, once an earlier test made
    // it, is kept for the whole run.
    const int proxiesBefore = Engine::Android::Bridge::LiveProxies();
    PlayerPrefsEx::SetString("k", "in container", "box");
    PlayerPrefsEx::SetString("k", "plain");
    EXPECT_EQ(PlayerPrefsEx::GetString("k", "", "box"), "in container");
    EXPECT_EQ(PlayerPrefsEx::GetString("k"), "plain");
    EXPECT_TRUE(PlayerPrefsEx::HasKey("k", "box"));
    PlayerPrefsEx::DeleteKey("k", "box");
    EXPECT_FALSE(PlayerPrefsEx::HasKey("k", "box"));
    PlayerPrefsEx::SetBool("b", true, "box");
    Engine::SettingsStore::ForgetAll();
    EXPECT_TRUE(PlayerPrefsEx::GetBool("b", false, "box"));  // committed at once
    EXPECT_EQ(Engine::Android::Bridge::LiveProxies(), proxiesBefore);

    DefaultPlayerPrefs direct;
    direct.SetInt("n", 3, "c");
    // DefaultPlayerPrefs joins key and container with an underscore: n in container c is stored as
    // n_c.
    EXPECT_EQ(Engine::SettingsStore::Default().GetInt("n_c"), 3);
    EXPECT_FALSE(direct.GetBool("n", true, "c"));  // 3 is not 1
    direct.SetInt("other", 1, "");
    // Naming container c is expected to clear keys outside it as well, here the one written with
    // an empty container.
    direct.DeleteAll("c");
    EXPECT_FALSE(Engine::SettingsStore::Default().HasKey("other"));
}

}  // namespace
}  // namespace Tarq
