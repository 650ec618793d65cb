#pragma once
// The in-house ads of the maker's ad service: a unit holds at most one ad, a text, image or video
// ad chosen by "__typename", each with one or two actions (the alert's buttons). Parsing checks
// the fields in a fixed order and the first failure is a format error (std::runtime_error) whose
// message names the field ("Id is null", "TriggerCountDelay is null", ...); a failed action fails
// its ad, a failed ad its unit. "expiresAt" is read as ISO 8601 (the offset, or "Z", taken into
// account; no offset means UTC), independent of the device's culture; the three counts must be
// JSON integers within the 32-bit range. Main thread.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/media/IMediaDataProvider.h"
#include "content/media/MediaItem.h"
#include "engine/text/DateTime.h"

namespace Tarq::Service::AdCore {

using Json = nlohmann::ordered_json;

enum class AdType { TextAd = 0, ImageAd = 1, VideoAd = 2 };
const char* ToString(AdType type);

struct AdAction {
    explicit AdAction(const Json& node);
    AdAction(std::string id, std::string title, std::optional<std::string> targetUrl)
        : Id(std::move(id)), Title(std::move(title)), TargetURL(std::move(targetUrl)) {}
    std::string Id;
    std::string Title;
    std::optional<std::string> TargetURL;
    std::string ToString() const;
};

class IInterfaceProvider;

class IAd {
public:
    virtual ~IAd() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::string& CampaignId() const = 0;
    virtual const std::string& AdId() const = 0;
    virtual const std::vector<AdAction>& Actions() const = 0;
    virtual Engine::DateTime ExpiresAt() const = 0;  // UTC
    virtual int TriggerCountDelay() const = 0;
    virtual int SessionStartDelay() const = 0;
    virtual int InitialSessionsCountDelay() const = 0;
    virtual bool IsExpired() const = 0;
    virtual bool IsReady() const = 0;
    virtual void Prepare(IInterfaceProvider* provider) = 0;
    virtual std::string ToString() const = 0;
};

class BaseAd : public IAd {
public:
    explicit BaseAd(const Json& node);

    const std::string& Id() const override { return _id; }
    const std::string& CampaignId() const override { return _campaignId; }
    const std::string& AdId() const override { return _adId; }
    const std::string& Title() const { return _title; }
    const std::string& Text() const { return _text; }
    const std::vector<AdAction>& Actions() const override { return _actions; }
    Engine::DateTime ExpiresAt() const override { return _expiresAt; }
    int TriggerCountDelay() const override { return _triggerCountDelay; }
    int SessionStartDelay() const override { return _sessionStartDelay; }
    int InitialSessionsCountDelay() const override { return _initialSessionsCountDelay; }
    bool IsExpired() const override { return UtcNow() > _expiresAt; }
    bool IsReady() const override { return true; }
    void Prepare(IInterfaceProvider*) override {}
    std::string ToString() const override;

    // ISO 8601 date and time with an optional fraction and offset, to UTC; throws otherwise.
    static Engine::DateTime ParseIsoDateTime(const std::string& text);
    // The clock of IsExpired; tests replace it.
    static std::function<Engine::DateTime()> UtcNow;

private:
    std::string _id, _campaignId, _adId, _title, _text;
    std::vector<AdAction> _actions;
    Engine::DateTime _expiresAt;
    int _triggerCountDelay = 0, _sessionStartDelay = 0, _initialSessionsCountDelay = 0;
};

class TextAd : public BaseAd {
public:
    explicit TextAd(const Json& node) : BaseAd(node) {}
    std::string ToString() const override { return BaseAd::ToString() + "\nType: Text"; }
};

class ImageAd : public BaseAd {
public:
    explicit ImageAd(const Json& node);
    bool IsReady() const override { return Texture != nullptr; }
    // Loads the provider's choice among the thumbnails through the media texture loader.
    void Prepare(IInterfaceProvider* provider) override;
    std::string ToString() const override;

    Media::MediaItem<Media::ImageContent> MediaItem;
    Media::TexturePtr Texture;

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class VideoAd : public BaseAd {
public:
    explicit VideoAd(const Json& node);
    std::string ToString() const override;
    std::string VideoURL;
};

struct AdUnit {
    explicit AdUnit(const Json& node);
    std::string Id;
    std::shared_ptr<IAd> Ad;
    std::string ToString() const;
};

using AdActionCompletionHandler = std::function<void(const IAd& ad, const AdAction* action)>;

class IInterfaceProvider {
public:
    virtual ~IInterfaceProvider() = default;
    virtual std::vector<AdType> SupportedAdTypes() const = 0;
    // True when the ad is on screen; the completion gets the chosen action, or none when the ad
    // was dismissed.
    virtual bool ShowAd(std::shared_ptr<IAd> ad, AdActionCompletionHandler completion) = 0;
    virtual std::optional<Media::MediaFile> AppropriateThumbnail(const std::vector<Media::MediaFile>& thumbnails) = 0;
};

}  // namespace Tarq::Service::AdCore
