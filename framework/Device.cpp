/*
 * Answers questions about the device from the engine's device info, the screen size and the
 * Android bridge, and keeps several of the answers in one process-wide state that fills on first
 * use. The tablet check builds on the cached density, and the quality level takes an override
 * first and a cached computed value second. Clock format and SDK level go through bridge classes,
 * so those queries register the classes before looking them up. The text report gathers these
 * values with engine facts, display scales and languages.
 */
#include "framework/Device.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "framework/Extensions.h"
#include "framework/Localization.h"
#include "framework/UtilsDisplay.h"
#include "framework/Versions.h"

namespace Tarq {

namespace A = Engine::Android;

namespace {

// Each field has a mark for "not known yet": -1 for the density, an empty optional or an empty
// name. In dynamicQuality -1 means that no override is set. The density cannot use 0 as its mark,
// because 0 is a reading that IsTablet handles.
struct State {
    int dynamicQuality = -1;
    std::optional<int> quality;
    std::string platformName;
    std::optional<bool> isTablet;
    float dpi = -1;
    A::JavaObject ampmPlugin;
};

// Built on the first call, so static initialisers elsewhere can use Device before this file's own
// globals are ready.
State& state() {
    static State s;
    return s;
}

// The build version class answers the SDK level of DeviceInfo; on a desktop there is none, and
// reading the field fails as it would where the class has no such field.
class BuildVersion : public A::ObjectImpl {
public:
    BuildVersion() : ObjectImpl(Device::BuildVersionClassName) {}
    A::Value Get(const std::string& field) override {
        auto level = Engine::DeviceInfo::SdkLevel();
        if (field == "SDK_INT" && level) return int32_t{*level};
        return ObjectImpl::Get(field);
    }
};

// Stream output drops trailing zeros: 420.0 prints as "420", where std::to_string would print
// "420.000000".
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

std::function<std::string()> Device::NativeSafeZoneText;
std::function<std::string()> Device::InterfaceSafeZoneText;

Engine::Signal<>& Device::OnQualityChanged() {
    static Engine::Signal<> signal;
    return signal;
}

void Device::EnsurePlatformClasses() {
    A::Bridge::EnsurePlatformClasses();
    // Registers only what is absent, so a class that was put under this name earlier stays in
    // place.
    if (!A::Bridge::HasClass(AmPluginClassName)) {
        auto plugin = std::make_shared<A::ObjectImpl>(AmPluginClassName);
        // The constructor: each object asks the device's clock setting when called.
        plugin->Define("<init>", [](const A::Args&) -> A::Value {
            // Two objects carry the same name: the outer one stands for the class and answers
            // "<init>", this inner one is the instance that answers Is24HourFormat.
            auto object = std::make_shared<A::ObjectImpl>(AmPluginClassName);
            object->Define("Is24HourFormat",
                           [](const A::Args&) -> A::Value { return Engine::DeviceInfo::Is24HourFormat(); });
            return object;
        });
        A::Bridge::RegisterClass(plugin);
    }
    if (!A::Bridge::HasClass(BuildVersionClassName)) A::Bridge::RegisterClass(std::make_shared<BuildVersion>());
}

float Device::dpi() {
    if (state().dpi == -1) state().dpi = Engine::DeviceInfo::dpi();
    return state().dpi;
}

// Forgets only the density. A tablet answer already worked out from the old density stays.
void Device::ResetDPI() { state().dpi = -1; }

bool Device::IsTablet() {
    if (!state().isTablet) {
        float d = dpi();
        // Float division by 0 would give infinity, which is above the limit and would turn every
        // screen of unknown density into a tablet.
        if (d == 0) {
            state().isTablet = false;
        } else {
            // The shorter side makes the answer independent of rotation. 1080 pixels at 420 dpi
            // are about 2.57 inches, a phone; 1600 at 320 are 5 inches, a tablet.
            float shorter = static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height()));
            state().isTablet = shorter / d > 4.7f;
        }
    }
    return *state().isTablet;
}

// A square screen is not portrait, as the comparison is strict.
bool Device::IsPortrait() { return Engine::Screen::width() < Engine::Screen::height(); }

std::string Device::Model() { return Engine::DeviceInfo::DeviceModel(); }

std::string Device::PlatformName() {
    // This build is the Android player.
    if (state().platformName.empty()) state().platformName = "Android";
    return state().platformName;
}

bool Device::Is12HourFormat() {
    // Only the plugin object is kept between calls; the setting itself is asked again below.
    if (state().ampmPlugin.IsNull()) {
        EnsurePlatformClasses();
        A::JavaClass plugin(AmPluginClassName);
        state().ampmPlugin = plugin.CallStatic<A::JavaObject>("<init>");
    }
    return !state().ampmPlugin.Call<bool>("Is24HourFormat");
}

std::optional<int> Device::GetAndroidSDKInt() {
    try {
        EnsurePlatformClasses();
        A::JavaClass version(BuildVersionClassName);
        return version.GetStatic<int32_t>("SDK_INT");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int Device::DynamicQuality() { return state().dynamicQuality; }

void Device::SetDynamicQuality(int value) {
    // Compares with the override, not with the quality in effect: going from -1 to 100 raises the
    // event even though Quality() gives 100 before and after.
    if (value == state().dynamicQuality) return;
    state().dynamicQuality = value;
    Extensions::Raise(OnQualityChanged());
}

int Device::Quality() {
    // An override returns before anything is computed, so the computed value may still be uncached
    // when the override is removed.
    if (state().dynamicQuality != -1) return state().dynamicQuality;
    if (!state().quality) {
        // Stored before the event is raised, so a handler that calls Quality() gets the cached
        // value and does not raise the event again.
        state().quality = ComputeQuality();
        Extensions::Raise(OnQualityChanged());
    }
    return *state().quality;
}

std::string Device::GetVersionString() {
    return Versions::BundleId() + " " + Versions::Version().ToString() + " " + Versions::GitHash();
}

std::string Device::GetDeviceDescription() {
    using Engine::DeviceInfo;
    std::string out;
    auto line = [&out](const std::string& label, const std::string& value) { out += label + ": " + value + "\n"; };
    auto yesNo = [](bool b) { return std::string(b ? "Yes" : "No"); };
    auto boolText = [](bool b) { return std::string(b ? "True" : "False"); };
    line("OS", DeviceInfo::OperatingSystem());
    line("Model", Model());
    out += "Resolution: " + std::to_string(Engine::Screen::width()) + "x" + std::to_string(Engine::Screen::height()) + "\n";
    out += "Display Resolution: " + std::to_string(DeviceInfo::DisplaySystemWidth()) + "x" +
           std::to_string(DeviceInfo::DisplaySystemHeight()) + "\n";
    // The first line is the engine's reading now, the second the cached one. They differ when the
    // density has changed since it was cached.
    line("DPI", Number(DeviceInfo::dpi()));
    line("DeviceDPI", Number(dpi()));
    line("Version ", GetVersionString());
    line("System Memory Size", std::to_string(DeviceInfo::SystemMemorySize()));
    line("Graphics Memory Size", std::to_string(DeviceInfo::GraphicsMemorySize()));
    line("Graphics Device ID", std::to_string(DeviceInfo::GraphicsDeviceID()));
    line("Graphics Device Vendor ID", std::to_string(DeviceInfo::GraphicsDeviceVendorID()));
    line("Graphics API Version", DeviceInfo::GraphicsDeviceVersion());
    line("Graphics ShaderLevel", std::to_string(DeviceInfo::GraphicsShaderLevel()));
    line("Graphics ComputeShaders", boolText(DeviceInfo::SupportsComputeShaders()));
    line("ProcessorType", DeviceInfo::ProcessorType());
    line("ProcessorCount", std::to_string(DeviceInfo::ProcessorCount()));
    line("Accelerometer", yesNo(DeviceInfo::SupportsAccelerometer()));
    line("Gyroscope", yesNo(DeviceInfo::SupportsGyroscope()));
    line("Location Service", yesNo(DeviceInfo::SupportsLocationService()));
    line("Is Tablet", yesNo(IsTablet()));
    line("Split Mode", "No");
    // With no callback installed the label is still printed, with an empty value. The language
    // lines below are left out instead when they have no value.
    line("Safe Area (native)", NativeSafeZoneText ? NativeSafeZoneText() : std::string());
    line("Safe Area (ui)", InterfaceSafeZoneText ? InterfaceSafeZoneText() : std::string());
    line("Small Scale", Number(UtilsDisplay::PixelScale(0)));
    line("Big Scale", Number(UtilsDisplay::PixelScale(1)));
    std::string active = Localization::activeLanguage();
    if (!active.empty()) line("Active Language", active);
    std::string system = Localization::systemLanguage();
    if (!system.empty()) line("System Language", system);
    return out;
}

// The next Quality() call without an override raises OnQualityChanged again. Event subscribers,
// the safe-zone callbacks and the classes registered with the bridge are not touched.
void Device::ResetForTesting() {
    state().dynamicQuality = -1;
    state().quality.reset();
    state().platformName.clear();
    state().isTablet.reset();
    state().dpi = -1;
    state().ampmPlugin.Dispose();
}

}  // namespace Tarq
