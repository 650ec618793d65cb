#pragma once
// One file of a media item: its name under the item's source address, the entity tag the server
// gives it (quotes included), its picture size, length and content type. Two files are equal when
// all of that matches; the id of the owning item is not part of it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Tarq::Service::Media {

using Json = nlohmann::ordered_json;

// Reading the media service's JSON: a missing or wrong-typed value is a format error carrying
// the given message (std::runtime_error).
namespace MediaJson {
// The string under key; none when missing or not a string.
std::optional<std::string> String(const Json& node, const char* key);
// A non-empty string under key, else the error.
std::string RequiredString(const Json& node, const char* key, const char* error);
// A JSON number under key taken as a 32-bit integer with the fraction dropped. A string of
// digits, a missing value, or a number beyond the 32-bit range (a cast would be undefined) is
// the error.
int32_t RequiredInt32(const Json& node, const char* key, const char* error);
}  // namespace MediaJson

struct MediaFile {
    MediaFile() = default;
    MediaFile(std::string fileName, std::string etag, int32_t width, int32_t height, int32_t length,
              std::string contentType);
    // From the service's form {"fileName", "etag", "width", "height", "length", "contentType"}
    // (checked in that order; the first failure is the format error "FileName is null", "Etag is
    // null", "Width is null", "Height is null", "Length is null" or "ContentType is null").
    MediaFile(std::string id, const Json& node);

    std::string Id;
    std::string FileName;
    std::string Etag;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Length = 0;
    std::string ContentType;

    Json ToJson() const;
    std::string ToString() const { return Id + "_" + FileName; }
    friend bool operator==(const MediaFile& a, const MediaFile& b) {
        return a.FileName == b.FileName && a.Etag == b.Etag && a.Width == b.Width && a.Height == b.Height &&
               a.Length == b.Length && a.ContentType == b.ContentType;
    }
    // The six fields of the equality, each step value * 397 ^ field.
    size_t GetHashCode() const;
};

}  // namespace Tarq::Service::Media

template <>
struct std::hash<Tarq::Service::Media::MediaFile> {
    size_t operator()(const Tarq::Service::Media::MediaFile& f) const { return f.GetHashCode(); }
};
