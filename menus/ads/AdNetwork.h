#pragma once
// The ad networks' SDKs as this system sees them: load an interstitial for an ad-unit identifier
// (answered with an advert or an error), show a loaded one (it opens, then closes, or fails),
// release it. No network SDK exists on this platform: the stand-in network answers every load with
// "no ad network on this platform", so no advert is ever loaded or shown. Answers arrive on the
// main thread. Tests register scripted networks with SetNetwork.
#include <functional>
#include <memory>
#include <string>

namespace Tarq::Service::Ads {

enum class AdNetworkKind { AdServices, EngineAds, SocialSdk };

class IAdNetwork {
public:
    struct ShowCallbacks {
        std::function<void()> opened;
        std::function<void()> clicked;
        std::function<void()> closed;
        std::function<void(const std::string& message)> failed;
    };
    using LoadCompletion = std::function<void(bool loaded, const std::string& error)>;

    virtual ~IAdNetwork() = default;
    virtual void Load(const std::string& adUnit, LoadCompletion completion) = 0;
    virtual void Show(const std::string& adUnit, ShowCallbacks callbacks) = 0;
    // Forgets the loaded advert of the unit.
    virtual void Release(const std::string& adUnit) = 0;
};

class AdNetworks {
public:
    // The network of a kind: the registered one, else the stand-in.
    static std::shared_ptr<IAdNetwork> Network(AdNetworkKind kind);
    static void SetNetwork(AdNetworkKind kind, std::shared_ptr<IAdNetwork> network);
    static void ResetForTesting();
};

// The network of a platform without ad SDKs.
class UnavailableAdNetwork : public IAdNetwork {
public:
    static constexpr const char* Message = "no ad network on this platform";
    void Load(const std::string& adUnit, LoadCompletion completion) override;
    void Show(const std::string& adUnit, ShowCallbacks callbacks) override;
    void Release(const std::string&) override {}
};

}  // namespace Tarq::Service::Ads
