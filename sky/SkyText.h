#pragma once
// The sky engine's one road to translated texts: a key of a table in a language (the active one
// when none is given). A key without a translation comes back as itself.
#include <optional>
#include <string>

namespace Tarq::Sky {

class SkyText {
public:
    static std::string Localize(const std::string& key, const std::string& table = "main",
                                const std::optional<std::string>& language = std::nullopt);
};

}  // namespace Tarq::Sky
