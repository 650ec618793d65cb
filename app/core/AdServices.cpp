/*
 * Keeps listeners under increasing ids and asks them in turn.
 */
#include "app/core/AdServices.h"

#include <algorithm>

namespace Tarq::Zandrel {

int AlertManager::AddListener(TryToShowDelegate listener) {
    _listeners.emplace_back(_nextId, std::move(listener));
    return _nextId++;
}

void AlertManager::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

bool AlertManager::TryToShow(const std::string& tag) {
    // Walks a copy, so a listener may add or remove listeners during its call.
    for (const auto& entry : std::vector(_listeners))
        if (entry.second && entry.second(tag)) return true;
    return false;
}

}  // namespace Tarq::Zandrel
