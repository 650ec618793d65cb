/*
 * Defines handlers on the bridge's current activity and registers two classes, all answering from
 * process-wide state in this namespace. The static setters write that state and the handlers read
 * it when called, so a new value shows without installing again. The font scale and the field of
 * view are guarded by one mutex, and the count of moves is atomic.
 */
#include "engine/platform/DevicePlatform.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/AndroidBridge.h"
#include "engine/core/Application.h"
#include "engine/platform/DeviceInfo.h"

namespace Engine {

using namespace Engine::Android;

namespace {

std::mutex mutex;
std::optional<float> fontScale;
float cameraFieldOfView = 0;
std::atomic<int> movedToBack{0};
std::function<void()> moveToBackAction;

float DesktopFontScale() {
    if (const char* text = std::getenv("ZANDREL_FONT_SCALE")) {
        char* end = nullptr;
        float value = std::strtof(text, &end);
        // strtof leaves end at text when it finds no number, so "abc" gives 1, while "1.5x" gives
        // 1.5. Zero, negative and NaN values fail the comparison and give 1 too.
        if (end != text && value > 0) return value;
    }
    return 1.0f;
}

void InstallOnce() {
    auto player = Bridge::FindClass(PlayerClassName);
    auto activity = std::get<std::shared_ptr<ObjectImpl>>(player->Get("currentActivity"));
    activity->Define("moveTaskToBack", [](const Args&) -> Value {
        // The move is counted and the engine paused before the action runs, so the action already
        // finds both done.
        ++movedToBack;
        Application::Pause(true);
        if (moveToBackAction) moveToBackAction();
        return true;
    });
    activity->Define("getResources", [](const Args&) -> Value {
        auto resources = std::make_shared<ObjectImpl>("android.content.res.Resources");
        resources->Define("getConfiguration", [](const Args&) -> Value {
            auto configuration = std::make_shared<ObjectImpl>("android.content.res.Configuration");
            // The scale is read when getConfiguration is called: a configuration fetched earlier
            // keeps its old number, a new one shows the latest.
            configuration->SetField("fontScale", DevicePlatform::FontScale());
            return configuration;
        });
        return resources;
    });

    auto camera = std::make_shared<ObjectImpl>(DevicePlatform::CameraClassName);
    camera->Define("<init>", [](const Args&) -> Value {
        auto object = std::make_shared<ObjectImpl>(DevicePlatform::CameraClassName);
        object->Define("FieldOfView", [](const Args& a) -> Value {
            if (a.empty() || !std::holds_alternative<std::string>(a[0]))
                throw JavaException("FieldOfView: no device name");
            std::lock_guard lock(mutex);
            return cameraFieldOfView;
        });
        return object;
    });
    Bridge::RegisterClass(camera);

    auto measurement = std::make_shared<ObjectImpl>(DevicePlatform::MeasurementClassName);
    measurement->Define("IsImperial", [](const Args&) -> Value {
        // Looked up on each call, so a changed device locale counts at once. An empty country
        // gives false.
        auto country = DeviceInfo::Locale().country;
        return country == "US" || country == "LR" || country == "MM";
    });
    Bridge::RegisterClass(measurement);
}

}  // namespace

void DevicePlatform::Install() {
    static std::once_flag once;
    // Concurrent first callers wait until the installation is complete. If it throws, the flag
    // stays unset and the next call tries again.
    std::call_once(once, InstallOnce);
}

float DevicePlatform::FontScale() {
    std::lock_guard lock(mutex);
    // An empty override falls back to the environment, which is read on each call.
    return fontScale.value_or(DesktopFontScale());
}

void DevicePlatform::SetFontScale(std::optional<float> scale) {
    std::lock_guard lock(mutex);
    fontScale = scale;
}

void DevicePlatform::SetCameraFieldOfView(float degrees) {
    std::lock_guard lock(mutex);
    cameraFieldOfView = degrees;
}

int DevicePlatform::MoveTaskToBackCount() { return movedToBack; }

void DevicePlatform::SetMoveTaskToBack(std::function<void()> action) { moveToBackAction = std::move(action); }

void DevicePlatform::Reset() {
    Install();
    std::lock_guard lock(mutex);
    fontScale.reset();
    cameraFieldOfView = 0;
    movedToBack = 0;
}

}  // namespace Engine
