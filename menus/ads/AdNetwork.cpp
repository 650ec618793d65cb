#include "menus/ads/AdNetwork.h"

#include <map>

#include "framework/Dispatcher.h"

namespace Tarq::Service::Ads {

namespace {
// A local static is built on first use, so registration does not depend on the initialization
// order of other globals.
std::map<AdNetworkKind, std::shared_ptr<IAdNetwork>>& Registered() {
    static std::map<AdNetworkKind, std::shared_ptr<IAdNetwork>> networks;
    return networks;
}
}  // namespace

std::shared_ptr<IAdNetwork> AdNetworks::Network(AdNetworkKind kind) {
    auto& networks = Registered();
    auto it = networks.find(kind);
    if (it != networks.end()) return it->second;
    static const auto standIn = std::make_shared<UnavailableAdNetwork>();
    return standIn;
}

void AdNetworks::SetNetwork(AdNetworkKind kind, std::shared_ptr<IAdNetwork> network) {
    Registered()[kind] = std::move(network);
}

void AdNetworks::ResetForTesting() { Registered().clear(); }

void UnavailableAdNetwork::Load(const std::string&, LoadCompletion completion) {
    // Answered through the dispatcher rather than inside Load, so callers see the same
    // asynchronous order as with a real network.
    Dispatcher::Add([completion = std::move(completion)] { completion(false, Message); });
}

void UnavailableAdNetwork::Show(const std::string&, ShowCallbacks callbacks) {
    Dispatcher::Add([callbacks = std::move(callbacks)] {
        if (callbacks.failed) callbacks.failed(Message);
    });
}

}  // namespace Tarq::Service::Ads
