#pragma once
// The current activity, application context, intent and package manager through the engine's
// bridge. Each returned proxy belongs to the caller; every proxy taken on the way is released.
// Failures of the bridge reach the caller (Engine::Android::JavaException). Main thread.
#include "engine/platform/AndroidBridge.h"

namespace Tarq {

class JavaHelper {
public:
    static Engine::Android::JavaObject CurrentActivity();
    static Engine::Android::JavaObject ApplicationContent();
    static Engine::Android::JavaObject CurrentIntent();
    static Engine::Android::JavaObject PackageManager();
    static void StartActivity(const Engine::Android::JavaObject& intent);
};

}  // namespace Tarq
