/*
 * Wires the in-house ads to the alert trigger points in two stages. Install builds the nodes while
 * they are inactive and fills in the alert manager; Start then makes the ad centre and registers a
 * listener that leads a trigger's tag through TryToShow to that centre. Until Start has run,
 * TryToShow answers false and pauses are dropped. _alertManager has to be set before Start,
 * because the interface provider and the listener both take it from there.
 */
#include "app/core/AdCoreProvider.h"

#include "app/core/States.h"
#include "engine/core/GameObject.h"
#include "menus/adcore/TarqInterfaceProvider.h"
#include "menus/alerts/AlertManager.h"
#include "menus/alerts/AlertTemplates.h"
#include "ui/core/Control.h"

namespace Tarq::Zandrel {

AdCoreProvider& AdCoreProvider::Install(Interface::Control& interfaceRoot) {
    using Interface::Alerts::AlertTemplates;
    auto& node = Engine::GameObject::Create("Alerts", &interfaceRoot.gameObject());
    // Built inactive: the manager awakes with its templates set.
    node.SetActive(false);
    node.AddComponent<Interface::Control>().Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    auto& alerts = node.AddComponent<Interface::Alerts::AlertManager>();
    alerts._okPrefab = AlertTemplates::Ok();
    alerts._okCancelPrefab = AlertTemplates::OkCancel();
    alerts._ratePrefab = AlertTemplates::Rate();
    alerts.imagePrefab = AlertTemplates::Image();
    alerts._parentTransform = &node;
    // On an object of its own below the manager: it can go alone, and never outlives the manager.
    auto& provider = Engine::GameObject::Create("AdCore", &node).AddComponent<AdCoreProvider>();
    provider._alertManager = &alerts;
    node.SetActive(true);
    return provider;
}

void AdCoreProvider::Start() {
    auto provider = std::make_shared<Service::AdCore::TarqInterfaceProvider>(_alertManager);
    _adCoreCenter = std::make_unique<Service::AdCore::AdCoreCenter>(States::StatesProvider(), std::move(provider));
    if (_alertManager) _listener = _alertManager->AddListener([this](const std::string& tag) { return TryToShow(tag); });
}

bool AdCoreProvider::TryToShow(const std::string& identifier) {
    return _adCoreCenter ? _adCoreCenter->TryToShowAd(identifier) : false;
}

void AdCoreProvider::OnApplicationPause(bool paused) {
    if (_adCoreCenter) _adCoreCenter->OnApplicationPause(paused);
}

void AdCoreProvider::OnDestroy() {
    // The listener captures this, so it has to go before the component does. Id 0 stands for no
    // listener, as when Start never ran or had no manager.
    if (_alertManager && _listener) _alertManager->RemoveListener(_listener);
    _listener = 0;
}

}  // namespace Tarq::Zandrel
