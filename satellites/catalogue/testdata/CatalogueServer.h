#pragma once
// The catalogue client's tests: service states that name a loopback server, that server (it
// answers every GraphQL request through the test's responder, which sees the operation's
// variables), and the answer shapes of the catalogue service built from real element sets.
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/testing/LoopbackServer.h"
#include "framework/TestSupport.h"
#include "satellites/catalogue/Request.h"
#include "satellites/testdata/TestTles.h"
#include "services/testing/TestServiceStates.h"
#include "sky/testdata/SolarSystemFixture.h"

namespace CatalogueClientTest {

using Json = Tarq::Sky::Satellites::Json;

using TestStates = Tarq::Service::Testing::TestServiceStates;

// A satellite object of the service from an element set; id and NORAD id as decimal text.
inline Json SatelliteNode(const Sgp4::Tle& tle, int id = -1) {
    const std::string norad = std::to_string(tle.satelliteNumber);
    return Json{{"content", {{"name", tle.name}, {"fullname", tle.name + " full"}}},
                {"id", id < 0 ? norad : std::to_string(id)},
                {"noradId", norad},
                {"tle1", tle.line1},
                {"tle2", tle.line2},
                {"intrinsicMagnitude", -1.5},
                {"modelId", "m" + norad}};
}

// The first count element sets of the snapshot.
inline std::vector<Sgp4::Tle> Snapshot(std::size_t count) {
    auto all = SatellitesTest::ReadTles("testdata/visual-2025-07-20.txt");
    all.resize(std::min(count, all.size()));
    return all;
}

// A category page of satelliteCategory: one edge per node, cursors "c1", "c2", ...
inline Json CategoryPage(const std::string& id, const std::string& name, int total, const std::vector<Json>& nodes) {
    Json edges = Json::array();
    for (std::size_t i = 0; i < nodes.size(); ++i) edges.push_back({{"cursor", "c" + std::to_string(i + 1)}, {"node", nodes[i]}});
    return Json{{"content", {{"name", name}}}, {"id", id}, {"satellites", {{"totalCount", total}, {"edges", edges}}}};
}

// What the server was asked: the operation's variables and whether it came as the full text.
struct Asked {
    Json variables;
    std::string method;
    std::string query;  // the POST's operation text (empty for a persisted GET)
};

class CatalogueServer {
public:
    using Responder = std::function<void(const Asked&, httplib::Response&)>;

    CatalogueServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Asked asked;
            asked.method = req.method;
            if (req.method == "POST") {
                auto body = Json::parse(req.body, nullptr, false);
                if (body.is_object()) {
                    asked.variables = body.value("variables", Json());
                    asked.query = body.value("query", "");
                }
            } else if (req.has_param("variables")) {
                asked.variables = Json::parse(req.get_param_value("variables"), nullptr, false);
            }
            std::lock_guard lock(mutex);
            this->asked.push_back(asked);
            if (responder) responder(asked, res);
        };
        server.server.Get("/", handler);
        server.server.Post("/", handler);
        server.Start();
    }
    ~CatalogueServer() { server.Stop(); }

    void Respond(Responder r) {
        std::lock_guard lock(mutex);
        responder = std::move(r);
    }
    // Answers every request with this data object.
    void RespondData(Json data) {
        Respond([data](const Asked&, httplib::Response& res) {
            res.set_content(Json{{"data", data}}.dump(), "application/json");
        });
    }
    std::vector<Asked> Requests() {
        std::lock_guard lock(mutex);
        return asked;
    }
    std::string Url() const { return server.Url(); }

    Engine::Testing::LoopbackServer server;

private:
    std::mutex mutex;
    Responder responder;
    std::vector<Asked> asked;
};

// A fresh engine with the dispatcher, the real Earth, and frames until an answer is in.
class CatalogueTestBase : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tarq::Dispatcher::Instance()->Ensure();
        states = std::make_shared<TestStates>(server.Url());
    }
    // Frames until done() holds; a real hang fails after many frames.
    void RunUntil(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        ASSERT_TRUE(done()) << "no answer after " << frames << " frames";
    }
    std::shared_ptr<Tarq::Sky::Satellites::Request> NewRequest(double validPeriod = 10) {
        return Tarq::Sky::Satellites::Request::Create(states, solar.earth.get(), validPeriod);
    }

    CatalogueServer server;
    std::shared_ptr<TestStates> states;
    Tarq::Sky::Testing::SolarSystem solar;
};

}  // namespace CatalogueClientTest
