#pragma once
// The one way of fetching a remote file onto storage: the body streams into a fresh temporary
// file (a GUID name in the temporary cache folder) that replaces the destination only when the
// transfer succeeded. Optional checks avoid the transfer: the file exists already, the server
// answers 304 to the stored ETag ("If-None-Match"), or to the file's date ("If-Modified-Since").
// The ETag lives beside the destination in P + ".etag", exactly as the server sent it. A new
// file removes the old ETag before it takes its place, and its own ETag is written whole
// (AtomicFile) only once it is in place, so that neither a kill nor a full disk leaves an empty or
// cut ETag, or an ETag beside a file it does not describe (a 304 never vouches for a missing or
// stale file); an answer without an ETag leaves none.
//
// Every operation returns at once; the status arrives on the main thread through the Dispatcher
// (dropped when none exists). The transfer runs as a dispatcher task on the main thread over the
// engine's web request (time-outs on connecting and on a stalled transfer: a LoadingError).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "framework/BackgroundWorkQueue.h"

namespace Tarq {

class DownloadFile {
public:
    struct Params {
        bool ExistCheck = false;
        bool EtagCheck = false;
        bool DateCheck = false;
        std::string ContentType;  // "" accepts anything; "*" is a wildcard
        std::shared_ptr<std::map<std::string, std::string>> Header;  // changed in place when given
    };
    enum class DownloadStatus : int32_t { Complete = 0, NotModified = 1, LoadingError = 2, WriteError = 3 };
    using CompleteDelegate = std::function<void(DownloadStatus)>;

    static BackgroundWorkQueue& DownloadQueue();

    static void Load(const std::string& url, const std::string& path, Params parameters, CompleteDelegate complete);
    static void Load(const std::string& url, const std::string& path, CompleteDelegate complete);
    static void LoadWithCheck(const std::string& url, const std::string& path, CompleteDelegate complete);
    static void LoadWithEtag(const std::string& url, const std::string& path, CompleteDelegate complete);
    static void LoadWithDate(const std::string& url, const std::string& path, CompleteDelegate complete,
                             std::shared_ptr<std::map<std::string, std::string>> extraHeaders = nullptr);
    static std::shared_ptr<BackgroundWork> EnqueueLoad(const std::string& url, const std::string& path, CompleteDelegate complete);
    static std::shared_ptr<BackgroundWork> EnqueueLoadWithEtag(const std::string& url, const std::string& path, CompleteDelegate complete);
    static std::shared_ptr<BackgroundWork> EnqueueLoadWithCheck(const std::string& url, const std::string& path, CompleteDelegate complete);
    static std::shared_ptr<BackgroundWork> EnqueueLoadWithDate(const std::string& url, const std::string& path, CompleteDelegate complete);

    // Absent unless the destination exists and P + ".etag" holds text beginning with '"' or 'W/"'.
    static std::optional<std::string> LoadEtagFromFile(const std::string& path);
    // Nothing for an empty or absent etag (an earlier file is kept); replaces the file whole.
    static void SaveEtagToFile(const std::string& path, const std::optional<std::string>& etag);
    // HTTPS always verifies the chain and the host name in the engine's web request; kept so
    // callers state it.
    static void SetServerCertificateValidation();

    // "Mon, 01 Jan 1601 00:00:00 GMT" form of a file's last write time (UTC); the zero time for a
    // missing file.
    static std::string LastWriteTimeRfc1123(const std::string& path);
    // The temporary cache folder used for transfers.
    static std::string TemporaryFolder();
    // Whether a file name is a transfer's: a GUID in its 36-character form.
    static bool IsTransferName(std::string_view name);

private:
    static Engine::Routine LoadRoutine(std::string url, std::string path, Params parameters,
                                       std::map<std::string, std::string> headers, CompleteDelegate complete);
    static void Completion(const CompleteDelegate& complete, DownloadStatus status);
};

const char* ToString(DownloadFile::DownloadStatus status);

}  // namespace Tarq
