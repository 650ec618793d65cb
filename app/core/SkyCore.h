#pragma once
// The root of the scene "Main": the application's view of the sky. It wires the sky engine's facade
// to the main viewer and the observer, makes the scene objects of the solar bodies and of the
// tracked satellites, keeps the selected satellite, runs the clock each frame, computes every
// position the frame draws, places the camera of each view mode and keeps the selected satellite's
// pass list: up to 30 passes from the current one, searched over the next 7 days and extended as
// time goes on. Other components reach it through its statics. Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/DataLoader.h"
#include "app/core/NaturalViewer.h"
#include "app/core/ObjectViewer.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "math/Vector3D.h"
#include "menus/ads/InterstitialsController.h"
#include "satellites/SatelliteFrame.h"
#include "services/ILocationService.h"
#include "sky/Appearance.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine
namespace Tarq::Sky {
class IObjects;
class MissionSolarObject;
class PlanetNavigator;
class Satellite;
class SkyObject;
class SolarObject;
}  // namespace Tarq::Sky
namespace Tarq::Sky::Satellites {
class Category;
}  // namespace Tarq::Sky::Satellites
namespace Tarq::Sky::Bodies {
class SolarGameObject;
class TransparentSorter;
}  // namespace Tarq::Sky::Bodies

namespace Tarq::Zandrel {

class HorizonLine;
class SatelliteNotificationCenter;

class SkyCore : public Engine::Component, public ICompassObserver {
public:
    enum class Mode : int32_t { Map = 0, Big = 1, Glintor = 2 };

    static constexpr double AppearancePastPeriod = 1.0 / 24;
    static constexpr int appearancesN = 30;
    static constexpr double GlintorFieldOfView = 90;
    static constexpr int IssId = 25544;
    static constexpr double Second = 1.1574074074074073e-05;
    static constexpr double SearchDays = 7;
    static constexpr double RebuildDays = 0.05;
    static inline double appearanceFilter = 10;

    static inline SkyCore* Instance = nullptr;
    static inline Sky::IObjects* Objects = nullptr;
    static inline std::shared_ptr<Sky::PlanetNavigator> navigator;
    // The pass reminders, made by the first creation and kept for the process.
    static inline std::shared_ptr<SatelliteNotificationCenter> notificationCenter;
    // The selected satellite's passes in time order, or none.
    static inline std::optional<std::vector<Sky::Appearance>> appearances;
    // The first pass whose set is after the clock's date; -1 when none.
    static inline int appearanceIndex = -1;
    // Raised after the pass list or its index changed.
    static Engine::Signal<>& AppearanceChanged();

    // Scene data, set before Create.
    Engine::Camera* mainCamera = nullptr;
    Engine::GameObject* planets = nullptr;
    Sky::Bodies::TransparentSorter* transparentSorter = nullptr;
    Engine::GameObject* todSky = nullptr;
    HorizonLine* horizon = nullptr;
    bool NowMode = false;
    double JDspeed = 0.001;
    double baseFOV = 40;
    double satelliteDistanceCoef = 2;
    double earthDistanceCoef = 1;
    float earchPixelSize = 1;
    double clockwiseFromForward = 0;
    double downFromForward = 0.16;
    double upFromUserPoint = 0.08;
    // The camera stays where its owner put it: no view mode places it (a scripted view, a test).
    bool holdCamera = false;

    std::shared_ptr<NaturalViewer> mainViewer;
    ObjectViewer viewer;
    int satelliteID = 0;
    // Observer longitude, latitude (degrees) and the clock's date at the last rebuild.
    MathLib::Vector3D appearancesMeta;
    // Posted through the dispatcher when the selection gets another scene object.
    Engine::Signal<Sky::SolarObject*> ObjectChange;

    // The creation steps, in their order.
    void Create();

    // false (nothing changed) when the registry has no such satellite. With store false the
    // selection is shown but not written to the settings.
    bool SetSatellite(int id, bool store = true);
    void RefreshScene(const std::string& satelliteName);
    void RefreshTrackedGameObjects();
    bool IsSatelliteVisible(int identifier) const;
    // The selected satellite, or none.
    Sky::Satellite* Object() const { return _selected.get(); }
    Sky::Bodies::SolarGameObject* satellite = nullptr;
    const std::map<int, Sky::Bodies::SolarGameObject*>& SatellitesGameObjects() const { return _satellitesGameObjects; }
    const std::vector<Sky::Bodies::SolarGameObject*>& SolarGameObjects() const { return solarGameOjects; }
    // The scene objects of the registry's missions, drawn as points from their launch to their stop.
    const std::map<int, Sky::Bodies::SolarGameObject*>& MissionGameObjects() const { return _missionGameObjects; }
    // Every body the scene shows as a surface or model (not as a point) is loaded and faded in: a
    // picture taken now shows what a person sees once the loads are done.
    bool IsSceneLoaded() const;

    Mode ViewerMode() const { return viewerMode; }
    void SetViewerMode(Mode value);
    // The window's keys 1-3 switch the mode here unless an interface controller takes them.
    bool handleModeKeys = true;
    // The device has a compass and an accelerometer, and the application is not in split-screen.
    static bool IsGlintorAvailable();
    // The user's switch of the view mode (the window's keys 1-3): the mode, then the chance of the
    // interstitial advert "Main".
    void SwitchViewMode(Mode value);
    // The interstitial adverts, made at creation; on while InterstitialsEnabled answers true.
    std::unique_ptr<Service::Ads::InterstitialsController> interstitialsController;
    // The application setting "InterstitialsEnabled" (Engine::Config; true unless "false" or "0"),
    // and only with the ads on at all ("AdsEnabled").
    static bool InterstitialsEnabled();
    // The mode the first frame starts in (Map unless the scene says otherwise).
    void SetViewerModeAtStart(Mode value) { viewerMode = value; }
    // The first frame's steps (the location fix, the mode) have begun.
    bool Started() const { return _firstFrameDone; }
    // Shifts the sky picture for overlaid panels, in pixels.
    void Shift(float x, float y);
    // The camera of Map and Big for this frame: the touch rotation composed with the automatic
    // framing (Big: TrackSatelliteRotation; Map: the viewer's base rotation SmallSatelliteRotation).
    void ApplyViewer(const ObjectViewer& viewer);
    // Big's camera for the touch rotation rot at the clock's date: along the selected satellite's
    // track with the Earth below, tilted down by downFromForward and turned by clockwiseFromForward
    // quarter turns, and, while the satellite is up for the observer, turned toward the observer
    // (upFromUserPoint quarter turns above them), then rot. rot alone when nothing is selected.
    MathLib::QuaternionD TrackSatelliteRotation(const MathLib::QuaternionD& rot) const;
    // The Earth view's base: the Earth seen from the selected satellite's side, with its axis up,
    // tilted halfway toward the satellite's latitude. Identity when nothing is selected.
    MathLib::QuaternionD SmallSatelliteRotation() const;
    // The unit vector of the Earth's rotation axis at the clock's date, in world axes.
    MathLib::Vector3D EarthAxis() const;

    // Positions in Earth radii: realPosition heliocentric, position relative to the Earth.
    void UpdatePositions(double JD, bool withArtificialObjects);
    // Ids that failed to propagate in this run: off the map until the next run.
    const std::set<int>& FailedSatellites() const { return _failed; }

    // The pass list: rebuilt here, kept up each frame by UpdateAppearances.
    void SetAppearances(Sky::SkyObject* obj);
    void UpdateAppearances();
    // The start of a pass search that includes a pass in progress: back in 6-minute steps while
    // the object is up, at most one hour.
    static double PastFromJd(Sky::SkyObject& sat, double fromJd);
    // The object's altitude above the observer's horizon at JD, degrees (a satellite's by the
    // pass search's propagator).
    static double ElevationDegrees(Sky::SkyObject& obj, double JD);
    // The Sun's day at the observer's place around jd: its interval above the rise/set altitude
    // that is in progress at the start of jd's minute, or else the next one (zeros when the Sun
    // neither rises nor sets within a day). Cached per minute until the observer moves.
    Sky::Appearance TodaySunAppearance(double jd);
    void ResetAppearanceCache() { _todaySunAppearances.clear(); }
    // The Sun stands above its rise/set altitude at the observer's place at some instant of
    // [fromJD, toJD]. No time zone enters: the place's own sunrise and sunset decide.
    bool IsSunUpDuring(double fromJD, double toJD);
    // The Sun below its rise/set altitude at the place for the whole pass, and the satellite out
    // of the Earth's shadow for some of it (a pass in progress: from the clock's date on).
    bool IsAppearanceVisible(Sky::Satellite& sat, const Sky::Appearance& appearance);
    static bool IsDayTime(const Sky::Appearance& appearance, const Sky::Appearance& sunRiseSet);
    std::optional<Sky::Appearance> NearestVisibleAppearance(Sky::Satellite& sat, double fromJD, double toJD);

    // Tests: the statics back to their state before any creation.
    static void ResetForTesting();

    // The device has a magnetic-field sensor: asked once per run, then cached. The device's compass
    // query answers (false on a desktop without a sensor trace) unless a test installs CompassProbe.
    static bool IsCompassAvailable();
    static inline std::function<bool()> CompassProbe;
    static inline std::optional<bool> isCompassAvailable;

protected:
    void Update() override;
    void OnDestroy() override;
    // To the background: the compass stops; back: it resumes afresh and the reminders are renewed.
    void OnApplicationPause(bool paused) override;

private:
    void FirstFrame();
    // updateCompass: run the sensor fusion's step of this frame first (once a frame).
    void PlaceGlintorCamera(bool updateCompass = true);
    void RefreshTrajectory(Sky::Satellite* sat);
    void OnObjectsUpdated();
    void OnCategoryUpdated(const std::shared_ptr<Sky::Satellites::Category>& category);
    void OnLocationChanged();
    void OnNewLocation(double latitude, double longitude, double altitude);
    void Propagate(Sky::SolarObject& obj, const MathLib::Vector3D& earth, double JD);
    void CreateMissionGameObjects();
    // Places each mission at JD and shows it only between its launch and its stop.
    void UpdateMissions(double JD, const MathLib::Vector3D& earth);
    void MarkFailed(Sky::Satellite& sat, double JD, const std::exception& e);
    std::optional<Sky::Appearance> PartialSearch(Sky::Satellite& sat, double from, double to, bool lookInPast);
    Sky::Appearance Search(double fromJD, double toJD);
    int FirstNotEnded(double JD) const;

    Mode viewerMode = Mode::Map;
    bool _firstFrameDone = false;
    bool _isNotFirstSession = false;
    bool _loggedLocationAllowedAnalytics = false;
    std::optional<Engine::Vector2> _lastShift;
    std::shared_ptr<Sky::Satellite> _selected;
    std::map<int, Sky::Bodies::SolarGameObject*> _satellitesGameObjects;
    std::vector<Sky::Bodies::SolarGameObject*> solarGameOjects;
    std::map<int, Sky::Bodies::SolarGameObject*> _missionGameObjects;
    std::map<int64_t, Sky::Appearance> _todaySunAppearances;
    std::set<int> _failed;
    // The tracked satellites' positions of the frame, propagated together.
    Sky::SatelliteFrame _satelliteFrame;
    std::vector<Sky::Satellite*> _frameSatellites;
    bool _currentModelLoaded = false;
    // The date of the last pass search that found nothing (none after a rebuild).
    std::optional<double> _fruitlessSearchJD;
    DataLoader _dataLoader;
    std::vector<Engine::Connection> _connections;
    // Posted work and late completions run only while this lives.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Tarq::Zandrel
