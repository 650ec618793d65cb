#pragma once
// The Main scene started as the program starts it on a desktop, for the benchmarks that measure
// it: a fresh persistent and cache folder of the process, the stored place and no motion sensors,
// the product's constants and languages, every service registered, the engine parts installed from
// the build's plugins and generated storage, and "Main" loaded in Map mode at `jd`. The caller's
// files define ZANDREL_PLUGIN_DIR and ZANDREL_GENERATED_DATA_DIR (bench/CMakeLists.txt).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/core/AppServices.h"
#include "app/core/MainScene.h"
#include "app/core/SkyCore.h"
#include "content/ContentServices.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocationSource.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SensorSource.h"
#include "framework/ConfigurationConstants.h"
#include "framework/Localization.h"
#include "framework/SupportedLanguages.h"
#include "menus/services/MenusServices.h"
#include "services/DisplayServices.h"
#include "services/StartupInitializers.h"

namespace Bench {

// False when "Main" cannot be loaded. `name` tells the benchmarks' folders apart.
inline bool StartMainScene(const std::string& name, int width, int height, double jd) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("zandrel-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    setenv("ZANDREL_PERSISTENT_DIR", (folder / "persistent").c_str(), 1);
    setenv("ZANDREL_CACHE_DIR", (folder / "cache").c_str(), 1);
    Engine::LocationSource::Configure();
    Engine::SensorSource::Configure();
    Engine::MainThread::SetCurrent();
    Engine::Screen::SetSize(width, height);
    Tarq::ConfigurationConstants::SetConstant("TarqAppIdentifier", "appID", "zandrel");
    Tarq::ConfigurationConstants::SetConstant("TarqProductName", "productName", "Zandrel");
    Tarq::ConfigurationConstants::SetConstant("TarqProductName", "productNameInApp", "");
    Tarq::Localization::SetSupportedLanguagesHolder(
        [] { return std::optional(Tarq::Zandrel::SupportedLanguages::supportedLanguages); });
    Tarq::RegisterStartupInitializers();
    Tarq::Service::RegisterMenusServices();
    Tarq::Zandrel::RegisterAppServices();
    Tarq::Content::RegisterContentServices();
    Tarq::Zandrel::MainScene::InstallEngineParts(ZANDREL_PLUGIN_DIR, std::string(ZANDREL_GENERATED_DATA_DIR) + "/Storage");
    Engine::SceneManager::RegisterScene(
        "Main", [jd] { Tarq::Zandrel::MainScene::Build({Tarq::Zandrel::SkyCore::Mode::Map, jd}); });
    if (!Engine::SceneManager::LoadScene("Main")) return false;
    Tarq::RegisterDisplayServices();
    return true;
}

}  // namespace Bench
