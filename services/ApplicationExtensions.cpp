/*
 * Keeps one process-wide list of can-quit checks and asks them in the order they were added when
 * the application wants to leave. A refusal ends the walk and leaves the list in place, so a later
 * Quit starts over from the first check. Leaving the screen and the unit queries go through the
 * Android bridge.
 */
#include "services/ApplicationExtensions.h"

#include <algorithm>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DevicePlatform.h"
#include "framework/JavaHelper.h"

namespace Tarq {

namespace {

struct Check {
    const void* owner;
    std::string name;
    std::function<bool()> call;
};

std::vector<Check>& Checks() {
    static std::vector<Check> checks;
    return checks;
}

}  // namespace

void ApplicationExtensions::AddCanQuitCheck(const void* owner, const std::string& name, std::function<bool()> check) {
    auto& checks = Checks();
    auto it = std::find_if(checks.begin(), checks.end(), [&](const Check& c) { return c.owner == owner && c.name == name; });
    // A repeated owner and name keeps the first callback and drops the new one, so replacing a
    // check takes RemoveCanQuitCheck first.
    if (it == checks.end()) checks.push_back({owner, name, std::move(check)});
}

void ApplicationExtensions::RemoveCanQuitCheck(const void* owner, const std::string& name) {
    std::erase_if(Checks(), [&](const Check& c) { return c.owner == owner && c.name == name; });
}

void ApplicationExtensions::Quit() {
    // A copy: a check may add or remove checks while it runs.
    auto checks = Checks();
    for (const auto& c : checks) {
        if (!c.call()) return;
    }
    // The process survives DoQuit, so owners must add their checks again if a later Quit is to ask
    // them.
    Checks().clear();
    ApplicationQuit::DoQuit();
}

size_t ApplicationExtensions::CheckCount() { return Checks().size(); }

void ApplicationExtensions::ResetForTesting() { Checks().clear(); }

void ApplicationQuit::DoQuit() {
    Engine::DevicePlatform::Install();
    auto activity = JavaHelper::CurrentActivity();
    activity.Call<bool>("moveTaskToBack", true);
}

}  // namespace Tarq

namespace Tarq::PellionPro {

bool MeasurementUtils::IsImperial() {
    Engine::DevicePlatform::Install();
    Engine::Android::JavaClass type(Engine::DevicePlatform::MeasurementClassName);
    return type.CallStatic<bool>("IsImperial");
}

bool MeasurementUtils::IsFahrenheit() { return IsImperial(); }

}  // namespace Tarq::PellionPro
