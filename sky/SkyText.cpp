/*
 * Passes a lookup on to Localization, with a default-constructed view standing for no language
 * given.
 */
#include "sky/SkyText.h"

#include "framework/Localization.h"

namespace Tarq::Sky {

std::string SkyText::Localize(const std::string& key, const std::string& table, const std::optional<std::string>& language) {
    return Localization::Localize(key, table, language ? std::string_view(*language) : std::string_view());
}

}  // namespace Tarq::Sky
