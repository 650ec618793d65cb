#pragma once
// The text-experiment service's side of localisation: tag mappings and its own translation
// tables, kept as ".strings" files named by language and table ("de_main.strings") in the
// folder "LocalizationModifier" under the persistent data folder. Each table is read once per
// language; a missing or unreadable file is remembered as an empty table.
//
// The experiments archive at the address is fetched by the content services (TextExperiments),
// which hand the mapping over with SetMapping and call ForgetTables when they replaced the folder;
// until then no tag is mapped.
#include <map>
#include <memory>
#include <string>

#include "framework/ILocalizationModifier.h"
#include "framework/StringList.h"

namespace Tarq {

class LocalizationModifier : public ILocalizationModifier {
public:
    static constexpr const char* FolderName = "LocalizationModifier";

    explicit LocalizationModifier(std::string url);

    bool MapTag(std::string_view tag, std::string_view table, std::string& mappedTag) override;
    std::optional<std::string> Localize(std::string_view tag, std::string_view table, std::string_view language,
                                        bool nullIfFail) override;
    Engine::Signal<>& OnMappingUpdated() override { return _mappingUpdated; }

    // table -> tag -> mapped tag; raises OnMappingUpdated.
    void SetMapping(std::map<std::string, std::map<std::string, std::string>> mapping);
    const std::string& Url() const { return _url; }
    // Forgets the tables read so far: after the folder was replaced they are read again.
    void ForgetTables() { _tables.clear(); }

private:
    std::string _url;
    std::map<std::string, std::map<std::string, std::string>> _mapping;
    std::map<std::string, StringList> _tables;  // by language folder form + "_" + table
    Engine::Signal<> _mappingUpdated;
};

}  // namespace Tarq
