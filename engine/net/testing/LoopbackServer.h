#pragma once
// Tests only: a real HTTP server on 127.0.0.1 at a free port, in a thread of its own, that records
// every request it was sent. Handlers are the cpp-httplib server's.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/testing/WaitFor.h"

namespace Engine::Testing {

struct RecordedRequest {
    std::string method;
    std::string path;    // without the query
    std::string target;  // path and query as sent
    httplib::Headers headers;
    std::string body;
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
};

class LoopbackServer {
public:
    LoopbackServer() {
        server.set_logger([this](const httplib::Request& req, const httplib::Response&) {});
        // After the handler, when the body has been read.
        server.set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(_mutex);
            _requests.push_back({req.method, req.path, req.target, req.headers, req.body});
        });
        server.set_keep_alive_max_count(1);
    }
    ~LoopbackServer() { Stop(); }

    // Call after the handlers are set.
    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { server.listen_after_bind(); });
        // Until it runs: a stop before that would not reach the listening thread.
        WaitFor([this] { return server.is_running(); });
    }
    void Stop() {
        if (_thread.joinable()) {
            server.stop();
            _thread.join();
        }
    }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    std::string Authority() const { return "127.0.0.1:" + std::to_string(port); }

    std::vector<RecordedRequest> Requests() {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    void ClearRequests() {
        std::lock_guard lock(_mutex);
        _requests.clear();
    }

    httplib::Server server;
    int port = 0;

private:
    std::mutex _mutex;
    std::vector<RecordedRequest> _requests;
    std::thread _thread;
};

}  // namespace Engine::Testing
