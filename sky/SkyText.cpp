#include "sky/SkyText.h"

namespace Tarq::Sky {

std::string SkyText::Localize(const std::string& key, const std::string&, const std::optional<std::string>&) {
    return key;
}

}  // namespace Tarq::Sky
