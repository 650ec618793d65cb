#pragma once
// A service that may map tags to other tags and override translations (the text experiments).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace Tarq {

class ILocalizationModifier {
public:
    virtual ~ILocalizationModifier() = default;
    // True, with the tag that replaces `tag` in `table`; false, with mappedTag emptied, when either
    // is empty or no mapping holds the table and tag.
    virtual bool MapTag(std::string_view tag, std::string_view table, std::string& mappedTag) = 0;
    // The modifier's own translation; when it has none: none if nullIfFail, else the tag.
    virtual std::optional<std::string> Localize(std::string_view tag, std::string_view table,
                                                std::string_view language, bool nullIfFail) = 0;
    // Raised when the tag mapping changes.
    virtual Engine::Signal<>& OnMappingUpdated() = 0;
};

}  // namespace Tarq
