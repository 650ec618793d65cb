/*
 * Walks from the engine's player class to the current activity and from there, one getter at a
 * time, to the other Android objects. Obtain takes over each intermediate proxy, so only the last
 * one in a chain reaches the caller.
 */
#include "framework/JavaHelper.h"

namespace Tarq {

using Engine::Android::JavaClass;
using Engine::Android::JavaObject;

namespace {
// What the no-argument getter of source answers; source is released once it has answered.
JavaObject Obtain(JavaObject source, const char* getter) {
    // The call needs source alive, so the release comes after it.
    JavaObject result = source.Call<JavaObject>(getter);
    source.Dispose();
    return result;
}
}  // namespace

JavaObject JavaHelper::CurrentActivity() {
    JavaClass player(Engine::Android::PlayerClassName);
    JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
    player.Dispose();
    return activity;
}

JavaObject JavaHelper::ApplicationContent() { return Obtain(CurrentActivity(), "getApplicationContext"); }

JavaObject JavaHelper::CurrentIntent() { return Obtain(CurrentActivity(), "getIntent"); }

// Two steps: the activity is released once it gave the context, the context once it gave the
// package manager.
JavaObject JavaHelper::PackageManager() { return Obtain(ApplicationContent(), "getPackageManager"); }

void JavaHelper::StartActivity(const JavaObject& intent) {
    JavaObject activity = CurrentActivity();
    activity.Call("startActivity", intent.Raw());
    activity.Dispose();
}

}  // namespace Tarq
