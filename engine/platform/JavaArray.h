#pragma once
// Arrays handed across the platform bridge. A Java array of texts travels as an object of this
// class; plugins read it back with StringArray::From.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AndroidBridge.h"

namespace Engine::Android {

class StringArray : public ObjectImpl {
public:
    explicit StringArray(std::vector<std::string> items) : ObjectImpl("[Ljava.lang.String;"), items(std::move(items)) {}
    std::vector<std::string> items;

    static Value Make(std::vector<std::string> items) { return std::make_shared<StringArray>(std::move(items)); }
    // The texts of an argument, or a failure naming the method when it is no array of texts.
    static const std::vector<std::string>& From(const Args& args, size_t index, const std::string& method) {
        if (index < args.size()) {
            if (auto* object = std::get_if<std::shared_ptr<ObjectImpl>>(&args[index])) {
                if (auto* array = dynamic_cast<StringArray*>(object->get())) return array->items;
            }
        }
        throw JavaException(method + ": argument " + std::to_string(index) + " is not an array of texts");
    }
};

// A new object of a platform class: the class's constructor is its static "<init>".
template <typename... A>
JavaObject NewObject(const std::string& className, A&&... args) {
    JavaClass type(className);
    return type.Call<JavaObject>("<init>", std::forward<A>(args)...);
}

}  // namespace Engine::Android
