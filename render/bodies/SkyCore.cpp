/*
 * Connects the application to the body hosts: Install registers the components and the sorter
 * source, then CreateSolarGameObject instantiates the template and hands the object to
 * SolarGameObject::Create. Install comes first because new bodies ask getSorter while they are
 * being made.
 */
#include "render/bodies/SkyCore.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "render/bodies/BodyComponents.h"
#include "render/bodies/SkyGameObject.h"
#include "sky/SolarOrbit.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky::Bodies {

void SkyCore::Install(TransparentSorter* sorter) {
    RegisterBodyComponents();
    if (sorter != nullptr) {
        Engine::Ref<TransparentSorter> held(sorter);
        SkyGameObject::getSorter = [held] { return held.get(); };
    } else {
        SkyGameObject::getSorter = nullptr;
    }
}

SolarGameObject* SkyCore::CreateSolarGameObject(SolarObject* obj, Engine::GameObject* parent) {
    auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>(SolarObjectTemplate);
    Engine::GameObject* made = prefab ? prefab->Instantiate(parent) : nullptr;
    auto* solar = made ? made->GetComponent<SolarGameObject>() : nullptr;
    if (solar == nullptr) {
        Engine::Log::Error(std::string("No SolarGameObject from the template ") + SolarObjectTemplate);
        // Destroyed so that a template without the component leaves no stray object under the
        // parent.
        if (made) Engine::GameObject::Destroy(made);
        return nullptr;
    }
    solar->Create(obj);
    return solar;
}

std::string SkyCore::MissionModelTag(const SolarObject& mission) {
    BaseSolarObject* body = mission.baseObject();
    // The orbit segment is picked by the clock's date, so the same mission can answer differently
    // as time moves.
    const SolarOrbit* orbit = body ? body->OrbitByJD(TimeManager::Instance().JD()) : nullptr;
    if (orbit == nullptr) return {};
    return ObjectsDB::MissionModelTag(mission.id(), *orbit).value_or("");
}

}  // namespace Tarq::Sky::Bodies
