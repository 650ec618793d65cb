/*
 * Enabled lights register themselves in one shared list; active() sorts and cuts a copy, so the
 * list itself keeps its order.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace Engine {

Color RenderSettings::ambientLight{0.2f, 0.2f, 0.2f, 1};

namespace {

struct Lights {
    std::vector<Light*> enabled;
    uint64_t next = 0;
};

Lights& lights() {
    // Never deleted, so a light destroyed during static destruction can still unregister.
    static Lights* l = new Lights();
    return *l;
}

}  // namespace

Light::Light() : _order(lights().next++) {}

Light::~Light() { OnDisable(); }

void Light::OnEnable() {
    auto& l = lights().enabled;
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Light::OnDisable() {
    auto& l = lights().enabled;
    // Removing an absent light does nothing, so the destructor may repeat an earlier OnDisable.
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

std::vector<Light*> Light::active() {
    std::vector<Light*> list = lights().enabled;
    std::stable_sort(list.begin(), list.end(), [](const Light* a, const Light* b) {
        bool da = a->type == LightType::Directional, db = b->type == LightType::Directional;
        return da != db ? da : a->_order < b->_order;
    });
    if (list.size() > MaxLights) list.resize(MaxLights);
    return list;
}

}  // namespace Engine
