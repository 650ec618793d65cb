#pragma once
// The least of the application's main-scene controller that the body hosts need, until the
// application core takes its place: it installs the transparent sorter of the sky camera for
// every body and makes one SolarGameObject per solar object or
// tracked satellite from the template "Prefabs/SolarObject". Main thread.
#include <string>

#include "engine/core/GameObject.h"
#include "render/bodies/SolarGameObject.h"
#include "render/bodies/TransparentSorter.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky::Bodies {

class SkyCore {
public:
    static constexpr const char* SolarObjectTemplate = "Prefabs/SolarObject";

    // getSorter answers this sorter (null: uninstalled). The resource path prefixes are the
    // application's (PathManagerTune).
    static void Install(TransparentSorter* sorter);
    // A SolarGameObject for the object from "Prefabs/SolarObject" under parent, created; null
    // (logged) when the template is missing or holds no SolarGameObject.
    static SolarGameObject* CreateSolarGameObject(SolarObject* obj, Engine::GameObject* parent);
    // The model name of a mission from the mission data at the clock's date ("" when none): what
    // the model surfaces of missions ask through their model-tag function.
    static std::string MissionModelTag(const SolarObject& mission);
};

}  // namespace Tarq::Sky::Bodies
