/*
 * Maps each preference call to Android's SharedPreferences over the Java bridge. Reads call a
 * getter on the object from Preferences; changes go through Edit, which opens an editor, lets a
 * lambda record the change and commits it. Only the mode constant is kept between calls, so the
 * activity and the preferences object are fetched anew each time.
 */
#include "framework/AndroidPlayerPrefs.h"

#include "framework/JavaHelper.h"

namespace Tarq {

using Engine::Android::JavaClass;
using Engine::Android::JavaObject;

int32_t AndroidPlayerPrefs::ContentMode() {
    // An optional marks the unread state because MODE_PRIVATE is itself 0 on Android.
    if (!_modePrivate) {
        JavaClass context("android.content.Context");
        _modePrivate = context.GetStatic<int32_t>("MODE_PRIVATE");
    }
    return *_modePrivate;
}

JavaObject AndroidPlayerPrefs::Preferences(const std::string& containerName) {
    int32_t mode = ContentMode();
    JavaObject activity = JavaHelper::CurrentActivity();
    return activity.Call<JavaObject>("getSharedPreferences", containerName, mode);
}

// If change throws, commit is not reached and nothing is written; the two local proxies are still
// destroyed on the way out.
template <typename F>
void AndroidPlayerPrefs::Edit(const std::string& containerName, F&& change) {
    JavaObject prefs = Preferences(containerName);
    JavaObject editor = prefs.Call<JavaObject>("edit");
    change(editor);
    // commit writes to storage before it returns, unlike apply.
    editor.Call<bool>("commit");
}

void AndroidPlayerPrefs::SetBool(const std::string& key, bool value, const std::string& c) {
    // Java's put methods return the editor itself, hence the object result type; that extra proxy
    // is a temporary and ends with the statement.
    Edit(c, [&](JavaObject& e) { e.Call<JavaObject>("putBoolean", key, value); });
}
bool AndroidPlayerPrefs::GetBool(const std::string& key, bool defaultValue, const std::string& c) {
    // The default covers an absent key only. Android throws ClassCastException if the key holds a
    // value of another type, and this applies to the other typed getters too.
    return Preferences(c).Call<bool>("getBoolean", key, defaultValue);
}
void AndroidPlayerPrefs::SetInt(const std::string& key, int32_t value, const std::string& c) {
    Edit(c, [&](JavaObject& e) { e.Call<JavaObject>("putInt", key, value); });
}
int32_t AndroidPlayerPrefs::GetInt(const std::string& key, int32_t defaultValue, const std::string& c) {
    return Preferences(c).Call<int32_t>("getInt", key, defaultValue);
}
void AndroidPlayerPrefs::SetFloat(const std::string& key, float value, const std::string& c) {
    Edit(c, [&](JavaObject& e) { e.Call<JavaObject>("putFloat", key, value); });
}
float AndroidPlayerPrefs::GetFloat(const std::string& key, float defaultValue, const std::string& c) {
    return Preferences(c).Call<float>("getFloat", key, defaultValue);
}
void AndroidPlayerPrefs::SetString(const std::string& key, const std::string& value, const std::string& c) {
    Edit(c, [&](JavaObject& e) { e.Call<JavaObject>("putString", key, value); });
}
std::string AndroidPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue,
                                          const std::string& c) {
    return Preferences(c).Call<std::string>("getString", key, defaultValue);
}
bool AndroidPlayerPrefs::HasKey(const std::string& key, const std::string& c) {
    return Preferences(c).Call<bool>("contains", key);
}
void AndroidPlayerPrefs::DeleteKey(const std::string& key, const std::string& c) {
    Edit(c, [&](JavaObject& e) { e.Call<JavaObject>("remove", key); });
}
void AndroidPlayerPrefs::DeleteAll(const std::string& c) {
    // Empties this one container; others keep their keys.
    Edit(c, [&](JavaObject& e) { e.Call<JavaObject>("clear"); });
}
void AndroidPlayerPrefs::Save(const std::string& c) {
    // Earlier changes are already committed, so this commits an edit with no changes.
    Edit(c, [](JavaObject&) {});
}

}  // namespace Tarq
