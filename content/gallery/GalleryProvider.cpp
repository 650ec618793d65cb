/*
 * Serves gallery views, picture documents and attachment files through request methods that look
 * in memory or on disk first and otherwise start a download. A request that can't be answered at
 * once puts its callback in a waiting list, and a flag lets later requests join the running
 * download. Completion clears the flag, parses or moves the file, and empties the list while
 * answering it. Attachment file names depend on the picture's document, so RequestMediaData has to
 * be answered for a picture before RequestMediaAttachment can work for it.
 */
#include "content/gallery/GalleryProvider.h"

#include <filesystem>

#include "content/ContentFiles.h"
#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "framework/CrashReportHelper.h"
#include "framework/Utils.h"
#include "services/IConfigDataProvider.h"
#include "services/Query.h"

namespace Tarq::Service::Gallery {

namespace fs = std::filesystem;
using Status = DownloadFile::DownloadStatus;

namespace {

std::unique_ptr<GalleryProvider>& Shared() {
    static std::unique_ptr<GalleryProvider> instance;
    return instance;
}

std::string Escape(const std::string& text) { return Core::GraphQL::Query::EscapeDataString(text); }

// The rows of a view file: {"rows": [...]}; throws when the file is no such object.
Json Rows(const std::string& path) {
    auto text = Utils::ReadAllTextSafe(path);
    if (!text) throw std::runtime_error("can't read " + path);
    Json view = Engine::JsonText::Parse<Json>(*text);
    const Json& rows = view.at("rows");
    if (!rows.is_array()) throw std::runtime_error("rows is no array");
    return rows;
}

// Takes the list by value, and the callers pass std::exchange(list, {}), so the waiting list is
// already empty when the first callback runs. A callback may therefore make new requests without
// changing the vector being walked, and no waiter is called twice.
template <typename F>
void CallAll(std::vector<F> callbacks, const auto&... arguments) {
    for (auto& callback : callbacks)
        if (callback) callback(arguments...);
}

}  // namespace

GalleryProvider& GalleryProvider::Instance() {
    if (!Shared()) Shared() = std::make_unique<GalleryProvider>();
    return *Shared();
}

void GalleryProvider::ResetForTesting() { Shared().reset(); }

GalleryProvider::GalleryProvider() {
    const std::string server = Engine::Config::Get("GalleryServerURL");
    if (!server.empty()) newServerUrl = server + "/-/";
}

// Running downloads hold a weak pointer to this flag. Clearing it first makes their completion
// handlers do nothing, even while the members are being destroyed.
GalleryProvider::~GalleryProvider() { *_alive = false; }

std::string GalleryProvider::GalleryDir() {
    if (_galleryDir.empty()) {
        _galleryDir = (fs::path(Engine::Application::temporaryCachePath()) / "Gallery").string();
        std::error_code ec;
        fs::create_directories(_galleryDir, ec);
    }
    return _galleryDir;
}

std::optional<std::string> GalleryProvider::FolderPath(const std::string& id) {
    return Content::ContentFiles::FileInFolder(GalleryDir(), id);
}

std::optional<std::string> GalleryProvider::ImagePath(const std::string& mediaId) { return FolderPath(mediaId); }

std::optional<std::string> GalleryProvider::ImagePath(const std::string& mediaId, const std::string& attachmentId) {
    // The extension comes from the document in memory, so there is no path until RequestMediaData
    // has stored one for this id. A document remembered as null gives no path either.
    auto item = getMedia(mediaId);
    if (!item) return std::nullopt;
    try {
        return FolderPath(mediaId + "_" + attachmentId + item->Extension(attachmentId).value_or(""));
    } catch (const std::exception& e) {
        CrashReportHelper::Log("GalleryProvider.ImagePath: id: " + mediaId + " attachment: " + attachmentId);
        CrashReportHelper::LogException(e);
        return std::nullopt;
    }
}

std::optional<std::string> GalleryProvider::ImagePathLegacy(const std::string& mediaId, const std::string& attachmentId) {
    return FolderPath(mediaId + "_" + attachmentId);
}

std::string GalleryProvider::ImageUrl(const std::string& mediaId, const std::string& attachmentId) {
    return CDNUrl() + "/" + mediaId + "/" + attachmentId;
}

std::string GalleryProvider::ImageUrl(const MediaItem& item, const std::string& attachmentId) {
    // Slashes are trimmed on both sides so that exactly one joins them: "base//" and "/a" give
    // "base/a". An empty SourceURL gives "/a", which RequestMediaAttachment takes as no address.
    std::string base = item.SourceURL;
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string part = attachmentId;
    while (!part.empty() && part.front() == '/') part.erase(part.begin());
    return base + "/" + part;
}

std::string GalleryProvider::CDNUrl() {
    // A set value, even an empty one, marks the setup as done, so the subscription is made once;
    // later config fetches replace the address through UpdateUrls.
    if (!_cdnUrl) {
        _cdnUrl = "";
        if (RemoteConfigHost::Instance)
            if (auto* config = RemoteConfigHost::Instance())
                _configConnection = config->OnFetchComplete().Subscribe([this] { UpdateUrls(); });
        UpdateUrls();
    }
    return *_cdnUrl;
}

void GalleryProvider::UpdateUrls() {
    std::string cdn;
    if (RemoteConfigHost::Instance)
        if (auto* config = RemoteConfigHost::Instance()) cdn = config->GetStringValue("gallery_cdn").value_or("");
    if (cdn.empty()) {
        const std::string server = Engine::Config::Get("GalleryFilesServerURL");
        if (!server.empty()) cdn = server + "/tarq-gallery-v2";
    }
    _cdnUrl = cdn;
}

void GalleryProvider::Download(const std::string& url, const std::string& path,
                               std::function<void(DownloadFile::DownloadStatus)> done) {
    DownloadFile::LoadWithEtag(url, path, [alive = std::weak_ptr<bool>(_alive), done](Status status) {
        // The handlers passed in capture this, so they may run only while the flag still exists
        // and is true.
        if (auto a = alive.lock(); a && *a) done(status);
    });
}

std::string GalleryProvider::FolderIdOf(const Json& rowId) {
    std::string id = rowId.get<std::string>();
    // The prefix is 9 characters long: "folder_2_cats" becomes "cats" before it is escaped. Tags
    // and folders both go through here, so their ids match as keys for RequestGalleryFolderMedia.
    if (id.starts_with("folder_2_")) id.erase(0, 9);
    return Escape(id);
}

GalleryProvider::Tags GalleryProvider::ParseTags(const std::string& path) {
    Tags tags;
    try {
        // The right side is evaluated first, so a row with a bad id throws before its key is
        // added. A repeated key keeps the last row's folder.
        for (auto& row : Rows(path)) tags[row.at("key").get<std::string>()] = FolderIdOf(row.at("id"));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Gallery provider: can't parse tags ") + e.what());
    }
    return tags;
}

std::vector<GalleryFolderData> GalleryProvider::ParseFolders(const std::string& path) {
    std::vector<GalleryFolderData> folders;
    try {
        for (auto& row : Rows(path))
            folders.emplace_back(FolderIdOf(row.at("id")), row.at("key").get<std::string>(), row.at("value").get<std::string>());
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Gallery provider: can't parse folders ") + e.what());
    }
    return folders;
}

std::vector<std::string> GalleryProvider::ParseFolder(const std::string& path) {
    std::vector<std::string> ids;
    try {
        for (auto& row : Rows(path)) {
            auto id = row.find("id");
            // A row whose id is no text names no picture.
            if (id != row.end() && id->is_string()) ids.push_back(id->get<std::string>());
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Gallery provider: can't parse folder json ") + e.what());
    }
    return ids;
}

void GalleryProvider::RequestGalleryTags(TagsCallback callback) {
    // An empty result doesn't count as cached, so after an empty or unreadable view the next call
    // asks the server again.
    if (!galleryTags.empty()) {
        callback(galleryTags);
        return;
    }
    tagsDownloaded.push_back(std::move(callback));
    if (downloadingTags || newServerUrl.empty()) return;
    downloadingTags = true;
    const std::string path = GalleryDir() + "/tags";
    Download(newServerUrl + "tags/", path, [this, path](Status status) {
        downloadingTags = false;
        // A failed download still answers from a file left by an earlier one. With no such file
        // the callers stay queued, and the cleared flag lets the next request try again.
        if (status != Status::Complete && status != Status::NotModified && !Utils::IsFileExists(path)) return;
        galleryTags = ParseTags(path);
        CallAll(std::exchange(tagsDownloaded, {}), galleryTags);
    });
}

void GalleryProvider::RequestGalleryFolders(FoldersCallback callback) {
    if (!galleryFolders.empty()) {
        callback(galleryFolders);
        return;
    }
    foldersDownloaded.push_back(std::move(callback));
    if (downloadingFolders || newServerUrl.empty()) return;
    downloadingFolders = true;
    const std::string path = GalleryDir() + "/folders";
    Download(newServerUrl + "folders", path, [this, path](Status status) {
        downloadingFolders = false;
        if (status != Status::Complete && status != Status::NotModified && !Utils::IsFileExists(path)) return;
        galleryFolders = ParseFolders(path);
        CallAll(std::exchange(foldersDownloaded, {}), galleryFolders);
    });
}

void GalleryProvider::RequestGalleryFolderMedia(const std::string& folderId, FolderMediaCallback callback) {
    if (auto it = galleryFolderMedia.find(folderId); it != galleryFolderMedia.end() && !it->second.empty()) {
        callback(it->second);
        return;
    }
    folderMediaDownloaded[folderId].push_back(std::move(callback));
    const auto path = FolderPath(folderId);
    if (!path) Engine::Log::Error("GalleryProvider.RequestGalleryFolderMedia: refused folder id " + folderId);
    if (downloadingFolderMedia[folderId] || newServerUrl.empty() || !path) return;
    downloadingFolderMedia[folderId] = true;
    // The folder id goes into the address as it is, since FolderIdOf has already escaped it;
    // RequestMediaData escapes its raw media id itself.
    Download(newServerUrl + "folders/" + folderId, *path, [this, folderId, path = *path](Status status) {
        downloadingFolderMedia[folderId] = false;
        if (status != Status::Complete && status != Status::NotModified && !Utils::IsFileExists(path)) return;
        // The reference stays valid while callbacks add other folders, because std::map doesn't
        // move its elements.
        const auto& ids = galleryFolderMedia[folderId] = ParseFolder(path);
        CallAll(std::exchange(folderMediaDownloaded[folderId], {}), ids);
    });
}

// A refused id, an unreadable file or bad JSON is logged and becomes null, which AnswerMedia
// stores like a real item.
GalleryProvider::MediaPtr GalleryProvider::ParseMediaJSON(const std::string& mediaId) {
    try {
        auto path = ImagePath(mediaId);
        if (!path) throw std::runtime_error("refused media id " + mediaId);
        auto text = Utils::ReadAllTextSafe(*path);
        if (!text) throw std::runtime_error("can't read " + *path);
        return std::make_shared<const MediaItem>(Engine::JsonText::Parse<Json>(*text));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("GalleryProvider.ParseMediaJSON: ") + e.what());
        return nullptr;
    }
}

void GalleryProvider::AnswerMedia(const std::string& mediaId, MediaPtr item) {
    // Stored before the callbacks run, so one that asks for the same id again is answered from
    // memory. A null is stored too and is not retried while this provider lives, so callbacks must
    // accept null.
    media[mediaId] = item;
    CallAll(std::exchange(mediaDataDownloaded[mediaId], {}), item);
}

void GalleryProvider::RequestMediaData(const std::string& mediaId, MediaPtr item, MediaCallback callback,
                                       std::function<void()> errorCallback) {
    if (auto it = media.find(mediaId); it != media.end()) {
        callback(it->second);
        return;
    }
    mediaDataDownloaded[mediaId].push_back(std::move(callback));
    if (downloadingMediaData[mediaId]) return;
    if (item) {
        AnswerMedia(mediaId, std::move(item));
        return;
    }
    const auto path = ImagePath(mediaId);
    if (!path) {
        Engine::Log::Error("GalleryProvider.RequestMediaData: refused media id " + mediaId);
        return;
    }
    // A document already on disk is used without asking the server, so the download below starts
    // only when the file was absent.
    if (Utils::IsFileExists(*path)) {
        AnswerMedia(mediaId, ParseMediaJSON(mediaId));
        return;
    }
    if (newServerUrl.empty()) return;
    downloadingMediaData[mediaId] = true;
    Download(newServerUrl + Escape(mediaId), *path, [this, mediaId, path = *path, errorCallback](Status status) {
        downloadingMediaData[mediaId] = false;
        // The flag is already cleared, so errorCallback may call RequestMediaData again to retry.
        // A file present after the error is still parsed; otherwise the callers stay queued.
        if (status == Status::LoadingError) {
            if (errorCallback) errorCallback();
            if (!Utils::IsFileExists(path)) return;
        } else if (status == Status::WriteError) {
            return;
        }
        AnswerMedia(mediaId, ParseMediaJSON(mediaId));
    });
}

void GalleryProvider::RequestMediaAttachment(const std::string& mediaId, const std::string& attachmentId,
                                             PathCallback callback) {
    RequestMediaAttachment(mediaId, ImagePath(mediaId, attachmentId), ImagePathLegacy(mediaId, attachmentId),
                           ImageUrl(mediaId, attachmentId), std::move(callback));
}

// The item supplies only the address and the id; the path still needs the document in memory, so
// the item alone isn't enough.
void GalleryProvider::RequestMediaAttachment(const MediaItem& item, const std::string& attachmentId,
                                             PathCallback callback) {
    RequestMediaAttachment(item.MediaID, ImagePath(item.MediaID, attachmentId), ImagePathLegacy(item.MediaID, attachmentId),
                           ImageUrl(item, attachmentId), std::move(callback));
}

void GalleryProvider::RequestMediaAttachment(const std::string& mediaId, const std::optional<std::string>& path,
                                             const std::optional<std::string>& legacy, const std::string& url,
                                             PathCallback callback) {
    if (!path) {
        Engine::Log::Error("GalleryProvider.RequestMediaAttachment: no path for " + mediaId);
        return;
    }
    // Moves a file from the name without extension to the present one, or drops it when both
    // exist. The two names are equal when there is no extension, and without that test the picture
    // itself would be deleted.
    if (legacy && *legacy != *path && Utils::IsFileExists(*legacy)) {
        if (Utils::IsFileExists(*path))
            Utils::DeleteFileSafe(*legacy);
        else
            Utils::MoveFileSafe(*legacy, *path);
    }
    if (Utils::IsFileExists(*path)) {
        callback(*path);
        return;
    }
    // The final path is the key, so both public overloads share one download for the same file.
    mediaAttachmentDownloaded[*path].push_back(std::move(callback));
    // No address without the attachment server.
    if (downloadingMediaAttachment[*path] || url.starts_with("/")) return;
    downloadingMediaAttachment[*path] = true;
    // An existing file at the final path is taken as a finished picture, so the data is written
    // under another name and moved once complete. A load that breaks off then can't be mistaken
    // for a picture.
    const std::string temporary = *path + "_tmp";
    DownloadFile::Params parameters;
    parameters.ContentType = "image/*";
    DownloadFile::Load(url, temporary, parameters,
                       [this, alive = std::weak_ptr<bool>(_alive), path = *path, temporary](Status status) {
                           // This load bypasses Download, so it makes the same lifetime check
                           // itself before touching any member.
                           if (auto a = alive.lock(); !a || !*a) return;
                           downloadingMediaAttachment[path] = false;
                           if (status != Status::Complete) return;
                           if (!Utils::IsFileExists(temporary) || !Utils::MoveFileSafe(temporary, path)) {
                               Engine::Log::Error("RequestMediaAttachment: " + temporary);
                               return;
                           }
                           CallAll(std::exchange(mediaAttachmentDownloaded[path], {}), path);
                       });
}

std::optional<std::string> GalleryProvider::getFolderId(const std::string& tag) const {
    auto it = galleryTags.find(tag);
    return it == galleryTags.end() ? std::nullopt : std::optional(it->second);
}

// Null means the folder hasn't been loaded; an empty list means its view gave no ids. The pointer
// refers to this provider's own map and must not outlive it.
const std::vector<std::string>* GalleryProvider::getFolderMedia(const std::string& folderId) const {
    auto it = galleryFolderMedia.find(folderId);
    return it == galleryFolderMedia.end() ? nullptr : &it->second;
}

GalleryProvider::MediaPtr GalleryProvider::getMedia(const std::string& mediaId) const {
    auto it = media.find(mediaId);
    return it == media.end() ? nullptr : it->second;
}

}  // namespace Tarq::Service::Gallery
