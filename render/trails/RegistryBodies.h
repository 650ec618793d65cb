#pragma once
// The bodies the orbit-line sources take from the object registry (IObjects, from the service
// registry): the Sun's and the Earth's. Null while no registry is registered or it holds no such
// body yet. A look-up walks the service registry: take them once, not per frame. Main thread.
#include "framework/ServiceInitializer.h"
#include "sky/BaseSolarObject.h"
#include "sky/IObjects.h"

namespace Tarq::Sky::Trails {

class RegistryBodies {
public:
    static BaseSolarObject* Sun() { return Body(&IObjects::Sun); }
    static BaseSolarObject* Earth() { return Body(&IObjects::Earth); }

private:
    static BaseSolarObject* Body(SolarObject* (IObjects::*which)() const) {
        IObjects* objects = ServiceInitializer::Instance<IObjects>();
        SolarObject* body = objects ? (objects->*which)() : nullptr;
        return body ? body->baseObject() : nullptr;
    }
};

}  // namespace Tarq::Sky::Trails
