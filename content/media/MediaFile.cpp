/*
 * Reads one media file's description from the service's JSON, writes it back and hashes it. The
 * MediaJson readers throw with the message their caller passes, so the parsing constructor names
 * the first bad field and never yields a partly filled file.
 */
#include "content/media/MediaFile.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Tarq::Service::Media {

namespace MediaJson {

// A JSON null counts as missing, because it is not a string.
std::optional<std::string> String(const Json& node, const char* key) {
    if (!node.is_object()) return std::nullopt;
    auto it = node.find(key);
    if (it == node.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string RequiredString(const Json& node, const char* key, const char* error) {
    auto value = String(node, key);
    if (!value || value->empty()) throw std::runtime_error(error);
    return *value;
}

int32_t RequiredInt32(const Json& node, const char* key, const char* error) {
    if (!node.is_object()) throw std::runtime_error(error);
    auto it = node.find(key);
    if (it == node.end() || !it->is_number()) throw std::runtime_error(error);
    constexpr double low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
    // Tested first because the library reports unsigned numbers as integers too. Reading them as
    // 64-bit unsigned keeps huge values from turning negative: 2147483647 passes, 2147483648 is
    // the error.
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(high)) throw std::runtime_error(error);
        return static_cast<int32_t>(v);
    }
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        if (v < static_cast<int64_t>(low) || v > static_cast<int64_t>(high)) throw std::runtime_error(error);
        return static_cast<int32_t>(v);
    }
    // The fraction goes before the range check: 12.9 gives 12, -12.9 gives -12, and 2147483647.5
    // is still accepted.
    const double v = std::trunc(it->get<double>());
    // Written as a negation so that NaN, for which both comparisons are false, is refused as well.
    if (!(v >= low && v <= high)) throw std::runtime_error(error);
    return static_cast<int32_t>(v);
}

}  // namespace MediaJson

MediaFile::MediaFile(std::string fileName, std::string etag, int32_t width, int32_t height, int32_t length,
                     std::string contentType)
    : FileName(std::move(fileName)),
      Etag(std::move(etag)),
      Width(width),
      Height(height),
      Length(length),
      ContentType(std::move(contentType)) {}

// The id comes from the caller and is stored unchecked; it is not read from the node.
MediaFile::MediaFile(std::string id, const Json& node) : Id(std::move(id)) {
    FileName = MediaJson::RequiredString(node, "fileName", "FileName is null");
    Etag = MediaJson::RequiredString(node, "etag", "Etag is null");
    Width = MediaJson::RequiredInt32(node, "width", "Width is null");
    Height = MediaJson::RequiredInt32(node, "height", "Height is null");
    Length = MediaJson::RequiredInt32(node, "length", "Length is null");
    ContentType = MediaJson::RequiredString(node, "contentType", "ContentType is null");
}

Json MediaFile::ToJson() const {
    // Parsed files never hold empty texts; an empty one stands for a missing one.
    auto text = [](const std::string& s) { return s.empty() ? Json(nullptr) : Json(s); };
    // Keys keep their insertion order. The id is not written, and a null text is refused when the
    // result is parsed again.
    Json node = Json::object();
    node["fileName"] = text(FileName);
    node["etag"] = text(Etag);
    node["width"] = Width;
    node["height"] = Height;
    node["length"] = Length;
    node["contentType"] = text(ContentType);
    return node;
}

// Covers the fields that equality compares and leaves out Id, so equal files share a hash.
// Multiplying between steps makes the order count, so swapped width and height normally differ.
size_t MediaFile::GetHashCode() const {
    auto text = [](const std::string& s) { return s.empty() ? size_t{0} : std::hash<std::string>{}(s); };
    size_t h = text(FileName);
    h = (h * 397) ^ text(Etag);
    h = (h * 397) ^ std::hash<int32_t>{}(Width);
    h = (h * 397) ^ std::hash<int32_t>{}(Height);
    h = (h * 397) ^ std::hash<int32_t>{}(Length);
    h = (h * 397) ^ text(ContentType);
    return h;
}

}  // namespace Tarq::Service::Media
