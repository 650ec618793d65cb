/*
 * Fetches a URL into a temporary file and moves it over the destination once the answer has passed
 * each check. The Load variants and the queued forms come down to the four-argument Load, which
 * settles the existence check and the request headers, then hands LoadRoutine to the Dispatcher.
 * LoadRoutine sends the request, waits for it, turns the answer into one status and swaps the file
 * and its ETag in a fixed order. Completion posts each status through the Dispatcher, so a
 * delegate runs after the call that caused it.
 */
#include "framework/DownloadFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/AtomicFile.h"
#include "framework/Analytics.h"
#include "framework/CrashReportHelper.h"
#include "framework/Dispatcher.h"
#include "framework/Guid.h"
#include "framework/Paths.h"
#include "framework/StringExtensions.h"
#include "framework/Utils.h"

namespace fs = std::filesystem;

namespace Tarq {

const char* ToString(DownloadFile::DownloadStatus status) {
    switch (status) {
        case DownloadFile::DownloadStatus::Complete: return "Complete";
        case DownloadFile::DownloadStatus::NotModified: return "NotModified";
        case DownloadFile::DownloadStatus::LoadingError: return "LoadingError";
        case DownloadFile::DownloadStatus::WriteError: return "WriteError";
    }
    // Reached only by a value cast from outside the four enumerators.
    return "?";
}

BackgroundWorkQueue& DownloadFile::DownloadQueue() {
    // Built on the first call and shared by the Enqueue functions, so their works stand in one
    // line.
    static BackgroundWorkQueue queue;
    return queue;
}

std::string DownloadFile::TemporaryFolder() {
    return Paths::TemporaryCachePath.empty() ? Engine::Application::temporaryCachePath() : Paths::TemporaryCachePath;
}

// The layout is 8-4-4-4-12: 32 digits and 4 hyphens make 36 characters, with hyphens at indexes 8,
// 13, 18 and 23. Capital hex digits are refused.
bool DownloadFile::IsTransferName(std::string_view name) {
    if (name.size() != 36) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = name[i];
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string DownloadFile::LastWriteTimeRfc1123(const std::string& path) {
    // Fixed tables, because strftime would write day and month names in the current locale while
    // HTTP dates are in English.
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::error_code error;
    auto time = fs::last_write_time(path, error);
    // A date this old makes If-Modified-Since true for practically any resource, so a file that
    // can't be read is fetched in full.
    if (error) return "Mon, 01 Jan 1601 00:00:00 GMT";
    auto system = std::chrono::file_clock::to_sys(time);
    // to_time_t takes only the system clock's own time point, and the converted file time may have
    // a finer unit, hence the cast.
    std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    // tm counts weekdays from Sunday = 0, months from January = 0 and years from 1900: wday 2, mon
    // 2, year 124 gives "Tue, .. Mar 2024". The usual result is 29 characters, well within the
    // buffer.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday], utc.tm_mday,
                  months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::optional<std::string> DownloadFile::LoadEtagFromFile(const std::string& path) {
    if (!Utils::IsFileExists(path)) return std::nullopt;
    auto text = Utils::ReadAllTextSafe(path + ".etag");
    if (!text || text->empty()) return std::nullopt;
    // Covers the strong form "..." and the weak form W/"...". Other text is treated as no ETag,
    // and the request then goes out without the condition.
    if (!(text->starts_with("\"") || text->starts_with("W/\""))) return std::nullopt;
    return text;
}

void DownloadFile::SaveEtagToFile(const std::string& path, const std::optional<std::string>& etag) {
    if (!etag || etag->empty()) return;
    // Replaced whole: written in place, a kill or a full disk would leave it empty or cut.
    std::string error;
    // A failed write is only logged. The download still counts as Complete, and the next request
    // has no ETag to send, which costs a full transfer but never a wrong 304.
    if (Engine::AtomicFile::Write(path + ".etag", *etag, &error))
        Utils::SetNoBackupFlag(path + ".etag");
    else
        Engine::Log::Error("DownloadFile.SaveEtagToFile: can't write " + path + ".etag: " + error);
}

void DownloadFile::SetServerCertificateValidation() {}

void DownloadFile::Completion(const CompleteDelegate& complete, DownloadStatus status) {
    if (!complete) return;
    // The delegate is copied into the closure because the referenced one may live in a coroutine
    // frame that is gone when the Dispatcher gets to it.
    Dispatcher::Add(std::function<void()>([complete, status] { complete(status); }));
}

void DownloadFile::Load(const std::string& url, const std::string& path, Params parameters, CompleteDelegate complete) {
    // Tested before all else: with ExistCheck an existing file ends the call without a request,
    // whatever the other checks say. Age and content of the file play no part.
    if (parameters.ExistCheck && Utils::IsFileExists(path)) {
        Completion(complete, DownloadStatus::NotModified);
        return;
    }
    // Params is a copy but Header is a shared pointer, so the entries added below show up in the
    // caller's map.
    if (!parameters.Header) parameters.Header = std::make_shared<std::map<std::string, std::string>>();
    auto& headers = *parameters.Header;
    // Replaces a caller's own value, such as "br".
    headers["Accept-Encoding"] = "gzip, identity";
    if (parameters.DateCheck) headers["If-Modified-Since"] = LastWriteTimeRfc1123(path);
    if (parameters.EtagCheck)
        if (auto etag = LoadEtagFromFile(path)) headers["If-None-Match"] = *etag;
    SetServerCertificateValidation();
    // The routine starts later, so it gets a snapshot: changes the caller makes to the shared map
    // after this call don't reach the request.
    std::map<std::string, std::string> copy = headers;
    // The function type is spelled out because a lambda returning a Routine also converts to
    // std::function<void()>, which would drop the routine unrun.
    Dispatcher::Add(std::function<Engine::Routine()>([url, path, parameters, copy, complete] {
        return LoadRoutine(url, path, parameters, copy, complete);
    }));
}

// Strings, map and delegate are taken by value: the coroutine outlives the call that made it, and
// references would dangle after the first suspension.
Engine::Routine DownloadFile::LoadRoutine(std::string url, std::string path, Params parameters,
                                          std::map<std::string, std::string> headers, CompleteDelegate complete) {
    auto web = std::make_unique<Engine::WebRequest>(url, Engine::WebRequest::Method::Get);
    for (auto& [name, value] : headers) {
        if (name.empty()) continue;
        // A header the request refuses is reported and left out; the transfer goes on with the
        // others.
        try {
            web->SetRequestHeader(name, value);
        } catch (const std::exception& e) {
            CrashReportHelper::Log("DownloadHeader: key: " + name + ", value: " + value + ", url: " + url);
            CrashReportHelper::LogException(e);
        }
    }
    // A fresh name for each transfer keeps two loads of the same destination from writing into one
    // file.
    const std::string temp = (fs::path(TemporaryFolder()) / Guid::NewGuid()).string();
    {
        std::error_code ignored;
        // The error is ignored because opening the probe file shows right after whether the folder
        // is usable.
        fs::create_directories(TemporaryFolder(), ignored);
        // Creating the file first reports an unusable folder as WriteError before anything is
        // sent.
        std::FILE* probe = std::fopen(temp.c_str(), "wb");
        if (!probe) {
            Engine::Log::Error("DownloadFile.LoadRoutine: can't create " + temp);
            Utils::DeleteFileSafe(temp);
            Completion(complete, DownloadStatus::WriteError);
            co_return;
        }
        std::fclose(probe);
    }
    web->SetDownloadFile(temp);
    web->SendAsync();
    // The predicate borrows a raw pointer; web stays in the coroutine frame for the whole wait, so
    // it remains valid.
    Engine::WebRequest* w = web.get();
    co_yield Engine::WaitUntil{[w] { return w->isDone(); }};

    // The order of the tests below decides the status: 304 first, then a write error, which wins
    // even if a network error is also set, then network and HTTP errors.
    const long status = web->responseCode();
    const std::string authority = Engine::WebRequest::Authority(url);
    if (status == 304 && !web->isNetworkError()) {
        Utils::DeleteFileSafe(temp);
        Completion(complete, DownloadStatus::NotModified);
        co_return;
    }
    if (web->isWriteError()) {
        // The answer could not be written (disk full, folder gone): nothing replaced, nothing saved.
        Engine::Log::Error("DownloadFile.LoadRoutine: " + web->error() + " url: " + url);
        Utils::DeleteFileSafe(temp);
        Completion(complete, DownloadStatus::WriteError);
        co_return;
    }
    // Status 0 means no HTTP answer came. A network error counts even with a good status, as when
    // the connection drops midway through a 200.
    if (web->isNetworkError() || status >= 400 || status == 0) {
        Utils::DeleteFileSafe(temp);
        Completion(complete, DownloadStatus::LoadingError);
        // The event carries "0" for a network error, whatever status had arrived, and otherwise
        // the HTTP status, such as "404".
        Analytics::LogEvent("RequestError", authority, std::to_string(web->isNetworkError() ? 0 : status), false);
        co_return;
    }
    if (!parameters.ContentType.empty()) {
        // The whole header against the pattern, '*' matching anything. Matched by a loop: a regular
        // expression engine recurses per character and a long header would overflow the stack.
        auto contentType = web->GetResponseHeader("Content-Type");
        // With a pattern set, an answer without a Content-Type is refused too.
        if (!contentType || !StringExtensions::MatchesWildcard(*contentType, parameters.ContentType, false)) {
            std::string expression = "^";
            for (char c : parameters.ContentType) expression += c == '*' ? std::string(".*") : std::string(1, c);
            expression += "$";
            Engine::Log::Info("DownloadFile.CheckParams: " + expression + " " +
                              Engine::LogText::Excerpt(contentType.value_or("")));
            Utils::DeleteFileSafe(temp);
            Completion(complete, DownloadStatus::LoadingError);
            co_return;
        }
    }
    // Read before web is released on the next line; nothing after that may use the request.
    auto etag = web->GetResponseHeader("Etag");
    web.reset();
    // The ETag beside the destination vouches for the file there: the old one goes before the new
    // file comes, and the new one follows once the file is in place, so that a kill at any step
    // leaves the old pair, a file without an ETag, or the new pair; never a file beside an ETag
    // that is not its own.
    const std::string etagPath = path + ".etag";
    // Kept in memory so the old ETag can be put back if the move fails.
    const auto previousEtag = Utils::ReadAllTextSafe(etagPath);
    // Having no ETag file counts as success here, as on a first download.
    if (!Utils::DeleteFileSafe(etagPath)) {
        Engine::Log::Error("DownloadFile.LoadRoutine: can't remove " + etagPath + "; the file is not replaced");
        Utils::DeleteFileSafe(temp);
        Completion(complete, DownloadStatus::WriteError);
        co_return;
    }
    if (Utils::MoveFileSafe(temp, path)) {
        SaveEtagToFile(path, etag);
        Completion(complete, DownloadStatus::Complete);
    } else {
        // The old file stays, and with it its ETag.
        if (previousEtag) Engine::AtomicFile::Write(etagPath, *previousEtag);
        Utils::DeleteFileSafe(temp);
        Completion(complete, DownloadStatus::WriteError);
    }
}

void DownloadFile::Load(const std::string& url, const std::string& path, CompleteDelegate complete) {
    Load(url, path, Params{}, std::move(complete));
}

void DownloadFile::LoadWithCheck(const std::string& url, const std::string& path, CompleteDelegate complete) {
    Params p;
    p.ExistCheck = true;
    Load(url, path, p, std::move(complete));
}

void DownloadFile::LoadWithEtag(const std::string& url, const std::string& path, CompleteDelegate complete) {
    Params p;
    p.EtagCheck = true;
    Load(url, path, p, std::move(complete));
}

void DownloadFile::LoadWithDate(const std::string& url, const std::string& path, CompleteDelegate complete,
                                std::shared_ptr<std::map<std::string, std::string>> extraHeaders) {
    // A null extraHeaders is fine: Load makes a map of its own.
    Params p;
    p.DateCheck = true;
    p.Header = std::move(extraHeaders);
    Load(url, path, p, std::move(complete));
}

std::shared_ptr<BackgroundWork> DownloadFile::EnqueueLoad(const std::string& url, const std::string& path, CompleteDelegate complete) {
    // The lambda holds copies, as the work may run after the caller's strings are gone. The work
    // ends when Load returns, with the transfer merely handed to the Dispatcher, so the queue
    // orders the starts and doesn't wait for downloads to finish. Cancelling helps only before the
    // work has begun.
    return DownloadQueue().EnqueueWork([=] { Load(url, path, complete); });
}
std::shared_ptr<BackgroundWork> DownloadFile::EnqueueLoadWithEtag(const std::string& url, const std::string& path, CompleteDelegate complete) {
    return DownloadQueue().EnqueueWork([=] { LoadWithEtag(url, path, complete); });
}
std::shared_ptr<BackgroundWork> DownloadFile::EnqueueLoadWithCheck(const std::string& url, const std::string& path, CompleteDelegate complete) {
    return DownloadQueue().EnqueueWork([=] { LoadWithCheck(url, path, complete); });
}
std::shared_ptr<BackgroundWork> DownloadFile::EnqueueLoadWithDate(const std::string& url, const std::string& path, CompleteDelegate complete) {
    return DownloadQueue().EnqueueWork([=] { LoadWithDate(url, path, complete); });
}

}  // namespace Tarq
