#pragma once
// Opening a URL with the desktop: every URL asked for is recorded (tests and the log read it);
// when the setting "UrlOpener.Desktop" is "1", `xdg-open` is started with the URL as its one
// argument (an argument vector, never a shell), so no URL text is ever interpreted.
#include <string>
#include <vector>

namespace Engine {

class UrlOpener {
public:
    static void OpenURL(const std::string& url);
    static std::vector<std::string> Opened();
    static void ResetForTesting();
};

}  // namespace Engine
