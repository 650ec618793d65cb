#pragma once
// Arrays handed across the platform bridge. A Java array of texts travels as an object of this
// class; plugins read it back with StringArray::From.
#include <memory>
#include <string>
#include <type_traits>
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

// Arrays of numbers ("[F", "[D"), as the sensor plugin answers its readings; From reads a result.
template <typename T>
class NumberArray : public ObjectImpl {
public:
    explicit NumberArray(std::vector<T> items)
        : ObjectImpl(std::is_same_v<T, float> ? "[F" : "[D"), items(std::move(items)) {}
    std::vector<T> items;

    static Value Make(std::vector<T> items) { return std::make_shared<NumberArray>(std::move(items)); }
    // The numbers of a result (a copy: the result may be a temporary), at least `length` of them,
    // or a failure naming the method.
    static std::vector<T> From(const Value& value, size_t length, const std::string& method) {
        if (auto* object = std::get_if<std::shared_ptr<ObjectImpl>>(&value)) {
            if (auto* array = dynamic_cast<NumberArray*>(object->get())) {
                if (array->items.size() < length)
                    throw JavaException(method + ": " + std::to_string(array->items.size()) + " numbers, " +
                                        std::to_string(length) + " expected");
                return array->items;
            }
        }
        throw JavaException(method + ": unexpected result type");
    }
};
using FloatArray = NumberArray<float>;
using DoubleArray = NumberArray<double>;

// A new object of a platform class: the class's constructor is its static "<init>".
template <typename... A>
JavaObject NewObject(const std::string& className, A&&... args) {
    JavaClass type(className);
    return type.Call<JavaObject>("<init>", std::forward<A>(args)...);
}

}  // namespace Engine::Android
