#pragma once
// The content tests' GraphQL service: a loopback server that answers every operation at "/"
// (the persisted GET or the POST) through a handler of the test's, given the operation's
// variables, and the service states that point at it.
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/testing/LoopbackServer.h"
#include "services/testing/TestServiceStates.h"

namespace Tarq::Content::Testing {

using States = Service::Testing::TestServiceStates;

class GraphQLServer {
public:
    using Json = nlohmann::ordered_json;
    // (variables) -> the whole answer's JSON text.
    using Handler = std::function<std::string(const Json& variables)>;

    explicit GraphQLServer(Handler handler) : _handler(std::move(handler)) {
        auto serve = [this](const httplib::Request& req, httplib::Response& res) {
            Json variables = Json::object();
            if (req.has_param("variables")) {
                variables = Json::parse(req.get_param_value("variables"));
            } else if (!req.body.empty()) {
                auto body = Json::parse(req.body);
                if (body.contains("variables")) variables = body["variables"];
            }
            std::lock_guard lock(_mutex);
            _variables.push_back(variables);
            res.set_content(_handler(variables), "application/json");
        };
        server.server.Get("/", serve);
        server.server.Post("/", serve);
        server.Start();
        states = std::make_shared<States>();
        states->url = server.Url();
    }
    // The server stops before the handler and the recorded variables go: a request still being
    // answered (a late report of the code under test) must not reach them.
    ~GraphQLServer() { server.Stop(); }
    GraphQLServer(const GraphQLServer&) = delete;
    GraphQLServer& operator=(const GraphQLServer&) = delete;

    // The variables of every operation answered, in order.
    std::vector<Json> Variables() {
        std::lock_guard lock(_mutex);
        return _variables;
    }

    Engine::Testing::LoopbackServer server;
    std::shared_ptr<States> states;

private:
    Handler _handler;
    std::mutex _mutex;
    std::vector<Json> _variables;
};

}  // namespace Tarq::Content::Testing
