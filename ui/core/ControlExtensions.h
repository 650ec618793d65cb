#pragma once
// Lookup of a component on a named child of a control. Main thread.
#include <deque>
#include <string_view>

#include "engine/core/GameObject.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {

class ControlExtensions {
public:
    // The child named childName ("A/B" is a path of child names); its component T, or none.
    // canBeMissing does not change the result.
    template <typename T>
    static T* GetChild(const Control& control, std::string_view childName, bool canBeMissing = false) {
        Engine::GameObject* node = &control.gameObject();
        while (node && !childName.empty()) {
            size_t slash = childName.find('/');
            std::string_view name = childName.substr(0, slash);
            childName = slash == std::string_view::npos ? std::string_view() : childName.substr(slash + 1);
            Engine::GameObject* found = nullptr;
            for (Engine::GameObject* child : node->children())
                if (child->name() == name) {
                    found = child;
                    break;
                }
            node = found;
        }
        return node && node != &control.gameObject() ? node->GetComponent<T>() : nullptr;
    }

    // Breadth first below the control (its own node is not compared): the first node named
    // childName; its component T, or none.
    template <typename T>
    static T* GetChildRecursively(const Control& control, std::string_view childName) {
        std::deque<Engine::GameObject*> queue(control.gameObject().children().begin(),
                                              control.gameObject().children().end());
        while (!queue.empty()) {
            Engine::GameObject* node = queue.front();
            queue.pop_front();
            if (node->name() == childName) return node->GetComponent<T>();
            for (Engine::GameObject* child : node->children()) queue.push_back(child);
        }
        return nullptr;
    }
};

}  // namespace Tarq::Interface
