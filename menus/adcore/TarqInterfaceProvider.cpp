/*
 * Turns an ad into a call of the alert manager and the name of the pressed button back into one of
 * the ad's actions. ShowAd picks the path by the ad's real type, each path checks that the ad can
 * be shown, and both share ButtonAdAction for the answer. A false result means that nothing was
 * shown and the completion will not be called.
 */
#include "menus/adcore/TarqInterfaceProvider.h"

#include "menus/alerts/AlertManager.h"

namespace Tarq::Service::AdCore {

TarqInterfaceProvider::TarqInterfaceProvider(Interface::Alerts::AlertManager* alertManager) : _alertManager(alertManager) {
    _supportedAdTypes.push_back(AdType::TextAd);
    // Asked once here for the advertised list; ShowImageAd asks again at the time of showing.
    if (_alertManager && _alertManager->IsImageAlertSupported()) _supportedAdTypes.push_back(AdType::ImageAd);
}

bool TarqInterfaceProvider::ShowAd(std::shared_ptr<IAd> ad, AdActionCompletionHandler completion) {
    if (auto image = std::dynamic_pointer_cast<ImageAd>(ad)) return ShowImageAd(std::move(image), std::move(completion));
    if (auto text = std::dynamic_pointer_cast<TextAd>(ad)) return ShowTextAd(std::move(text), std::move(completion));
    return false;
}

// The result points into the given vector, so it is valid only while that vector lives unchanged.
const AdAction* TarqInterfaceProvider::ButtonAdAction(const std::string& buttonName, const std::vector<AdAction>& actions) {
    if (actions.empty()) return nullptr;
    if (buttonName == "ButtonOk") return &actions[0];
    if (buttonName == "ButtonCancel") return actions.size() >= 2 ? &actions[1] : &actions[0];
    return nullptr;
}

bool TarqInterfaceProvider::ShowTextAd(std::shared_ptr<TextAd> ad, AdActionCompletionHandler completion) {
    if (!_alertManager) return false;
    const auto& actions = ad->Actions();
    // Stricter than the image path, which takes three or more actions and offers the first two.
    if (actions.size() != 1 && actions.size() != 2) return false;
    std::optional<std::string> cancel;
    if (actions.size() == 2) cancel = actions[1].Title;
    // The handler holds the ad by shared pointer, which keeps the actions alive until the button
    // is known.
    return _alertManager->ShowAlert("adcore", ad->Title(), ad->Text(), actions[0].Title, cancel, true,
                                    [ad, completion](const std::string& button) {
                                        if (completion) completion(*ad, ButtonAdAction(button, ad->Actions()));
                                    });
}

bool TarqInterfaceProvider::ShowImageAd(std::shared_ptr<ImageAd> ad, AdActionCompletionHandler completion) {
    if (!_alertManager || !_alertManager->IsImageAlertSupported() || ad->Actions().empty()) return false;
    const auto& actions = ad->Actions();
    std::optional<std::string> cancel;
    if (actions.size() >= 2) cancel = actions[1].Title;
    return _alertManager->ShowImageAlert("adcore", ad->Title(), ad->Text(), ad->Texture, actions[0].Title, cancel, true,
                                         [ad, completion](const std::string& button) {
                                             if (completion) completion(*ad, ButtonAdAction(button, ad->Actions()));
                                         });
}

std::optional<Media::MediaFile> TarqInterfaceProvider::AppropriateThumbnail(const std::vector<Media::MediaFile>& thumbnails) {
    if (thumbnails.empty()) return std::nullopt;
    std::optional<Media::MediaFile> chosen;
    // No break, so the last match wins: of 500×500, 300×300 and 800×600 the choice is 800×600.
    for (const auto& thumbnail : thumbnails)
        if (thumbnail.Width >= 420 && thumbnail.Height >= 420) chosen = thumbnail;
    return chosen ? chosen : thumbnails.front();
}

}  // namespace Tarq::Service::AdCore
