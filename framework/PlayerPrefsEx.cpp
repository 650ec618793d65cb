/*
 * Forwards each typed call to one of two stores, chosen anew per call from the container name. The
 * name is also passed on to the chosen store, and both stores are single shared objects that live
 * until the program exits.
 */
#include "framework/PlayerPrefsEx.h"

namespace Tarq {

// Constructed on the first call; the language makes that initialisation happen once even when
// threads race for it.
DefaultPlayerPrefs& PlayerPrefsEx::DefaultImpl() {
    static DefaultPlayerPrefs impl;
    return impl;
}

AndroidPlayerPrefs& PlayerPrefsEx::NativeImpl() {
    static AndroidPlayerPrefs impl;
    return impl;
}

// The one place where the store is chosen. A value written under a container name must be read,
// deleted and saved with the same name, or the call may reach the other store.
IPlayerPrefs& PlayerPrefsEx::For(const std::string& containerName) {
    if (containerName.empty()) return DefaultImpl();
    return NativeImpl();
}

void PlayerPrefsEx::SetBool(const std::string& k, bool v, const std::string& c) { For(c).SetBool(k, v, c); }
bool PlayerPrefsEx::GetBool(const std::string& k, bool d, const std::string& c) { return For(c).GetBool(k, d, c); }
void PlayerPrefsEx::SetInt(const std::string& k, int32_t v, const std::string& c) { For(c).SetInt(k, v, c); }
int32_t PlayerPrefsEx::GetInt(const std::string& k, int32_t d, const std::string& c) { return For(c).GetInt(k, d, c); }
void PlayerPrefsEx::SetFloat(const std::string& k, float v, const std::string& c) { For(c).SetFloat(k, v, c); }
float PlayerPrefsEx::GetFloat(const std::string& k, float d, const std::string& c) { return For(c).GetFloat(k, d, c); }
void PlayerPrefsEx::SetString(const std::string& k, const std::string& v, const std::string& c) {
    For(c).SetString(k, v, c);
}
std::string PlayerPrefsEx::GetString(const std::string& k, const std::string& d, const std::string& c) {
    return For(c).GetString(k, d, c);
}
bool PlayerPrefsEx::HasKey(const std::string& k, const std::string& c) { return For(c).HasKey(k, c); }
void PlayerPrefsEx::DeleteKey(const std::string& k, const std::string& c) { For(c).DeleteKey(k, c); }
void PlayerPrefsEx::DeleteAll(const std::string& c) { For(c).DeleteAll(c); }
void PlayerPrefsEx::Save(const std::string& c) { For(c).Save(c); }

}  // namespace Tarq
