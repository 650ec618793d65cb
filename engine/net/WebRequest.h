#pragma once
// The engine's web request over libcurl: GET, POST with a raw body, HEAD, byte ranges, request
// and response headers, gzip decoding, redirects (at most MaxRedirects, http and https only),
// TLS verification of the chain and the host name always on, and two time-outs: connecting
// (Config "WebRequest.ConnectTimeoutSeconds", default 15) and a stalled transfer that moves no
// byte for a while (Config "WebRequest.StallTimeoutSeconds", default 30). A time-out ends the
// request like any other network failure: `isNetworkError()` and an error text.
//
// Local addresses are read without the network: "file://" + path (or "file:" + path) names a
// file, "jar:file://" + package + "!/" + entry an entry of a zip package. GET reads the bytes,
// HEAD only their "Content-Length"; the answer is 200. A missing file, package or entry ends the
// request as a network failure (no answer) with an error text; POST and byte ranges are refused
// the same way. The path is taken as it stands (no percent-decoding), as the system writes them.
//
// The body goes to memory, to a file (created, or appended to) or to a sink called on the
// transfer's thread. `Send()` blocks; `SendAsync()` runs the transfer on the shared thread pool
// and `isDone()` turns true when it ended (release/acquire, so the results are then readable).
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class WebRequest {
public:
    enum class Method { Get, Post, Head };
    static constexpr long MaxRedirects = 10;

    WebRequest(std::string url, Method method = Method::Get);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return _url; }
    Method method() const { return _method; }

    // Throws std::invalid_argument for an empty or non-token name, and for a value that is empty
    // or holds a control character (CR, LF, NUL...). Setting a name again replaces its value
    // (names compare without case). "Accept-Encoding" also makes the answer decoded.
    void SetRequestHeader(const std::string& name, const std::string& value);
    const std::vector<std::pair<std::string, std::string>>& requestHeaders() const { return _headers; }

    void SetBody(std::string body) { _body = std::move(body); }
    // Bytes from..to inclusive; to < 0 leaves the end open.
    void SetRange(int64_t from, int64_t to = -1) { _rangeFrom = from; _rangeTo = to; }
    // Streams the body into the file instead of memory; the file is created anew unless append.
    void SetDownloadFile(std::string path, bool append = false) {
        _downloadPath = std::move(path);
        _append = append;
    }
    // Receives the body as it arrives, on the transfer's thread; answering false aborts.
    void SetSink(std::function<bool(const char* data, size_t size)> sink) { _sink = std::move(sink); }
    // Time-outs in seconds for this request (else the settings).
    void SetConnectTimeout(double seconds) { _connectTimeout = seconds; }
    void SetStallTimeout(double seconds) { _stallTimeout = seconds; }
    // A whole-request limit in milliseconds (0: none).
    void SetTimeoutMs(long ms) { _timeoutMs = ms; }

    void Send();
    void SendAsync();
    bool isDone() const { return _done.load(std::memory_order_acquire); }
    // Asks a running transfer to stop; it then ends as a network failure "aborted".
    void Abort() { _abort.store(true); }

    // The status of the answer now arriving (set before its body reaches a sink), 0 before.
    long liveResponseCode() const { return _liveStatus.load(std::memory_order_acquire); }
    // The answer's header now arriving, readable from a sink (on the transfer's thread).
    std::optional<std::string> LiveResponseHeader(const std::string& name) const { return GetResponseHeader(name); }

    // Results (read after Send returned or isDone turned true).
    long responseCode() const { return _status; }          // 0 without an HTTP answer
    bool isNetworkError() const { return _networkError; }  // no complete answer arrived
    bool isWriteError() const { return _writeError; }      // the file or sink refused data
    const std::string& error() const { return _error; }    // empty on success
    const std::string& body() const { return _responseBody; }
    int64_t bytesReceived() const { return _bytesReceived; }
    // Case-insensitive; the last value of the final answer (after redirects).
    std::optional<std::string> GetResponseHeader(const std::string& name) const;
    const std::map<std::string, std::string>& responseHeaders() const { return _responseHeaders; }
    // "host" or "host:port" when the port is not the scheme's default.
    static std::string Authority(const std::string& url);

private:
    struct Transfer;
    static bool IsLocalAddress(std::string_view url);
    void Perform();
    void ReadLocal();

    std::string _url;
    Method _method;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::string _body;
    int64_t _rangeFrom = -1, _rangeTo = -1;
    std::optional<std::string> _downloadPath;
    bool _append = false;
    std::function<bool(const char*, size_t)> _sink;
    std::optional<double> _connectTimeout, _stallTimeout;
    long _timeoutMs = 0;

    std::atomic<bool> _done{false};
    std::atomic<bool> _abort{false};
    std::atomic<long> _liveStatus{0};
    long _status = 0;
    bool _networkError = false;
    bool _writeError = false;
    std::string _error;
    std::string _responseBody;
    int64_t _bytesReceived = 0;
    std::map<std::string, std::string> _responseHeaders;  // lower-case names
    std::shared_ptr<std::atomic<bool>> _running = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Engine
