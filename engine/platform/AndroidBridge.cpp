/*
 * Answers Java-style calls in C++: a process-wide table maps class names to objects whose methods
 * are callables and whose fields are values. JavaClass looks a name up through Bridge::FindClass,
 * and from there callers reach further objects by reading fields and calling methods. The built-in
 * classes are created once, ahead of the first lookup or registration, so a class registered later
 * under the same name replaces them. registryMutex covers only the table; method bodies run
 * outside it.
 */
#include "engine/platform/AndroidBridge.h"

#include <atomic>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/platform/SensorSource.h"
#include "engine/platform/SettingsStore.h"

namespace Engine::Android {
namespace {

// Guards Classes() and is not recursive. RegisterPlatformClasses locks it too, so
// EnsurePlatformClasses must run before a caller takes the lock; the other way round, the first
// call would deadlock.
std::mutex registryMutex;
// Built on first use, so it does not depend on the order of static initialisation. Callers hold
// registryMutex for as long as they use the reference.
std::map<std::string, std::shared_ptr<ObjectImpl>>& Classes() {
    static std::map<std::string, std::shared_ptr<ObjectImpl>> classes;
    return classes;
}
// Number of JavaObjects that hold an object: up by one on construction, down by one in Dispose,
// unchanged when a handle is moved.
std::atomic<int> liveProxies{0};
std::once_flag platformOnce;

// Checks the index first, so a short argument list becomes a JavaException that names the method
// instead of a read past the end.
std::string Text(const Args& args, size_t i, const std::string& method) {
    if (i >= args.size()) throw JavaException(method + ": missing argument");
    return As<std::string>(args[i], method);
}

// Shared preferences of a named file: the settings store's container of that name. Booleans are
// kept as integers 1 and 0.
std::shared_ptr<ObjectImpl> MakeSharedPreferences(const std::string& name) {
    auto prefs = std::make_shared<ObjectImpl>("android.content.SharedPreferences");
    // The lambdas below keep this raw pointer, so the container has to outlive the preferences
    // object and its editors.
    auto store = &SettingsStore::Container(name);
    prefs->Define("getBoolean", [store](const Args& a) -> Value {
        bool def = a.size() > 1 ? As<bool>(a[1], "getBoolean") : false;
        // An absent key gives the caller's default. A stored integer counts as true only if it is
        // exactly 1, so 5 reads as false.
        return store->HasKey(Text(a, 0, "getBoolean")) ? store->GetInt(Text(a, 0, "getBoolean"), def) == 1 : def;
    });
    prefs->Define("getInt", [store](const Args& a) -> Value {
        return store->GetInt(Text(a, 0, "getInt"), a.size() > 1 ? As<int32_t>(a[1], "getInt") : 0);
    });
    prefs->Define("getFloat", [store](const Args& a) -> Value {
        return store->GetFloat(Text(a, 0, "getFloat"), a.size() > 1 ? As<float>(a[1], "getFloat") : 0.f);
    });
    prefs->Define("getString", [store](const Args& a) -> Value {
        return store->GetString(Text(a, 0, "getString"), a.size() > 1 ? As<std::string>(a[1], "getString") : "");
    });
    prefs->Define("contains", [store](const Args& a) -> Value { return store->HasKey(Text(a, 0, "contains")); });
    prefs->Define("edit", [store](const Args&) -> Value {
        auto editor = std::make_shared<ObjectImpl>("android.content.SharedPreferences$Editor");
        // The editor's methods return the editor for chaining. Holding it weakly avoids a cycle,
        // since the editor owns these lambdas and a shared_ptr in them would keep it alive
        // forever.
        std::weak_ptr<ObjectImpl> self = editor;
        auto chain = [self]() -> Value { return self.lock(); };
        // The put, remove and clear methods call the store at once; the editor collects nothing,
        // and commit only asks the store to save.
        editor->Define("putBoolean", [store, chain](const Args& a) -> Value {
            store->SetInt(Text(a, 0, "putBoolean"), As<bool>(a.at(1), "putBoolean") ? 1 : 0);
            return chain();
        });
        editor->Define("putInt", [store, chain](const Args& a) -> Value {
            store->SetInt(Text(a, 0, "putInt"), As<int32_t>(a.at(1), "putInt"));
            return chain();
        });
        editor->Define("putFloat", [store, chain](const Args& a) -> Value {
            store->SetFloat(Text(a, 0, "putFloat"), As<float>(a.at(1), "putFloat"));
            return chain();
        });
        editor->Define("putString", [store, chain](const Args& a) -> Value {
            store->SetString(Text(a, 0, "putString"), As<std::string>(a.at(1), "putString"));
            return chain();
        });
        editor->Define("remove", [store, chain](const Args& a) -> Value {
            store->DeleteKey(Text(a, 0, "remove"));
            return chain();
        });
        editor->Define("clear", [store, chain](const Args&) -> Value {
            store->DeleteAll();
            return chain();
        });
        editor->Define("commit", [store](const Args&) -> Value { return store->Save(); });
        return editor;
    });
    return prefs;
}

// Builds inner objects first, because the lambdas capture the shared_ptr they return. Only three
// objects enter the table; the others are reached through them, for example from the player's
// currentActivity to getApplicationContext, getSystemService("sensor") and getDefaultSensor(2),
// and stay alive through the captures.
void RegisterPlatformClasses() {
    auto context = std::make_shared<ObjectImpl>("android.content.Context");
    context->SetField("MODE_PRIVATE", int32_t{0});
    auto packageManager = std::make_shared<ObjectImpl>("android.content.pm.PackageManager");
    auto intent = std::make_shared<ObjectImpl>("android.content.Intent");
    intent->Define("getDataString", [](const Args&) -> Value { return std::string(); });
    auto appContext = std::make_shared<ObjectImpl>("android.app.Application");
    appContext->Define("getPackageManager", [packageManager](const Args&) -> Value { return packageManager; });
    // The sensor service knows the sensors of the trace (SensorSource); type 2 is the magnetic field.
    auto sensorManager = std::make_shared<ObjectImpl>("android.hardware.SensorManager");
    sensorManager->Define("getDefaultSensor", [](const Args& a) -> Value {
        // A call without arguments becomes type -1, which matches no sensor and so gives an empty
        // value.
        const int32_t type = a.empty() ? -1 : As<int32_t>(a[0], "getDefaultSensor");
        if (type != 2 || !SensorSource::HasMagnetometer()) return {};
        return std::make_shared<ObjectImpl>("android.hardware.Sensor");
    });
    appContext->Define("getSystemService", [sensorManager](const Args& a) -> Value {
        if (Text(a, 0, "getSystemService") == "sensor") return sensorManager;
        return {};
    });
    auto activity = std::make_shared<ObjectImpl>("android.app.Activity");
    activity->Define("getApplicationContext", [appContext](const Args&) -> Value { return appContext; });
    activity->Define("getIntent", [intent](const Args&) -> Value { return intent; });
    activity->Define("getSharedPreferences",
                     [](const Args& a) -> Value { return MakeSharedPreferences(Text(a, 0, "getSharedPreferences")); });
    activity->Define("startActivity", [](const Args& a) -> Value {
        // An empty argument list, a value that is not an object and a null object all end in the
        // exception below.
        auto* intent = a.empty() ? nullptr : std::get_if<std::shared_ptr<ObjectImpl>>(&a[0]);
        if (!intent || !*intent)
            throw JavaException("startActivity: no intent");
        return {};
    });
    // No external storage on this platform; the internal files folder lies in the persistent one.
    activity->Define("getExternalFilesDir", [](const Args&) -> Value { return {}; });
    activity->Define("getFilesDir", [](const Args&) -> Value {
        auto file = std::make_shared<ObjectImpl>("java.io.File");
        // Read at each call, not at registration; the file object then keeps its own copy of the
        // path.
        std::string path = Application::persistentDataPath() + "/files";
        file->Define("getCanonicalPath", [path](const Args&) -> Value { return path; });
        return file;
    });
    // A desktop does not turn: auto-rotation is off.
    auto rotation = std::make_shared<ObjectImpl>("engine.android.RotationLock");
    rotation->Define("GetAutorotateSetting", [](const Args&) -> Value { return int32_t{0}; });
    auto player = std::make_shared<ObjectImpl>(PlayerClassName);
    player->SetField("currentActivity", activity);
    // Locked only for the insertions, after the objects are complete.
    std::lock_guard lock(registryMutex);
    Classes().emplace(context->ClassName(), context);
    Classes().emplace(player->ClassName(), player);
    Classes().emplace(rotation->ClassName(), rotation);
}

}  // namespace

// Neither this nor Define locks, so an object should be fully set up before threads share it. The
// body runs from its place in _methods and must not redefine its own name while it runs.
Value ObjectImpl::Call(const std::string& method, const Args& args) {
    auto it = _methods.find(method);
    if (it == _methods.end()) throw JavaException("Method " + _className + "." + method + " not found");
    return it->second(args);
}

// Returns a copy of the value; for an object field that copy still refers to the same object.
Value ObjectImpl::Get(const std::string& field) {
    auto it = _fields.find(field);
    if (it == _fields.end()) throw JavaException("Field " + _className + "." + field + " not found");
    return it->second;
}

// Defining a name again replaces its body. Returning the object lets definitions be chained.
ObjectImpl& ObjectImpl::Define(std::string method, Method body) {
    _methods[std::move(method)] = std::move(body);
    return *this;
}

ObjectImpl& ObjectImpl::SetField(std::string field, Value value) {
    _fields[std::move(field)] = std::move(value);
    return *this;
}

void Bridge::EnsurePlatformClasses() { std::call_once(platformOnce, RegisterPlatformClasses); }

void Bridge::RegisterClass(std::shared_ptr<ObjectImpl> staticSide) {
    EnsurePlatformClasses();
    std::lock_guard lock(registryMutex);
    // Replaces a class of the same name. The pointer is moved only inside the assignment, after
    // ClassName() has supplied the key.
    Classes()[staticSide->ClassName()] = std::move(staticSide);
}

bool Bridge::HasClass(const std::string& name) {
    EnsurePlatformClasses();
    std::lock_guard lock(registryMutex);
    return Classes().contains(name);
}

// Hands out shared ownership, so the object stays valid after the lock is released, even if the
// class is unregistered or replaced meanwhile.
std::shared_ptr<ObjectImpl> Bridge::FindClass(const std::string& name) {
    EnsurePlatformClasses();
    std::lock_guard lock(registryMutex);
    auto it = Classes().find(name);
    if (it == Classes().end()) throw JavaException("Class " + name + " not found");
    return it->second;
}

// An unknown name is ignored. Handles that already hold the object keep it alive.
void Bridge::UnregisterClass(const std::string& name) {
    std::lock_guard lock(registryMutex);
    Classes().erase(name);
}

int Bridge::LiveProxies() { return liveProxies; }
void Bridge::CountProxy(int delta) { liveProxies += delta; }

// An empty handle is not counted, matching Dispose, which counts down only when there is an object
// to release.
JavaObject::JavaObject(std::shared_ptr<ObjectImpl> impl) : _impl(std::move(impl)) {
    if (_impl) Bridge::CountProxy(1);
}

// Releases the object held so far, then takes over the other's together with its count. The other
// is left empty, so disposing of it later does not count down a second time; the self check keeps
// an object from releasing itself.
JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    if (this != &other) {
        Dispose();
        _impl = std::exchange(other._impl, {});
    }
    return *this;
}

// May be called repeatedly: after the first call the handle is empty and nothing more is counted
// down.
void JavaObject::Dispose() {
    if (_impl) {
        _impl.reset();
        Bridge::CountProxy(-1);
    }
}

// FindClass throws for an unknown name before the base is constructed, so a failed lookup leaves
// the proxy count unchanged.
JavaClass::JavaClass(const std::string& name) : JavaObject(Bridge::FindClass(name)) {}

}  // namespace Engine::Android
