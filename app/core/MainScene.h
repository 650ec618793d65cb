#pragma once
// The scene "Main", in its order of creation: the start-up services with the application's own
// (the object registry among them); the main camera with the transparent sorter, the parent
// "planets" of the solar bodies; the star field, the horizon line and the sky dome; the controller
// SkyCore; then "Interface". Also the engine parts the scene needs installed first. Main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/SkyCore.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarq::Interface {
class InterfaceRoot;
namespace Alerts {
class AlertManager;
}
}  // namespace Tarq::Interface

namespace Tarq::Zandrel {

class SelectionScript;
class SkyViews;

// The Glintor sky behind the stars: the camera's background follows the Sun's altitude for the
// observer, day blue above the horizon, black from 12 degrees below it. Off in the other modes.
class SkyDome : public Engine::Component {
public:
    // Weak: at tear-down the camera may go first.
    Engine::Ref<Engine::Camera> camera;
    static Engine::Color ColorForSunAltitude(double degrees);

protected:
    void Update() override;
    void OnDisable() override;
};

struct MainSceneOptions {
    SkyCore::Mode mode = SkyCore::Mode::Map;
    // The clock stands at this date (the device's clock when none).
    std::optional<double> pinnedJD;
};

class MainScene {
public:
    static constexpr const char* Name = "Main";
    // The application's services, created after the start-up group.
    static std::vector<std::string> AppServiceOrder();
    // The content group's first class: the media texture loader (with its texture cache), which
    // the news pictures, the media pictures and the in-house image ads ask the registry for.
    static std::vector<std::string> MediaServiceOrder();

    // The pass search of satellites, missions, orbit lines, texture loading, the body surfaces and
    // the tile plugin's folder and content (empty strings leave those as they are). Idempotent.
    static void InstallEngineParts(const std::string& pluginFolder, const std::string& tilesFolder);
    // Set by the application's interface layer, which sits above this one: registers its template
    // components. InstallEngineParts runs it.
    static std::function<void()>& InterfaceComponents();
    // The application's interface layer, which sits above this one. Unset, the interface is the
    // toolkit's bare root with the sky's views.
    struct InterfaceLayer {
        // Puts the controller on the object "Interface", made inactive (it wakes once built).
        std::function<Interface::InterfaceRoot&(Engine::GameObject& object)> makeController;
        // Builds the rest of the tree once the sky's views and the selection are under the root,
        // before the alerts go over everything.
        std::function<void(Interface::InterfaceRoot& root, SkyCore& core, SkyViews& views, SelectionScript& selection)>
            buildTree;
        // The alerts are made: the last of the scene data.
        std::function<void(Interface::InterfaceRoot& root, Interface::Alerts::AlertManager& alerts)> wire;
        // For a picture or a demonstration: the panel ("info", "passes", "search", "menu") that
        // opens as soon as nothing animates, with no introduction this run.
        std::function<void(const std::string& panel)> openAtStart;
        // For a picture: the interface shows at once instead of fading in over its first seconds
        // (nobody watches the start of a run that only writes its last frame).
        std::function<void()> showAtOnce;
        // Nothing animates and nothing waits to open.
        std::function<bool()> isSettled;
        // For a scripted run: the interface's state by name ("mode", "panel", "search.text",
        // "search.tab", "reminders"); empty for a name it does not know.
        std::function<std::string(const std::string& name)> describe;
    };
    static InterfaceLayer& InterfaceHooks();
    // The object "Interface" over a created controller, through the hooks: the scene's last root.
    static Interface::InterfaceRoot& BuildInterface(SkyCore& core, Engine::Camera& mainCamera);
    // Builds the scene's objects in their order; the names of the roots made, in order, are logged.
    static SkyCore* Build(const MainSceneOptions& options);
    // The roots' names in their order of creation (what Build logs).
    static std::vector<std::string> CreationOrder();
};

}  // namespace Tarq::Zandrel
