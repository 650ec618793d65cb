#pragma once
// The help lists built from content instead of the menu description. FAQProvider keeps the FAQ
// up to date from the archive "faq.zip" on the static content server (the setting "FAQURL",
// ending in "/FAQ/"; empty by default, and then nothing is downloaded): the archive is fetched
// with an ETag check, unpacked into the persistent folder "faq" (the extractor refuses entries
// that leave it), and its string tables ("<language>_faq.strings") moved into the persistent
// folder "Localization", where the localisation service finds them as the table "faq". Without
// both files the packaged "faq/faq.json" serves, with the packaged English texts copied in for
// the build of the list and removed after it. CustomProvider builds the how-to lists
// ("HOWTO…") and the glossary ("menuGlossary") from the tables "howto" and "glossary". Main
// thread; the download and the unpacking report back through the dispatcher.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "menus/menu/MenuDescription.h"

namespace Tarq::Interface::Menu {

class IMenuController;

class FAQProvider {
public:
    static constexpr const char* ServerUrlSetting = "FAQURL";
    static void PrepareFAQ(const std::string& path);
    static bool RequiredFAQFilesExist(const std::string& language);
    static std::optional<nlohmann::json> LoadFAQ();
    static std::vector<SectionDescription> CreateFAQ(IMenuController* controller, IMenuBuilder* builder,
                                                     Engine::GameObject* parent);
    static int FAQItemsCount() { return faqItems; }
    static std::string ServerUrl();
    static std::string FAQLang();
    static std::string FaqDir();
    static std::string LocalizationDir();
    static std::string ArchivePath();
    // Unpacks the downloaded archive (also run when a download completes).
    static void ExtractFAQ();
    static void ResetForTesting();

private:
    static inline int faqItems = 8;
    static inline bool initDone = false;
    static inline bool useDefaultLocalization = false;
};

class CustomProvider {
public:
    static bool Supports(const std::string& listName);
    static std::vector<SectionDescription> CreateList(const std::string& listName, IMenuController* controller,
                                                      IMenuBuilder* builder, Engine::GameObject* parent);

private:
    static std::vector<SectionDescription> CreateHowToList(const std::string& listName, IMenuController* controller,
                                                           IMenuBuilder* builder, Engine::GameObject* parent);
    static std::vector<SectionDescription> CreateGlossaryList(IMenuController* controller, IMenuBuilder* builder,
                                                              Engine::GameObject* parent);
};

}  // namespace Tarq::Interface::Menu
