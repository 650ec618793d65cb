#include "sky/SolarBaseObjects.h"

#include "sky/SolarConstructor.h"

namespace Tarq::Sky {

template <typename F>
void SolarBaseObjects::ForEachSolar(F f) {
    for (const auto& body : SolarObjects()) f(*body);
    for (SkyObjectType type : {SkyObjectType::Mission, SkyObjectType::Satellite})
        for (const auto& [id, obj] : *Table(type))
            if (auto* solar = dynamic_cast<SolarObject*>(obj.get())) f(*solar);
}

void SolarBaseObjects::SetFakeSizeProgress(float value) {
    _fakeSizeProgress = value;
    ForEachSolar([value](SolarObject& obj) { obj.SetFakeSizeProgress(value); });
}

void SolarBaseObjects::ResetGlobalMultiplier(bool orreryOn) {
    ForEachSolar([orreryOn](SolarObject& obj) { obj.ResetGlobalMultiplier(orreryOn); });
}

void SolarBaseObjects::FillMissions() {
    auto& missions = *Table(SkyObjectType::Mission);
    missions.Clear();
    // Each mission joins the table once built: a probe built later finds its carrier there.
    const auto store = [&missions](std::unique_ptr<SolarObject> mission) {
        const int id = mission->id();
        missions.Set(id, SkyObjectPtr(std::move(mission)));
    };
    // A copy: building a mission must not disturb the walk over the bodies.
    const auto bodies = SolarObjects();
    for (const auto& body : bodies) SolarConstructor::CreateMissions(*this, *body, store);
    SolarConstructor::FinishMissions();
}

}  // namespace Tarq::Sky
