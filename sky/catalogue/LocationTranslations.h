#pragma once
#include <string>

namespace Tarq::Sky {

// The name of an observer place in eleven languages, keyed by the place's id.
struct LocationTranslations {
    int id = 0;
    std::string de, es, fr, it, ja, ko, nl, ru, zh_CN, zh_TW, pt;
};

}  // namespace Tarq::Sky
