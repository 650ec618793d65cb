#pragma once
// The sky the mission builders' tests fly in: the packaged planets (the Sun, Venus, the Earth,
// the Moon, Mars and the rest, from the objects database rows) in a registry that fills nothing
// else, a comet standing in for "1P_Halley" when asked, the clock's present pinned, the log's lines
// collected, and records and synthetic trajectory tables in both packaged formats.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/TextResources.h"
#include "ephemeris/testdata/TestBodies.h"
#include "missions/MissionCatalogue.h"
#include "missions/MissionSolarObject.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarBaseObjects.h"
#include "sky/SolarConstructor.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/MissionDataProvider.h"
#include "sky/catalogue/testdata/TestFolders.h"
#include "sky/testdata/RegistryFixture.h"

namespace Tarq::Sky::Testing {

class MissionRegistry : public SolarBaseObjects {
public:
    bool fillMissions = false;
    std::shared_ptr<SolarObject> halley;
    // Missions built by a test and standing in the registry for the probes that ask for them.
    std::map<int, std::shared_ptr<SolarObject>> missions;
    using SolarBaseObjects::SkyObject;
    // Comets and asteroids a test adds: the application's registry holds none.
    std::vector<std::shared_ptr<SolarObject>> smallBodies;
    SkyObjectPtr SkyObject(SkyObjectType type, int id) const override {
        if (type == SkyObjectType::Mission)
            if (auto found = missions.find(id); found != missions.end()) return found->second;
        for (const auto& body : smallBodies)
            if (body->type() == type && body->id() == id) return body;
        return SolarBaseObjects::SkyObject(type, id);
    }
    const std::vector<std::shared_ptr<SolarObject>>& SolarObjects() const override {
        if (smallBodies.empty()) return SolarBaseObjects::SolarObjects();
        merged = SolarBaseObjects::SolarObjects();
        merged.insert(merged.end(), smallBodies.begin(), smallBodies.end());
        return merged;
    }
    SkyObjectPtr SkyObject(const std::string& tag) const override {
        if (tag == "1P_Halley" && halley) return halley;
        for (const auto& body : smallBodies)
            if (body->tag() == tag) return body;
        return SolarBaseObjects::SkyObject(tag);
    }

protected:
    mutable std::vector<std::shared_ptr<SolarObject>> merged;
    bool IsAllowToFillObjects(SkyObjectType type) override {
        return type == SkyObjectType::Planet || (fillMissions && type == SkyObjectType::Mission);
    }
};

// A small body's motion with a spin of one turn in 5.27 hours about the ecliptic pole, so that a
// craft can rest on it.
class SpinningBody : public Astronomy::Testing::FunctionBody {
public:
    using FunctionBody::FunctionBody;
    double RotationPeriod() const override { return 0.2196; }
    MathLib::QuaternionD GetSpin(double jd) override {
        return MathLib::QuaternionD::AngleAxis(std::fmod(jd, 0.2196) / 0.2196 * 2 * M_PI, MathLib::Vector3D::up);
    }
    MathLib::QuaternionD GetEquatorOrientation(double) override { return MathLib::QuaternionD::identity; }
};

struct LogLines {
    std::vector<std::string> errors, warnings;
    Engine::Connection connection = Engine::Log::MessageReceived().Subscribe(
        [this](Engine::LogLevel level, const std::string& text) {
            // The test folders carry no language list; that line is not the missions'.
            if (text.rfind("Localization.", 0) == 0) return;
            if (level == Engine::LogLevel::Error) errors.push_back(text);
            if (level == Engine::LogLevel::Warning) warnings.push_back(text);
        });
};

// 2026 December 20, 0 h UTC.
constexpr double kNowJD = 2461394.5;

class MissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimeManager::SetInstance(std::make_unique<TimeManager>([] { return kNowJD; }, [] { return 0.0; }));
        registry.Initialize();
    }
    void TearDown() override {
        for (const auto& path : registered) Engine::TextResources::Unregister(path);
        SolarConstructor::Missions = {};
        MissionCatalogue::Reset();
        SolarConstructor::ResetForTesting();
        TimeManager::SetInstance(std::make_unique<TimeManager>());
    }

    SolarObject& Body(int id) {
        for (const auto& body : registry.SolarObjects())
            if (body->id() == id) return *body;
        throw std::out_of_range("no body " + std::to_string(id));
    }

    static MissionData Record(int id, const std::string& name, OrbitKind kind, int parentID, double launchJD,
                              double stopJD, int site = 2) {
        MissionData m;
        m.id = id;
        m.name = name;
        m.type = "Mission";
        m.launchSiteID = site;
        m.launchJD = launchJD;
        m.stopJD = stopJD;
        OrbitData o;
        o.Kind = kind;
        o.ParentID = parentID;
        m.OrbitData = o;
        return m;
    }

    // The packaged list's record of that id, as read on 20 December.
    static const MissionData& Packaged(int id) {
        static const MissionDataProvider list(
            CatalogueTest::ReadText(CatalogueTest::SourceRoot() / "data/MissionData.json"), {12, 20});
        const MissionData* record = list.Find(id);
        if (!record) throw std::out_of_range("no packaged record " + std::to_string(id));
        return *record;
    }

    std::unique_ptr<MissionSolarObject> Build(const MissionData& record) {
        return MissionSolarObject::CreateFromMissionData(record, registry);
    }

    // A small body of that type and id at a heliocentric ecliptic position (Earth radii) at
    // J2000, moving at velocity (Earth radii a day; at rest it has no attitude), radiusKm in
    // size, added to the registry.
    SolarObject& SmallBody(int id, SkyObjectType type, const std::string& name, const MathLib::Vector3D& position,
                           double radiusKm, const MathLib::Vector3D& velocity = MathLib::Vector3D::zero) {
        auto motion = std::make_shared<SpinningBody>(
            [position, velocity](double jd) { return position + velocity * (jd - 2451545.0); }, 1000.0);
        auto node = std::make_unique<BaseSolarObject>(name, velocity == MathLib::Vector3D::zero
                                                                ? Astronomy::Testing::PointBody(position)
                                                                : motion,
                                                      Body(0).baseObject(), radiusKm, false, 0);
        auto body = std::make_shared<SolarObject>(id, type, name, std::move(node), false);
        registry.smallBodies.push_back(body);
        return *body;
    }

    // The mission built and put in the registry, where its probes find it.
    MissionSolarObject& Carrier(const MissionData& record) {
        std::shared_ptr<MissionSolarObject> mission = Build(record);
        registry.missions[record.id] = mission;
        return *mission;
    }

    // A synthetic trajectory table of the binary format: records of 14 little-endian doubles (date,
    // period, the spline coefficients A, B, S and the position X, each as x, y, z of the ecliptic),
    // then the swept angle and the orbit size. The craft moves on a straight line at `speed` (Earth
    // radii per day, along x) from `from` (ecliptic coordinates) over the dates.
    void SplineTableResource(const std::string& path, const std::vector<double>& dates, const MathLib::Vector3D& from,
                             double speed) {
        std::vector<double> values;
        for (double jd : dates) {
            const double t = jd - dates.front();
            values.insert(values.end(), {jd, 365, 0, 0, 0, 0, 0, 0, speed, 0, 0, from.x + speed * t, from.y, from.z});
        }
        values.insert(values.end(), {0.1, from.magnitude()});
        std::string bytes(values.size() * sizeof(double), '\0');
        std::memcpy(bytes.data(), values.data(), bytes.size());
        Register(path, bytes);
    }

    // A synthetic element table: one ellipse per line in the fixed columns (date 0, eccentricity
    // 51, inclination 99, node 123, argument of pericentre 147, mean anomaly 219, semi-major axis
    // in AU 267, period in days 315), with CR LF line ends and a blank line between.
    void ElementTableResource(const std::string& path, const std::vector<std::vector<double>>& rows) {
        std::string text;
        for (const auto& r : rows) {
            std::string line(340, ' ');
            auto put = [&line](std::size_t column, double value) {
                char field[32];
                std::snprintf(field, sizeof field, "%.12g", value);
                line.replace(column, std::strlen(field), field);
            };
            put(0, r[0]);
            put(51, r[1]);
            put(99, r[2]);
            put(123, r[3]);
            put(147, r[4]);
            put(219, r[5]);
            put(267, r[6]);
            put(315, r[7]);
            text += line + "\r\n\r\n";
        }
        Register(path, text);
    }

    void Register(const std::string& path, const std::string& text) {
        Engine::TextResources::Register(path, text);
        registered.push_back(path);
    }

    RegistryDatabase db;
    MissionRegistry registry;
    std::vector<std::string> registered;
};

// Start, middle and end of every segment, the open ends a day in.
inline std::vector<double> SampleDates(const BaseSolarObject& body) {
    std::vector<double> dates;
    for (const auto& s : body.orbits) {
        const double a = std::isfinite(s->startJD) ? s->startJD : s->finishJD - 1;
        const double b = std::isfinite(s->finishJD) ? s->finishJD : a + 1;
        dates.insert(dates.end(), {a, (a + b) / 2, b - 1e-6});
    }
    return dates;
}

inline bool Finite(const MathLib::Vector3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The mission's ecliptic position is finite at the SampleDates of its chain.
inline void ExpectFinite(MissionSolarObject& m) {
    for (double jd : SampleDates(*m.baseObject()))
        EXPECT_TRUE(Finite(m.baseObject()->GetEclipticPosition(jd))) << m.name() << " at " << jd;
}

// A segment's heliocentric position through the cache of its leg.
inline MathLib::Vector3D Real(const SolarOrbit& s, double jd) { return s.orbit->GetRealPositionFromCache(jd); }

// The names of the mission's segments in order.
inline std::vector<std::string> Names(const MissionSolarObject& m) {
    std::vector<std::string> names;
    for (const auto& s : m.baseObject()->orbits) names.push_back(s->name);
    return names;
}

// The mission's segment named its name followed by suffix.
inline const SolarOrbit& Named(const MissionSolarObject& m, const std::string& suffix) {
    for (const auto& s : m.baseObject()->orbits)
        if (s->name == m.name() + suffix) return *s;
    throw std::out_of_range("no segment" + suffix);
}

}  // namespace Tarq::Sky::Testing
