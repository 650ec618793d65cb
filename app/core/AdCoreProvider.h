#pragma once
// The scene component that connects the in-house ads to the alert trigger points: at its start it
// makes the ad centre over the application's states provider and listens to the alert manager
// (scene data); pauses reach the ad centre; destroyed, it stops listening. Main thread.
#include <memory>
#include <string>

#include "app/core/AdServices.h"
#include "engine/core/Component.h"

namespace Tarq::Zandrel {

class AdCoreProvider : public Engine::Component {
public:
    // False when there is no ad centre.
    bool TryToShow(const std::string& identifier);

    AlertManager* _alertManager = nullptr;  // scene data
    std::unique_ptr<AdCoreCenter> _adCoreCenter;

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    int _listener = 0;
};

}  // namespace Tarq::Zandrel
