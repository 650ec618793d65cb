/*
 * Answers questions about the device from overrides where they are set and otherwise from the
 * environment, the screen, the kernel or the C++ runtime. The setters write to one shared State
 * and the matching getters look there first; an empty optional means "ask the system", so passing
 * nullopt undoes an override. Answers are worked out again at each call, so a changed variable or
 * screen size shows at once. Locale also feeds the choice of clock format.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>
#include <utility>

#include "engine/text/CultureInfo.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SensorSource.h"

namespace Engine {

namespace {

struct State {
    std::optional<LocaleName> locale;
    // Has no system source behind it: this value holds until SetDpi changes it, and Reset brings
    // it back.
    float dpi = 96.0f;
    std::optional<bool> is24Hour;
    std::optional<int> sdkLevel;
    std::optional<ScreenRect> safeArea;
    std::optional<std::pair<int, int>> displaySize;
    std::optional<std::string> model;
    std::optional<std::string> graphicsVersion;
};

State& state() {
    static State s;
    return s;
}

// Gives an empty string when the file can't be opened, which callers treat as "not known".
// Trailing spaces and carriage returns are cut so the parts join neatly.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

LocaleName DeviceInfo::ParseLocale(std::string_view name) {
    // Cuts the encoding and modifier, then splits at the first separator: "en_US.UTF-8" becomes
    // "en_US" and then en and US, and "pt-br" becomes pt and BR. A bare "de" leaves the country
    // empty.
    size_t cut = name.find_first_of(".@");
    if (cut != std::string_view::npos) name = name.substr(0, cut);
    if (name.empty() || name == "C" || name == "POSIX") return {"en", "US"};
    LocaleName out;
    size_t sep = name.find_first_of("_-");
    std::string_view language = name.substr(0, sep);
    // Changes case by ASCII arithmetic, so the result does not depend on the process's C locale;
    // other characters pass unchanged.
    for (char c : language) out.language.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    if (sep != std::string_view::npos) {
        for (char c : name.substr(sep + 1)) out.country.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
    }
    return out;
}

LocaleName DeviceInfo::Locale() {
    if (state().locale) return *state().locale;
    // The order is the POSIX precedence for messages: LC_ALL overrides LC_MESSAGES, which
    // overrides LANG. A variable set to nothing counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return ParseLocale(value);
    }
    return {"en", "US"};
}

void DeviceInfo::SetLocale(std::optional<LocaleName> locale) { state().locale = std::move(locale); }

float DeviceInfo::dpi() { return state().dpi; }
void DeviceInfo::SetDpi(float dpi) { state().dpi = dpi; }

bool DeviceInfo::Is24HourFormat() {
    if (state().is24Hour) return *state().is24Hour;
    LocaleName l = Locale();
    // Tries the language with its country first, as clock habits differ between countries sharing
    // a language, then the language alone. When neither is known the answer is the 24-hour clock.
    auto culture = CultureInfo::CreateSpecificCulture(l.country.empty() ? l.language : l.language + "_" + l.country);
    if (!culture) culture = CultureInfo::CreateSpecificCulture(l.language);
    return culture ? culture->Uses24HourClock : true;
}

void DeviceInfo::SetIs24HourFormat(std::optional<bool> on) { state().is24Hour = on; }

std::optional<int> DeviceInfo::SdkLevel() { return state().sdkLevel; }
void DeviceInfo::SetSdkLevel(std::optional<int> level) { state().sdkLevel = level; }

ScreenRect DeviceInfo::SafeArea() {
    if (state().safeArea) return *state().safeArea;
    // Without an override the whole screen counts as safe, at its size at the time of the call.
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void DeviceInfo::SetSafeArea(std::optional<ScreenRect> area) { state().safeArea = area; }

int DeviceInfo::DisplaySystemWidth() {
    return state().displaySize ? state().displaySize->first : Screen::width();
}

int DeviceInfo::DisplaySystemHeight() {
    return state().displaySize ? state().displaySize->second : Screen::height();
}

void DeviceInfo::SetDisplaySystemSize(std::optional<std::pair<int, int>> size) { state().displaySize = size; }

std::string DeviceInfo::DeviceModel() {
    if (state().model) return *state().model;
    std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // The vendor alone does not name a model, so a missing product gives the general name even
    // when the vendor is known.
    if (product.empty()) return "Linux PC";
    return vendor.empty() ? product : vendor + " " + product;
}

void DeviceInfo::SetDeviceModel(std::optional<std::string> model) { state().model = std::move(model); }

std::string DeviceInfo::OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

int DeviceInfo::SystemMemorySize() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long size = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 when it can't tell; 0 then stands for an unknown size.
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying, so the byte count can't overflow where long has 32 bits. 2097152
    // pages of 4096 bytes give 8192, in units of 1024 * 1024 bytes.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

std::string DeviceInfo::ProcessorType() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // Takes the first processor's entry only; the text starts after the colon and the spaces
        // behind it.
        if (line.rfind("model name", 0) == 0) {
            size_t colon = line.find(':');
            if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
        }
    }
    return "unknown";
}

int DeviceInfo::ProcessorCount() {
    unsigned n = std::thread::hardware_concurrency();
    // The runtime may return 0 when the count is unknown; callers get at least 1.
    return n == 0 ? 1 : static_cast<int>(n);
}

std::string DeviceInfo::GraphicsDeviceVersion() {
    return state().graphicsVersion ? *state().graphicsVersion : "Headless (no graphics device)";
}

void DeviceInfo::SetGraphicsDeviceVersion(std::optional<std::string> version) {
    state().graphicsVersion = std::move(version);
}

// Assigning a fresh State drops the overrides together, so a field added to State is covered
// without a change here.
void DeviceInfo::Reset() { state() = State{}; }

bool DeviceInfo::SupportsAccelerometer() { return SensorSource::HasAccelerometer(); }
bool DeviceInfo::SupportsGyroscope() { return SensorSource::HasGyroscope(); }

}  // namespace Engine
