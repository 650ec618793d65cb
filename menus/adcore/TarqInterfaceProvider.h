#pragma once
// Shows in-house ads as alerts of the alert manager: a text ad with one or two actions as a one- or
// two-button alert, an image ad (when the manager has an image alert) as an image alert with its
// loaded picture; video ads are never shown. The pressed button becomes the ad's action: OK the
// first, Cancel the second (the first when there is only one), the back key none. The picture
// chosen among an image ad's thumbnails is the last one at least 420 pixels wide and high, else the
// first. Main thread.
#include "menus/adcore/AdUnit.h"

namespace Tarq::Interface::Alerts {
class AlertManager;
}

namespace Tarq::Service::AdCore {

class TarqInterfaceProvider : public IInterfaceProvider {
public:
    explicit TarqInterfaceProvider(Interface::Alerts::AlertManager* alertManager);

    std::vector<AdType> SupportedAdTypes() const override { return _supportedAdTypes; }
    bool ShowAd(std::shared_ptr<IAd> ad, AdActionCompletionHandler completion) override;
    std::optional<Media::MediaFile> AppropriateThumbnail(const std::vector<Media::MediaFile>& thumbnails) override;
    static const AdAction* ButtonAdAction(const std::string& buttonName, const std::vector<AdAction>& actions);

private:
    bool ShowTextAd(std::shared_ptr<TextAd> ad, AdActionCompletionHandler completion);
    bool ShowImageAd(std::shared_ptr<ImageAd> ad, AdActionCompletionHandler completion);

    Interface::Alerts::AlertManager* _alertManager;
    std::vector<AdType> _supportedAdTypes;
};

}  // namespace Tarq::Service::AdCore
