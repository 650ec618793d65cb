#pragma once
// The bridge to the platform's plugin classes. There is no Android runtime here: platform classes
// are C++ objects registered by name, answering method calls with boxed arguments and static field
// reads. Callers hold proxies (JavaClass, JavaObject) and release each one explicitly (Dispose) or
// by dropping it; LiveProxies tells tests whether every proxy was released. An unknown class is
// the failure "Class <name> not found"; an unknown method or field names itself likewise. Every
// failure reaches the caller as JavaException.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Android {

class ObjectImpl;

using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                           std::shared_ptr<ObjectImpl>>;
using Args = std::vector<Value>;

class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A platform object (or class, for its static members) implemented in C++.
class ObjectImpl {
public:
    explicit ObjectImpl(std::string className) : _className(std::move(className)) {}
    virtual ~ObjectImpl() = default;
    const std::string& ClassName() const { return _className; }

    virtual Value Call(const std::string& method, const Args& args);
    virtual Value Get(const std::string& field);

    // Small objects are made by listing methods and fields.
    using Method = std::function<Value(const Args&)>;
    ObjectImpl& Define(std::string method, Method body);
    ObjectImpl& SetField(std::string field, Value value);

private:
    std::string _className;
    std::map<std::string, Method> _methods;
    std::map<std::string, Value> _fields;
};

class Bridge {
public:
    // The static side of a class: its static methods and fields.
    static void RegisterClass(std::shared_ptr<ObjectImpl> staticSide);
    static bool HasClass(const std::string& name);
    static std::shared_ptr<ObjectImpl> FindClass(const std::string& name);  // throws when unknown
    static void UnregisterClass(const std::string& name);
    static int LiveProxies();
    // Registers the engine's own platform classes (the player with its activity, the context
    // constants, shared preferences over the settings store); called on first use of the bridge.
    static void EnsurePlatformClasses();
    static void CountProxy(int delta);
};

// The engine's player class and its static field holding the current activity.
inline constexpr const char* PlayerClassName = "engine.android.Player";

template <typename T>
T As(const Value& value, const std::string& what) {
    if (auto* v = std::get_if<T>(&value)) return *v;
    throw JavaException(what + ": unexpected result type");
}

class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<ObjectImpl> impl);
    JavaObject(JavaObject&& other) noexcept : _impl(std::exchange(other._impl, {})) {}
    JavaObject& operator=(JavaObject&& other) noexcept;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;
    ~JavaObject() { Dispose(); }

    void Dispose();
    bool IsNull() const { return !_impl; }
    const std::shared_ptr<ObjectImpl>& Raw() const { return _impl; }

    template <typename R = std::monostate, typename... A>
    R Call(const std::string& method, A&&... args) {
        return Convert<R>(Impl().Call(method, Args{Value(std::forward<A>(args))...}), method);
    }
    template <typename R>
    R Get(const std::string& field) {
        return Convert<R>(Impl().Get(field), field);
    }

protected:
    template <typename R>
    static R Convert(Value v, const std::string& what) {
        if constexpr (std::is_same_v<R, Value>) {
            return v;
        } else if constexpr (std::is_same_v<R, JavaObject>) {
            if (std::holds_alternative<std::monostate>(v)) return JavaObject();
            return JavaObject(As<std::shared_ptr<ObjectImpl>>(v, what));
        } else if constexpr (std::is_same_v<R, std::monostate>) {
            return {};
        } else {
            return As<R>(v, what);
        }
    }
    ObjectImpl& Impl() const {
        if (!_impl) throw JavaException("null object");
        return *_impl;
    }
    std::shared_ptr<ObjectImpl> _impl;
};

class JavaClass : public JavaObject {
public:
    explicit JavaClass(const std::string& name);  // throws "Class <name> not found"

    template <typename R = std::monostate, typename... A>
    R CallStatic(const std::string& method, A&&... args) {
        return Call<R>(method, std::forward<A>(args)...);
    }
    template <typename R>
    R GetStatic(const std::string& field) {
        return Get<R>(field);
    }
};

}  // namespace Engine::Android
