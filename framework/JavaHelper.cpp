#include "framework/JavaHelper.h"

namespace Tarq {

using Engine::Android::JavaClass;
using Engine::Android::JavaObject;

JavaObject JavaHelper::CurrentActivity() {
    JavaClass player(Engine::Android::PlayerClassName);
    JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
    player.Dispose();
    return activity;
}

JavaObject JavaHelper::ApplicationContent() {
    JavaObject activity = CurrentActivity();
    JavaObject context = activity.Call<JavaObject>("getApplicationContext");
    activity.Dispose();
    return context;
}

JavaObject JavaHelper::CurrentIntent() {
    JavaObject activity = CurrentActivity();
    JavaObject intent = activity.Call<JavaObject>("getIntent");
    activity.Dispose();
    return intent;
}

JavaObject JavaHelper::PackageManager() {
    JavaObject context = ApplicationContent();
    JavaObject manager = context.Call<JavaObject>("getPackageManager");
    context.Dispose();
    return manager;
}

void JavaHelper::StartActivity(const JavaObject& intent) {
    JavaObject activity = CurrentActivity();
    activity.Call("startActivity", intent.Raw());
    activity.Dispose();
}

}  // namespace Tarq
