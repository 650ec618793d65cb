#pragma once
// The application's quit path: every registered can-quit check is asked first, then the
// application leaves the screen. A check is identified by its owner and a name of the owner's
// choice, so adding the same check twice keeps one entry. Main thread.
#include <functional>
#include <string>
#include <vector>

namespace Tarq {

class ApplicationExtensions {
public:
    static void AddCanQuitCheck(const void* owner, const std::string& name, std::function<bool()> check);
    static void RemoveCanQuitCheck(const void* owner, const std::string& name);
    // Stops at the first check that answers false (the application stays); when all agree, the
    // checks are cleared and ApplicationQuit::DoQuit runs.
    static void Quit();
    static size_t CheckCount();
    static void ResetForTesting();
};

class ApplicationQuit {
public:
    // The current activity moves its task to the back: the application leaves the screen and
    // its process keeps running.
    static void DoQuit();
};

}  // namespace Tarq

namespace Tarq::PellionPro {

class MeasurementUtils {
public:
    // Both ask the platform whether the user's units are imperial; failures reach the caller.
    static bool IsImperial();
    static bool IsFahrenheit();
};

}  // namespace Tarq::PellionPro
