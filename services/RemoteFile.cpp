/*
 * Downloads files to disk with resume, shares each one between requesters, and separately polls
 * for a working connection. RemoteFileLoader keeps one RemoteFile per local path; callers create
 * it, register delegates, then start it, which runs Download as a task. Download decides between
 * reuse, resume and a fresh start, then watches frame by frame while OnData writes the incoming
 * bytes. Both sides share the request, the stream and the counters under _lock, which must not be
 * held while waiting for a transfer, because OnData takes it too. An .etag file beside the
 * download records which server version the bytes belong to.
 */
#include "services/RemoteFile.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/core/Config.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/net/WebRequest.h"
#include "framework/Analytics.h"
#include "framework/BaseConnectionPool.h"
#include "framework/Utils.h"

namespace fs = std::filesystem;

namespace Tarq {

namespace {

// The steady clock keeps the stall check in Download unaffected by changes to the system time.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs a nested task to its end inside the calling one.
#define RUN_NESTED(routine)                                  \
    do {                                                     \
        auto nested = (routine);                             \
        while (nested.Resume()) co_yield nested.Current();   \
    } while (0)

}  // namespace

const char* HttpStatusName(long status) {
    switch (status) {
        case 200: return "OK";
        case 206: return "PartialContent";
        case 304: return "NotModified";
        case 400: return "BadRequest";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 416: return "RequestedRangeNotSatisfiable";
        case 500: return "InternalServerError";
        case 503: return "ServiceUnavailable";
        default: return "Other";
    }
}

RemoteFile::RemoteFile(std::string remoteUrl, std::string localPath)
    : mRemoteFile(std::move(remoteUrl)), mLocalFile(std::move(localPath)) {}

RemoteFile::~RemoteFile() {
    std::unique_ptr<Engine::WebRequest> web;
    {
        std::lock_guard lock(_lock);
        // Taking the request out under the lock makes a later OnData return false at once. The
        // wait follows after the lock is released, since a callback blocked on _lock could
        // otherwise never finish.
        web = std::move(request);
        if (web) web->Abort();
    }
    web.reset();  // waits for the transfer
    if (outStream) std::fclose(outStream);
}

void RemoteFile::RegisterDelegates(ProgressDelegate progress, CompleteDelegate completion) {
    // Empty delegates are dropped here, so the loops that call them need no check.
    if (progress) progressDelegate.push_back(std::move(progress));
    if (completion) completeDelegate.push_back(std::move(completion));
}

int64_t RemoteFile::CurrentFileSize() {
    std::lock_guard lock(_lock);
    return totalLength;
}

Engine::Routine RemoteFile::RequestInfo() {
    // Only one probe runs at a time; a second caller returns immediately with _statusCode
    // unchanged. The flag is cleared at the end so that a failed probe can be repeated.
    if (_headerRequestSent) co_return;
    _headerRequestSent = true;
    auto head = std::make_unique<Engine::WebRequest>(mRemoteFile, Engine::WebRequest::Method::Head);
    head->SendAsync();
    Engine::WebRequest* h = head.get();
    co_yield Engine::WaitUntil{[h] { return h->isDone(); }};
    if (head->isNetworkError() || head->responseCode() == 0) {
        Engine::Log::Error("Header Async response is null!");
        // A missing answer is stored as 400, which makes Download give up after its status check.
        _statusCode = 400;
    } else {
        _statusCode = head->responseCode();
        if (_statusCode == 200) {
            try {
                // An absent Content-Length yields size 0, whereas one that can't be parsed turns
                // the whole probe into a 400.
                mRemoteFileSize = std::stoll(head->GetResponseHeader("Content-Length").value_or("0"));
            } catch (...) {
                _statusCode = 400;
            }
            _remoteEtag = head->GetResponseHeader("Etag");
        }
    }
    _headerRequestSent = false;
    Analytics::LogEvent("RemoteFileHeader", mRemoteFile, HttpStatusName(_statusCode), false);
}

// Sink for the transfer's bytes; returning false refuses them. The first block also settles, from
// the live status, whether the bytes continue the file or replace it.
bool RemoteFile::OnData(const char* data, size_t size) {
    std::lock_guard lock(_lock);
    if (!request) return false;
    if (_firstData) {
        _firstData = false;
        const long status = request->liveResponseCode();
        // 206: the asked-for rest. 200: the whole file, either because the range began at zero or
        // because the server's copy changed (If-Range failed): it replaces the partial file.
        if (status == 200) {
            if (outStream) std::fclose(outStream);
            outStream = std::fopen(mLocalFile.c_str(), "wb");
            // The count must restart along with the file. If 400 old bytes stayed counted, a
            // 1000-byte body would seem complete after 600.
            totalLength = 0;
            if (auto length = request->LiveResponseHeader("Content-Length")) {
                try {
                    mRemoteFileSize = std::stoll(*length);
                } catch (...) {
                }
            }
            _remoteEtag = request->LiveResponseHeader("Etag");
            if (_remoteEtag) Utils::WriteAllTextSafe(mLocalFile + ".etag", *_remoteEtag);
        } else if (status != 206) {
            // The body of an error answer must not end up in the file.
            return false;
        }
        if (!outStream) return false;
    }
    // Flushing each block brings the size on disk in step with totalLength; a later resume takes
    // its offset from that size.
    if (!outStream || std::fwrite(data, 1, size, outStream) != size || std::fflush(outStream) != 0) {
        Engine::Log::Error("RemoteFile.ReadAsyncCallback.Error: can't write " + mLocalFile);
        return false;
    }
    totalLength += static_cast<int64_t>(size);
    lastTimeReadDone = Now();
    // Reaching the expected size lets Download leave its loop even if the request isn't marked
    // done yet.
    if (totalLength == mRemoteFileSize) streamReadingAvailable = false;
    return true;
}

Engine::Routine RemoteFile::Download() {
    // A status of 200 from an earlier probe is reused, along with the size and Etag it brought.
    if (_statusCode != 200) RUN_NESTED(RequestInfo());
    {
        std::lock_guard lock(_lock);
        // A request already present means another Download is running, so this one leaves the
        // transfer to it. There is no yield from here until request is set, so tasks resumed in
        // turn can't both get through.
        if (_statusCode != 200 || request) co_return;
    }
    std::error_code error;
    int64_t localSize = fs::exists(mLocalFile, error) ? static_cast<int64_t>(fs::file_size(mLocalFile, error)) : 0;
    if (error) localSize = 0;
    auto startedWith = Utils::ReadAllTextSafe(mLocalFile + ".etag");
    // The server names a version but the partial file has none recorded, so its bytes can't be
    // matched; -1 sends it to the deletion below.
    if (localSize > 0 && localSize != mRemoteFileSize && _remoteEtag && !startedWith) localSize = -1;  // unknown origin
    // Equal size is enough unless both Etags are known and differ. Completion is then reported
    // without any transfer or progress call.
    if (localSize == mRemoteFileSize && (!_remoteEtag || !startedWith || *startedWith == *_remoteEtag)) {
        {
            std::lock_guard lock(_lock);
            totalLength = localSize;
        }
        for (auto& c : std::vector<CompleteDelegate>(completeDelegate)) c(LoadStatus::Complete, mLocalFile);
        co_return;
    }
    // Equal size at this point means the Etags differ. For a 1000-byte remote file, a local one of
    // 1200 bytes, or of 1000 with another Etag, is deleted, while 400 bytes with a recorded Etag
    // are kept and resumed.
    if (localSize > mRemoteFileSize || localSize < 0 || localSize == mRemoteFileSize) {
        Utils::DeleteFileSafe(mLocalFile);
        localSize = 0;
    }
    if (localSize == 0) {
        Utils::DeleteFileSafe(mLocalFile + ".etag");
        // Recorded before any data arrives, so that an interrupted download can be identified next
        // time.
        if (_remoteEtag) Utils::WriteAllTextSafe(mLocalFile + ".etag", *_remoteEtag);
    }
    auto web = std::make_unique<Engine::WebRequest>(mRemoteFile, Engine::WebRequest::Method::Get);
    web->SetTimeoutMs(0);
    // Both ends of an HTTP range are inclusive: with 400 of 1000 bytes present this asks for 400
    // to 999.
    web->SetRange(localSize, mRemoteFileSize - 1);
    // The recorded Etag is sent, not the probed one, because it describes the bytes on disk. If it
    // no longer matches, the server answers 200 with the whole file and OnData starts over.
    if (localSize > 0 && startedWith) web->SetRequestHeader("If-Range", *startedWith);
    web->SetSink([this](const char* data, size_t size) { return OnData(data, size); });
    Engine::WebRequest* w = web.get();
    {
        std::lock_guard lock(_lock);
        outStream = std::fopen(mLocalFile.c_str(), localSize == 0 ? "wb" : "ab");
        if (!outStream) co_return;
        // All state that OnData reads is set before SendAsync, since data may arrive as soon as
        // the request is sent.
        _firstData = true;
        _startOffset = localSize;
        totalLength = localSize;
        streamReadingAvailable = true;
        lastTimeReadDone = Now();
        request = std::move(web);
    }
    w->SendAsync();
    bool reported = false;
    for (;;) {
        co_yield Engine::NextFrame{};
        bool done, reading;
        int64_t length;
        double last;
        {
            std::lock_guard lock(_lock);
            // The pointer is compared before w is used, because whoever took the request away may
            // already have destroyed it.
            if (!request || request.get() != w) co_return;  // stopped meanwhile
            done = w->isDone();
            reading = streamReadingAvailable;
            length = totalLength;
            last = lastTimeReadDone;
        }
        long live = w->liveResponseCode();
        // Logged once, as soon as a status is known; a transfer that ends without one is logged as
        // 400.
        if (!reported && (live != 0 || done)) {
            reported = true;
            Analytics::LogEvent("RemoteFile", mRemoteFile, HttpStatusName(live != 0 ? live : 400), false);
        }
        if (done || !reading) break;
        // The loop runs over a copy because a callback may register further delegates, which could
        // reallocate the original vector.
        for (auto& p : std::vector<ProgressDelegate>(progressDelegate)) p(length, mLocalFile);
        // The time counts from the last block written, not from the start, so a slow but moving
        // download isn't cut off.
        if (Now() - last >= StreamTimeoutSeconds) {
            Analytics::LogEvent("RemoteFile", mRemoteFile, "StreamTimeout", false);
            break;
        }
    }
    ReadingFinished();
}

// Ends the transfer in three steps: detach the request under the lock, wait for it unlocked, then
// close the stream. Closing earlier could pull the file from under a running OnData. The length
// read in the first step is final, since OnData adds nothing once request is null.
void RemoteFile::ReadingFinished() {
    std::unique_ptr<Engine::WebRequest> web;
    int64_t length;
    {
        std::lock_guard lock(_lock);
        web = std::move(request);
        if (web) web->Abort();
        length = totalLength;
    }
    web.reset();  // waits until the transfer has let go of the file
    {
        std::lock_guard lock(_lock);
        if (outStream) std::fclose(outStream);
        outStream = nullptr;
        streamReadingAvailable = false;
    }
    // Without a completion delegate the last progress call is skipped as well.
    if (completeDelegate.empty()) return;
    for (auto& p : std::vector<ProgressDelegate>(progressDelegate)) p(length, mLocalFile);
    // Any shortfall counts as Interrupted, whether from a stall, an error or an early end; the
    // partial file stays on disk for a later resume.
    auto status = length == mRemoteFileSize ? LoadStatus::Complete : LoadStatus::Interrupted;
    for (auto& c : std::vector<CompleteDelegate>(completeDelegate)) c(status, mLocalFile);
}

namespace {
Engine::Ref<RemoteFileLoader>& LoaderRef() {
    static Engine::Ref<RemoteFileLoader> ref;
    return ref;
}
Engine::Ref<InternetChecker>& CheckerRef() {
    static Engine::Ref<InternetChecker> ref;
    return ref;
}
}  // namespace

// Creates the component on first use, and again after ResetForTesting has cleared the reference.
RemoteFileLoader* RemoteFileLoader::Instance() {
    if (!LoaderRef().get()) {
        auto& object = Engine::GameObject::Create("RemoteFileLoader");
        Engine::GameObject::DontDestroyOnLoad(object);
        LoaderRef() = &object.AddComponent<RemoteFileLoader>();
    }
    return LoaderRef().get();
}

void RemoteFileLoader::ResetForTesting() { LoaderRef() = nullptr; }

Engine::Signal<const std::string&>& RemoteFileLoader::RemoteFileAdded() {
    static Engine::Signal<const std::string&> signal;
    return signal;
}

// Files are keyed by local path alone. A second call for the same path returns the existing object
// with its first URL and raises no signal.
RemoteFile& RemoteFileLoader::CreateRemoteFile(const std::string& remoteUrl, const std::string& localPath) {
    auto it = processingFiles.find(localPath);
    if (it != processingFiles.end()) return *it->second;
    auto& file = *(processingFiles[localPath] = std::make_unique<RemoteFile>(remoteUrl, localPath));
    RemoteFileAdded().Raise(localPath);
    return file;
}

void RemoteFileLoader::RegisterDelegates(const std::string&, const std::string& localPath,
                                         RemoteFile::ProgressDelegate progress, RemoteFile::CompleteDelegate completion) {
    // CreateRemoteFile must have been called for this path, as at() throws std::out_of_range
    // otherwise.
    processingFiles.at(localPath)->RegisterDelegates(std::move(progress), std::move(completion));
}

// A requester is listed once however often it starts. Starting a file already in transfer only
// adds the requester, because the new Download task returns early.
void RemoteFileLoader::StartFileProcessing(const std::string& localPath, const std::string& requesterId) {
    auto& file = *processingFiles.at(localPath);
    if (std::find(file.loaderIDs.begin(), file.loaderIDs.end(), requesterId) == file.loaderIDs.end())
        file.loaderIDs.push_back(requesterId);
    StartTask(file.Download());
}

void RemoteFileLoader::StopFileProcessing(const std::string& localPath, const std::string& requesterId) {
    auto it = processingFiles.find(localPath);
    if (it == processingFiles.end()) return;
    auto& ids = it->second->loaderIDs;
    auto id = std::find(ids.begin(), ids.end(), requesterId);
    if (id == ids.end()) return;
    ids.erase(id);
    // Loading stops when the last requester leaves: with "a" and "b" listed, a stop from "a"
    // leaves the transfer running for "b".
    if (ids.empty()) it->second->StopLoading();
}

// Answers from the requester lists, not from the transfer state; Download itself doesn't remove an
// id when it finishes.
bool RemoteFileLoader::IsLoadingAnyFile(const std::string& requesterId) const {
    for (auto& [path, file] : processingFiles)
        if (std::find(file->loaderIDs.begin(), file->loaderIDs.end(), requesterId) != file->loaderIDs.end()) return true;
    return false;
}

InternetChecker* InternetChecker::Instance() {
    if (!CheckerRef().get()) {
        auto& object = Engine::GameObject::Create("InternetChecker");
        Engine::GameObject::DontDestroyOnLoad(object);
        CheckerRef() = &object.AddComponent<InternetChecker>();
    }
    return CheckerRef().get();
}

bool InternetChecker::HasInstance() { return CheckerRef().get() != nullptr; }

void InternetChecker::ResetForTesting() { CheckerRef() = nullptr; }

std::string InternetChecker::pingAddress() { return Engine::Config::Get("InternetChecker.PingAddress"); }

bool InternetChecker::InternetAvailable() {
    return Reachability::networkReachability() != Reachability::NetworkReachability::NotReachable;
}

// Starts at most one ping at a time and follows it over later frames. While the network is
// unreachable lastTimeCheck keeps growing, so a ping can start on the first frame after it
// returns. An empty ping address turns the check off.
void InternetChecker::Update() {
    lastTimeCheck += Engine::FrameLoop::deltaTime();
    if (lastTimeCheck > timeLimit && !ping && InternetAvailable() && !pingAddress().empty()) {
        ping = std::make_unique<Engine::WebRequest>(pingAddress(), Engine::WebRequest::Method::Head);
        ping->SetConnectTimeout(waitingTime);
        ping->SetTimeoutMs(static_cast<long>(waitingTime * 1000));
        ping->SendAsync();
        pingStartTime = Engine::FrameLoop::time();
    }
    if (ping) {
        // Any answer without a network error proves the connection; the HTTP status isn't looked
        // at.
        if (ping->isDone() && !ping->isNetworkError()) {
            lastTimeCheck = 0;
            ping.reset();
            for (auto& handler : std::vector<std::function<void()>>(InternetAvailableAction))
                if (handler) handler();
        } else if (Engine::FrameLoop::time() - pingStartTime >= waitingTime || ping->isDone()) {
            // A failed or overdue ping also resets the timer, so the next attempt waits for a full
            // timeLimit again.
            lastTimeCheck = 0;
            ping.reset();
        }
    }
}

void InternetChecker::OnApplicationPause(bool paused) {
    // Sets the timer to the threshold on return from a pause, so the next frame with a positive
    // delta exceeds it.
    if (!paused) lastTimeCheck = timeLimit;
}

}  // namespace Tarq
