#pragma once
// The languages the application ships texts for, in the order in which a wanted code is matched
// against them (the first entry the code begins with wins). The list is the application's: it
// hands it to the localisation at start (Localization::SetSupportedLanguagesHolder). It lives in
// this layer so that the build tools below the application (the sky catalogue's name tables) read
// the same list without reaching up to it. Constants only.
#include <string>
#include <vector>

namespace Tarq::Zandrel {

struct SupportedLanguages {
    static inline const std::vector<std::string> supportedLanguages = {"en", "de", "es", "fr", "it", "ja",
                                                                       "ko", "ru", "zh_CN", "zh_TW", "pt", "nl"};
};

}  // namespace Tarq::Zandrel
