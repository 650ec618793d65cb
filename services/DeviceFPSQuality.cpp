/*
 * Measures the frame rate from steady frames and moves the device's render quality by it; each
 * change empties the sample, so the next decision rests on later frames alone.
 */
#include "services/DeviceFPSQuality.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Device.h"

namespace Tarq {

void DeviceFPSQuality::Start() {
    Device::SetDynamicQuality(6);
    Engine::Log::Info("DeviceFPSQuality: quality " + std::to_string(Device::DynamicQuality()) + " at start");
}

void DeviceFPSQuality::Update() { Step(Engine::Time::deltaTime()); }

void DeviceFPSQuality::Step(double dt) {
    if (dt > 0 && dt < 50 && prevdt != 0 && dt / prevdt > 0.6 && dt / prevdt < 1.6) {
        dtSum += dt;
        dtCount += 1;
        if (dtCount >= 5) {
            double est = dtCount / dtSum;
            // Below 5 per second five samples decide: 5 samples in 1.25 s give 4.
            if (dtCount >= 20 || est < 5) {
                FPS = est;
                if (dtCount >= 20) {
                    // Takes out one average frame, so the count goes back to 19 and the next
                    // sample brings it to 20 again.
                    dtSum -= dtSum / dtCount;
                    dtCount -= 1;
                }
            }
        }
    }
    // An unsteady frame becomes the reference too, so a lasting change of pace is sampled from its
    // second frame.
    prevdt = dt;
    if (testQuality >= 0) {
        Device::SetDynamicQuality(testQuality);
        return;
    }
    if (FPS == 0) return;
    int q = Device::DynamicQuality();
    bool at60 = Engine::Application::targetFrameRate() == 60;
    int next;
    const char* message;
    if (at60 && FPS > 55 && q < 10) {
        next = q + 1;
        message = "DynamicQuality more = ";
    } else if (at60 && FPS < 15 && q > 0) {
        next = FPS < 5 ? 0 : q - 1;
        message = "DynamicQuality less = ";
    } else {
        return;
    }
    Device::SetDynamicQuality(next);
    Engine::Log::Info(message + std::to_string(Device::DynamicQuality()));
    dtCount = 0;
    dtSum = 0;
    FPS = 0;
}

}  // namespace Tarq
