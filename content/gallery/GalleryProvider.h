#pragma once
// The gallery client. The gallery lives in views of a document database: a tags view (object tag
// -> folder), a folders view, one view per folder (its media ids), one document per picture, and
// the pictures' attachment files. Each is downloaded into the cache folder "Gallery" of the
// temporary cache (views and documents with their ETags), parsed, kept in memory for the run, and
// handed to every caller that asked for the same key while one download ran: concurrent requests
// share one download. A failed view or attachment download keeps its callers waiting for the next
// successful one; a document that fails to parse is remembered as none.
//
// The two servers are settings (Engine::Config): "GalleryServerURL", the views server (its views
// are below "/-/"), and "GalleryFilesServerURL", the document server whose "/tarq-gallery-v2"
// serves the attachments unless the remote option "gallery_cdn" names another. Empty (the
// default) means no gallery: nothing is requested and callers wait. Ids of the server never name
// a file outside the cache folder: such a request is treated as a failed download.
// Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/gallery/GalleryFolderData.h"
#include "content/gallery/MediaItem.h"
#include "engine/core/Signal.h"
#include "framework/DownloadFile.h"

namespace Tarq::Service::Gallery {

class GalleryProvider {
public:
    using Tags = std::map<std::string, std::string>;
    using TagsCallback = std::function<void(const Tags& tags)>;
    using FoldersCallback = std::function<void(const std::vector<GalleryFolderData>& folders)>;
    using FolderMediaCallback = std::function<void(const std::vector<std::string>& mediaIds)>;
    using MediaPtr = std::shared_ptr<const MediaItem>;
    using MediaCallback = std::function<void(MediaPtr item)>;
    using PathCallback = std::function<void(const std::string& path)>;

    static GalleryProvider& Instance();
    static void ResetForTesting();
    GalleryProvider();
    ~GalleryProvider();

    void RequestGalleryTags(TagsCallback callback);
    void RequestGalleryFolders(FoldersCallback callback);
    void RequestGalleryFolderMedia(const std::string& folderId, FolderMediaCallback callback);
    // With an item that has a source address (an empty one counts) the item itself is the answer.
    void RequestMediaData(const std::string& mediaId, MediaPtr item, MediaCallback callback,
                          std::function<void()> errorCallback = {});
    void RequestMediaAttachment(const std::string& mediaId, const std::string& attachmentId, PathCallback callback);
    void RequestMediaAttachment(const MediaItem& item, const std::string& attachmentId, PathCallback callback);

    bool hasTags() const { return !galleryTags.empty(); }
    std::optional<std::string> getFolderId(const std::string& tag) const;
    const std::vector<std::string>* getFolderMedia(const std::string& folderId) const;
    MediaPtr getMedia(const std::string& mediaId) const;

    std::string GalleryDir();
    std::optional<std::string> FolderPath(const std::string& id);
    std::optional<std::string> ImagePath(const std::string& mediaId);
    std::optional<std::string> ImagePath(const std::string& mediaId, const std::string& attachmentId);
    std::optional<std::string> ImagePathLegacy(const std::string& mediaId, const std::string& attachmentId);
    std::string ImageUrl(const std::string& mediaId, const std::string& attachmentId);
    std::string ImageUrl(const MediaItem& item, const std::string& attachmentId);
    std::string CDNUrl();

    // The views' base address (ends with "/-/"), empty without a server.
    std::string newServerUrl;

    // Parsers of the view files (the entries parsed before a failure are kept).
    static Tags ParseTags(const std::string& path);
    static std::vector<GalleryFolderData> ParseFolders(const std::string& path);
    static std::vector<std::string> ParseFolder(const std::string& path);
    static std::string FolderIdOf(const Json& rowId);

private:
    void UpdateUrls();
    void RequestMediaAttachment(const std::string& mediaId, const std::optional<std::string>& path,
                                const std::optional<std::string>& legacy, const std::string& url, PathCallback callback);
    MediaPtr ParseMediaJSON(const std::string& mediaId);
    void AnswerMedia(const std::string& mediaId, MediaPtr item);
    // The download with the ETag check; done(status) on the main thread while this provider lives.
    void Download(const std::string& url, const std::string& path, std::function<void(DownloadFile::DownloadStatus)> done);

    Tags galleryTags;
    std::vector<GalleryFolderData> galleryFolders;
    std::map<std::string, std::vector<std::string>> galleryFolderMedia;
    std::map<std::string, MediaPtr> media;
    bool downloadingTags = false, downloadingFolders = false;
    std::vector<TagsCallback> tagsDownloaded;
    std::vector<FoldersCallback> foldersDownloaded;
    std::map<std::string, bool> downloadingFolderMedia, downloadingMediaData, downloadingMediaAttachment;
    std::map<std::string, std::vector<FolderMediaCallback>> folderMediaDownloaded;
    std::map<std::string, std::vector<MediaCallback>> mediaDataDownloaded;
    std::map<std::string, std::vector<PathCallback>> mediaAttachmentDownloaded;
    std::string _galleryDir;
    std::optional<std::string> _cdnUrl;
    Engine::Connection _configConnection;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tarq::Service::Gallery
