/*
 * Keeps a list of registered objects and, before each cull, recomputes their keys, sorts them by
 * descending key and calls each one back with its index. The list holds plain pointers that every
 * sort dereferences, so an object must be removed before it dies.
 */
#include "render/bodies/TransparentSorter.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Tarq::Sky::Bodies {

void TransparentSorter::AddObject(ISortHelperObject* go, const std::string& methodName) {
    _list.push_back({go, 0, methodName, 0});
}

void TransparentSorter::AddObject(ISortHelperObject* go, const std::string& methodName, float shift) {
    _list.push_back({go, 0, methodName, shift * shift});
}

void TransparentSorter::RemoveObject(const ISortHelperObject* go) {
    std::erase_if(_list, [go](const SortHelper& h) { return h.go == go; });
}

void TransparentSorter::RemoveObject(const ISortHelperObject* go, const std::string& methodName) {
    std::erase_if(_list, [&](const SortHelper& h) { return h.go == go && h.methodName == methodName; });
}

void TransparentSorter::Sort(const Engine::Vector3& cameraPosition) {
    // All keys are stored before sorting, so the comparison reads fixed values. At distance 10
    // with shift 3 the key is 100 - 9 = 91.
    for (SortHelper& h : _list) h.sqrMagnitude = (h.go->transform().position() - cameraPosition).sqrMagnitude() - h.shift;
    std::stable_sort(_list.begin(), _list.end(),
                     [](const SortHelper& a, const SortHelper& b) { return a.sqrMagnitude > b.sqrMagnitude; });
    for (size_t i = 0; i < _list.size(); ++i) _list[i].go->OnTransparentSort({static_cast<int>(i)});
}

void TransparentSorter::OnPreCull() {
    const auto* camera = GetComponent<Engine::Camera>();
    Sort(camera ? camera->position() : transform().position());
}

}  // namespace Tarq::Sky::Bodies
