#pragma once
// The sky object of a spacecraft: a solar object of type Mission whose motion is a chain of
// time-bounded orbit segments (launch, transfer, orbit, landing and flyby legs). It keeps the
// launch site and time, the landed segment when there is one, and answers the mission's info
// values, tag, comment and search words. The Earth satellite object derives from it. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "sky/BaseSolarObject.h"
#include "sky/ILaunched.h"
#include "sky/SolarObject.h"
#include "sky/catalogue/MissionData.h"
#include "sky/catalogue/MissionObject.h"

namespace Tarq::Sky {

class IObjects;
class OrbitBuilder;

class MissionSolarObject : public SolarObject {
public:
    // A catalogue mission: drawn as a point below 8 x the pixel scale. The flag is not read.
    MissionSolarObject(int id, std::string name, std::unique_ptr<BaseSolarObject> baseObject, bool);
    MissionSolarObject(int id, std::string name, std::unique_ptr<BaseSolarObject> obj, int launchSiteID,
                       double launchTimeJD);
    MissionSolarObject(int id, std::string name, std::unique_ptr<BaseSolarObject> obj, const ILaunched& launched);

    // The mission object of a database row about parent's body, with the row's id, name, launch
    // site and time; the leg is referred to the body model of parent's segment at Julian date 0.
    // An orbit row: one Kepler ellipse in that body's mean equator, for all time.
    static std::unique_ptr<MissionSolarObject> Create(const OrbitMissionObject& mission, SolarObject& parent);
    // A landing row: a point on the surface (1.01 radii from the centre), a Stationary segment.
    static std::unique_ptr<MissionSolarObject> Create(const LandingMissionObject& mission, SolarObject& parent);
    // A passing row: a point held `orbit` radii from the centre, a Passing segment.
    static std::unique_ptr<MissionSolarObject> Create(const PassingMissionObject& mission, SolarObject& parent);
    // The mission of a record of the packaged list with its whole segment chain, made by the builder
    // that the record's orbit kind selects; the parent is the first of objects' moving bodies whose
    // id is the record's ParentID. The first segment never starts before the record's launch, and
    // an open-ended chain ends at the record's stop. A record that cannot be built throws
    // MissionBuildError (its reason says why); nothing is returned then.
    static std::unique_ptr<MissionSolarObject> CreateFromMissionData(const MissionData& missionData,
                                                                     IObjects& objects);
    // A new builder of the record's kind; a kind outside the kind table gets the default builder, a
    // kind whose builder is not part of this build throws MissionBuildError (NoBuilder).
    static std::unique_ptr<OrbitBuilder> GetOrbitBuilder(const MissionData& missionData, IObjects& objects);
    // Lets the solar-system constructor (below this layer) build database missions with the three
    // Create forms and the packaged list's missions of a body. Called once at start-up.
    static void Install();

    int LaunchSiteID = 0;
    double LaunchTimeJD = 0;

    // The first landed segment, or null.
    SolarOrbit* StationaryOrbit() const { return _stationaryOrbit; }
    void SetStationaryOrbit(SolarOrbit* value) { _stationaryOrbit = value; }
    bool IsStationaryMission() const override;

    // The first segment's start, not before its leg's validity; setting can only narrow it.
    double LaunchJD() const;
    void SetLaunchJD(double value);
    // The last segment's end, not after its leg's validity; setting can only narrow it.
    double StopJD() const;
    void SetStopJD(double value);

    // A chain kept in step with another body's orbit (a comet's): the subscription that rebuilds
    // it. One per mission: a later build replaces the earlier one, and it goes with the mission.
    void SetRebuild(Engine::Connection connection) { _rebuild = std::move(connection); }
    // How many times the chain was rebuilt since the mission was made.
    int RebuildCount() const { return _rebuildCount; }
    void CountRebuild() { ++_rebuildCount; }

    std::string tag() const override;
    std::optional<std::string> Comment() const override;
    const std::vector<std::string>& Search() const override;
    std::optional<std::string> GetFiguresKind() const override { return "mission"; }
    // "Missions/" and the model tag of the segment at the clock's date, or the tag without one.
    std::string IconName() const override;
    // The search icon "Textures/Interface/Search/Missions/" + name (the texture comes from the
    // resource folders).
    std::string IconResource() const override;
    // A translated text for this mission and key first; then "LAT"/"LON" of a landed segment,
    // "PERIOD" and "ELEV"; "" for anything else.
    std::string GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                               const INavigator& navigator) const override;

    // A Julian date plus a time of day.
    static double hms(double from, int h, int m, double sec) { return from + (h * 3600 + m * 60 + sec) / 86400; }

protected:
    // At the clock's date: a satellite's segment is never a point; a launch, or a stationary
    // mission off its landed point, always; and two missions on particular legs.
    bool IsPointAsMission() const override;
    // For kinds of their own (the satellite): the launch-data constructor with another type.
    MissionSolarObject(int id, SkyObjectType type, std::string name, std::unique_ptr<BaseSolarObject> obj,
                       int launchSiteID, double launchTimeJD);

private:
    SolarOrbit* _stationaryOrbit = nullptr;
    mutable std::optional<std::string> _tag;
    int _rebuildCount = 0;
    // Last, so that it is dropped before anything the rebuild touches.
    Engine::Connection _rebuild;
};

}  // namespace Tarq::Sky
