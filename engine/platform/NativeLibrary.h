#pragma once
// Native libraries loaded by name at run time, as plugins are, and their exported functions
// looked up by name on first use.
//
// A name without a "/" is looked for as "lib<name>.so", then "<name>.so", in each folder of
// $ZANDREL_PLUGIN_PATH (separated by ":"), then in the program's own folder, then where the
// system's loader looks; a name with a "/" is a path. A library stays loaded for the rest of the
// run (its functions may be called back at any time). When it exports the entry point named by
// `loadHook` of Load, that function is called once, right after loading, with `hookArgument`
// (the renderer hands its plugin interface this way: NativePlugin.h). Thread-safe.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class NativeLibrary {
public:
    // The library, loaded once per name; null with the reason (also logged) when no file of that
    // name loads.
    static std::shared_ptr<NativeLibrary> Load(const std::string& name, std::string* error = nullptr,
                                               const char* loadHook = nullptr, const void* hookArgument = nullptr);
    ~NativeLibrary() = default;
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;

    const std::string& name() const { return _name; }
    // Where it was loaded from.
    const std::string& path() const { return _path; }
    // The exported symbol, looked up once; null (logged once) when the library has none.
    void* Symbol(const std::string& entryPoint);
    // The exported function of that signature: Function<void(int)>("__destroy").
    template <typename F>
    F* Function(const std::string& entryPoint) {
        return reinterpret_cast<F*>(Symbol(entryPoint));
    }

private:
    NativeLibrary(std::string name, std::string path, void* handle)
        : _name(std::move(name)), _path(std::move(path)), _handle(handle) {}
    std::string _name;
    std::string _path;
    void* _handle;
    std::mutex _mutex;
    std::unordered_map<std::string, void*> _symbols;
};

}  // namespace Engine
