#include "app/core/AdCoreProvider.h"

#include "app/core/States.h"

namespace Tarq::Zandrel {

void AdCoreProvider::Start() {
    auto provider = std::make_shared<TarqInterfaceProvider>(_alertManager);
    _adCoreCenter = std::make_unique<AdCoreCenter>(States::StatesProvider(), std::move(provider));
    if (_alertManager) _listener = _alertManager->AddListener([this](const std::string& tag) { return TryToShow(tag); });
}

bool AdCoreProvider::TryToShow(const std::string& identifier) {
    return _adCoreCenter ? _adCoreCenter->TryToShowAd(identifier) : false;
}

void AdCoreProvider::OnApplicationPause(bool paused) {
    if (_adCoreCenter) _adCoreCenter->OnApplicationPause(paused);
}

void AdCoreProvider::OnDestroy() {
    if (_alertManager && _listener) _alertManager->RemoveListener(_listener);
    _listener = 0;
}

}  // namespace Tarq::Zandrel
