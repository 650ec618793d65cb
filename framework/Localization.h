#pragma once
// The one translation service. Texts are written in code as tags and passed through Localize,
// which looks them up in the string table (".strings") of the active language; a tag without a
// translation is returned as it is. Tables are found, per table id T and language L (folder form
// P, suffix S = "_" + T or nothing for an empty id), first in the engine's text resources
// ("Localization/" + P + S), then in the packaged data folder (with the files the build makes,
// Paths::PackagedFile) and then in the persistent data folder ("Localization/" + P + S +
// ".strings"), each source falling back to English ("en").
// The active language is the user's stored choice ("UserSelectedLanguage"), else the device
// locale, reduced to the application's supported languages; it also gives the region culture
// used for date formatting.
//
// A table missing in every source, English included, gives tags for that table only: the
// application's language and the stored choice stay as they are.
//
// The state is guarded by one lock, so lookups from worker threads are safe (and reported).
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/CultureInfo.h"
#include "framework/ILocalizationModifier.h"
#include "framework/StringList.h"

namespace Tarq {

class Localization {
public:
    static constexpr const char* DefaultLanguage = "en";
    static constexpr const char* userSelectedLanguageKey = "UserSelectedLanguage";

    // The tag's translation; an empty table id is "main", an empty language the active one.
    static std::string Localize(std::string_view stringToLocalize, std::string_view translationsID = "",
                                std::string_view language = "");
    // English when useDefault is true, else the active language. (Only a real bool selects this
    // form: a text literal in the second place is a table id.)
    template <typename B>
        requires std::same_as<B, bool>
    static std::string Localize(std::string_view stringToLocalize, B useDefault, std::string_view translationsID) {
        return Localize(stringToLocalize, translationsID,
                        useDefault ? std::string_view(DefaultLanguage) : std::string_view());
    }
    // The whole table (language none: the active one), cached; null when no source has it.
    static std::shared_ptr<const StringList> GetTranslations(std::string_view translationsID,
                                                             std::optional<std::string_view> language = std::nullopt);

    static std::string activeLanguage();
    static void SetActiveLanguage(std::string_view value);
    static std::string ActiveLanguagePath();
    static std::string systemLanguage();
    static std::vector<std::string> SupportedLanguages();

    static std::string LanguagePath(std::string_view language = "");
    static std::string FormatLanguage(std::string_view language);
    static std::string FixLanguage(std::string_view language);

    static void SetDefaultLanguage();
    static void ResetActiveLanguages();

    static bool UseTags();
    static void SetUseTags(bool on);
    static std::shared_ptr<ILocalizationModifier> LocalizationModifier();
    static void SetLocalizationModifier(std::shared_ptr<ILocalizationModifier> modifier);

    static std::string activeRegion();
    static const Engine::CultureInfo& RegionCultureInfo();
    static std::string shortDateFormat() { return "dd.mm.yyyy"; }
    static std::string mediumDateFormat() { return "dd.mm.yyyy"; }

    // The application's supported languages: a holder installed at start-up by the application
    // (its list "en", "de", ...). Without a holder, or when the holder has no list, the supported
    // languages are empty and asked again next time.
    using SupportedLanguagesHolder = std::function<std::optional<std::vector<std::string>>()>;
    static void SetSupportedLanguagesHolder(SupportedLanguagesHolder holder);

    // Tests: back to the state of a fresh process (the holder and the modifier stay).
    static void ResetForTesting();
};

}  // namespace Tarq
