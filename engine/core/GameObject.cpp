/*
 * Builds the object tree, switches parts of it on and off, calls component hooks, runs tasks and
 * destroys subtrees. One Lifecycle instance owns the objects in a flat list, while parents and
 * children are linked by plain pointers. Changes of the active state pass through
 * ActivationChanged to Activate and Deactivate, whose flags keep the hooks paired. Destroy only
 * marks an object during a frame; FrameLoop::Step calls DestroyPending once the frame's work is
 * done.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <unordered_set>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// A failing hook is logged with the object's name and the engine goes on, as with any frame.
template <typename F>
void Guarded(Component& c, const char* hook, F&& call) {
    // While a HookFailureScope is open on this thread, exceptions go on to the caller instead of
    // the log.
    if (HookFailureScope::Active()) {
        call();
        return;
    }
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of " + typeid(c).name() + " on '" + c.name() + "' failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of " + typeid(c).name() + " on '" + c.name() + "' failed");
    }
}

// A count rather than a flag, so scopes can nest: with two open it is 2, and closing the inner one
// leaves 1, still active.
thread_local int propagating = 0;

}  // namespace

HookFailureScope::HookFailureScope() { ++propagating; }
HookFailureScope::~HookFailureScope() { --propagating; }
bool HookFailureScope::Active() { return propagating > 0; }

Lifecycle& Lifecycle::Get() {
    static Lifecycle world;
    return world;
}

Scene& Lifecycle::DefaultScene() {
    auto& w = Get();
    // A scene being loaded comes first, so objects created meanwhile belong to it and not to the
    // scene that is still active.
    if (w.loadingScene) return *w.loadingScene;
    if (w.activeScene) return *w.activeScene;
    w.scenes.push_back(std::unique_ptr<Scene>(new Scene("Untitled")));
    w.scenes.back()->_loaded = true;
    w.activeScene = w.scenes.back().get();
    return *w.activeScene;
}

// Brings a component up as far as its state allows. A disabled component on an active object still
// gets Awake, but OnEnable waits until it is enabled.
void Lifecycle::Activate(Component& c) {
    if (c._destroying || !c._gameObject->activeInHierarchy()) return;
    if (!c._awoken) {
        // Set before the call, so Awake can't run twice when the hook itself causes another
        // activation, nor again after it failed.
        c._awoken = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        // Awake may have destroyed the object or made it inactive; OnEnable must not follow then.
        if (c._destroying || !c._gameObject->activeInHierarchy()) return;
    }
    if (c._enabled && !c._onEnableCalled) {
        c._onEnableCalled = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Lifecycle::Deactivate(Component& c) {
    // OnDisable only answers an earlier OnEnable, so a repeated call does nothing.
    if (!c._onEnableCalled) return;
    c._onEnableCalled = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::CallStart(Component& c) {
    // Set before the hook, because FrameLoop::Step repeats its start pass until it finds no
    // unstarted component; a Start that throws must not be picked again.
    c._started = true;
    Guarded(c, "Start", [&] { c.Start(); });
}

void Lifecycle::CallUpdate(Component& c) {
    Guarded(c, "Update", [&] { c.Update(); });
}

void Lifecycle::CallPause(Component& c, bool paused) {
    Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
}

void Lifecycle::CallQuit(Component& c) {
    Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
}

// Adds parents before their children. The hooks of a subtree run in this order.
void Lifecycle::Collect(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (auto* child : object._children) Collect(*child, out);
}

// The caller reads wasActive before making its change. Switching on a child of an inactive parent
// gives false before and after, so no hook runs.
void Lifecycle::ActivationChanged(GameObject& object, bool wasActive) {
    bool now = object.activeInHierarchy();
    if (now == wasActive) return;
    std::vector<GameObject*> subtree;
    Collect(object, subtree);
    for (auto* o : subtree) {
        // Children that are inactive themselves do not change.
        if (o != &object && !o->_activeSelf) continue;
        // An object below an inactive child also gets here: Activate turns it away through
        // activeInHierarchy, and Deactivate finds no OnEnable to answer.
        for (auto& c : o->Components()) {
            if (now)
                Activate(*c);
            else
                Deactivate(*c);
        }
    }
}

// Works in stages over the whole subtree: mark, disable, OnDestroy, unlink, expire the tokens,
// free. Each OnDisable therefore runs while the objects of the subtree still exist, before the
// first OnDestroy.
void Lifecycle::DestroyNow(GameObject& object) {
    if (object._destroyed) return;
    std::vector<GameObject*> subtree;
    Collect(object, subtree);
    // Marking comes first: activeInHierarchy is now false for the subtree, and a hook that
    // destroys one of these objects again returns at once.
    for (auto* o : subtree) o->_destroyed = true;
    for (auto* o : subtree)
        for (auto* c : o->Components()) Deactivate(*c);
    for (auto* o : subtree)
        for (auto* c : o->Components()) {
            // From here on Components() leaves the component out and Activate refuses it. The loop
            // itself runs over a copy of the list.
            c->_destroying = true;
            if (c->_awoken) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    if (object._parent) std::erase(object._parent->_children, &object);
    object._parent = nullptr;
    auto& w = Get();
    for (auto* o : subtree) {
        // The tokens of the whole subtree expire before any of its memory is freed.
        o->_alive.reset();
        for (auto& c : o->_components) c->_alive.reset();
    }
    for (auto* o : subtree) o->_children.clear();
    // One pass over the objects: a subtree of a hundred thousand rows is not searched for each.
    const std::unordered_set<const GameObject*> gone(subtree.begin(), subtree.end());
    // The list holds the owning pointers, so this frees the objects with their components;
    // `object` must not be used after it.
    std::erase_if(w.objects, [&](const std::unique_ptr<GameObject>& p) { return gone.contains(p.get()); });
}

void Lifecycle::DestroySoon(GameObject& object) {
    // A marked object stays active and goes on getting its hooks until the frame ends.
    if (Get().inFrame)
        object._pendingDestroy = true;
    else
        DestroyNow(object);
}

void Lifecycle::DestroyPending() {
    auto& w = Get();
    // The search starts over after each object, since DestroyNow removes entries from the list and
    // its hooks may change it further.
    for (;;) {
        GameObject* next = nullptr;
        for (auto& o : w.objects)
            if (o->_pendingDestroy && !o->_destroyed) {
                next = o.get();
                break;
            }
        if (!next) break;
        DestroyNow(*next);
    }
    w.unloading.clear();
}

void Lifecycle::DestroyAll() {
    auto& w = Get();
    while (!w.objects.empty()) {
        // The first entry may have been moved under a later one, so climb to its root and destroy
        // that whole tree.
        GameObject* root = w.objects.front().get();
        while (root->_parent) root = root->_parent;
        DestroyNow(*root);
    }
    w.tasks.clear();
}

// Returns a list of its own, so callers can run hooks that add or destroy components. Inactive
// ones are included; callers filter with Live.
std::vector<Ref<Component>> Lifecycle::Snapshot() {
    std::vector<Ref<Component>> all;
    for (auto& o : Get().objects)
        for (auto& c : o->_components) all.emplace_back(c.get());
    return all;
}

void Lifecycle::RunTasks(bool endOfFrame) {
    auto& w = Get();
    // Tasks started during this phase wait for the next one; index loop since the list may grow.
    size_t count = w.tasks.size();
    for (size_t i = 0; i < count && i < w.tasks.size(); ++i) {
        auto& t = w.tasks[i];
        Component* owner = t.owner.get();
        // A task whose component is disabled is passed over but kept, and goes on once the
        // component is enabled again. It is dropped below only when it is done, its owner is gone
        // or the object is inactive.
        if (!owner || !owner->_onEnableCalled || t.routine.Done()) continue;
        const auto& wait = t.routine.Current();
        bool due = false;
        if (endOfFrame) {
            // The frame number allows one end-of-frame resume per frame.
            due = std::holds_alternative<WaitForEndOfFrame>(wait) && t.endResumedFrame < w.frame;
        } else if (t.resumedFrame >= w.frame) {
            // A task started or resumed in frame 7 is not due in this phase again before frame 8,
            // even if its wait is already over.
            due = false;
        } else if (std::holds_alternative<NextFrame>(wait)) {
            due = true;
        } else if (std::holds_alternative<WaitForSeconds>(wait)) {
            // A 1 s wait that begins at time 2.0 wakes at 3.0; with frames of 0.4 s it resumes at
            // 3.2, and a following wait counts from 3.2.
            due = w.time >= t.wakeTime;
        } else if (auto* u = std::get_if<WaitUntil>(&wait)) {
            // A wait without a condition counts as met.
            due = !u->condition || u->condition();
        }
        if (!due) continue;
        t.resumedFrame = w.frame;
        if (endOfFrame) t.endResumedFrame = w.frame;
        t.running = true;
        try {
            if (t.routine.Resume()) {
                if (auto* s = std::get_if<WaitForSeconds>(&t.routine.Current())) t.wakeTime = w.time + s->seconds;
            }
        } catch (const std::exception& e) {
            Log::Error("Task of '" + owner->name() + "' failed: " + e.what());
            w.tasks[i].routine = Routine();
        } catch (...) {
            Log::Error("Task of '" + owner->name() + "' failed");
            w.tasks[i].routine = Routine();
        }
        t.running = false;
        if (t.stopRequested) t.routine = Routine();
    }
    // Finished tasks are removed only after the loop, so its indices stay valid.
    std::erase_if(w.tasks, [](const Task& t) {
        Component* owner = t.owner.get();
        return t.routine.Done() || !owner || !owner->gameObject().activeInHierarchy();
    });
}

// Component

const std::string& Component::name() const { return _gameObject->name(); }

// On an inactive object this only stores the flag; the hooks follow when the object becomes
// active.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (enabled)
        Lifecycle::Activate(*this);
    else
        Lifecycle::Deactivate(*this);
}

bool Component::isActiveAndEnabled() const { return _enabled && !_destroying && _gameObject->activeInHierarchy(); }

// Returns 0 when no task is left to run: the routine is invalid, the component is inactive, or the
// first step ended or failed.
uint64_t Component::StartTask(Routine routine) {
    auto& w = Lifecycle::Get();
    if (!routine.Valid() || _destroying || !_gameObject->activeInHierarchy()) return 0;
    try {
        // The first step runs before the task is in the list, so a StopAllTasks called within it
        // does not reach this task.
        if (!routine.Resume()) return 0;
    } catch (const std::exception& e) {
        Log::Error("Task of '" + name() + "' failed: " + e.what());
        return 0;
    }
    Lifecycle::Task task;
    task.id = ++w.nextTaskId;
    task.owner = Ref<Component>(this);
    // Started in this frame's updates: the next update phase is the next frame's; an end-of-frame
    // wait still ends with this frame.
    task.resumedFrame = w.frame;
    // In frame 7 this holds 6, and 6 < 7 lets the end-of-frame phase resume the task in the same
    // frame.
    task.endResumedFrame = w.frame - 1;
    if (auto* s = std::get_if<WaitForSeconds>(&routine.Current())) task.wakeTime = w.time + s->seconds;
    task.routine = std::move(routine);
    w.tasks.push_back(std::move(task));
    return w.tasks.back().id;
}

namespace {
// A running routine can't be replaced while its own code is executing, so it is only flagged and
// RunTasks drops it after the step.
void Stop(Lifecycle::Task& t) {
    if (t.running)
        t.stopRequested = true;
    else
        t.routine = Routine();
}
}  // namespace

void Component::StopTask(uint64_t id) {
    for (auto& t : Lifecycle::Get().tasks)
        if (t.id == id) Stop(t);
}

void Component::StopAllTasks() {
    for (auto& t : Lifecycle::Get().tasks)
        if (t.owner.get() == this) Stop(t);
}

// GameObject

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    auto& w = Lifecycle::Get();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& ref = *object;
    // A destroyed parent counts as none: the new object becomes a root of the default scene. A
    // child stores no scene, since scene() asks the root.
    if (parent && !parent->_destroyed) {
        ref._parent = parent;
        parent->_children.push_back(&ref);
    } else {
        ref._scene = &Lifecycle::DefaultScene();
    }
    w.objects.push_back(std::move(object));
    return ref;
}

GameObject::~GameObject() = default;

void GameObject::Destroy(GameObject* object) {
    if (!object || object->_destroyed) return;
    // Outside a frame there is no end of frame to wait for.
    Lifecycle::DestroySoon(*object);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object) Lifecycle::DestroyNow(*object);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->_parent) root = root->_parent;
    // Only the root's scene counts, so the whole tree moves, not just the given object.
    root->_scene = &SceneManager::DontDestroyOnLoadScene();
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == _parent || parent == this || _destroyed) return;
    for (auto* p = parent; p; p = p->_parent)
        if (p == this) return;  // no cycles
    // Activity and scene are both found by walking up the parents, so they must be read before the
    // links change. A detached object becomes a root and takes over the scene of its old root.
    bool wasActive = activeInHierarchy();
    Scene* oldScene = scene();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (parent)
        parent->_children.push_back(this);
    else
        _scene = oldScene;
    Lifecycle::ActivationChanged(*this, wasActive);
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

// Takes one name per step: "Body/Rotor" looks for Body among the children, then Rotor below it. An
// empty path gives the object itself, a missing name gives null, and among children of the same
// name the first wins.
GameObject* GameObject::FindDescendant(std::string_view path) {
    GameObject* at = this;
    while (!path.empty() && at != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view item = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        GameObject* next = nullptr;
        for (GameObject* child : at->children())
            if (child->name() == item) {
                next = child;
                break;
            }
        at = next;
    }
    return at;
}

// Lists the names from the root down, each followed by a slash, as in "Model/Body/Rotor/".
std::string GameObject::Path() const {
    std::vector<const GameObject*> chain;
    for (auto* o = this; o; o = o->_parent) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (*it)->_name + "/";
    return path;
}

bool GameObject::activeInHierarchy() const {
    for (auto* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return !_destroyed;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _destroyed) return;
    bool wasActive = activeInHierarchy();
    _activeSelf = active;
    Lifecycle::ActivationChanged(*this, wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    // Comes last because Awake runs in here and may already use gameObject() or look for this
    // component.
    Lifecycle::Activate(c);
}

// Returns a copy, so hooks may add components while a caller walks the list.
std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> all;
    for (auto& c : _components)
        if (!c->_destroying) all.push_back(c.get());
    return all;
}

std::vector<Component*> GameObject::AllActiveComponents() {
    std::vector<Component*> all;
    for (auto& o : Lifecycle::Get().objects) {
        if (o->_destroyed || !o->activeInHierarchy()) continue;
        for (auto& c : o->_components)
            if (!c->_destroying && c->_enabled) all.push_back(c.get());
    }
    return all;
}

// Compares the object's own name, not a path, and passes over inactive objects. Of several matches
// the one created first is returned.
GameObject* GameObject::Find(std::string_view name) {
    for (auto& o : Lifecycle::Get().objects)
        if (!o->_destroyed && o->activeInHierarchy() && o->_name == name) return o.get();
    return nullptr;
}

}  // namespace Engine
