#pragma once
// Stored settings as typed values: read lazily once from the settings store at PrefsKey
// (Prefix + Key, no container), cached, and on a change saved at once and announced through
// ValueChanged. Main thread.
//
//   IntState launches(0, "LaunchesAfterInstall");
//   launches.SetValue(launches.Value() + 1);   // saved and announced
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/text/DateTime.h"
#include "engine/core/Signal.h"
#include "framework/PlayerPrefsEx.h"

namespace Tarq {

using ValueChangedEventHandler = Engine::Signal<>;

template <typename T>
class State {
public:
    State(std::string key, std::string prefix) : _key(std::move(key)), _prefix(std::move(prefix)) {}
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    const std::string& Key() const { return _key; }
    const std::string& Prefix() const { return _prefix; }
    ValueChangedEventHandler& ValueChanged() { return _valueChanged; }

    virtual T Value() = 0;
    virtual void SetValue(T value) = 0;
    virtual void Save() = 0;
    virtual std::string PrefsKey() const { return _prefix + _key; }

protected:
    void UpdateValue() {
        Save();
        _valueChanged.Raise();
    }

private:
    std::string _key;
    std::string _prefix;
    ValueChangedEventHandler _valueChanged;
};

// The common behaviour of the typed states: a cached optional value; a write to an empty cache
// always saves and announces, a write over a cached value only when it counts as changed.
template <typename T, typename Traits>
class CachedState : public State<T> {
public:
    CachedState(T defaultValue, std::string key, std::string prefix)
        : State<T>(std::move(key), std::move(prefix)), _defaultValue(std::move(defaultValue)) {}

    T Value() override {
        if (!_value) _value = Traits::Read(this->PrefsKey(), _defaultValue);
        return *_value;
    }
    void SetValue(T value) override {
        if (_value) {
            bool changed = Traits::Changed(*_value, value);
            _value = std::move(value);
            if (changed) this->UpdateValue();
            return;
        }
        _value = std::move(value);
        this->UpdateValue();
    }
    void Save() override {
        if (!_value) return;
        Traits::Write(this->PrefsKey(), *_value);
        PlayerPrefsEx::Save();
    }
    bool IsCached() const { return _value.has_value(); }

private:
    std::optional<T> _value;
    T _defaultValue;
};

struct BoolTraits {
    static bool Read(const std::string& k, bool d) { return PlayerPrefsEx::GetBool(k, d); }
    static void Write(const std::string& k, bool v) { PlayerPrefsEx::SetBool(k, v); }
    static bool Changed(bool a, bool b) { return a != b; }
};
struct IntTraits {
    static int32_t Read(const std::string& k, int32_t d) { return PlayerPrefsEx::GetInt(k, d); }
    static void Write(const std::string& k, int32_t v) { PlayerPrefsEx::SetInt(k, v); }
    static bool Changed(int32_t a, int32_t b) { return a != b; }
};
struct FloatTraits {
    static float Read(const std::string& k, float d) { return PlayerPrefsEx::GetFloat(k, d); }
    static void Write(const std::string& k, float v) { PlayerPrefsEx::SetFloat(k, v); }
    // The difference in single precision, compared in double; NaN counts as unchanged.
    static bool Changed(float a, float b) { return static_cast<double>(std::fabs(a - b)) > 1e-5; }
};
// A text; a write to a never-read state is saved and announced like any other first write.
struct StringTraits {
    static std::string Read(const std::string& k, const std::string& d) { return PlayerPrefsEx::GetString(k, d); }
    static void Write(const std::string& k, const std::string& v) { PlayerPrefsEx::SetString(k, v); }
    static bool Changed(const std::string& a, const std::string& b) { return a != b; }
};
// Kept as the decimal text of the tick count; the kind is not stored. A stored text that is not
// an integer, or ticks outside the date range, fail the first read (the cache stays empty).
struct DateTimeTraits {
    static Engine::DateTime Read(const std::string& k, const Engine::DateTime& d);
    static void Write(const std::string& k, const Engine::DateTime& v) {
        PlayerPrefsEx::SetString(k, std::to_string(v.Ticks()));
    }
    static bool Changed(const Engine::DateTime& a, const Engine::DateTime& b) { return a.Ticks() != b.Ticks(); }
};

class BoolState : public CachedState<bool, BoolTraits> {
public:
    BoolState(bool defaultValue, std::string key, std::string prefix = "")
        : CachedState(defaultValue, std::move(key), std::move(prefix)) {}
};
class IntState : public CachedState<int32_t, IntTraits> {
public:
    IntState(int32_t defaultValue, std::string key, std::string prefix = "")
        : CachedState(defaultValue, std::move(key), std::move(prefix)) {}
};
class FloatState : public CachedState<float, FloatTraits> {
public:
    FloatState(float defaultValue, std::string key, std::string prefix = "")
        : CachedState(defaultValue, std::move(key), std::move(prefix)) {}
};
class StringState : public CachedState<std::string, StringTraits> {
public:
    StringState(std::string defaultValue, std::string key, std::string prefix = "")
        : CachedState(std::move(defaultValue), std::move(key), std::move(prefix)) {}
};
class DateTimeState : public CachedState<Engine::DateTime, DateTimeTraits> {
public:
    DateTimeState(Engine::DateTime defaultValue, std::string key, std::string prefix = "")
        : CachedState(defaultValue, std::move(key), std::move(prefix)) {}
};

}  // namespace Tarq
