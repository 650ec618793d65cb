/*
 * Carries out one web request, over HTTP through curl or straight from a file or package entry for
 * local addresses. Send works on the calling thread and SendAsync on the shared pool; both run
 * Perform, which clears the old results and hands local addresses to ReadLocal. Either route feeds
 * the body through a Transfer into a sink, a download file or memory, and reports failure through
 * the error flags and text. The running flag guards the request's lifetime, and the done flag
 * announces that the results are complete.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "engine/core/Config.h"
#include "engine/core/LogText.h"
#include "engine/core/ThreadPool.h"
#include "engine/platform/ZipArchive.h"

namespace Engine {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Accepts the characters HTTP allows in a header name. Space, colon and line breaks are not among
// them, so a name cannot spill into the value or the next line.
bool IsTokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Falls back when the setting is empty, unparsable, zero or negative. stod reads only the leading
// number, so "20s" counts as 20.
double SettingSeconds(std::string_view name, double fallback) {
    std::string text = Config::Get(name);
    if (text.empty()) return fallback;
    try {
        double value = std::stod(text);
        return value > 0 ? value : fallback;
    } catch (...) {
        return fallback;
    }
}

// curl's global setup has to come before the transfers; call_once lets requests be constructed on
// several threads at the same time.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// State of one running transfer, handed to curl's callbacks as their user pointer. It lives on the
// stack of Perform or ReadLocal and points back to the request, so neither may go away before the
// transfer ends.
struct WebRequest::Transfer {
    WebRequest* self;
    std::FILE* file = nullptr;
    double stallSeconds = 30;
    // Starts at -1 so that the first progress call, even with 0 bytes, counts as movement and
    // starts the stall clock.
    curl_off_t lastBytes = -1;
    std::chrono::steady_clock::time_point lastMove = std::chrono::steady_clock::now();
    bool stalled = false;

    // curl passes one complete header line per call and fails the transfer unless the full size is
    // returned, so lines that are skipped also return n.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        std::string_view line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            t->self->_responseHeaders.clear();  // a new answer (after a redirect or a 100)
            auto space = line.find(' ');
            long code = 0;
            // Takes the three characters after the first space: "HTTP/1.1 404 Not Found" gives
            // 404. A line without a space leaves 0.
            if (space != std::string_view::npos) code = std::strtol(std::string(line.substr(space + 1, 3)).c_str(), nullptr, 10);
            t->self->_liveStatus.store(code, std::memory_order_release);
            return n;
        }
        auto colon = line.find(':');
        // The blank line that ends the headers has no colon and is passed over here.
        if (colon == std::string_view::npos) return n;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        // Names are stored in lower case for GetResponseHeader's lookup. A repeated header
        // replaces the earlier value.
        t->self->_responseHeaders[Lower(line.substr(0, colon))] = std::string(value);
        return n;
    }

    // Takes a piece of the body into the sink, the file or memory; false when it was refused.
    bool Accept(const char* data, size_t n) {
        // The sink takes precedence over the download file, and memory is used only when neither
        // is set. Bytes are counted after they were accepted, so a refused piece does not add to
        // the total.
        WebRequest& r = *self;
        if (r._sink) {
            if (!r._sink(data, n)) {
                r._writeError = true;
                return false;
            }
        } else if (r._downloadPath) {
            if (!file && !OpenFile()) return false;
            if (std::fwrite(data, 1, n, file) != n) {
                r._writeError = true;
                return false;
            }
        } else {
            r._responseBody.append(data, n);
        }
        r._bytesReceived += static_cast<int64_t>(n);
        return true;
    }

    bool OpenFile() {
        WebRequest& r = *self;
        // Append mode keeps the bytes already in the file, as continuing a partial download needs;
        // otherwise the file is emptied.
        file = std::fopen(r._downloadPath->c_str(), r._append ? "ab" : "wb");
        if (!file) r._writeError = true;
        return file != nullptr;
    }

    // A file download makes its (possibly empty) file even when the answer has no body.
    bool OpenFileForBody() {
        WebRequest& r = *self;
        // A HEAD request or one with a sink leaves the file at the download path untouched.
        return !r._downloadPath || r._sink || r._method == Method::Head || OpenFile();
    }

    // Closes the download file; false when its last bytes could not be written.
    bool CloseFile() {
        if (!file) return true;
        // fclose writes out what is still buffered, so a full disk may show up only here. Clearing
        // the pointer makes a second call do nothing.
        bool ok = std::fclose(file) == 0;
        file = nullptr;
        if (!ok) self->_writeError = true;
        return ok;
    }

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        size_t n = size * count;
        // Returning fewer bytes than offered tells curl to stop with a write error.
        return static_cast<Transfer*>(user)->Accept(data, n) ? n : 0;
    }

    // Called at least once a second: a transfer whose byte counts have not moved for the stall
    // time is ended.
    static int OnProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
        // A nonzero return makes curl end with CURLE_ABORTED_BY_CALLBACK; the stalled flag lets
        // Perform tell a stall from an abort.
        auto* t = static_cast<Transfer*>(user);
        if (t->self->_abort.load()) return 1;
        auto now = std::chrono::steady_clock::now();
        // Upload and download count together, so a long POST is not taken for a stall. Waiting for
        // the answer does count: with a limit of 30, bytes last seen moving at second 12 end the
        // transfer at the first call from second 42 on.
        if (downloaded + uploaded != t->lastBytes) {
            t->lastBytes = downloaded + uploaded;
            t->lastMove = now;
        } else if (std::chrono::duration<double>(now - t->lastMove).count() >= t->stallSeconds) {
            t->stalled = true;
            return 1;
        }
        return 0;
    }
};

WebRequest::WebRequest(std::string url, Method method) : _url(std::move(url)), _method(method) { GlobalInit(); }

// Blocks until the worker has finished with this request, so destruction can take as long as the
// transfer needs to notice the abort.
WebRequest::~WebRequest() {
    // The worker clears the running flag (its own copy) as its very last step, after which it no
    // longer touches this request; waiting for isDone alone would let it write _done into freed memory.
    if (_running->load(std::memory_order_acquire)) {
        Abort();
        while (_running->load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// All checks come before the list is touched, so a throw leaves the stored headers as they were.
void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // The messages reach logs and crash reports: the name in them is bounded and escaped.
    if (name.empty()) throw std::invalid_argument("Cannot set a request header with an empty name");
    for (unsigned char c : name)
        if (!IsTokenChar(c))
            throw std::invalid_argument("Cannot set a request header with an invalid name: " + LogText::Excerpt(name));
    if (value.empty())
        throw std::invalid_argument("Cannot set request header " + LogText::Excerpt(name) + " with an empty value");
    // A line break in the value would start a new header line on the wire; tab is the one control
    // character let through.
    for (unsigned char c : value)
        if ((c < 0x20 && c != '\t') || c == 0x7f)
            throw std::invalid_argument("Cannot set request header " + LogText::Excerpt(name) +
                                        " with a control character in its value");
    std::string key = Lower(name);
    // Names match regardless of case. Setting "content-type" after "Content-Type" changes the
    // value but keeps the first spelling and position.
    for (auto& [n, v] : _headers)
        if (Lower(n) == key) {
            v = value;
            return;
        }
    _headers.emplace_back(name, value);
}

std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
    auto it = _responseHeaders.find(Lower(name));
    if (it == _responseHeaders.end()) return std::nullopt;
    return it->second;
}

// Returns the host, plus the port when it is not the scheme's default: on https, 8443 is kept and
// 443 dropped. An address curl cannot parse gives an empty string. Strings from curl_url_get
// belong to the caller, so each is copied and then freed.
std::string WebRequest::Authority(const std::string& url) {
    CURLU* u = curl_url();
    std::string out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            out = host;
            curl_free(host);
            char* port = nullptr;
            // Without the default flag the port is given only when the address names one that
            // differs from the scheme's.
            if (curl_url_get(u, CURLUPART_PORT, &port, 0) == CURLUE_OK) {
                char* scheme = nullptr;
                std::string s;
                if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
                    s = Lower(scheme);
                    curl_free(scheme);
                }
                std::string p = port;
                curl_free(port);
                // An address that spells out its default port gives the same result as one that
                // leaves it out.
                if (!((s == "http" && p == "80") || (s == "https" && p == "443"))) out += ":" + p;
            }
        }
    }
    curl_url_cleanup(u);
    return out;
}

void WebRequest::Send() {
    _running->store(true);
    Perform();
    _running->store(false);
    // Stored last with release order, so a thread that sees it with an acquire load also sees the
    // results.
    _done.store(true, std::memory_order_release);
}

void WebRequest::SendAsync() {
    // Set before queueing, so a destructor that runs before the worker has started still waits for
    // it.
    _running->store(true);
    ThreadPool::Shared().QueueUserWorkItem([this, running = _running] {
        Perform();
        // Done must come before running: once running is false the destructor may free the
        // request, and the last store therefore goes through the captured copy.
        _done.store(true, std::memory_order_release);
        running->store(false, std::memory_order_release);
    });
}

void WebRequest::Perform() {
    // Clears what an earlier send left behind. The abort flag is not reset, so one raised before
    // the start still takes effect.
    _status = 0;
    _networkError = false;
    _writeError = false;
    _error.clear();
    _responseBody.clear();
    _responseHeaders.clear();
    _bytesReceived = 0;
    _liveStatus.store(0);
    if (IsLocalAddress(_url)) {
        ReadLocal();
        return;
    }

    CURL* curl = curl_easy_init();
    if (!curl) {
        _networkError = true;
        _error = "cannot create a transfer";
        return;
    }
    Transfer transfer{this};
    curl_slist* headerList = nullptr;
    std::string acceptEncoding;
    for (auto& [name, value] : _headers) {
        // Sent as an ordinary header, this would make curl deliver the body still compressed.
        if (Lower(name) == "accept-encoding") {
            acceptEncoding = value;  // curl sends it and decodes what it names
            continue;
        }
        headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
    }
    // No "Expect: 100-continue" pause before a POST body.
    headerList = curl_slist_append(headerList, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, _url.c_str());
    // Keeps curl from using signals for its timeouts, which do not mix with worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Limits redirects as well, so an answer cannot lead the transfer to another kind of address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The request's own timeout wins, then the setting, then the built-in number of seconds.
    const double connect = _connectTimeout.value_or(SettingSeconds("WebRequest.ConnectTimeoutSeconds", 15));
    const double stall = _stallTimeout.value_or(SettingSeconds("WebRequest.StallTimeoutSeconds", 30));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect * 1000));
    transfer.stallSeconds = stall;
    // Without a positive total limit, a long download may go on for as long as bytes keep moving.
    if (_timeoutMs > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, _timeoutMs);
    if (!acceptEncoding.empty()) curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, acceptEncoding.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // curl leaves progress calls off by default; without them neither abort nor stall detection
    // would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    switch (_method) {
        case Method::Get: curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L); break;
        case Method::Head: curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); break;
        case Method::Post:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // curl does not copy the body, so _body must stay unchanged until the transfer ends.
            // The explicit size lets it contain zero bytes.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, _body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_body.size()));
            break;
    }
    std::string range;
    if (_rangeFrom >= 0) {
        // Both ends are inclusive: 100 and 199 give "100-199", and without an end "100-" asks for
        // the rest.
        range = std::to_string(_rangeFrom) + "-" + (_rangeTo >= 0 ? std::to_string(_rangeTo) : std::string());
        curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
    }
    transfer.OpenFileForBody();

    // When the download file could not be opened, nothing is sent. The status then stays 0, as it
    // does when no answer arrives.
    CURLcode code = _writeError ? CURLE_WRITE_ERROR : curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    _status = status;
    // The file is closed whatever the outcome, but a failed close does not replace an earlier
    // error.
    if (!transfer.CloseFile() && code == CURLE_OK) code = CURLE_WRITE_ERROR;
    // An HTTP status such as 404 does not count as a failure here: the transfer succeeded and the
    // caller reads the status.
    if (code != CURLE_OK) {
        _networkError = true;
        if (code == CURLE_ABORTED_BY_CALLBACK)
            _error = transfer.stalled ? "transfer stalled" : "aborted";
        else if (_writeError)
            _error = "cannot write the received data";
        else
            _error = curl_easy_strerror(code);
    }
    // curl uses the list without copying it, so it is freed only after the transfer.
    curl_slist_free_all(headerList);
    curl_easy_cleanup(curl);
}

}  // namespace Engine

namespace Engine {

// The prefixes are matched in lower case only.
bool WebRequest::IsLocalAddress(std::string_view url) { return url.starts_with("file:") || url.starts_with("jar:file:"); }

// Answers like a server would, with status 200 and a content-length, so callers can treat local
// and remote addresses alike. Anything but a plain read of the whole content is turned down first.
void WebRequest::ReadLocal() {
    auto fail = [this](std::string text) {
        _networkError = true;
        _error = std::move(text);
    };
    if (_method == Method::Post) return fail("a file address can only be read: " + _url);
    if (_rangeFrom >= 0) return fail("byte ranges are not served for file addresses: " + _url);

    Transfer transfer{this};
    // The body's source: an entry of a package, or a file.
    std::unique_ptr<ZipArchive> archive;
    std::optional<ZipArchive::Address> address;
    std::string path;
    uint64_t size = 0;
    std::string error;
    if (_url.starts_with("jar:file:")) {
        address = ZipArchive::ParseAddress(_url);
        if (!address) return fail("not a package address: " + _url);
        archive = ZipArchive::Open(address->archivePath, &error);
        if (!archive) return fail(error);
        auto entry = archive->Find(address->entry);
        if (!entry) return fail("no entry " + address->entry + " in " + address->archivePath);
        size = entry->size;
    } else {
        std::string_view rest = std::string_view(_url).substr(5);
        if (rest.starts_with("//")) rest.remove_prefix(2);
        path = rest;
        std::error_code ec;
        // Directories and missing files are refused here, before a download file is created.
        if (!std::filesystem::is_regular_file(path, ec)) return fail("cannot open " + path);
        size = std::filesystem::file_size(path, ec);
        if (ec) return fail("cannot read " + path);
    }
    _responseHeaders["content-length"] = std::to_string(size);
    _status = 200;
    _liveStatus.store(_status, std::memory_order_release);
    if (_method == Method::Head) return;

    if (!transfer.OpenFileForBody()) return fail("cannot write the received data");
    // No progress callback runs on this route, so the abort flag is checked before each piece.
    auto take = [&](const char* data, size_t n) { return !_abort.load() && transfer.Accept(data, n); };
    bool ok = true;
    if (archive) {
        ok = archive->ReadTo(address->entry, take, &error);
    } else {
        std::ifstream in(path, std::ios::binary);
        char buffer[64 * 1024];
        while (ok && in) {
            in.read(buffer, sizeof buffer);
            // The last, short read already sets the stream's fail state but still delivers bytes,
            // so the count decides: 100 KiB arrive as 65536 and then 36864.
            if (in.gcount() > 0) ok = take(buffer, static_cast<size_t>(in.gcount()));
        }
        // Reaching the end sets only the eof and fail bits; bad() marks a real read error.
        if (ok && in.bad()) {
            ok = false;
            error = "cannot read " + path;
        }
    }
    if (!transfer.CloseFile()) ok = false;
    if (ok) return;
    _status = 0;
    // Abort and write errors are tested first because both reach this point as a refused piece,
    // for which the reader's own text would not name the cause.
    if (_abort.load())
        fail("aborted");
    else if (_writeError)
        fail("cannot write the received data");
    else
        fail(error);
}

}  // namespace Engine
