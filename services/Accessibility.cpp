/*
 * Keeps one process-wide copy of the Android font scale for all instances. The getter fills it
 * through Java calls on first use, and a resume compares it with a fresh reading and goes through
 * Reset when the two differ.
 */
#include "services/Accessibility.h"

#include "engine/platform/DevicePlatform.h"
#include "framework/Extensions.h"
#include "framework/JavaHelper.h"

namespace Tarq {

namespace {
std::optional<float> _lastContentSizeMultiplier;
bool _registered = false;
}  // namespace

Engine::Signal<>& Accessibility::PreferredContentSizeChanged() {
    // Built on the first call, so code that subscribes during static initialization still finds a
    // live signal.
    static Engine::Signal<> event;
    return event;
}

float Accessibility::PreferredContentSizeMultiplier() {
    if (!_lastContentSizeMultiplier) _lastContentSizeMultiplier = AndroidAccessibilityPreferredContentSizeMultiplier();
    return *_lastContentSizeMultiplier;
}

float Accessibility::AndroidAccessibilityPreferredContentSizeMultiplier() {
    Engine::DevicePlatform::Install();
    auto activity = JavaHelper::CurrentActivity();
    auto resources = activity.Call<Engine::Android::JavaObject>("getResources");
    activity.Dispose();
    auto configuration = resources.Call<Engine::Android::JavaObject>("getConfiguration");
    resources.Dispose();
    return configuration.Get<float>("fontScale");
}

void Accessibility::Reset(std::optional<float> value) {
    // Stored before the event is raised, so a handler that calls the getter already sees the new
    // value.
    _lastContentSizeMultiplier = value;
    Extensions::Raise(PreferredContentSizeChanged());
}

void Accessibility::RegisterCallbacks() { _registered = true; }
bool Accessibility::Registered() { return _registered; }

void Accessibility::ResetForTesting() {
    _lastContentSizeMultiplier.reset();
    _registered = false;
    PreferredContentSizeChanged().Clear();
}

void Accessibility::OnApplicationPause(bool paused) {
    if (paused) return;
    // With an empty cache the getter reads the platform too, so equal readings raise nothing;
    // cached 1.0 against a fresh 1.3 runs Reset(1.3).
    float m = AndroidAccessibilityPreferredContentSizeMultiplier();
    if (m != PreferredContentSizeMultiplier()) Reset(m);
}

}  // namespace Tarq
