/*
 * Builds ads from parsed JSON through constructors that throw std::runtime_error, so an object
 * that exists has passed its checks. AdUnit reads its id, then picks the concrete ad by name; that
 * ad's constructor runs BaseAd first, for the shared fields and the actions, and then reads its
 * own part. RequiredText and RequiredCount turn a bad field into the caller's message. Image ads
 * need a further step after construction: Prepare asks for a texture, and IsReady stays false
 * until one has been delivered.
 */
#include "menus/adcore/AdUnit.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "framework/ServiceInitializer.h"

namespace Tarq::Service::AdCore {

namespace {
// An absent key, another JSON type and an empty string all give the same message. On a node that
// is not an object, find returns end, so that case fails here as well.
std::string RequiredText(const Json& node, const char* key, const char* message) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_string() || it->get<std::string>().empty()) throw std::runtime_error(message);
    return it->get<std::string>();
}
int RequiredCount(const Json& node, const char* key, const char* message) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_number()) throw std::runtime_error(message);
    double value = it->get<double>();
    // Checked as a double before either cast, because converting an out-of-range double to int is
    // undefined: 4294967296 throws here. NaN needs its own test, since both comparisons are false
    // for it.
    if (std::isnan(value) || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw std::runtime_error(std::string(message) + " (outside the 32-bit range)");
    if (it->is_number_integer()) return static_cast<int>(it->get<int64_t>());
    return static_cast<int>(value);
}
// Reads exactly count digits, with no sign or blanks. The length test keeps text[i] inside the
// string, so a cut-off offset such as "+2" throws.
int Digits(const std::string& text, size_t at, size_t count) {
    if (at + count > text.size()) throw std::runtime_error("ExpiresAt is not an ISO 8601 date: " + text);
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') throw std::runtime_error("ExpiresAt is not an ISO 8601 date: " + text);
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
}  // namespace

const char* ToString(AdType type) {
    switch (type) {
        case AdType::TextAd: return "TextAd";
        case AdType::ImageAd: return "ImageAd";
        case AdType::VideoAd: return "VideoAd";
    }
    return "";
}

// Id is declared before Title, so its error wins when both are bad. An absent, null or non-string
// targetUrl leaves TargetURL none; an empty string is kept as a value.
AdAction::AdAction(const Json& node)
    : Id(RequiredText(node, "id", "Id is null")), Title(RequiredText(node, "title", "Title is null")) {
    if (auto it = node.find("targetUrl"); it != node.end() && it->is_string()) TargetURL = it->get<std::string>();
}

std::string AdAction::ToString() const {
    return "Id: " + Id + "\nTitle: " + Title + "\nTargetURL: " + TargetURL.value_or("");
}

std::function<Engine::DateTime()> BaseAd::UtcNow = [] { return Engine::DateTime::UtcNow(); };

// The length test has to stay first: the separator checks index the text up to position 16.
Engine::DateTime BaseAd::ParseIsoDateTime(const std::string& text) {
    // YYYY-MM-DDTHH:MM:SS[.fraction][Z|±HH:MM|±HHMM]
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' ||
        text[16] != ':')
        throw std::runtime_error("ExpiresAt is not an ISO 8601 date: " + text);
    int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    size_t at = 19;
    int64_t fractionTicks = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int64_t scale = 1000000;  // ticks of 100 ns per tenth of a second
        size_t start = at;
        // The first digit weighs 1000000 ticks and the seventh 1; from the eighth on scale is 0,
        // so further digits are accepted but add nothing. ".5" gives 5000000 ticks.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            fractionTicks += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == start) throw std::runtime_error("ExpiresAt is not an ISO 8601 date: " + text);
    }
    int offsetMinutes = 0;
    if (at < text.size()) {
        if (text[at] == 'Z' && at + 1 == text.size()) {
            ++at;
        } else if (text[at] == '+' || text[at] == '-') {
            int sign = text[at] == '-' ? -1 : 1;
            int h = Digits(text, at + 1, 2);
            // The minutes start after the colon in "+01:00" and directly after the hours in
            // "+0100".
            size_t m = at + 3 < text.size() && text[at + 3] == ':' ? at + 4 : at + 3;
            int mm = Digits(text, m, 2);
            if (m + 2 != text.size() || h > 23 || mm > 59)
                throw std::runtime_error("ExpiresAt is not an ISO 8601 date: " + text);
            offsetMinutes = sign * (h * 60 + mm);
            at = text.size();
        }
        // Rejects what neither branch consumed, such as a blank before "Z" or text after it.
        if (at != text.size()) throw std::runtime_error("ExpiresAt is not an ISO 8601 date: " + text);
    }
    Engine::DateTime local;
    // Digits checks characters, not calendar ranges; a month of 13 fails in the DateTime
    // constructor and is given the same message as the other format errors.
    try {
        local = Engine::DateTime(year, month, day, hour, minute, second, Engine::DateTimeKind::Utc);
    } catch (const std::exception&) {
        throw std::runtime_error("ExpiresAt is not an ISO 8601 date: " + text);
    }
    // The offset is subtracted because local time is UTC plus offset: 03:04:05+02:00 loses 120
    // minutes and becomes 01:04:05, while -05:30 adds 330 minutes.
    int64_t ticks = local.Ticks() + fractionTicks - int64_t{offsetMinutes} * 60 * 10000000;
    return Engine::DateTime(ticks, Engine::DateTimeKind::Utc);
}

BaseAd::BaseAd(const Json& node) {
    _id = RequiredText(node, "id", "Id is null");
    _campaignId = RequiredText(node, "campaignId", "CampaignId is null");
    _adId = RequiredText(node, "adId", "AdId is null");
    _title = RequiredText(node, "title", "Title is null");
    _text = RequiredText(node, "text", "Text is null");
    _expiresAt = ParseIsoDateTime(RequiredText(node, "expiresAt", "ExpiresAt is null"));
    // Only the list itself is checked here; its elements are read after the counts, so a bad count
    // is reported before a bad action. An empty list passes.
    auto actions = node.find("actions");
    if (actions == node.end() || !actions->is_array()) throw std::runtime_error("Actions is null");
    _triggerCountDelay = RequiredCount(node, "adUnitTriggerCountDelay", "TriggerCountDelay is null");
    _sessionStartDelay = RequiredCount(node, "sessionStartSecDelay", "SessionStartDelay is null");
    _initialSessionsCountDelay = RequiredCount(node, "initialSessionsCountDelay", "InitialSessionsCountDelay is null");
    for (const auto& action : *actions) _actions.emplace_back(action);
}

std::string BaseAd::ToString() const {
    std::string actions;
    for (const auto& action : _actions) actions += "\n" + action.ToString();
    char expires[32];
    std::snprintf(expires, sizeof expires, "%04d-%02d-%02dT%02d:%02d:%02dZ", _expiresAt.Year(), _expiresAt.Month(),
                  _expiresAt.Day(), _expiresAt.Hour(), _expiresAt.Minute(), _expiresAt.Second());
    return "Id: " + _id + "\nTitle: " + _title + "\nText: " + _text + "\nExpiresAt: " + expires + "\nActions: " + actions +
           "\n";
}

namespace {
// Returns a reference, so the stand-by object is static and outlives the call. A missing image is
// thereby judged by the MediaItem constructor, like an empty one.
const Json& ImageNode(const Json& node) {
    auto it = node.find("image");
    static const Json empty = Json::object();
    return it == node.end() || !it->is_object() ? empty : *it;
}
}  // namespace

ImageAd::ImageAd(const Json& node) : BaseAd(node), MediaItem(ImageNode(node)) {}

void ImageAd::Prepare(IInterfaceProvider* provider) {
    const auto& content = MediaItem.Content;
    // Each early return leaves Texture as it was, so an ad without a usable thumbnail or loader
    // simply does not become ready.
    if (!content || !content->Thumbnails || content->Thumbnails->empty() || content->SourceUrl.empty() || !provider) return;
    auto thumbnail = provider->AppropriateThumbnail(*content->Thumbnails);
    if (!thumbnail) return;
    auto* loader = ServiceInitializer::Instance<Media::IMediaDataProvider>();
    if (!loader) return;
    // The texture may arrive after the ad is gone. _alive dies with the ad, so the callback must
    // find it still locked before it touches this.
    std::weak_ptr<bool> alive = _alive;
    loader->LoadTexture(*thumbnail, content->SourceUrl,
                        std::make_shared<Media::LoadingArgs>([this, alive](const Media::MediaFile&, Media::TexturePtr texture) {
                            if (alive.lock()) Texture = std::move(texture);
                        }));
}

std::string ImageAd::ToString() const {
    return BaseAd::ToString() + "\nType: Image\nImage: " + MediaItem.Id + "\nSourceUrl: " +
           (MediaItem.Content ? MediaItem.Content->SourceUrl : std::string());
}

VideoAd::VideoAd(const Json& node) : BaseAd(node), VideoURL(RequiredText(node, "videoUrl", "VideoURL is null")) {}

std::string VideoAd::ToString() const { return BaseAd::ToString() + "\nType: Video\nVideoURL: " + VideoURL; }

AdUnit::AdUnit(const Json& node) : Id(RequiredText(node, "id", "Id is null")) {
    auto ad = node.find("ad");
    // A unit without an ad is valid and keeps Ad null, so users of a unit have to test for that.
    if (ad == node.end() || ad->is_null()) return;
    auto type = ad->find("__typename");
    // An ad that is not an object, or has no textual type, ends up with an empty name and so with
    // the "Unsupported type" error.
    std::string name = type != ad->end() && type->is_string() ? type->get<std::string>() : "";
    if (name == "TextAd")
        Ad = std::make_shared<TextAd>(*ad);
    else if (name == "ImageAd")
        Ad = std::make_shared<ImageAd>(*ad);
    else if (name == "VideoAd")
        Ad = std::make_shared<VideoAd>(*ad);
    else
        throw std::runtime_error("Unsupported type of ad");
}

std::string AdUnit::ToString() const { return "Id: " + Id + "\nAd: " + (Ad ? Ad->ToString() : "null"); }

}  // namespace Tarq::Service::AdCore
