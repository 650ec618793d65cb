// zandrel: the application's main job. Starts the engine layer, loads the Boot scene (its splash
// shows while the Main scene loads, then fades into the sky) and runs the frame loop in real time,
// paced to the target frame rate (10 frames a second while booting, then 60), drawing each frame
// offscreen: headless by default, or shown in a window on the desktop's display with --window
// (which also takes the mouse, touch and keyboard); --snapshot writes the last frame as a picture.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/core/AppServices.h"
#include "app/core/MainScene.h"
#include "app/core/PassSummary.h"
#include "app/core/RunApplication.h"
#include "app/core/SkyCore.h"
#include "content/ContentServices.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/LocationSource.h"
#include "engine/platform/Process.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SensorSource.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"
#include "framework/ConfigurationConstants.h"
#include "framework/Device.h"
#include "framework/Localization.h"
#include "framework/Orientation.h"
#include "framework/Paths.h"
#include "framework/ServiceInitializer.h"
#include "framework/Styles.h"
#include "framework/SupportedLanguages.h"
#include "framework/UtilsDisplay.h"
#include "menus/services/MenusServices.h"
#include "services/DisplayServices.h"
#include "services/StartupInitializers.h"
#include "sky/catalogue/ObjectsDB.h"

namespace {

void PrintHelp() {
    std::puts(
        "usage: zandrel [--window] [--frames N] [--snapshot FILE.png] [--at UTC] [--mode map|big|glintor]\n"
        "               [--location=LAT,LON[,ALT]] [--sensor-trace=PATH] [--open info|passes|search|menu]\n"
        "               [--script FILE]\n"
        "  --window           show the frames in a window of the desktop's display and take its\n"
        "                     mouse, touch and keyboard (Escape is back); closing it quits\n"
        "  --frames N         run N frames of the Main scene in real time (60 a second) once it\n"
        "                     has loaded behind the splash, then exit\n"
        "                     (default 300; with --window, until the window is closed; at most a\n"
        "                     day's frames, 5184000)\n"
        "  --snapshot FILE    write the last frame's picture to FILE as PNG (after the frames,\n"
        "                     once the splash has gone and the scene's globes and models have loaded;\n"
        "                     without --window the interface shows at once instead of fading in)\n"
        "  --at UTC           stop the clock at that time (YYYY-MM-DD[THH:MM[:SS]][Z])\n"
        "  --mode MODE        start in map (default), big or glintor; keys 1-3 press the view buttons\n"
        "  --open PANEL       open the info panel, the passes, the search or the menu as soon as\n"
        "                     nothing animates, as a tap would; no introduction is shown that run\n"
        "  --script FILE      play the clicks, drags, keys and checks written in FILE into the\n"
        "                     window's input (see engine/platform/InputScript.h), after the splash;\n"
        "                     exits 1 when a check fails; --frames then runs after the script\n"
        "  --location=LAT,LON[,ALT]  stand there (degrees, metres; latitude -90...90, longitude\n"
        "                     -180...180, altitude -500 m...10,000 km); otherwise the stored place\n"
        "  --location-file=PATH  timed places from a file, \"SECONDS LAT LON [ALT]\" a line\n"
        "  --sensor-trace=PATH  the device's motion sensors from a trace file (see\n"
        "                     engine/platform/SensorSource.h, at most 256 MiB); without one there\n"
        "                     are none\n"
        "  --help             show this text\n"
        "A pass is told \"visible\" when the Sun stays below its rise/set altitude at the place for\n"
        "the whole pass and the satellite is out of the Earth's shadow for some of it; the Sun at\n"
        "the place decides, not the machine's time zone. Brightness and weather are not weighed.");
}

// The application's own constants, which the framework looks up by name. Service keys and ids are
// build settings ($ZANDREL_CONFIG), empty unless given.
void RegisterConstants() {
    Tarq::ConfigurationConstants::SetConstant("TarqAppIdentifier", "appID", "zandrel");
    Tarq::ConfigurationConstants::SetConstant("TarqProductName", "productName", "Zandrel");
    Tarq::ConfigurationConstants::SetConstant("TarqProductName", "productNameInApp", "");
}

void RegisterScenes(const Tarq::Zandrel::MainSceneOptions& options) {
    // The Main scene starts with the service registry walking the start-up group in its order.
    Tarq::RegisterStartupInitializers();
    Tarq::Service::RegisterMenusServices();
    Tarq::Zandrel::RegisterAppServices();
    Tarq::Content::RegisterContentServices();
    Tarq::Zandrel::MainScene::InstallEngineParts(ZANDREL_PLUGIN_DIR, std::string(ZANDREL_GENERATED_DATA_DIR) + "/Storage");
    RunApplication::RegisterScene();
    Engine::SceneManager::RegisterScene("Main", [options] {
        std::string names;
        for (auto& name : Tarq::StartupInitializerOrder()) names += (names.empty() ? "" : ", ") + name;
        Engine::Log::Info("zandrel: start-up initializers: " + names);
        Tarq::Zandrel::MainScene::Build(options);
    });
}

// The tracked satellite and its next passes, once, as soon as its pass list is there.
class PassReport {
public:
    PassReport() {
        _changed = Tarq::Zandrel::SkyCore::AppearanceChanged().Subscribe([this] { TryPrint(); });
    }
    void TryPrint(bool last = false) {
        using Tarq::Zandrel::SkyCore;
        if (_printed) return;
        SkyCore* core = SkyCore::Instance;
        if (core == nullptr || core->Object() == nullptr) {
            if (last) {
                std::puts("zandrel: no satellite to track: the catalogue holds none yet");
                _printed = true;
            }
            return;
        }
        if (!last && (!core->Started() || !SkyCore::appearances)) return;
        for (const auto& line : Tarq::Zandrel::PassSummary::Lines(*core)) std::puts(line.c_str());
        std::fflush(stdout);
        _printed = true;
    }

private:
    bool _printed = false;
    Engine::Connection _changed;
};

// Text, styles and display: the application's languages, the style table, the screen-size watch
// and the safe zones of the device report; the active language and pixel scale go to the log.
void StartTextAndDisplay() {
    Tarq::RegisterDisplayServices();
    Tarq::Styles::Instance();
    Tarq::Orientation::Instance();
    using Tarq::UtilsDisplay;
    Engine::Log::Info("zandrel: active language " + Tarq::Localization::activeLanguage() + ", pixel scale " +
                      UtilsDisplay::FloatText(UtilsDisplay::PixelScale(0)) + " (big " +
                      UtilsDisplay::FloatText(UtilsDisplay::PixelScale(1)) + ")");
}

}  // namespace

// A day at 60 frames a second is far beyond any run the command line is meant for; a count past
// it is a typing mistake that would run for ever.
constexpr long MaxFrames = 60L * 60 * 60 * 24;

int main(int argc, char** argv) {
    // Before anything writes: a file-size limit makes a save fail and be reported, not kill us.
    Engine::Process::IgnoreFileSizeSignal();
    std::optional<long> frames;
    bool windowed = false;
    std::optional<std::string> snapshot;
    Tarq::Zandrel::MainSceneOptions options;
    std::vector<const char*> locationArgs;
    std::vector<const char*> sensorArgs;
    std::string openPanel;
    std::optional<Engine::InputScript> script;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--window") == 0) {
            windowed = true;
            continue;
        }
        if (std::strcmp(argv[i], "--frames") == 0) {
            const char* text = i + 1 < argc ? argv[++i] : "";
            char* end = nullptr;
            errno = 0;
            const long n = std::strtol(text, &end, 10);
            // An empty text, a sign, spaces or a number past the range are no count of frames.
            if (text[0] < '0' || text[0] > '9' || *end != '\0' || errno == ERANGE || n > MaxFrames) {
                std::fprintf(stderr, "zandrel: --frames takes a whole number from 0 to %ld, not '%s'\n", MaxFrames, text);
                return 2;
            }
            frames = n;
            continue;
        }
        if (std::strcmp(argv[i], "--snapshot") == 0) {
            // An option after it is a forgotten file name, not a file called "--window".
            if (i + 1 >= argc || argv[i + 1][0] == '\0' || std::strncmp(argv[i + 1], "--", 2) == 0) {
                std::fprintf(stderr, "zandrel: --snapshot takes a file name, not '%s'\n", i + 1 < argc ? argv[i + 1] : "");
                return 2;
            }
            snapshot = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--at") == 0) {
            const auto jd = i + 1 < argc ? Tarq::Zandrel::PassSummary::ParseUtc(argv[i + 1]) : std::nullopt;
            if (!jd) {
                std::fprintf(stderr, "zandrel: --at takes a UTC time as YYYY-MM-DD[THH:MM[:SS]][Z], not '%s'\n",
                             i + 1 < argc ? argv[i + 1] : "");
                return 2;
            }
            ++i;
            options.pinnedJD = jd;
            continue;
        }
        if (std::strcmp(argv[i], "--mode") == 0) {
            const std::string mode = i + 1 < argc ? argv[++i] : "";
            using Mode = Tarq::Zandrel::SkyCore::Mode;
            if (mode == "map") options.mode = Mode::Map;
            else if (mode == "big") options.mode = Mode::Big;
            else if (mode == "glintor") options.mode = Mode::Glintor;
            else {
                std::fprintf(stderr, "zandrel: --mode takes map, big or glintor, not '%s'\n", mode.c_str());
                return 2;
            }
            continue;
        }
        if (std::strcmp(argv[i], "--open") == 0) {
            const std::string panel = i + 1 < argc ? argv[++i] : "";
            if (panel != "info" && panel != "passes" && panel != "search" && panel != "menu") {
                std::fprintf(stderr, "zandrel: --open takes info, passes, search or menu, not '%s'\n", panel.c_str());
                return 2;
            }
            openPanel = panel;
            continue;
        }
        if (std::strcmp(argv[i], "--script") == 0) {
            std::string error;
            script.emplace();
            if (i + 1 >= argc || !script->Load(argv[++i], &error)) {
                std::fprintf(stderr, "zandrel: --script takes a readable script of input steps: %s\n",
                             error.empty() ? "no file named" : error.c_str());
                return 2;
            }
            continue;
        }
        if (std::strncmp(argv[i], "--sensor-trace=", 15) == 0) {
            sensorArgs.push_back(argv[i]);
            continue;
        }
        if (std::strncmp(argv[i], "--location=", 11) == 0 || std::strncmp(argv[i], "--location-file=", 16) == 0) {
            locationArgs.push_back(argv[i]);
            continue;
        }
        std::fprintf(stderr, "zandrel: unknown option '%s' (see --help)\n", argv[i]);
        return 2;
    }
    if (snapshot) {
        // A picture that cannot be written is refused before any frame runs, not after them all.
        const std::filesystem::path folder = std::filesystem::path(*snapshot).parent_path();
        const std::string where = folder.empty() ? "." : folder.string();
        if (::access(where.c_str(), W_OK) != 0 || std::filesystem::is_directory(*snapshot)) {
            std::fprintf(stderr, "zandrel: --snapshot cannot write %s (no writable folder %s)\n", snapshot->c_str(),
                         where.c_str());
            return 2;
        }
    }
    {
        // The settings' place, or the command line's.
        std::vector<const char*> args{argv[0]};
        args.insert(args.end(), locationArgs.begin(), locationArgs.end());
        std::string error;
        if (!Engine::LocationSource::Configure(static_cast<int>(args.size()), args.data(), &error)) {
            std::fprintf(stderr,
                         "zandrel: %s; --location takes LAT,LON[,ALT] in degrees and metres, latitude -90...90, "
                         "longitude -180...180, altitude -500 m...10,000 km (see --help)\n",
                         error.c_str());
            return 2;
        }
    }
    {
        // The settings' sensor trace, or the command line's.
        std::vector<const char*> args{argv[0]};
        args.insert(args.end(), sensorArgs.begin(), sensorArgs.end());
        if (!Engine::SensorSource::Configure(static_cast<int>(args.size()), args.data())) {
            std::fprintf(stderr, "zandrel: --sensor-trace takes a readable sensor trace (see --help)\n");
            return 2;
        }
    }
    Engine::MainThread::SetCurrent();
    // The window first: the screen has its size before anything lays itself out.
    std::unique_ptr<Engine::Window> window;
    if (windowed) {
        std::string error;
        window = Engine::Window::Open("Zandrel", &error);
        if (!window) {
            std::fprintf(stderr, "zandrel: cannot open a window: %s\n", error.c_str());
            return 1;
        }
    }
    const long toRun = frames.value_or(window ? LONG_MAX : script ? 0 : 300);
    // Before anything reads the folders: what writers killed in an earlier run left behind.
    Tarq::Paths::RemoveStaleTemporaryFiles();
    RegisterConstants();
    // Before the catalogue's titles are localised.
    Tarq::Localization::SetSupportedLanguagesHolder(
        [] { return std::optional(Tarq::Zandrel::SupportedLanguages::supportedLanguages); });
    // Without its catalogue (no working copy and no readable packaged file) the sky has no Earth
    // to stand on: say so plainly instead of failing somewhere in the scene.
    if (!Tarq::Sky::ObjectsDB::IsOpen()) {
        std::fprintf(stderr, "zandrel: the objects catalogue cannot be opened (see the log above); the sky cannot be "
                             "shown without it\n");
        return 1;
    }
    RegisterScenes(options);
    const auto& hooks = Tarq::Zandrel::MainScene::InterfaceHooks();
    if (!openPanel.empty() && hooks.openAtStart) hooks.openAtStart(openPanel);
    // A run that only writes its last frame, with nobody watching, has the interface at once
    // rather than waiting out its three-second fade-in (some 180 frames).
    if (snapshot && !windowed && !script && hooks.showAtOnce) hooks.showAtOnce();
    PassReport report;
    // The text and display start as soon as the Main scene is built, before its first frame.
    auto mainBuilt = Engine::SceneManager::sceneLoaded().Subscribe([](Engine::Scene& scene, Engine::LoadSceneMode) {
        if (scene.name() == Tarq::Zandrel::MainScene::Name) StartTextAndDisplay();
    });
    // Every frame draws its cameras into the (offscreen) screen, four samples a pixel where the
    // device can: edges (the rings, the globes' limbs, lines) are smoothed.
    Engine::RenderPipeline::SetScreenAntiAliasing(4);
    Engine::RenderPipeline::Install();
    if (!Engine::SceneManager::LoadScene(RunApplication::SceneName)) return 1;
    // The splash's frames until the Main scene has loaded behind it (a few frames; the bound
    // only stops a boot that never ends).
    constexpr long MaxBootFrames = 600;
    long booted = 0;
    while (Engine::SceneManager::GetSceneByName(Tarq::Zandrel::MainScene::Name) == nullptr && booted < MaxBootFrames &&
           !Engine::Application::isQuitting() && !(window && window->closeRequested())) {
        Engine::FrameLoop::Run(1);
        ++booted;
    }
    if (window && window->closeRequested() && !RunApplication::LoadFailed()) {
        Engine::Application::Quit();
        Engine::Log::Info("zandrel: its window was closed while booting");
        return 0;
    }
    if (RunApplication::LoadFailed() || Engine::SceneManager::GetSceneByName(Tarq::Zandrel::MainScene::Name) == nullptr) {
        if (!RunApplication::LoadFailed()) Engine::Log::Error("zandrel: the Main scene did not load while booting");
        Engine::Application::Quit();
        return 1;
    }
    int failedChecks = 0;
    if (script) {
        // As a person would: once the splash has gone.
        for (long waited = 0; RunApplication::instance != nullptr && !Engine::Application::isQuitting() && waited < 600; ++waited)
            Engine::FrameLoop::Run(1);
        failedChecks = script->Play(window ? &window->input() : nullptr, hooks.describe, hooks.isSettled);
        Engine::Log::Info("zandrel: played the script in " + std::to_string(script->framesRun()) + " frames, " +
                          std::to_string(failedChecks) + " checks failed");
        booted = Engine::FrameLoop::frameCount();
    }
    Engine::FrameLoop::Run(toRun);
    const long ran = Engine::FrameLoop::frameCount() - booted;
    const bool closed = window && window->closeRequested();
    if (snapshot && !closed) {
        // The splash fades out over about a second, and the globes' textures take some wall time
        // to decode and fade in: a short run's picture waits for both (at most ten seconds of
        // frames) rather than show the splash or an empty sky.
        constexpr long MaxExtraFrames = 600;
        long extra = 0;
        // Frames each reason held the picture back (several may hold one frame): a slow test
        // says what it waited for.
        long splash = 0, loading = 0, animating = 0;
        auto* core = Tarq::Zandrel::SkyCore::Instance;
        while (extra < MaxExtraFrames) {
            const bool splashUp = RunApplication::instance != nullptr;
            const bool loadingScene = core != nullptr && !core->IsSceneLoaded();
            const bool unsettled = hooks.isSettled && !hooks.isSettled();
            if (!splashUp && !loadingScene && !unsettled) break;
            splash += splashUp;
            loading += loadingScene;
            animating += unsettled;
            Engine::FrameLoop::Run(1);
            ++extra;
        }
        if (extra > 0)
            Engine::Log::Info("zandrel: the snapshot waited " + std::to_string(extra) +
                              " more frames for the splash to go and the scene to load" +
                              (extra == MaxExtraFrames ? " and gave up" : "") + " (the splash " +
                              std::to_string(splash) + ", the globes and models " + std::to_string(loading) +
                              ", the interface's animations " + std::to_string(animating) + ")");
    }
    report.TryPrint(true);
    bool wrote = true;
    if (snapshot) {
        wrote = Engine::ScreenCapture::CaptureScreenshot(*snapshot);
        if (wrote)
            Engine::Log::Info("zandrel: wrote the last frame (" + std::to_string(Engine::Screen::width()) + " x " +
                              std::to_string(Engine::Screen::height()) + ") to " + *snapshot);
    }
    Engine::Application::Quit();
    Engine::Log::Info("zandrel: ran " + std::to_string(ran) + " frames of the " + "Main scene" +
                      (closed ? " until its window was closed" : "") + " at quality " +
                      std::to_string(Tarq::Device::Quality()));
    window.reset();
    return (ran == toRun || closed) && wrote && failedChecks == 0 ? 0 : 1;
}
