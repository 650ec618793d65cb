#pragma once
// What every asset is (meshes, materials, textures, object templates, text assets): an object
// with a name and an instance id that no other object of the run ever has. A copy is another
// object: it takes the name and gets an id of its own; assigning takes the name and keeps the id.
// Assets are shared through std::shared_ptr<Object> by whoever loads them (Resources, bundles).
#include <cstdint>
#include <string>

namespace Engine {

class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object() = default;

    // Positive, unique within the run, never reused.
    int GetInstanceID() const { return _instanceId; }

    std::string name;

private:
    int _instanceId;
};

}  // namespace Engine
