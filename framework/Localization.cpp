/*
 * Turns a tag into text for a language, choosing the language, loading string tables and caching
 * both in one process-wide State. Localize asks the modifier first and then the table from
 * GetTranslations, which searches the sources through LoadTable on a cache miss. The active
 * language is worked out on first read from the stored choice or the device locale, and setting or
 * resetting it drops the cached tables. The region culture is derived once from the first active
 * language and then kept. Public calls that touch the state take the same recursive lock, because
 * they call one another.
 */
#include "framework/Localization.h"

#include <execinfo.h>

#include <algorithm>

#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/text/DateTime.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/text/TextResources.h"
#include "framework/Analytics.h"
#include "framework/CrashReportHelper.h"
#include "framework/Dispatcher.h"
#include "framework/LocalizationAnalyticsFilter.h"
#include "framework/Paths.h"
#include "framework/StringHelper.h"
#include "framework/Utils.h"

namespace Tarq {

namespace {

// An empty activeLanguage or an unset optional means "not worked out yet"; the next read fills it
// in.
struct State {
    std::shared_ptr<ILocalizationModifier> modifier;
    std::string activeLanguage;
    bool useTags = false;
    std::optional<std::vector<std::string>> supportedLanguages;
    std::optional<std::string> activeRegion;
    std::optional<Engine::CultureInfo> regionCulture;
    // Keyed by table + "_" + the language asked for, such as "faq_de", even when the English file
    // supplied the content.
    std::map<std::string, std::shared_ptr<const StringList>> allTranslations;
    Localization::SupportedLanguagesHolder holder;
    bool filterAdded = false;
};

// Recursive because locked methods nest: Localize calls activeLanguage, which calls
// SupportedLanguages, each locking again on the same thread. A plain mutex would not allow that.
std::recursive_mutex& lock() {
    static std::recursive_mutex m;
    return m;
}

// A function-local static is built on first use, so calls made during the start-up of other
// statics find it ready.
State& state() {
    static State s;
    return s;
}

// First use adds the text-experiment filter to the analytics, once per process.
State& Use() {
    State& s = state();
    if (!s.filterAdded) {
        // Set before the analytics are reached, so a call that comes back here on the same thread
        // adds no second filter.
        s.filterAdded = true;
        if (Analytics* analytics = Analytics::Instance())
            analytics->AddFilter(std::make_shared<LocalizationAnalyticsFilter>());
    }
    return s;
}

Engine::SettingsStore& Settings() { return Engine::SettingsStore::Default(); }

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Up to 32 frames, one per line. The result is empty when the symbols can't be allocated.
std::string StackTrace() {
    void* frames[32];
    int n = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, n);
    std::string out;
    for (int i = 0; symbols != nullptr && i < n; ++i) {
        out += symbols[i];
        out += "\n";
    }
    // The array and its strings are one malloc block, so a single free releases them; free accepts
    // null.
    free(symbols);
    return out;
}

// Feeds one UTF-16 unit into UTF-8 output. A high surrogate waits in pendingHigh for its partner:
// 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A half without its partner
// becomes U+FFFD. The caller must check pendingHigh after the last unit.
void AppendUnit(std::string& out, char32_t& pendingHigh, char32_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (pendingHigh) StringHelper::AppendUtf8(out, 0xFFFD);
        pendingHigh = unit;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        StringHelper::AppendUtf8(out, pendingHigh ? 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00) : 0xFFFD);
        pendingHigh = 0;
        return;
    }
    if (pendingHigh) StringHelper::AppendUtf8(out, 0xFFFD);
    pendingHigh = 0;
    StringHelper::AppendUtf8(out, unit);
}

// UTF-8 text, unless a byte-order mark selects UTF-16 or UTF-32; the mark is dropped.
std::string DecodeText(const std::string& bytes) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Text shorter than the mark compares as unequal, so short and empty input needs no check of
    // its own.
    auto has = [&](std::string_view mark) { return bytes.compare(0, mark.size(), mark) == 0; };
    std::string out;
    // UTF-32 must be tested before UTF-16, since FF FE 00 00 also begins with the UTF-16 mark FF
    // FE. The explicit length 4 is needed because the marks contain zero bytes, at which a plain
    // literal would end.
    if (has(std::string_view("\xFF\xFE\x00\x00", 4)) || has(std::string_view("\x00\x00\xFE\xFF", 4))) {
        bool little = at(0) == 0xFF;
        // Starts after the mark; one to three bytes left over at the end are ignored.
        for (size_t i = 4; i + 3 < bytes.size(); i += 4) {
            // The top byte is widened to char32_t before the shift by 24, as it would otherwise be
            // shifted as a signed int.
            char32_t c = little ? at(i) | at(i + 1) << 8 | at(i + 2) << 16 | static_cast<char32_t>(at(i + 3)) << 24
                                : static_cast<char32_t>(at(i)) << 24 | at(i + 1) << 16 | at(i + 2) << 8 | at(i + 3);
            StringHelper::AppendUtf8(out, c);
        }
        return out;
    }
    if (has("\xFF\xFE") || has("\xFE\xFF")) {
        bool little = at(0) == 0xFF;
        char32_t pending = 0;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            AppendUnit(out, pending, little ? at(i) | at(i + 1) << 8 : at(i) << 8 | at(i + 1));
        // The text ended on a high surrogate whose partner never came.
        if (pending) StringHelper::AppendUtf8(out, 0xFFFD);
        return out;
    }
    if (has("\xEF\xBB\xBF")) return bytes.substr(3);
    return bytes;
}

// A table that can't be parsed is logged and answered as null, just like a missing one, so
// LoadTable goes on to its next source.
std::shared_ptr<const StringList> Parse(const std::string& text, const std::string& where) {
    try {
        return std::make_shared<const StringList>(StringList::Read(text));
    } catch (const std::exception& e) {
        Engine::Log::Error("Localization.GetTranslations: can't read " + where + ": " + e.what());
        return nullptr;
    }
}

std::string PackagedFolder() {
    // The paths are filled in on demand, so a lookup may come before anything else has set them.
    if (Paths::StreamingAssetsPath.empty()) Paths::InitApplicationPaths();
    return Paths::StreamingAssetsPath;
}

std::string PersistentFolder() {
    if (Paths::PersistentDataPath.empty()) Paths::InitApplicationPaths();
    return Paths::PersistentDataPath;
}

std::shared_ptr<const StringList> FromResources(const std::string& path) {
    auto text = Engine::TextResources::Load(path);
    return text ? Parse(*text, "resource " + path) : nullptr;
}

std::shared_ptr<const StringList> FromPackaged(const std::string& relative) {
    const std::string path = Paths::PackagedFile(PackagedFolder(), relative);
    auto bytes = Utils::LoadBinaryFromStreamingAssets(path);
    return bytes ? Parse(DecodeText(*bytes), path) : nullptr;
}

std::shared_ptr<const StringList> FromPersistent(const std::string& relative) {
    std::string path = PersistentFolder() + "/" + relative;
    std::error_code ec;
    // A missing file is normal and passes silently, while one that exists but can't be read is
    // logged below. The error_code form keeps file system errors from throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto bytes = Utils::ReadAllBytesSafe(path);
    if (!bytes) {
        Engine::Log::Error("Localization.GetTranslations: can't read " + path);
        return nullptr;
    }
    return Parse(DecodeText(*bytes), path);
}

// The sources in their order, each trying the language's folder form and then English.
std::shared_ptr<const StringList> LoadTable(const std::string& table, const std::string& language) {
    // Table "faq" in "de" looks for "Localization/de_faq" and "Localization/en_faq"; an empty
    // table id gives plain "Localization/de".
    const std::string suffix = table.empty() ? "" : "_" + table;
    const std::string wanted = "Localization/" + Localization::LanguagePath(language) + suffix;
    const std::string english = std::string("Localization/") + Localization::DefaultLanguage + suffix;
    // The order decides the result: English from an earlier source wins over the wanted language
    // in a later one. A packaged en_faq.strings is used even if the persistent folder has
    // de_faq.strings.
    if (auto t = FromResources(wanted)) return t;
    if (auto t = FromResources(english)) return t;
    if (auto t = FromPackaged(wanted + ".strings")) return t;
    // An English table stands in for this table only; the application keeps its language.
    if (auto t = FromPackaged(english + ".strings")) return t;
    if (auto t = FromPersistent(wanted + ".strings")) return t;
    return FromPersistent(english + ".strings");
}

// The first supported code that wanted begins with, in list order: "de_DE" gives "de". With both
// "pt" and "pt_BR" supported, whichever stands first in the list wins for "pt_BR". Empty when
// nothing fits.
std::string FirstSupportedPrefix(const std::string& wanted) {
    for (const auto& code : Localization::SupportedLanguages())
        if (StartsWith(wanted, code)) return code;
    return {};
}

}  // namespace

// Reduces Chinese codes to the two forms zh_TW and zh_CN; other codes pass unchanged. A bare "zh"
// becomes zh_TW, but "zh_" with an empty country falls under the prefix rule and becomes zh_CN.
std::string Localization::FixLanguage(std::string_view language) {
    if (language == "zh" || language == "zh_HK" || language == "zh_MO") return "zh_TW";
    if (language == "zh_SG") return "zh_CN";
    if (StartsWith(language, "zh_") && language != "zh_TW" && language != "zh_CN") return "zh_CN";
    return std::string(language);
}

std::string Localization::FormatLanguage(std::string_view language) {
    std::string out(language);
    for (char& c : out)
        if (c == '_') c = '-';
    return out;
}

std::string Localization::LanguagePath(std::string_view language) {
    std::string code = language.empty() ? activeLanguage() : std::string(language);
    // The files of zh_TW are named plain "zh", while those of zh_CN keep the full code.
    if (code == "zh_TW") return "zh";
    return code;
}

std::string Localization::ActiveLanguagePath() { return LanguagePath(activeLanguage()); }

std::string Localization::systemLanguage() {
    Engine::LocaleName locale = Engine::DeviceInfo::Locale();
    // Without a country the code ends in an underscore, such as "en_", which still matches the
    // supported "en" by prefix.
    std::string code = FixLanguage(locale.language + "_" + locale.country);
    CrashReportHelper::SetCustomKey("systemLanguage", code);
    return code;
}

void Localization::SetSupportedLanguagesHolder(SupportedLanguagesHolder holder) {
    std::lock_guard guard(lock());
    state().holder = std::move(holder);
    // Drops the list taken from the previous holder; a language already active is not worked out
    // again here.
    state().supportedLanguages.reset();
}

// The list is cached only once a holder has delivered one. Codes are brought to the underscore
// form and normalised, so "zh-HK" becomes "zh_HK" and then "zh_TW".
std::vector<std::string> Localization::SupportedLanguages() {
    std::lock_guard guard(lock());
    State& s = Use();
    if (s.supportedLanguages) return *s.supportedLanguages;
    if (!s.holder) {
        Engine::Log::Error("Localization.SupportedLanguages: Wrong type");
        return {};
    }
    auto list = s.holder();
    if (!list) {
        Engine::Log::Error("Localization.SupportedLanguages: Wrong field");
        return {};
    }
    std::vector<std::string> codes;
    for (std::string code : *list) {
        for (char& c : code)
            if (c == '-') c = '_';
        codes.push_back(FixLanguage(code));
    }
    s.supportedLanguages = codes;
    return codes;
}

// Takes the stored choice, or the device language when none is stored, normalises it and reduces
// it to a supported code: a stored "pt_BR" becomes "pt" if that is supported. The holder must be
// installed before the first call, because an empty supported list matches nothing and leads to
// the English default.
std::string Localization::activeLanguage() {
    std::lock_guard guard(lock());
    State& s = Use();
    if (!s.activeLanguage.empty()) return s.activeLanguage;
    std::string system = systemLanguage();
    std::string wanted = FixLanguage(Settings().GetString(userSelectedLanguageKey, system));
    std::string code = FirstSupportedPrefix(wanted);
    if (code.empty()) {
        // Also deletes the stored choice and clears the cached tables.
        SetDefaultLanguage();
        code = DefaultLanguage;
    }
    CrashReportHelper::SetCustomKey("activeLanguage", code);
    s.activeLanguage = code;
    return code;
}

// The value is stored as given, while the active language is its supported form: "pt_BR" is stored
// and "pt" becomes active. An unsupported value leaves activeLanguage empty, so the next read
// works it out again from the stored value and ends at English.
void Localization::SetActiveLanguage(std::string_view value) {
    std::lock_guard guard(lock());
    State& s = Use();
    if (value == s.activeLanguage) return;
    s.activeLanguage = FirstSupportedPrefix(FixLanguage(value));
    Settings().SetString(userSelectedLanguageKey, std::string(value));
    s.allTranslations.clear();
}

// Makes English active at once. ResetActiveLanguages instead leaves the language open, so that the
// next read follows the device.
void Localization::SetDefaultLanguage() {
    std::lock_guard guard(lock());
    State& s = Use();
    Settings().DeleteKey(userSelectedLanguageKey);
    s.activeLanguage = DefaultLanguage;
    s.allTranslations.clear();
}

void Localization::ResetActiveLanguages() {
    std::lock_guard guard(lock());
    State& s = Use();
    Settings().DeleteKey(userSelectedLanguageKey);
    s.activeLanguage.clear();
    s.allTranslations.clear();
}

bool Localization::UseTags() {
    std::lock_guard guard(lock());
    return state().useTags;
}

void Localization::SetUseTags(bool on) {
    std::lock_guard guard(lock());
    state().useTags = on;
}

std::shared_ptr<ILocalizationModifier> Localization::LocalizationModifier() {
    std::lock_guard guard(lock());
    return state().modifier;
}

void Localization::SetLocalizationModifier(std::shared_ptr<ILocalizationModifier> modifier) {
    std::lock_guard guard(lock());
    // The cached tables can stay: Localize asks the modifier before it looks in them, so a new
    // modifier takes effect with the next lookup.
    state().modifier = std::move(modifier);
}

// The lock is held while files are read, so the first lookup of a table makes other threads wait.
// The shared pointer keeps a table alive for its holder even after a language change clears the
// cache.
std::shared_ptr<const StringList> Localization::GetTranslations(std::string_view translationsID,
                                                                std::optional<std::string_view> language) {
    std::lock_guard guard(lock());
    State& s = Use();
    std::string table(translationsID);
    std::string lang = language ? std::string(*language) : activeLanguage();
    auto mainThread = Dispatcher::CurrentThreadId();
    // Only reported, and only when the main thread is known; the lookup then goes on as usual.
    if (mainThread && *mainThread != std::this_thread::get_id())
        CrashReportHelper::Log("GetTranslation.InBackgroundThread: " + table + " " + lang + " stack: " + StackTrace());
    const std::string key = table + "_" + lang;
    if (auto it = s.allTranslations.find(key); it != s.allTranslations.end()) return it->second;
    auto found = LoadTable(table, lang);
    // Failure isn't cached, so a table that appears later is found, at the price of searching the
    // sources on each lookup until then.
    if (!found) return nullptr;
    s.allTranslations[key] = found;
    return found;
}

// Sources are tried in order: the modifier's own text, the mapped tag in the table, the tag itself
// in the table, and last the bare tag. Tag mode and an unsupported language return the tag before
// the modifier is asked.
std::string Localization::Localize(std::string_view tag, std::string_view translationsID, std::string_view language) {
    std::lock_guard guard(lock());
    State& s = Use();
    if (s.useTags) return std::string(tag);
    std::string lang = language.empty() ? activeLanguage() : std::string(language);
    const auto supported = SupportedLanguages();
    // An exact match, unlike the prefix rule for the active language: "en_US" returns the tag even
    // when "en" is supported.
    if (std::find(supported.begin(), supported.end(), lang) == supported.end()) return std::string(tag);
    std::string table = translationsID.empty() ? "main" : std::string(translationsID);
    std::optional<std::string> mapped;
    if (s.modifier) {
        std::string m;
        if (s.modifier->MapTag(tag, table, m)) mapped = m;
        // Passing true makes a miss come back as nullopt; otherwise a returned tag would look like
        // a translation and end the search here.
        if (auto own = s.modifier->Localize(mapped ? *mapped : tag, table, lang, true)) return *own;
    }
    auto translations = GetTranslations(table, lang);
    if (mapped) {
        if (translations)
            if (const std::string* v = translations->Find(*mapped)) return *v;
        // Not the end of the lookup: the original tag is still tried below.
        Engine::Log::Error("Localization.Localize: Mapped tag is found nowhere: " + *mapped + " original tag: " +
                           std::string(tag));
    }
    if (translations)
        if (const std::string* v = translations->Find(tag)) return *v;
    return std::string(tag);
}

std::string Localization::activeRegion() {
    std::lock_guard guard(lock());
    State& s = Use();
    // Taken once, so a later language change leaves the region as it was.
    if (!s.activeRegion) s.activeRegion = activeLanguage();
    return *s.activeRegion;
}

// The reference stays valid after the lock is released, because a culture once set is replaced
// only after ResetForTesting.
const Engine::CultureInfo& Localization::RegionCultureInfo() {
    std::lock_guard guard(lock());
    State& s = Use();
    if (s.regionCulture) return *s.regionCulture;
    std::string region = activeRegion();
    std::vector<std::string> candidates;
    std::string dashed = FormatLanguage(region);
    candidates.push_back(dashed);
    std::string underscored = dashed;
    for (char& c : underscored)
        if (c == '-') c = '_';
    candidates.push_back(underscored);
    // The length check keeps size() - 3 from wrapping below zero. "zh_TW" has its separator third
    // from the end and adds "TW"; "en" is too short and adds nothing.
    if (underscored.size() > 2) {
        char third = underscored[underscored.size() - 3];
        if (third == '-' || third == '_') candidates.push_back(underscored.substr(underscored.size() - 2));
    }
    for (const auto& name : candidates) {
        auto culture = Engine::CultureInfo::CreateSpecificCulture(name);
        if (!culture) continue;
        try {
            // A trial run: the culture must format today's date and one in 2100 without throwing
            // before it is kept. One that throws is passed over for the next candidate.
            Engine::DateTime now = Engine::DateTime::Now();
            Engine::DateTimeFields today{now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second()};
            Engine::Log::Info("Localization.CultureTimeIs " + culture->Format(today, "MMM d, yyyy"));
            Engine::Log::Info("Localization.CultureFutureTime " + culture->Format(Engine::DateTimeFields{2100, 1, 1}, "G"));
        } catch (const std::exception&) {
            continue;
        }
        s.regionCulture = std::move(culture);
        break;
    }
    if (!s.regionCulture) {
        // English and then the invariant culture fill the gap, so the value is set when it is read
        // below.
        s.regionCulture = Engine::CultureInfo::CreateSpecificCulture(DefaultLanguage);
        if (!s.regionCulture) s.regionCulture = Engine::CultureInfo::InvariantCulture();
    }
    CrashReportHelper::SetCustomKey("regionCulture", s.regionCulture->Name());
    return *s.regionCulture;
}

void Localization::ResetForTesting() {
    std::lock_guard guard(lock());
    // Calls state() rather than Use() and leaves filterAdded alone, so a reset never adds the
    // analytics filter a second time.
    State& s = state();
    s.activeLanguage.clear();
    s.useTags = false;
    s.supportedLanguages.reset();
    s.activeRegion.reset();
    s.regionCulture.reset();
    s.allTranslations.clear();
}

}  // namespace Tarq
