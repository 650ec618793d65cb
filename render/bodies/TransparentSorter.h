#pragma once
// Orders the transparent bodies far to near just before the sky camera culls, and tells each its
// place (0 for the farthest); the body hosts pass the order to their surfaces, which turn it into
// render queues, so that farther bodies are drawn first. The key is the squared distance from the
// camera minus the squared shift given at registration (single precision); equal keys have no
// defined order. Registration does not look for duplicates, and every entry is told its order
// whether or not its object is active. Sits on the camera's scene object (on one without a
// camera it sorts from its own position). Main thread.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace Tarq::Sky::Bodies {

class TransparentSorter : public Engine::Component, public Engine::CameraEvents {
public:
    struct TransparentOrderInfo {
        int order = 0;
    };

    class ISortHelperObject {
    public:
        virtual ~ISortHelperObject() = default;
        virtual void OnTransparentSort(TransparentOrderInfo info) = 0;
        virtual bool isActiveAndEnabled() const = 0;
        virtual Engine::Transform& transform() const = 0;
    };

    class SortHelper {
    public:
        ISortHelperObject* go = nullptr;
        float sqrMagnitude = 0;
        // Only serves RemoveObject.
        std::string methodName;
        // The squared shift.
        float shift = 0;
    };

    void AddObject(ISortHelperObject* go, const std::string& methodName);
    void AddObject(ISortHelperObject* go, const std::string& methodName, float shift);
    void RemoveObject(const ISortHelperObject* go);
    void RemoveObject(const ISortHelperObject* go, const std::string& methodName);

    // Sorts from that world position and tells every entry its order.
    void Sort(const Engine::Vector3& cameraPosition);
    // Sorts from the camera's position (this object's when it has no camera).
    void OnPreCull() override;

    const std::vector<SortHelper>& list() const { return _list; }

private:
    std::vector<SortHelper> _list;
};

using TransparentOrderInfo = TransparentSorter::TransparentOrderInfo;

}  // namespace Tarq::Sky::Bodies
