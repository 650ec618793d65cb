/*
 * Drives the sky scene. Create connects the object registry, the observer's navigator and the
 * hooks through which the rendering engine asks for its data, then selects a satellite. Update
 * fixes one Julian date per frame, moves the bodies to it, places the camera for the current mode
 * and brings the pass list up to date. RefreshScene is the meeting point of selection, mode and
 * category changes: it rebuilds passes, bodies, framing and trail from satelliteID and viewerMode,
 * so both must be set before it runs. The navigator, pass list and notification centre are static
 * and outlive one controller.
 */
#include "app/core/SkyCore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "app/core/AppTrackingHelper.h"
#include "app/core/FeatureAvailability.h"
#include "app/core/ObjectViewerControl.h"
#include "app/core/PathManagerTune.h"
#include "app/core/SkyObjectExtensions.h"
#include "app/core/StaticLine.h"
#include "app/core/States.h"
#include "app/core/ZandrelObjects.h"
#include "app/glintor/ARGyroCompass.h"
#include "app/glintor/GyrocompassPlugin.h"
#include "app/notifications/SatelliteNotificationCenter.h"
#include "engine/core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Input.h"
#include "engine/platform/LocationSource.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "framework/Analytics.h"
#include "framework/CrashReportHelper.h"
#include "framework/Device.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/ServiceInitializer.h"
#include "framework/Styles.h"
#include "framework/UtilsDisplay.h"
#include "framework/Versions.h"
#include "math/MathEx.h"
#include "math/TimeUtils.h"
#include "missions/MissionSolarObject.h"
#include "render/bodies/SkyCore.h"
#include "render/bodies/SkyGameObject.h"
#include "render/bodies/SolarGameObject.h"
#include "render/trails/TrajectoryManager.h"
#include "satellites/Satellite.h"
#include "satellites/SatelliteAppearance.h"
#include "services/BaseLocationService.h"
#include "services/LocationManager.h"
#include "sky/IObjects.h"
#include "sky/ISatellitesLoader.h"
#include "satellites/catalogue/Category.h"
#include "sky/InfoState.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/TimeManager.h"
#include "sky/VisualState.h"

namespace Tarq::Zandrel {

using MathLib::QuaternionD;
using MathLib::Vector3D;
using Sky::Appearance;
using Sky::SkyObjectType;

namespace {
// Glintor mode follows the device while it has a compass and an accelerometer (and no split screen).
Glintor::Sensors::ARGyroCompass* DeviceCompass() {
    // Availability is asked at each call, so entering split screen makes the next call return
    // null. Callers then do without the device's rotation.
    if (!SkyCore::IsGlintorAvailable()) return nullptr;
    return ServiceInitializer::Instance<Glintor::Sensors::ARGyroCompass>();
}
constexpr const char* IsNotFirstSessionKey = "Tarq.SkyCore.IsNotFirstSession";
// The last seen location permission (0 or 1), under the key the stored settings have always used.
constexpr const char* LastLocationAllowedKey = "Tarq.SkyCore.LastNotificationsRegistered";
// Julian dates count days, so minutes are divided by 1440: 6 / 1440 = 0.0041667 and 10 / 1440 =
// 0.0069444.
constexpr double SixMinutes = 0.004166666666666667;
constexpr double TenMinutes = 0.006944444444444445;

// Nine significant digits suit coordinates but shorten Julian dates: 2460000.123456 is logged as
// 2460000.12, a step of about 14 minutes.
std::string Text(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}
}  // namespace

// The signal is built on first use and belongs to no instance, so a listener may subscribe before
// a controller exists and stays subscribed when one is replaced.
Engine::Signal<>& SkyCore::AppearanceChanged() {
    static Engine::Signal<> event;
    return event;
}

void SkyCore::ResetForTesting() {
    Instance = nullptr;
    Objects = nullptr;
    navigator.reset();
    notificationCenter.reset();
    appearances.reset();
    // An index of -1 goes with a missing list; the two are reset together so that nobody indexes
    // into a list that is gone.
    appearanceIndex = -1;
    appearanceFilter = 10;
    isCompassAvailable.reset();
    CompassProbe = nullptr;
    // What Create handed the sky engine: the next test's stars and bodies ask nobody gone.
    Sky::VisualState::GetColorByKey = nullptr;
    Sky::VisualState::SupportStarTwinkle = nullptr;
    Sky::VisualState::SupportStarTrails = nullptr;
    Sky::VisualState::SupportPreloadSelectedObject = nullptr;
    Sky::VisualState::StarCoronaResolution = nullptr;
}

bool SkyCore::IsCompassAvailable() {
    if (isCompassAvailable) return *isCompassAvailable;
    // The negative answer is stored before the query runs. A query that throws is therefore
    // remembered as "no compass" and is not repeated on later calls.
    isCompassAvailable = false;
    try {
        // The device's own compass query unless a test installs a probe.
        if (CompassProbe ? CompassProbe() : Glintor::Sensors::CompassQuery::IsCompassAvailable())
            isCompassAvailable = true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SkyCore.IsCompassAvailable: ") + e.what());
    }
    if (!*isCompassAvailable) Engine::Log::Info("No compass");
    return *isCompassAvailable;
}

// ---- Creation ----------------------------------------------------------------------------------

void SkyCore::Create() {
    Instance = this;
    Dispatcher::Instance()->Ensure();
    CrashReportHelper::SetCustomKey("Language", Localization::activeLanguage());
    auto& store = Engine::SettingsStore::Default();
    // Read before the flag is written, so the whole of the first run counts as the first session;
    // the next run reads 1.
    _isNotFirstSession = store.GetInt(IsNotFirstSessionKey, 0) != 0;
    if (!_isNotFirstSession) {
        store.SetInt(IsNotFirstSessionKey, 1);
        store.Save();
    }
    // Satellites built from now on draw their trails from their own sampled positions.
    Sky::Satellite::UseOrbitTrajectory = false;
    Objects = ServiceInitializer::Instance<Sky::IObjects>();
    if (Objects == nullptr) {
        Engine::Log::Error("SkyCore.Create: no object registry is installed");
        return;
    }
    Objects->Initialize();
    // Connections that capture this are kept in _connections, which OnDestroy clears; one left out
    // would call into a destroyed controller.
    _connections.push_back(
        Objects->ObjectsUpdated().Subscribe([this](Sky::SkyObjectType, const Sky::SkyObjectList&) { OnObjectsUpdated(); }));
    // Without a camera the viewer stays null. Bodies, trails and mission points are then skipped,
    // while selection and the pass list still work.
    if (mainCamera != nullptr) mainViewer = std::make_shared<NaturalViewer>(*mainCamera);
    // A returning user who turned the device's location service on or off since the last run.
    if (_isNotFirstSession && !_loggedLocationAllowedAnalytics) {
        const bool enabled = LocationManager::Instance()->IsLocationServiceAllowed();
        const int stored = store.GetInt(LastLocationAllowedKey, 0);
        store.SetInt(LastLocationAllowedKey, enabled ? 1 : 0);
        store.Save();
        // True when the setting differs from the stored one, in either direction: stored 0 and now
        // enabled gives true == true, stored 1 and now disabled gives false == false. An unchanged
        // setting compares unequal and logs nothing.
        if ((stored == 0) == enabled) {
            Analytics::LogEvent("Location", "AllowedManually", true);
            _loggedLocationAllowedAnalytics = true;
        }
    }
    navigator = std::make_shared<Sky::PlanetNavigator>(Objects->Earth(), LocationService::Location());
    _connections.push_back(navigator->Observer().LocationChanged.Subscribe([this] { ResetAppearanceCache(); }));
    _dataLoader.LoadIcons();
    // Loading needs the navigator's observer, so the navigator is built first.
    States::Load(&navigator->Observer());
    if (!notificationCenter) notificationCenter = std::make_shared<SatelliteNotificationCenter>();
    // Reminders posted by versions before 1.2.6 carry a payload this one does not read.
    try {
        if (Versions::IsNewVersionLaunch() && Versions::PreviousVersion() < Version(1, 2, 6))
            notificationCenter->CancelAllSatelliteNotifications(true);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SkyCore.Create: the stored version is unreadable: ") + e.what());
    }
    // Connected after States::Load: a location change raised while the stored state is being read
    // must not reach OnLocationChanged, which would save the state again and search for passes
    // before the scene exists.
    _connections.push_back(navigator->Observer().LocationChanged.Subscribe([this] { OnLocationChanged(); }));

    auto& core = Sky::SkyCoreBase::Instance();
    // These hooks read the static navigator at the moment they are called, not a copy, so a
    // navigator installed later is picked up. They need one to be set, which is why OnDestroy
    // leaves it in place.
    core.GetNavigatorPosition = [] { return navigator->Position(); };
    core.GetNavigatorCenter = [] { return navigator->Center(); };
    core.GetNavigatorLookRotation = [] { return navigator->LookRotation(); };
    // The hook holds its own shared pointer, which keeps the viewer alive after this controller is
    // gone. If there was no camera, it answers null.
    core.GetViewer = [viewer = mainViewer]() -> Sky::IViewer* { return viewer.get(); };
    // The body shaders place every vertex through the double-precision matrix "mvp1" alone: without
    // it the bodies would keep a matrix of no camera at all.
    core.GetProjectionHighQuality = [] { return true; };
    core.OnSurfaceEnabled = [](Sky::BaseSurface*) { Engine::Log::Info("SkyCoreBase delegate OnSurfaceEnabled"); };
    core.OnSurfaceDisabled = [](Sky::BaseSurface*) { Engine::Log::Info("SkyCoreBase delegate OnSurfaceDisabled"); };
    // Captures this, unlike the hooks above, so OnDestroy has to remove it.
    core.GetSelectedObject = [this]() -> Sky::SkyObject* { return Object(); };
    Sky::VisualState::GetColorByKey = [](const std::string& key, const std::string& fallback) {
        return fallback.empty() ? Styles::Instance().ColorByKey(key) : Styles::Instance().ColorByKey(key, fallback);
    };
    Sky::InfoState::infoFade = 0;
    PathManagerTune::Init();
    // The engine asks for the device's features each time, so a changed setting takes effect.
    Sky::VisualState::SupportStarTwinkle = [] { return FeatureAvailability::SupportStarTwinkle(); };
    Sky::VisualState::SupportStarTrails = [] { return FeatureAvailability::SupportStarTrails(); };
    Sky::VisualState::SupportPreloadSelectedObject = [] { return FeatureAvailability::SupportPreloadSelectedObject(); };
    Sky::VisualState::SupportHiEarth = [] { return FeatureAvailability::SupportHIEarth(); };
    Sky::VisualState::StarCoronaResolution = [] { return FeatureAvailability::StarCoronaResolution(); };

    Sky::Bodies::SkyCore::Install(transparentSorter);
    for (const auto& solar : Objects->SolarObjects())
        if (auto* made = !mainViewer ? nullptr : Sky::Bodies::SkyCore::CreateSolarGameObject(solar.get(), planets))
            solarGameOjects.push_back(made);
    CreateMissionGameObjects();
    // New elements of a category: the scene, the pass list and the reminders follow them at once.
    if (auto* loader = Objects->SatellitesLoader())
        _connections.push_back(loader->CategoryUpdated().Subscribe(
            [this](const Sky::Satellites::CategoryPtr& category) { OnCategoryUpdated(category); }));

    // Selection comes near the end because RefreshScene uses what was set up above: navigator,
    // viewer, hooks and solar bodies.
    if (!SetSatellite(States::selectedSatelliteId)) {
        // The stored one may come later (an uncached category): keep it stored, show the ISS.
        if (States::selectedSatelliteId != IssId)
            Engine::Log::Info("SkyCore.Create: satellite " + std::to_string(States::selectedSatelliteId) +
                              " is not known yet; showing the ISS");
        SetSatellite(IssId, false);
    }
    notificationCenter->UpdateSatelliteNotifications();
    _connections.push_back(NotificationScript::Instance()->OnRegisterNotificationStateChanged().Subscribe(
        [] { if (notificationCenter) notificationCenter->UpdateSatelliteNotifications(); }));
    // Passed as a function, so the settings are read when the controller asks and not once at
    // creation.
    interstitialsController = std::make_unique<Service::Ads::InterstitialsController>([] { return InterstitialsEnabled(); });
}

void SkyCore::OnDestroy() {
    // Connections go first, so that no signal reaches the controller while the rest is taken down.
    _connections.clear();
    // HasInstance is asked first so that tear-down does not create a location manager just to
    // detach from it.
    if (LocationManager::HasInstance()) LocationManager::Instance()->DetachCompassListener(this);
    if (interstitialsController) interstitialsController->Destroy();
    interstitialsController.reset();
    // The bodies may outlive this at tear-down: the viewer they ask stays with the facade.
    auto& core = Sky::SkyCoreBase::Instance();
    core.GetSelectedObject = nullptr;
    // A newer controller may have registered itself already; its entry must stay.
    if (Instance == this) Instance = nullptr;
}

void SkyCore::OnApplicationPause(bool paused) {
    auto* compass = DeviceCompass();
    if (paused) {
        if (compass) compass->Stop();
        return;
    }
    if (compass) {
        compass->Resume();
        compass->Reset();
    }
    if (notificationCenter) notificationCenter->UpdateSatelliteNotifications();
}

void SkyCore::OnObjectsUpdated() {
    // Covers a registry that was still empty when Create ran. The wanted satellite is tried first,
    // then the ISS, and neither is stored, so the user's saved choice survives a late catalogue.
    if (satellite == nullptr && !_selected) {
        if (!SetSatellite(satelliteID, false)) SetSatellite(IssId, false);
    }
    RefreshTrackedGameObjects();
    if (notificationCenter) notificationCenter->UpdateSatelliteNotifications();
}

void SkyCore::OnCategoryUpdated(const Sky::Satellites::CategoryPtr& category) {
    // RefreshScene takes a non-empty name as leave to animate the Map view. A null category or one
    // without a name gives an empty string, hence no animation.
    RefreshScene(category && category->Name ? *category->Name : std::string());
    if (notificationCenter) notificationCenter->UpdateSatelliteNotifications();
}

void SkyCore::OnLocationChanged() {
    Engine::Log::Info("LocationChanged");
    States::Save();
    SetAppearances(Object());
    if (notificationCenter) notificationCenter->UpdateSatelliteNotifications();
    RefreshTrajectory(Object());
}

void SkyCore::OnNewLocation(double latitude, double longitude, double altitude) {
    Engine::Log::Info("SkyCore.NewLocation: " + Text(latitude) + " " + Text(longitude) + " " + Text(altitude));
    // A device fix is dropped unless the state says the observer follows the device, so a place
    // chosen by hand is not overwritten.
    if (!navigator || !States::isHere) return;
    navigator->Observer().SetCurrentLocation(
        LocationService::Location(latitude, longitude, altitude));
    // appearancesMeta holds the longitude and latitude of the last pass search. With a list made
    // at longitude 10.0, a fix at 10.8 keeps it and one at 11.2 rebuilds it. If OnLocationChanged
    // has already rebuilt the list for this fix, the difference is zero and no second search runs.
    // Crossing the date line counts as far: 179.9 to -179.9 differs by 359.8.
    if (std::abs(longitude - appearancesMeta.x) > 1 || std::abs(latitude - appearancesMeta.y) > 1) SetAppearances(Object());
}

// ---- Each frame --------------------------------------------------------------------------------

void SkyCore::FirstFrame() {
    Engine::Shader::DisableKeyword("BLUR_ON");
    // The two night mode keywords form a pair: one is switched on and the other off, so that
    // shaders do not see both.
    Engine::Shader::EnableKeyword("NIGHTMODE_OFF");
    Engine::Shader::DisableKeyword("NIGHTMODE_ON");
    if (FeatureAvailability::SupportAtmosphereScatteringInPixel())
        Engine::Shader::EnableKeyword("SCATTERING_IN_PIXEL");
    else
        Engine::Shader::DisableKeyword("SCATTERING_IN_PIXEL");
    Engine::Shader::SetGlobalInt("_ProjectionQuality", 0);
    auto* locations = LocationManager::Instance();
    // Connected before the desktop's fix is set below, so that a fix announced by the provider
    // finds its listener.
    _connections.push_back(locations->OnLocationUpdated().Subscribe([this](const LocationService::LocationPtr& fix) {
        if (fix) OnNewLocation(fix->Latitude(), fix->Longitude(), fix->Altitude());
    }));
    _connections.push_back(locations->OnError().Subscribe([](LocationError error) {
        Engine::Log::Info("LocationError " + std::to_string(static_cast<int>(error)));
    }));
    // The desktop's one fix (a configured place), asked for once. It is the device's position, so
    // the location manager holds it as its fix (what the menu's and the location list's device rows
    // show) and hands it on like any fix; without a provider that keeps one, it goes to the
    // observer directly.
    if (auto fix = Engine::LocationSource::Current()) {
        auto* provider = dynamic_cast<LocationService::BaseLocationService*>(&locations->Service());
        auto place = std::make_shared<const LocationService::Location>(fix->latitude, fix->longitude, fix->altitude,
                                                                       LocationService::Location::Type::GPS);
        // A provider that already holds an equal place is not set again. The fix then goes
        // straight to OnNewLocation, so that the observer learns of it all the same.
        if (provider != nullptr && !LocationService::Location::AreEqual(provider->CurrentLocation(), place))
            provider->SetCurrentLocation(place);
        else
            OnNewLocation(fix->latitude, fix->longitude, fix->altitude);
    }
    // Asks for the service itself and not through DeviceCompass: the compass is started even if
    // split screen rules Glintor mode out at the moment.
    if (auto* compass = ServiceInitializer::Instance<Glintor::Sensors::ARGyroCompass>()) compass->Start();
    // Setting the mode to its own value applies it for the first time: scene, compass listener
    // and, in Glintor mode, the camera.
    SetViewerMode(viewerMode);
}

void SkyCore::Update() {
    if (!_firstFrameDone) {
        // Set before the call, so that FirstFrame is not run again in the next frame if it throws.
        _firstFrameDone = true;
        FirstFrame();
    }
    // The window's keys 1-3: Map, Big, Glintor.
    if (handleModeKeys) {
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Alpha1)) SwitchViewMode(Mode::Map);
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Alpha2)) SwitchViewMode(Mode::Big);
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Alpha3)) SwitchViewMode(Mode::Glintor);
    }
    // The height comes from the viewer when there is one, the width from the screen. A width of at
    // least 1 keeps h / w finite for a window without size.
    const float h = mainViewer ? mainViewer->Height() : static_cast<float>(Engine::Screen::height());
    const float w = static_cast<float>(std::max(1, Engine::Screen::width()));
    Engine::Shader::SetGlobalVector("_DeviceScreenParams", Engine::Vector4(w, h, h / w, UtilsDisplay::PixelScale(1)));

    auto& clock = Sky::TimeManager::Instance();
    // The playing speed is handed over only outside now mode, where it decides how far the clock
    // moves.
    clock.SetNowMode(NowMode);
    if (!NowMode) clock.SetJDspeed(JDspeed);
    // This one date serves the whole frame, and the order below matters: the navigator and the
    // bodies must be at JD before the camera is placed, since the camera takes its position from
    // them. Placing it first would leave it a frame behind a moving satellite.
    const double JD = clock.Update();
    if (navigator) navigator->SetJD(JD);
    UpdatePositions(JD, true);
    // With the camera held, both placements are skipped and it stays where other code has put it;
    // bodies, trails and passes go on.
    if (holdCamera) {
    } else if (viewerMode == Mode::Glintor) {
        PlaceGlintorCamera();
    } else {
        ApplyViewer(viewer);
    }
    if (mainViewer) Sky::Trails::TrajectoryManager::Instance().Update(false);
    UpdateAppearances();
    if (!_isNotFirstSession && !_loggedLocationAllowedAnalytics &&
        LocationManager::Instance()->IsLocationServiceAllowed()) {
        auto& store = Engine::SettingsStore::Default();
        // The permission was given during the first session. Storing 1 now lets the next run's
        // comparison in Create find no difference, so the same consent is not logged a second time
        // as a manual change.
        store.SetInt(LastLocationAllowedKey, 1);
        store.Save();
        Analytics::LogEvent("Location", "AllowAtFirstSession", true);
        _loggedLocationAllowedAnalytics = true;
    }
}

void SkyCore::PlaceGlintorCamera(bool updateCompass) {
    if (mainCamera == nullptr) return;
    // Set before the compass update below, which receives the camera's field of view.
    mainCamera->fieldOfView = static_cast<float>(NaturalViewer::cameraFOVbyUniversal(GlintorFieldOfView));
    mainCamera->nearClipPlane = 0.01f;
    QuaternionD rotation = Sky::SkyCoreBase::NavigatorLookRotation();
    if (auto* compass = DeviceCompass(); compass && navigator) {
        const auto& place = navigator->Observer().CurrentLocation();
        // SetViewerMode passes false: it places the camera between frames, using the compass's
        // last output without advancing it.
        if (updateCompass)
            compass->Update(place.Longitude(), place.Latitude(), place.Altitude(), true, false, mainCamera->fieldOfView);
        // The device's rotation is relative to the navigator's horizon frame, so it is multiplied
        // on the right; swapping the factors would turn the device about the ecliptic axes
        // instead.
        rotation = rotation * compass->OutputRotation();
    }
    mainCamera->transform().SetPositionAndRotation(
        static_cast<Engine::Vector3>(Sky::SkyCoreBase::NavigatorPosition()),
        static_cast<Engine::Quaternion>(rotation));
}

// The Earth's position must belong to the same JD. The satellite's place is a small difference of
// two large vectors, and the Earth moves about 30 km each second: a position one second old would
// shift the satellite by that much.
void SkyCore::Propagate(Sky::SolarObject& obj, const Vector3D& earth, double JD) {
    obj.realPosition = obj.baseObject()->GetHeliocentricEclipticPosition(JD, false);
    obj.position = obj.realPosition - earth;
}

void SkyCore::MarkFailed(Sky::Satellite& sat, double JD, const std::exception& e) {
    const int id = sat.id();
    // The insert reports whether the id is new, so a satellite that fails in frame after frame is
    // logged and removed once.
    if (!_failed.insert(id).second) return;
    Engine::Log::Error("UpdatePositions: " + std::to_string(id) + ", jd: " + Text(JD) + ", exception: " + e.what());
    // Off the map for this run; the tracked file keeps it (its elements may be renewed).
    auto it = _satellitesGameObjects.find(id);
    // The selected satellite keeps its game object, because the satellite member still points to
    // it; destroying it here would leave that pointer dangling. Erasing is possible during a
    // position update since that loop walks _frameSatellites, not this map.
    if (it != _satellitesGameObjects.end() && id != satelliteID) {
        if (it->second) Engine::GameObject::Destroy(&it->second->gameObject());
        _satellitesGameObjects.erase(it);
    }
}

void SkyCore::UpdatePositions(double JD, bool withArtificialObjects) {
    if (Objects == nullptr) return;
    const auto& bodies = Objects->SolarObjects();
    for (const auto& obj : bodies) obj->realPosition = obj->baseObject()->GetHeliocentricEclipticPosition(JD, false);
    // All heliocentric positions are computed in a first pass, because the Earth's is the origin
    // for the second. Without an Earth the origin falls back to zero, which leaves the positions
    // heliocentric.
    const Vector3D E = Objects->Earth() ? Objects->Earth()->realPosition : Vector3D::zero;
    for (const auto& obj : bodies) obj->position = obj->baseObject()->GetHeliocentricEclipticPosition(JD, true) - E;
    // Missions and satellites keep their previous positions when the caller wants the solar bodies
    // alone.
    if (!withArtificialObjects) return;
    UpdateMissions(JD, E);
    if (auto* zandrel = dynamic_cast<ZandrelObjects*>(Objects)) {
        // All at once from flat records (one batch propagation for the caches that propagate
        // directly); a failing one throws from its own path and is marked.
        _frameSatellites.clear();
        for (const auto& [id, sat] : zandrel->TrackedSatellites()) {
            // Faded-out and failed satellites are not propagated, which saves the work; their
            // positions stay at the last computed date.
            if (!sat || sat->ExternalAlpha() == 0 || _failed.count(sat->id())) continue;
            _frameSatellites.push_back(sat.get());
        }
        _satelliteFrame.Update(_frameSatellites, JD, E,
                               [this, JD](Sky::Satellite& sat, const std::exception& e) { MarkFailed(sat, JD, e); });
    }
    // The selected one is caught too: an escaped error would end every frame from here on.
    if (_selected && _selected->ExternalAlpha() != 0 && !_failed.count(_selected->id())) {
        try {
            Propagate(*_selected, E, JD);
        } catch (const std::exception& e) {
            // Once marked, the satellite fails the test above in later frames, so it stays at its
            // last good position instead of throwing again.
            MarkFailed(*_selected, JD, e);
        }
    }
}

void SkyCore::CreateMissionGameObjects() {
    if (!mainViewer) return;
    for (const auto& mission : Objects->SkyObjects<Sky::MissionSolarObject>(SkyObjectType::Mission)) {
        // Missions carry no models here: each is a point.
        mission->IsPointCustom = [] { return true; };
        if (auto* made = Sky::Bodies::SkyCore::CreateSolarGameObject(mission.get(), planets))
            _missionGameObjects[mission->id()] = made;
    }
}

void SkyCore::UpdateMissions(double JD, const Vector3D& earth) {
    for (const auto& [id, object] : _missionGameObjects) {
        auto* mission = object ? dynamic_cast<Sky::MissionSolarObject*>(object->solarObject) : nullptr;
        if (mission == nullptr) continue;
        // Both ends count as flying: with a launch at 100.0 and a stop at 250.0, the mission is
        // shown at 100.0 and at 250.0 and hidden at 250.1. Outside the interval its path is not
        // evaluated at all, only the object is switched off.
        const bool flying = mission->LaunchJD() <= JD && JD <= mission->StopJD();
        if (flying) {
            mission->realPosition = mission->baseObject()->GetHeliocentricEclipticPosition(JD, false);
            mission->position = mission->baseObject()->GetHeliocentricEclipticPosition(JD, true) - earth;
        }
        // Switched only on a change, so the activation is not repeated in each frame.
        if (object->gameObject().activeSelf() != flying) object->gameObject().SetActive(flying);
    }
}

// ---- Modes and camera ---------------------------------------------------------------------------

void SkyCore::SetViewerMode(Mode value) {
    // Set before the refresh, which reads viewerMode to choose visibility, scale, framing and
    // trail. The empty name tells RefreshScene not to animate the view.
    viewerMode = value;
    RefreshScene("");
    // The compass runs while any observer holds it (the calibration panel may hold it too).
    if (value == Mode::Glintor)
        LocationManager::Instance()->AttachCompassListener(this);
    else
        LocationManager::Instance()->DetachCompassListener(this);
    if (value == Mode::Glintor) {
        PlaceGlintorCamera(false);
        // No sensors on this device: the camera stays at the horizon orientation.
        if (!DeviceCompass()) Engine::Log::Info("glintor not available");
    }
}

// The route for a switch made by the user, with a chance of an interstitial. FirstFrame calls
// SetViewerMode directly, so starting the app does not ask for one.
void SkyCore::SwitchViewMode(Mode value) {
    SetViewerMode(value);
    if (interstitialsController) interstitialsController->TryToShowInterstitial("Main");
}

bool SkyCore::IsGlintorAvailable() {
    // Asks the compass query directly and not the cached IsCompassAvailable, so an installed
    // CompassProbe does not change this answer.
    return !Device::IsInSplitMode() && Glintor::Sensors::CompassQuery::IsCompassAvailable() &&
           Engine::DeviceInfo::SupportsAccelerometer();
}

bool SkyCore::InterstitialsEnabled() {
    const std::string value = Engine::Config::Get("InterstitialsEnabled");
    // The comparison is exact: "false" and "0" switch interstitials off, while other texts, an
    // empty one included, leave the decision to AdsEnabled.
    return AppTrackingHelper::AdsEnabled() && value != "false" && value != "0";
}

void SkyCore::Shift(float x, float y) {
    if (_lastShift) {
        const float dx = _lastShift->x - x, dy = _lastShift->y - y;
        // Squared pixels: moves of less than 0.00001 pixel are ignored, so a caller may repeat the
        // same shift in each frame. The first call has no earlier shift and is applied.
        if (dy * dy + dx * dx < 1e-10f) return;
    }
    _lastShift = Engine::Vector2(x, y);
    const float w = static_cast<float>(std::max(1, Engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, Engine::Screen::height()));
    Engine::Shader::SetGlobalFloat("_ScreenShift", x / w);
    // The shift is in pixels, the rect in fractions of the screen: y = 480 on a height of 1920
    // leaves the camera 0.75 of the height.
    if (mainCamera != nullptr) mainCamera->rect = Engine::Rect(0, 0, 1, 1 - y / h);
}

QuaternionD SkyCore::TrackSatelliteRotation(const QuaternionD& rot) const {
    if (!_selected || !_selected->baseObject()) return rot;
    constexpr double Quarter = std::numbers::pi / 2;
    const double JD = Sky::TimeManager::Instance().JD();
    const Vector3D right(1, 0, 0), down(0, -1, 0);
    const Vector3D p = _selected->position;
    // Positions are relative to the Earth, so the normalized position points straight up from the
    // Earth's centre through the satellite.
    const Vector3D up = p.normalized();
    // The direction of flight, from the place 0.001 day (86.4 seconds) ahead. The next line takes
    // out its vertical part, since LookRotation needs a forward at right angles to up to keep that
    // up exactly.
    Vector3D forward = _selected->baseObject()->GetEclipticPosition(JD + 0.001) - p;
    forward = (forward - up * Vector3D::Dot(forward, up)).normalized();
    QuaternionD F = QuaternionD::LookRotation(forward, up) * QuaternionD::AngleAxis(downFromForward * Quarter, rot * right) *
                    QuaternionD::AngleAxis(clockwiseFromForward * Quarter, down);
    if (navigator && Objects && Objects->Earth()) {
        const auto& place = navigator->Observer().CurrentLocation();
        // The observer's point on the surface, turned with the Earth to JD, so that it shares the
        // satellite's axes and can be subtracted from p.
        const Vector3D U = Mirosa::SkyObjectExtensions::GetLocalRotation(Objects->Earth(), JD) *
                           MathLib::MathEx::LonLatDegToDecart(place.Longitude(), place.Latitude());
        const Vector3D h = U - p;
        const Vector3D t = (h - up * Vector3D::Dot(h, up)).normalized();
        // The second framing faces the observer: t is the level direction towards them, and the
        // angle between h and t is how far below level they lie. The tilt follows that angle less
        // a fixed offset.
        const QuaternionD A = QuaternionD::LookRotation(t, up) *
                              QuaternionD::AngleAxis(Vector3D::Angle(h, t) - upFromUserPoint * Quarter, rot * right);
        // 1 while the satellite is above the observer's horizon, 0 from 18 degrees below it.
        const double z = Vector3D::Angle(U, p - U);
        // The angle z is measured from the observer's zenith, and 1.885 and 0.314 are 108 and 18
        // degrees in radians. At the horizon, z = 90 gives (108 - 90) / 18 = 1; z = 99 gives 0.5;
        // z = 108 gives 0.
        const double k = std::clamp((1.8849555921538759 - z) / 0.3141592653589793, 0.0, 1.0);
        // The cosine eases the blend in and out, so the camera does not jerk as the satellite
        // nears the horizon: k = 0.5 gives a weight of 0.5, k = 0.1 only about 0.024.
        F = QuaternionD::Slerp(F, A, 0.5 - 0.5 * std::cos(k * std::numbers::pi));
    }
    // The user's rotation goes on the right, inside the framing, so a turn made by hand stays
    // while the satellite moves on.
    return F * rot;
}

QuaternionD SkyCore::SmallSatelliteRotation() const {
    if (!_selected) return QuaternionD::identity;
    const Vector3D a = EarthAxis();
    const Vector3D d = -_selected->position.normalized();
    // The line of sight from the satellite to the Earth's centre, flattened into the plane of the
    // equator.
    const Vector3D n = (d - a * Vector3D::Dot(d, a)).normalized();
    // Half of the turn from the equator to the satellite's latitude. For a satellite above 50
    // degrees north the camera looks from 25 degrees north, and the Earth's axis, turned by the
    // same amount, stays upright in the picture.
    const QuaternionD h = QuaternionD::Slerp(QuaternionD::identity, QuaternionD::FromToRotation(n, d), 0.5);
    return QuaternionD::LookRotation(h * n, h * a);
}

Vector3D SkyCore::EarthAxis() const {
    // Without an Earth the plain y axis stands in, so callers get a unit vector in either case.
    if (!Objects || !Objects->Earth()) return Vector3D(0, 1, 0);
    return (Mirosa::SkyObjectExtensions::GetLocalRotation(Objects->Earth(), Sky::TimeManager::Instance().JD()) * Vector3D(0, 1, 0))
        .normalized();
}

void SkyCore::ApplyViewer(const ObjectViewer& v) {
    if (mainCamera == nullptr || mainViewer == nullptr || Objects == nullptr || Objects->Earth() == nullptr) return;
    const double H2W = mainViewer->Height() / std::max(1, Engine::Screen::width());
    mainCamera->fieldOfView = static_cast<float>(NaturalViewer::cameraFOVbyUniversal(v.baseFov, H2W));
    QuaternionD R = v.Rotation();
    Vector3D C = Objects->Earth()->position;
    // Big mode frames the satellite and follows its track. Without a selection it falls back to
    // framing the Earth, like Map.
    if (viewerMode == Mode::Big && _selected) {
        R = TrackSatelliteRotation(R);
        C = _selected->position;
    }
    // The zoom scales the distance and leaves the field of view alone: a distance of 10 with
    // userTan 0.5 puts the camera 5 from the centre.
    const double d = v.CameraDistance * v.userTan;
    // Stepping back along the camera's own view axis keeps the centre C in the middle of the
    // picture for every rotation.
    const Vector3D position = C + (R * Vector3D(0, 0, -1)) * d;
    mainCamera->transform().SetPositionAndRotation(static_cast<Engine::Vector3>(position),
                                                   static_cast<Engine::Quaternion>(R));
    // The near plane stays six collider radii short of the centre, but at least a tenth of the
    // distance and at most 1. With d = 0.5 and a radius of 0.05 it is 0.2; with a radius of 0.1
    // the first term is negative and 0.05 is used; with d = 10 and a radius of 1 it is capped at
    // 1.
    mainCamera->nearClipPlane = static_cast<float>(std::min(std::max(d - 6 * v.ColliderRadius, 0.1 * d), 1.0));
}

// ---- Selection and scene ------------------------------------------------------------------------

bool SkyCore::SetSatellite(int id, bool store) {
    if (Objects == nullptr) return false;
    try {
        auto sat = Objects->SkyObject<Sky::Satellite>(SkyObjectType::Satellite, id);
        // An unknown id changes nothing, neither the current selection nor the stored one, so the
        // caller can try another.
        if (!sat) return false;
        // Set before RefreshScene, which looks the satellite up by satelliteID.
        satelliteID = id;
        if (store) {
            States::selectedSatelliteId = id;
            States::Save();
        }
        CrashReportHelper::SetCustomKey("SelectedSatellite", std::to_string(id));
        RefreshScene("SetSatellite");
        return true;
    } catch (const std::exception& e) {
        // Reported, then the ISS in its place (stored too when the selection was to be stored).
        CrashReportHelper::LogException(e);
        Engine::Log::Error("SkyCore.SetSatellite: " + std::to_string(id) + ": " + e.what() + "; the ISS is selected");
        satelliteID = IssId;
        if (store) {
            States::selectedSatelliteId = IssId;
            States::Save();
        }
        // The fallback gets its own try, so that a second failure is logged and does not escape to
        // the caller.
        try {
            RefreshScene("SetSatellite");
        } catch (const std::exception& again) {
            Engine::Log::Error(std::string("SkyCore.SetSatellite: the ISS cannot be shown either: ") + again.what());
        }
        // Returns true although the requested satellite is not the one selected: false would make
        // callers start their own fallback to the ISS.
        return true;
    }
}

bool SkyCore::IsSatelliteVisible(int identifier) const {
    // The order of the tests matters: the selected satellite counts as visible even after it has
    // failed, which matches MarkFailed keeping its game object.
    if (identifier == satelliteID) return true;
    if (_failed.count(identifier)) return false;
    if (auto* zandrel = dynamic_cast<ZandrelObjects*>(Objects)) return zandrel->TrackedSatellites().Find(identifier) != nullptr;
    return false;
}

// Brings the scene in line with satelliteID and viewerMode. It runs after a change of selection,
// mode or category data, so it must stand being repeated with nothing changed. The name is not
// looked up; it matters only whether it is empty.
void SkyCore::RefreshScene(const std::string& satelliteName) {
    std::shared_ptr<Sky::Satellite> s =
        Objects ? Objects->SkyObject<Sky::Satellite>(SkyObjectType::Satellite, satelliteID) : nullptr;
    if (s) {
        const bool changed = _selected != s;
        _selected = s;
        // A newly selected satellite may have no current position yet, and the camera distance and
        // the Map rotation below are taken from it.
        UpdatePositions(Sky::TimeManager::Instance().JD(), true);
        // Bodies are rebuilt when the selection is another object, when it has no body yet, or
        // when the body draws an older object with the same id.
        if (changed || satellite == nullptr || satellite->solarObject != s.get()) {
            RefreshTrackedGameObjects();
            auto it = _satellitesGameObjects.find(s->id());
            satellite = it != _satellitesGameObjects.end() ? it->second : nullptr;
            Sky::Satellite* raw = s.get();
            // The notice goes through the dispatcher and may run after the satellite or this
            // controller is gone. The weak pointers are checked at that time, and the raw pointer
            // is passed on only if both still live.
            std::weak_ptr<Sky::Satellite> held = s;
            std::weak_ptr<int> alive = _alive;
            Dispatcher::Add([this, held, alive, raw] {
                if (alive.lock() && held.lock()) ObjectChange.Raise(raw);
            });
        }
    }
    // A null satellite clears the pass list and tells its listeners.
    SetAppearances(s.get());
    const bool glintor = viewerMode == Mode::Glintor;
    if (todSky) todSky->SetActive(glintor);
    if (horizon) horizon->gameObject().SetActive(glintor);
    // In Glintor mode the camera stands at the observer's place on the Earth, so the Earth's own
    // body is hidden there and shown again in the other modes.
    for (auto* body : solarGameOjects)
        if (body && body->solarObject == (Objects ? Objects->Earth() : nullptr)) body->gameObject().SetActive(!glintor);
    // The boundary belongs to the far side: a distance of 1.9 from the Earth's centre gives 1,
    // exactly 2 gives 3.
    viewer.CameraDistanceCoef = (!s || s->position.magnitude() < 2) ? 1 : 3;
    if (Objects && Objects->Sun() && Objects->Moon()) {
        // Written in each mode, not just in Glintor: the objects belong to the registry and would
        // otherwise keep the enlarged scale after the mode ends.
        Objects->Sun()->currentRadiusScale = glintor ? 5 : 1;
        Objects->Moon()->currentRadiusScale = glintor ? 5 : 1;
    }
    if (!glintor && Objects && Objects->Earth()) {
        // Big: around the satellite's model, a turntable about the world's up that ApplyViewer
        // composes with the framing along the track; Map: the Earth seen from the satellite's
        // side with its axis up, turned freely from there, animated to a new selection.
        const bool big = viewerMode == Mode::Big && s;
        const QuaternionD base = big ? QuaternionD::identity : SmallSatelliteRotation();
        const Sky::SolarObject* framed = big ? static_cast<Sky::SolarObject*>(s.get()) : Objects->Earth();
        // The last argument asks for an animation: selecting in Map passes "SetSatellite" and
        // glides over, while a mode switch passes an empty name and jumps. Big does not animate.
        ObjectViewerControl::InitViewer(*this, viewer, framed, base,
                                        big ? std::optional<Vector3D>(Vector3D(0, 1, 0)) : std::nullopt,
                                        !big && !satelliteName.empty());
    }
    RefreshTrajectory(s.get());
}

bool SkyCore::IsSceneLoaded() const {
    // Missing, hidden and point-like objects count as loaded, since there is nothing to wait for.
    // What holds the answer back is a body with a surface that is not ready, is inactive or is
    // still fading in, with an opacity below 1.
    auto loaded = [](const Sky::Bodies::SolarGameObject* o) {
        if (o == nullptr || !o->gameObject().activeInHierarchy() || o->solarObject == nullptr) return true;
        if (o->solarObject->IsPoint()) return true;
        const Sky::Bodies::BaseBody* body = o->BodyObject();
        return body == nullptr || (body->IsReady() && body->gameObject().activeInHierarchy() && body->opacity() >= 1);
    };
    for (const auto* o : solarGameOjects)
        if (!loaded(o)) return false;
    for (const auto& [id, o] : _satellitesGameObjects)
        if (!loaded(o)) return false;
    return true;
}

void SkyCore::RefreshTrackedGameObjects() {
    auto* zandrel = dynamic_cast<ZandrelObjects*>(Objects);
    if (zandrel == nullptr) return;
    // Ids are collected first and erased in a second loop, because erasing from the map while
    // walking it would invalidate the iterator.
    std::vector<int> gone;
    for (const auto& [id, object] : _satellitesGameObjects)
        if (!IsSatelliteVisible(id)) gone.push_back(id);
    for (int id : gone) {
        if (auto* object = _satellitesGameObjects[id]) Engine::GameObject::Destroy(&object->gameObject());
        _satellitesGameObjects.erase(id);
    }
    std::vector<int> wanted;
    for (const auto& sat : zandrel->Tracked())
        if (sat && !_failed.count(sat->id())) wanted.push_back(sat->id());
    // The selected satellite is added even if it has failed or is not tracked. Should it be in the
    // list already, the count test below skips the second entry.
    wanted.push_back(satelliteID);
    for (int id : wanted) {
        // Bodies size themselves by the viewer: without a camera there is nothing to draw.
        if (_satellitesGameObjects.count(id) || !mainViewer) continue;
        auto sat = Objects->SkyObject<Sky::Satellite>(SkyObjectType::Satellite, id);
        // Not in the registry yet, as with a category still to be loaded; a later call makes the
        // body.
        if (!sat) continue;
        if (auto* made = Sky::Bodies::SkyCore::CreateSolarGameObject(sat.get(), &gameObject()))
            _satellitesGameObjects[id] = made;
    }
    // The ISS counts as loaded from the start. For another satellite this falls back to false on
    // each call, and it is drawn as a point until the loader answers.
    _currentModelLoaded = satelliteID == IssId;
    if (_selected) {
        const int selectedId = _selected->id();
        // The satellite outlives this controller (the registry holds it): once this is gone the
        // satellite is drawn as the point every other one is.
        _selected->IsPointCustom = [this, alive = std::weak_ptr<int>(_alive), selectedId] {
            if (!alive.lock()) return true;
            // The model shows in Big mode alone, once loaded, and while this satellite is still
            // the selected one. The id test turns a former selection into a point even if its
            // function is not replaced below.
            return !(viewerMode == Mode::Big && _currentModelLoaded && satelliteID == selectedId);
        };
        if (!_currentModelLoaded) {
            // A late answer for an earlier selection says nothing about the current one.
            std::weak_ptr<int> alive = _alive;
            _dataLoader.Load(*_selected, [this, alive, selectedId](bool result) {
                if (alive.lock() && satelliteID == selectedId) _currentModelLoaded = result;
            });
        }
    }
    // The other satellites become points, which also replaces the function a former selection was
    // given above.
    for (const auto& [id, object] : _satellitesGameObjects)
        if (object && object->solarObject && object->solarObject != _selected.get())
            object->solarObject->IsPointCustom = [] { return true; };
}

void SkyCore::RefreshTrajectory(Sky::Satellite* sat) {
    if (sat == nullptr || mainViewer == nullptr) return;
    auto& trails = Sky::Trails::TrajectoryManager::Instance();
    const Mode m = viewerMode;
    // Outside Big the selected satellite's own trail is spared here, so it does not flicker when
    // it is shown again below; in Big every listed trail is hidden.
    for (auto* object : trails.GetTrajectoryObjects(mainViewer.get())) {
        if (m != Mode::Big && object == sat->TrajectoryObject()) continue;
        trails.HideTrajectory(object, mainViewer.get());
    }
    // Elements that no longer propagate (a decay) have no trail to show.
    if (m != Mode::Big && sat->TrajectoryObject() != nullptr && !_failed.count(sat->id())) {
        auto color = [](const char* key) {
            // White stands in when the style has no such colour, so the trail is still drawn and
            // the log names the key.
            Engine::Color c(1, 1, 1, 1);
            if (!Styles::Instance().ColorByKey(key, c)) Engine::Log::Error(std::string("SkyCore: no style colour ") + key);
            return c;
        };
        trails.ShowTrajectory(sat->TrajectoryObject(), mainViewer.get(), sat->name(), 0.75, color("lineSelectedColor"),
                              color("dotSelectedColor"));
    }
}

// ---- The pass list ------------------------------------------------------------------------------

double SkyCore::ElevationDegrees(Sky::SkyObject& obj, double JD) {
    // Needs a navigator, which the callers check. Objects other than satellites give their
    // altitude themselves.
    auto* sat = dynamic_cast<Sky::Satellite*>(&obj);
    if (sat == nullptr) return obj.GetAltitude(JD, *navigator);
    // The pass search's own propagator and station, so that a pass and its altitudes agree.
    const auto orbit = Sky::Satellite_Appearance::CreateSatellite(*sat, JD);
    const auto station = Sky::Satellite_Appearance::CreateStation(*navigator, 0);
    // The propagator counts minutes from the epoch of the elements: half a day after it gives 0.5
    // * 1440 = 720, and a date before it gives a negative number.
    const double mpe = (JD - orbit->Epoch()) * 1440;
    return Sky::Satellite_Appearance::Altitude(mpe, *orbit, station.Site()) * 180 / std::numbers::pi;
}

// Finds a start from which a pass in progress is seen from its rise. It steps back six minutes at
// a time until the object is below the horizon: if it rose 10 minutes ago, it is still up at 6 and
// down at 12, so the search begins 12 minutes back. The past period limits the walk for an object
// that does not set.
double SkyCore::PastFromJd(Sky::SkyObject& sat, double fromJd) {
    double t = fromJd;
    while (t > fromJd - AppearancePastPeriod) {
        t -= SixMinutes;
        if (ElevationDegrees(sat, t) < 0) break;
    }
    return t;
}

int SkyCore::FirstNotEnded(double JD) const {
    if (!appearances) return -1;
    // Relies on the list being in order of time: with sets at 10.1 and 10.3 and JD 10.2, the
    // answer is 1. A pass in progress has not ended and is returned.
    for (size_t i = 0; i < appearances->size(); ++i)
        if ((*appearances)[i].set > JD) return static_cast<int>(i);
    return -1;
}

void SkyCore::SetAppearances(Sky::SkyObject* obj) {
    const double JD = Sky::TimeManager::Instance().JD();
    // The list is about to be searched afresh, so an earlier vain attempt to extend it no longer
    // counts.
    _fruitlessSearchJD.reset();
    if (navigator) {
        const auto& place = navigator->Observer().CurrentLocation();
        appearancesMeta = Vector3D(place.Longitude(), place.Latitude(), JD);
    } else {
        appearancesMeta = Vector3D(0, 0, JD);
    }
    if (obj == nullptr || navigator == nullptr) {
        // No list at all differs from an empty one: UpdateAppearances leaves a missing list alone,
        // but searches again for an empty one once RebuildDays have passed.
        appearances.reset();
        appearanceIndex = -1;
        AppearanceChanged().Raise();
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<Appearance> found;
    try {
        found = Sky::SkyObjectCalculator::GetAppearances(*obj, *navigator, appearancesN, PastFromJd(*obj, JD), JD + SearchDays,
                                                         appearanceFilter);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SkyCore.SetAppearances: ") + e.what());
    }
    // The search starts in the past and may return a pass that is already over. A pass in
    // progress, with its rise before JD and its set after, stays.
    std::erase_if(found, [JD](const Appearance& a) { return a.set < JD && a.rise < JD; });
    appearances = std::move(found);
    Engine::Log::Info("GetAppearances time " +
                      Text(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()));
    // Computed before the signal is raised, so that listeners find list and index in agreement.
    appearanceIndex = FirstNotEnded(JD);
    AppearanceChanged().Raise();
}

// A failed search yields an empty Appearance, just as a vain one does, so callers test the result
// in one way and an exception does not end the frame.
Appearance SkyCore::Search(double fromJD, double toJD) {
    if (!_selected || !navigator) return {};
    try {
        return Sky::SkyObjectCalculator::GetNextAppearance(*_selected, *navigator, fromJD, toJD, appearanceFilter);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SkyCore.UpdateAppearances: ") + e.what());
        return {};
    }
}

void SkyCore::UpdateAppearances() {
    if (!appearances) return;
    const double JD = Sky::TimeManager::Instance().JD();
    const int old = appearanceIndex;
    appearanceIndex = FirstNotEnded(JD);
    bool changed = appearanceIndex != old;
    // True when the current pass has changed or the list is older than RebuildDays; the absolute
    // value covers a clock running backwards. An aged list keeps this true in later frames, so the
    // memory of a fruitless search is what stops a new one in each of them.
    const bool due = changed || std::abs(JD - appearancesMeta.z) > RebuildDays;
    if (appearanceIndex == -1) {
        // Nothing in the list lies ahead, so it is rebuilt as a whole. SetAppearances records the
        // new date, which keeps an empty result from being searched again in the next frame.
        if (due) SetAppearances(Object());
        return;
    }
    // After a search that found nothing, another is worth it only after a rebuild or 0.05 day.
    const bool searchAllowed = !_fruitlessSearchJD || std::abs(JD - *_fruitlessSearchJD) > RebuildDays;
    bool added = false;
    auto& list = *appearances;
    auto found = [](const Appearance& a) { return a.rise != 0 && a.set != 0; };
    if (appearanceIndex == 0 && due && searchAllowed) {
        Appearance& first = list.front();
        // A rise of 0 means the list begins with a pass whose rise was not found. It is replaced
        // by the complete pass, searched from a second after its set with an end that lies in the
        // past.
        if (first.rise == 0) {
            const Appearance a = Search(first.set + Second, first.set - SearchDays);
            if (found(a)) {
                first = a;
                changed = true;
            }
        }
        // Only with a known rise can the pass before it be asked for; it goes in front, so there
        // is a past pass to go back to.
        if (list.front().rise != 0) {
            const Appearance a = Search(list.front().rise - Second, list.front().rise - SearchDays);
            // Must have ended before the first one rises; otherwise it is the same or an
            // overlapping pass and the list would hold it twice.
            if (found(a) && a.set < list.front().rise) {
                list.insert(list.begin(), a);
                added = true;
            }
        }
        if (!added && !changed) _fruitlessSearchJD = JD;
    } else if (static_cast<int>(list.size()) - appearancesN < appearanceIndex && due && searchAllowed) {
        // Reached when fewer than appearancesN passes are left from the current one on. With
        // appearancesN at 5 and a list of 8, index 3 leaves five and index 4 leaves four, which
        // starts a search. At most one pass is appended per call.
        Appearance& last = list.back();
        if (last.set == 0) {
            const Appearance a = Search(last.rise - Second, last.rise + SearchDays);
            if (found(a)) {
                last = a;
                changed = true;
            }
        }
        if (list.back().set != 0) {
            const Appearance a = Search(list.back().set + Second, list.back().set + SearchDays);
            // Keeps the list in order of time, on which FirstNotEnded depends.
            if (found(a) && a.rise > list.back().set) {
                list.push_back(a);
                added = true;
            }
        }
        if (!added) _fruitlessSearchJD = JD;
    }
    if (added || changed) {
        // A pass put in front moves the current one from index 0 to 1, so the index is found again
        // before listeners are told.
        appearanceIndex = FirstNotEnded(JD);
        AppearanceChanged().Raise();
    }
}

Appearance SkyCore::TodaySunAppearance(double jd) {
    // The key is the whole minute since day 0: 2460000.5 gives 3542400720, and a date 20 seconds
    // later gives the same. It says nothing of the place, so the entries hold for one observer
    // location.
    const auto key = static_cast<int64_t>(std::floor(jd * 24 * 60));
    auto it = _todaySunAppearances.find(key);
    if (it != _todaySunAppearances.end()) return it->second;
    Appearance a;
    // From the start of the minute, so that every date of the minute shares the answer.
    if (Objects && Objects->Sun() && navigator) {
        const double from = static_cast<double>(key) / (24 * 60);
        a = Sky::SkyObjectCalculator::GetNextAppearance(*Objects->Sun(), *navigator, from, from + 1);
    }
    // An empty answer is kept too, so a day without sunrise or sunset is not searched for again
    // within the same minute.
    _todaySunAppearances[key] = a;
    return a;
}

bool SkyCore::IsSunUpDuring(double fromJD, double toJD) {
    if (!Objects || !Objects->Sun() || !navigator) return false;
    // An end before the start shrinks the interval to the single moment fromJD.
    toJD = std::max(toJD, fromJD);
    Appearance S = TodaySunAppearance(fromJD);
    // The Sun set between the minute's start and fromJD: the next day's interval.
    if (S.set != 0 && S.set <= fromJD) S = TodaySunAppearance(S.set + Second);
    if (S.rise == 0 && S.set == 0) {
        // It neither rises nor sets within a day: polar day or polar night.
        return Objects->Sun()->GetCorrectedAltitude(fromJD, *navigator) > 0;
    }
    // A rise of 0 means the Sun was up already, so the set alone decides. With a rise at 10.25 and
    // a set at 10.75, a window from 10.20 to 10.30 is not sunlit at its start but holds the rise,
    // so the answer is true; a window to 10.22 gives false.
    const bool upAtStart = S.rise == 0 ? fromJD < S.set : S.rise <= fromJD && (S.set == 0 || fromJD < S.set);
    return upAtStart || (S.rise != 0 && S.rise <= toJD);
}

bool SkyCore::IsAppearanceVisible(Sky::Satellite& sat, const Appearance& appearance) {
    // A pass in progress is judged from the clock's date, which --at or a time shift may move
    // away from the device's.
    const double j = appearance.rise != 0 ? appearance.rise : Sky::TimeManager::Instance().JD();
    // A set of 0 or one before j would turn the interval round; the maximum reduces it to the
    // moment j.
    const double end = std::max(appearance.set, j);
    // The Sun's own rise and set at the site decide, not the device's calendar day: the device's
    // zone may be far from the observer's.
    if (IsSunUpDuring(j, end)) return false;
    // A dark sky is not enough: the satellite must also be lit by the Sun, outside the Earth's
    // shadow.
    return !sat.CheckIntervalInEarthShadow(j, end);
}

bool SkyCore::IsDayTime(const Appearance& appearance, const Appearance& sunRiseSet) {
    // Two intervals overlap when each begins before the other ends. A pass from 10.70 to 10.76
    // overlaps a day from 10.25 to 10.75; one that rises exactly at 10.75 does not.
    return appearance.rise < sunRiseSet.set && appearance.set > sunRiseSet.rise;
}

std::optional<Appearance> SkyCore::PartialSearch(Sky::Satellite& sat, double from, double to, bool lookInPast) {
    // Looking back lets a pass already under way at from be found with its true rise. Requires a
    // navigator, which NearestVisibleAppearance checks.
    double start = lookInPast ? PastFromJd(sat, from) : from;
    while (true) {
        const Appearance a = Sky::SkyObjectCalculator::GetNextAppearance(sat, *navigator, start, to, appearanceFilter);
        // Ends the search when there is no further complete pass or when the next one rises after
        // to.
        if (a.rise == 0 || a.set == 0 || a.rise > to) return std::nullopt;
        // A pass that ended before from, met because of the look back, is passed over. One that
        // rises before to may end after it.
        if (a.set > from && IsAppearanceVisible(sat, a)) return a;
        if (a.set > to) return std::nullopt;
        // One second past the set, so that the same pass is not returned again and the loop moves
        // forward.
        start = a.set + Second;
    }
}

std::optional<Appearance> SkyCore::NearestVisibleAppearance(Sky::Satellite& sat, double fromJD, double toJD) {
    if (!navigator) return std::nullopt;
    const Appearance S = TodaySunAppearance(fromJD);
    // The window lies wholly outside the Sun's interval and is searched in one piece. This also
    // covers a day with neither rise nor set: both are 0, so fromJD >= S.set holds.
    if (toJD <= S.rise || fromJD >= S.set) return PartialSearch(sat, fromJD, toJD, true);
    if (fromJD < S.rise && S.rise < toJD) {
        // The morning part runs ten minutes past sunrise: a rise at 10.2500 gives an end of
        // 10.2569. If the Sun sets again sooner than that, or no set is known, it ends at the
        // rise. IsAppearanceVisible still judges each pass found there.
        const double end = S.set < S.rise + TenMinutes ? S.rise : S.rise + TenMinutes;
        if (auto a = PartialSearch(sat, fromJD, end, true)) return a;
    }
    if (fromJD < S.set && S.set < toJD) {
        // The evening part starts at sunset, and the look back includes a pass that rose shortly
        // before it. A window lying entirely between rise and set matches neither part and gives
        // no pass.
        if (auto a = PartialSearch(sat, S.set, toJD + TenMinutes, true)) return a;
    }
    return std::nullopt;
}

}  // namespace Tarq::Zandrel
