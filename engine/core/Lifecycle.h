#pragma once
// Inside the engine: the one table of live objects and the calls into component hooks.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace Engine {

struct Lifecycle {
    struct Task {
        uint64_t id = 0;
        Ref<Component> owner;
        Routine routine;
        long resumedFrame = 0;
        long endResumedFrame = -1;
        double wakeTime = 0;
        // Being resumed now: a stop asked meanwhile takes effect when it yields (destroying a
        // running coroutine is not allowed).
        bool running = false;
        bool stopRequested = false;
    };

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes, in load order
    std::unique_ptr<Scene> survivors;
    // Scenes unloaded during a frame: kept until their objects go at the end of it.
    std::vector<std::unique_ptr<Scene>> unloading;
    Scene* activeScene = nullptr;
    Scene* loadingScene = nullptr;
    // A deque: a task resumed from here may start others, and its own place must not move.
    std::deque<Task> tasks;
    uint64_t nextTaskId = 0;
    long frame = 0;
    double time = 0;
    bool inFrame = false;

    static Lifecycle& Get();

    static void Activate(Component& c);
    static void Deactivate(Component& c);
    static void ActivationChanged(GameObject& object, bool wasActive);
    static void DestroyNow(GameObject& object);
    static void Collect(GameObject& object, std::vector<GameObject*>& out);
    static void DestroyPending();
    // Destroys at once outside a frame; during a frame marks the object (and so its children)
    // for the end of it, since one of its components may be running now.
    static void DestroySoon(GameObject& object);
    static void DestroyAll();
    static std::vector<Ref<Component>> Snapshot();
    static void CallStart(Component& c);
    static void CallUpdate(Component& c);
    static void CallPause(Component& c, bool paused);
    static void CallQuit(Component& c);
    static bool Started(const Component& c) { return c._started; }
    static bool Live(const Component& c) { return !c._destroying && c._onEnableCalled; }
    static Scene& DefaultScene();
    // Runs the tasks due in this phase: false for the update phase, true for the end of frame.
    static void RunTasks(bool endOfFrame);
};

}  // namespace Engine
