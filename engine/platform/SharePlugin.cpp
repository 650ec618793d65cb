/*
 * Answers the share plugin's calls on a desktop by writing them to files. Install() registers the
 * class with the bridge; its getInstance builds a plugin object whose methods pass their arguments
 * to Record(), which numbers the call, copies an attachment if there is one and writes the JSON
 * entry. The counter, the list of entries and the two test switches are shared by all plugin
 * objects under one mutex. It is not recursive, so Record() must have returned before a method
 * locks it again.
 */
#include "engine/platform/SharePlugin.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/platform/AndroidBridge.h"
#include "engine/core/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/MessageDelivery.h"

namespace Engine {

using namespace Engine::Android;
namespace fs = std::filesystem;

namespace {

std::mutex mutex;
int counter = 0;
std::vector<std::string> entries;
bool failing = false;
bool specificAnswer = true;

// Only texts and bools are carried over; an argument of another kind is written as null, so its
// name still shows in the entry.
nlohmann::json ToJson(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    return nullptr;
}

// A missing argument and one that is not a text both read as empty, which Record() takes as no
// attachment.
std::string Text(const Args& a, size_t i) {
    if (i < a.size())
        if (auto* s = std::get_if<std::string>(&a[i])) return *s;
    return {};
}

// A local path from what the facade passes (a path, or a "file://" address).
std::string LocalPath(std::string path) {
    if (path.rfind("file://", 0) == 0) path = path.substr(7);
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        // Two hex digits after '%' stand for one byte: "a%20b" becomes "a b". A '%' with fewer
        // than two characters after it is kept as it stands.
        if (path[i] == '%' && i + 2 < path.size()) {
            out.push_back(static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(path[i]);
        }
    }
    return out;
}

// Writes one outbox entry: the call and its arguments, and a copy of the attachment.
std::string Record(const std::string& method, const std::vector<std::string>& names, const Args& a,
                   std::optional<size_t> attachment) {
    std::lock_guard lock(mutex);
    // Thrown before the counter moves, so a failing call uses up no number and leaves no file.
    if (failing) throw JavaException("SharePlugin." + method + ": failed");
    char number[16];
    // Padding to four digits keeps the names in call order when sorted, up to 9999: the 12th call
    // gets "0012".
    std::snprintf(number, sizeof number, "%04d", ++counter);
    nlohmann::ordered_json entry;
    entry["method"] = method;
    for (size_t i = 0; i < names.size(); ++i) entry[names[i]] = i < a.size() ? ToJson(a[i]) : nullptr;
    std::string folder = SharePlugin::OutboxPath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (attachment) {
        std::string source = LocalPath(Text(a, *attachment));
        if (!source.empty() && fs::is_regular_file(source, ec)) {
            std::string copy = folder + "/" + number + "-" + fs::path(source).filename().string();
            // A failed copy doesn't stop the call: the entry is still written, only without
            // "attachmentCopy".
            fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec);
            if (!ec) entry["attachmentCopy"] = copy;
        }
    }
    std::string path = folder + "/" + number + "-" + method + ".json";
    AtomicFile::Write(path, entry.dump(2));
    entries.push_back(path);
    return path;
}

}  // namespace

std::string SharePlugin::OutboxPath() { return Application::temporaryCachePath() + "/outbox"; }

void SharePlugin::Install() {
    if (Bridge::HasClass(ClassName)) return;
    auto type = std::make_shared<ObjectImpl>(ClassName);
    type->Define("getInstance", [](const Args& a) -> Value {
        if (a.empty() || !std::holds_alternative<std::shared_ptr<ObjectImpl>>(a[0]))
            throw JavaException("SharePlugin.getInstance: no activity");
        auto plugin = std::make_shared<ObjectImpl>(ClassName);
        plugin->Define("shareEmail", [](const Args& a) -> Value {
            Record("shareEmail", {"subject", "message", "addressee", "attachmentPath"}, a, 3);
            return true;
        });
        plugin->Define("openSharePanel", [](const Args& a) -> Value {
            Record("openSharePanel", {"subject", "message", "attachmentPath", "contentType"}, a, 2);
            return {};
        });
        plugin->Define("openSpecificSharePanel", [](const Args& a) -> Value {
            Record("openSpecificSharePanel", {"network", "message", "attachmentPath", "contentType"}, a, 2);
            std::lock_guard lock(mutex);
            return specificAnswer;
        });
        plugin->Define("saveToGallery", [](const Args& a) -> Value {
            Record("saveToGallery", {"title", "description", "albumName", "imagePath"}, a, std::nullopt);
            std::string source = LocalPath(Text(a, 3)), album = Text(a, 2);
            std::string folder = OutboxPath() + "/gallery/" + (album.empty() ? "Pictures" : album);
            std::error_code ec;
            fs::create_directories(folder, ec);
            // The steps run in order and stop at the first failure, so the receiver gets "0" only
            // when the picture was really copied, and "2" if the folder, the source or the copy
            // failed.
            bool ok = !ec && fs::is_regular_file(source, ec) &&
                      fs::copy_file(source, folder + "/" + fs::path(source).filename().string(),
                                    fs::copy_options::overwrite_existing, ec);
            MessageDelivery::Send(ReceiverName, "SharingGalleryCallback", ok ? "0" : "2");
            return {};
        });
        plugin->Define("updateThumbnail", [](const Args& a) -> Value {
            Record("updateThumbnail", {"path"}, a, std::nullopt);
            return {};
        });
        return plugin;
    });
    Bridge::RegisterClass(type);
}

std::vector<std::string> SharePlugin::Entries() {
    std::lock_guard lock(mutex);
    return entries;
}

void SharePlugin::SetFailing(bool value) {
    std::lock_guard lock(mutex);
    failing = value;
}

void SharePlugin::SetSpecificPanelAnswer(bool answer) {
    std::lock_guard lock(mutex);
    specificAnswer = answer;
}

void SharePlugin::Reset() {
    Install();
    std::lock_guard lock(mutex);
    // Only the state in memory starts afresh; files already in the outbox stay there.
    counter = 0;
    entries.clear();
    failing = false;
    specificAnswer = true;
}

}  // namespace Engine
