#include "app/core/MainScene.h"

#include <algorithm>
#include <cstdlib>
#include <memory>


#include "app/core/AdCoreProvider.h"
#include "app/core/AppTrackingHelper.h"
#include "app/core/StaticLine.h"
#include "app/selection/SelectionScript.h"
#include "app/views/CamerasEffectsManager.h"
#include "app/views/SkyViews.h"
#include "content/ContentServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "framework/ServiceInitializer.h"
#include "content/newsfeed/NewsFeedComponents.h"
#include "missions/MissionSolarObject.h"
#include "render/bodies/SolarGameObject.h"
#include "render/bodies/TransparentSorter.h"
#include "render/hires/Obj6.h"
#include "render/stars/StarFieldScene.h"
#include "render/surfaces/SurfaceComponents.h"
#include "render/trails/TrajectoryManager.h"
#include "resources/textures/TextureLoaderComponent.h"
#include "satellites/SatelliteAppearance.h"
#include "services/DeviceFPSQuality.h"
#include "services/NotificationScript.h"
#include "services/StartupInitializers.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/TimeManager.h"
#include "ui/core/InterfaceRoot.h"

extern const char* const zandrel_app_shaders[];

namespace Tarq::Zandrel {

namespace {
// Keeps the star field's meshes and materials for the scene's life.
class StarFieldHost : public Engine::Component {
public:
    std::unique_ptr<Sky::Stars::StarFieldScene> field;
};

const std::vector<std::string>& Order() {
    static const std::vector<std::string> order = {"ServiceInitializer", "Main Camera", "planets", "Stars",
                                                   "Horizon", "TodSky", "SkyCore", Interface::InterfaceRoot::ObjectName};
    return order;
}

Engine::Material* LineMaterial() {
    static std::unique_ptr<Engine::Material> material;
    if (!material) {
        Engine::Shader::RegisterEmbedded(zandrel_app_shaders);
        material = std::make_unique<Engine::Material>("Zandrel/Line");
    }
    return material.get();
}
}  // namespace

Engine::Color SkyDome::ColorForSunAltitude(double degrees) {
    const Engine::Color day(0.30f, 0.50f, 0.80f, 1), night(0, 0, 0, 1);
    const float t = static_cast<float>(std::clamp((degrees + 12) / 12, 0.0, 1.0));
    return Engine::Color(night.r + (day.r - night.r) * t, night.g + (day.g - night.g) * t,
                         night.b + (day.b - night.b) * t, 1);
}

void SkyDome::Update() {
    auto* objects = SkyCore::Objects;
    if (!camera || objects == nullptr || objects->Sun() == nullptr || !SkyCore::navigator) return;
    const double JD = Sky::TimeManager::Instance().JD();
    camera->clearFlags = Engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = ColorForSunAltitude(objects->Sun()->GetAltitude(JD, *SkyCore::navigator));
}

void SkyDome::OnDisable() {
    if (camera) camera->backgroundColor = Engine::Color(0, 0, 0, 1);
}

std::vector<std::string> MainScene::AppServiceOrder() {
    return {"Tarq.Zandrel.ZandrelObjects", "Tarq.Zandrel.Initializer.AnalyticsInitializer",
            "Tarq.Service.Ads.AdServicesInitializer", "Tarq.Glintor.Sensors.ARGyroCompass", "Tarq.Glintor.GlintorSwitcher"};
}

std::vector<std::string> MainScene::MediaServiceOrder() { return {"Tarq.Service.Media.CacheMediaDataProvider"}; }

std::vector<std::string> MainScene::CreationOrder() { return Order(); }

void MainScene::InstallEngineParts(const std::string& pluginFolder, const std::string& tilesFolder) {
    Sky::Satellite_Appearance::Install();
    Sky::MissionSolarObject::Install();
    Sky::Trails::TrajectoryManager::Install();
    TextureLoaderComponent::Install();
    Sky::RegisterSurfaceComponents();
    // The news screen's templates: its controls and the views of the news text's blocks.
    Interface::NewsFeed::RegisterNewsFeedComponents();
    if (const auto& components = InterfaceComponents()) components();
    if (!pluginFolder.empty()) setenv("ZANDREL_PLUGIN_PATH", pluginFolder.c_str(), 0);
    if (!tilesFolder.empty()) Sky::HiRes::Obj6::SetContentDirectory(tilesFolder);
}

MainScene::InterfaceLayer& MainScene::InterfaceHooks() {
    static InterfaceLayer layer;
    return layer;
}

std::function<void()>& MainScene::InterfaceComponents() {
    static std::function<void()> registration;
    return registration;
}

Interface::InterfaceRoot& MainScene::BuildInterface(SkyCore& core, Engine::Camera& mainCamera) {
    const InterfaceLayer& layer = InterfaceHooks();
    Engine::GameObject& interfaceObject = Engine::GameObject::Create(Interface::InterfaceRoot::ObjectName);
    interfaceObject.SetActive(false);
    Interface::InterfaceRoot& interface = layer.makeController
                                              ? layer.makeController(interfaceObject)
                                              : interfaceObject.AddComponent<Interface::InterfaceRoot>();
    // The interface's root spans the screen; the sky views are laid out in it.
    interface.Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    interface.EnsureCamera();
    SkyViews& views = SkyViews::Create(interface.gameObject(), core);
    SelectionScript& selection = SelectionScript::Install(interface, mainCamera, core);
    if (layer.buildTree) layer.buildTree(interface, core, views, selection);
    // What the application's interface does at start: ask to post notifications (a desktop
    // answers at once), so that the pass reminders can be given.
    if (auto* notifications = NotificationScript::Instance()) {
        notifications->RegisterForNotifications();
        notifications->UpdateRegisterNotifications();
    }
    // The alerts with the in-house ads at their trigger points.
    AdCoreProvider& ads = AdCoreProvider::Install(interface);
    if (layer.wire && ads._alertManager != nullptr) layer.wire(interface, *ads._alertManager);
    if (!layer.makeController) {
        // With no introduction to show, the tracking question and the ad network's start come
        // at once; and what the interface's layout gives the sky: the whole screen height for the
        // Earth and no panel over the picture.
        AppTrackingHelper::InitAppTracking(nullptr);
        core.earchPixelSize = static_cast<float>(Engine::Screen::height());
        core.Shift(0, 0);
    }
    interfaceObject.SetActive(true);
    return interface;
}

SkyCore* MainScene::Build(const MainSceneOptions& options) {
    const auto& names = Order();
    auto startup = std::make_shared<InitializerGroup>();
    startup->SetClasses(StartupInitializerOrder());
    auto own = std::make_shared<InitializerGroup>();
    own->SetClasses(AppServiceOrder());
    // The media loader, the news feed's store and provider (whose pictures it loads), after the
    // application's own services, then the sounds.
    auto news = std::make_shared<InitializerGroup>();
    auto content = MediaServiceOrder();
    for (auto& name : Content::NewsServicesOrder()) content.push_back(name);
    content.push_back(Content::AudioClass);
    news->SetClasses(std::move(content));
    Engine::GameObject::Create(names[0]).AddComponent<ServiceInitializer>(
        std::vector<std::shared_ptr<InitializerGroup>>{startup, own, news});

    auto& camera = Engine::GameObject::Create(names[1]).AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = Engine::Color(0, 0, 0, 1);
    camera.nearClipPlane = 0.01f;
    camera.farClipPlane = 1e7f;
    camera.depth = -1;
    // The sky is drawn from the engine's own layers (below 8) but the interface's: the interface
    // camera draws "UI" over the sky, and every layer above is named later by a clipping panel, the
    // boot splash or the camera picture for a camera of its own. Masking out only the names known
    // now let the sky camera draw the info panel's pass rows (on its clipping layer) as far-off
    // lines across the sky.
    camera.cullingMask = ((1 << 8) - 1) & ~Engine::LayerMask::GetMask({"UI"});
    // The sorter orders the bodies by their distance from the camera it sits with.
    auto& sorter = camera.gameObject().AddComponent<Sky::Bodies::TransparentSorter>();
    // The frame-rate governor: the quality (and with it the effects, the interface blur and the
    // screen's samples) drops to what the device holds and climbs back when frames are quick.
    camera.gameObject().AddComponent<DeviceFPSQuality>();
    // The camera effects draw the sky camera themselves when the device affords them.
    auto& effectsHost = Engine::GameObject::Create("CamerasEffects", &camera.gameObject()).AddComponent<Engine::Camera>();
    effectsHost.depth = -2;
    effectsHost.cullingMask = 0;
    effectsHost.clearFlags = Engine::CameraClearFlags::Nothing;
    effectsHost.gameObject().AddComponent<BloomEffect>();
    effectsHost.gameObject().AddComponent<TonemappingEffect>();
    effectsHost.gameObject().AddComponent<BlurEffect>();
    effectsHost.gameObject().AddComponent<CamerasEffectsManager>().mainCameras = {&camera};
    Engine::GameObject& planets = Engine::GameObject::Create(names[2]);

    Engine::GameObject& stars = Engine::GameObject::Create(names[3]);
    stars.AddComponent<StarFieldHost>().field = std::make_unique<Sky::Stars::StarFieldScene>(stars);

    Engine::GameObject& horizonObject = Engine::GameObject::Create(names[4]);
    horizonObject.SetActive(false);
    auto& horizon = horizonObject.AddComponent<HorizonLine>();
    horizon.material = LineMaterial();
    horizon.lineWidth = 2;
    Engine::GameObject& todSky = Engine::GameObject::Create(names[5]);
    todSky.SetActive(false);
    todSky.AddComponent<SkyDome>().camera = &camera;

    auto& core = Engine::GameObject::Create(names[6]).AddComponent<SkyCore>();
    core.mainCamera = &camera;
    core.planets = &planets;
    core.transparentSorter = &sorter;
    core.todSky = &todSky;
    core.horizon = &horizon;
    core.NowMode = !options.pinnedJD;
    if (options.pinnedJD) {
        Sky::TimeManager::Instance().SetJD(*options.pinnedJD);
        core.JDspeed = 0;
    }
    core.SetViewerModeAtStart(options.mode);
    core.Create();

    BuildInterface(core, camera);
    std::string made;
    for (const auto& name : names) made += (made.empty() ? "" : ", ") + name;
    Engine::Log::Info("MainScene.Build: " + made);
    return &core;
}

}  // namespace Tarq::Zandrel
