#pragma once
// One large remote file downloaded into one local file in pieces that survive interruptions: a
// HEAD probe gives the size and ETag, a ranged GET continues a partial local file, data is
// written as it arrives, progress and completion go to every registered requester. Offsets are
// 64-bit. A resumed range carries "If-Range" with the ETag the local file was started with (kept
// beside it in P + ".etag"); a server whose file changed answers with the whole new file, which
// then replaces the partial one instead of being spliced onto it. A partial file without a known
// ETag, while the server names one, starts again from zero.
//
// Transfers run on the thread pool; handlers, probes and answers are handled on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace Engine {
class WebRequest;
}

namespace Tarq {

class RemoteFile {
public:
    enum class LoadStatus : int32_t { Complete = 0, NotModified = 1, Interrupted = 2 };
    using CompleteDelegate = std::function<void(LoadStatus status, const std::string& datapath)>;
    using ProgressDelegate = std::function<void(int64_t loadedBytesCount, const std::string& datapath)>;
    static constexpr size_t BufferSize = 1024000;
    // No completed read for this long ends the download ("StreamTimeout").
    double StreamTimeoutSeconds = 6;

    RemoteFile(std::string remoteUrl, std::string localPath);
    ~RemoteFile();

    void RegisterDelegates(ProgressDelegate progress, CompleteDelegate completion);
    Engine::Routine RequestInfo();
    Engine::Routine Download();
    void StopLoading() { ReadingFinished(); }
    bool StatusCodeOK() const { return _statusCode == 200; }
    int64_t CurrentFileSize();
    int64_t RemoteFileSize() const { return mRemoteFileSize; }

    std::vector<std::string> loaderIDs;
    std::string mRemoteFile;
    std::string mLocalFile;

private:
    void ReadingFinished();
    bool OnData(const char* data, size_t size);

    int64_t mRemoteFileSize = 0;
    std::optional<std::string> _remoteEtag;
    long _statusCode = 0;
    bool _headerRequestSent = false;
    std::vector<CompleteDelegate> completeDelegate;
    std::vector<ProgressDelegate> progressDelegate;

    std::mutex _lock;  // guards the stream fields below
    std::unique_ptr<Engine::WebRequest> request;
    std::FILE* outStream = nullptr;
    bool _firstData = true;
    int64_t _startOffset = 0;
    bool streamReadingAvailable = false;
    int64_t totalLength = 0;
    double lastTimeReadDone = 0;  // seconds on the steady clock
};

class RemoteFileLoader : public Engine::Component {
public:
    static RemoteFileLoader* Instance();
    RemoteFile& CreateRemoteFile(const std::string& remoteUrl, const std::string& localPath);
    // The entry must exist (std::out_of_range otherwise).
    void RegisterDelegates(const std::string& requesterId, const std::string& localPath,
                           RemoteFile::ProgressDelegate progress, RemoteFile::CompleteDelegate completion);
    void StartFileProcessing(const std::string& localPath, const std::string& requesterId);
    void StopFileProcessing(const std::string& localPath, const std::string& requesterId);
    bool IsLoadingAnyFile(const std::string& requesterId) const;
    static Engine::Signal<const std::string&>& RemoteFileAdded();
    static void ResetForTesting();

    std::map<std::string, std::unique_ptr<RemoteFile>> processingFiles;
};

// Confirms now and then that the internet answers: every 60 s while the network is reachable an
// echo goes to the ping address (a setting, "InternetChecker.PingAddress", an http address;
// nothing is sent while it is empty); an answer within 2 s runs the handlers.
class InternetChecker : public Engine::Component {
public:
    static constexpr double timeLimit = 60;
    static constexpr double waitingTime = 2;
    static InternetChecker* Instance();
    // Whether the checker exists, without making it.
    static bool HasInstance();
    static bool InternetAvailable();
    void ForceCheck() { lastTimeCheck = timeLimit; }
    std::vector<std::function<void()>> InternetAvailableAction;
    double lastTimeCheck = timeLimit;
    static std::string pingAddress();
    static void ResetForTesting();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    std::unique_ptr<Engine::WebRequest> ping;
    double pingStartTime = 0;
};

const char* HttpStatusName(long status);

}  // namespace Tarq
