#pragma once
// The alerts' tests: an interface on a 360 x 640 portrait screen at pixel scale 1, with folders
// of the test's own, the dispatcher, a configuration source the test fills, and an alert manager
// made from the packaged alert templates under the interface root.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SharePlugin.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/Orientation.h"
#include "framework/Singleton.h"
#include "framework/TestSupport.h"
#include "framework/Versions.h"
#include "menus/alerts/AlertManager.h"
#include "menus/alerts/AlertTemplates.h"
#include "services/Sharing.h"
#include "ui/core/Panel.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface::Alerts::Testing {

class FakeConfig : public Service::Configs::IConfigDataProvider {
public:
    std::optional<nlohmann::ordered_json> rateConfig;
    std::optional<nlohmann::ordered_json> Data(const std::string& tag) override {
        return tag == Service::RateNotificationCenter::ConfigTag ? rateConfig : std::nullopt;
    }
    Engine::Signal<const std::string&>& DataFetchCompleted() override { return fetched; }
    Engine::Signal<const std::string&> fetched;
};

class AlertsTest : public Interface::Testing::TextTest {
protected:
    static constexpr int Width = 360;
    static constexpr int Height = 640;

    void SetUp() override {
        TextTest::SetUp();
        ResetSingletonsForTesting();
        Dispatcher::ClearQueueForTesting();
        Dispatcher::Instance()->Ensure();
        Engine::Log::SetEcho(false);
        _log = Engine::Log::MessageReceived().Subscribe(
            [this](Engine::LogLevel, const std::string& line) { logLines.push_back(line); });
        folder = Tarq::Testing::ScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Engine::Application::SetPersistentDataPath(folder + "/persistent");
        Engine::Application::SetTemporaryCachePath(folder + "/cache");
        Engine::SettingsStore::ForgetAll();
        Engine::Config::Reset();
        Engine::SharePlugin::Reset();
        Engine::UrlOpener::ResetForTesting();
        Sharing::ResetForTesting();
        Versions::ResetForTesting();
        Panel::ResetForTesting();
        AlertManager::ResetForTesting();
        Service::RateNotificationCenter::UtcNow = [this] { return now; };
        SetScreen(Width, Height);
        Engine::DeviceInfo::SetDpi(160);  // pixel scale 1 on this screen
        Device::ResetForTesting();
        Utils::ResetPixelScale();
        root->forcedScale = 0;
        config = std::make_shared<FakeConfig>();
        Localization::ResetForTesting();
        Localization::SetSupportedLanguagesHolder([] { return std::vector<std::string>{"en"}; });
        Localization::SetActiveLanguage("en");
    }
    void TearDown() override {
        if (managerNode) Engine::GameObject::DestroyImmediate(managerNode);
        managerNode = nullptr;
        Service::RateNotificationCenter::UtcNow = [] { return Engine::DateTime::UtcNow(); };
        AlertManager::ResetForTesting();
        Sharing::ResetForTesting();
        Engine::Config::Reset();
        Engine::SettingsStore::ForgetAll();
        Localization::ResetForTesting();
        ResetSingletonsForTesting();
        TextTest::TearDown();
    }
    static void SetScreen(int width, int height) { Engine::Screen::SetSize(width, height); }
    // The screen turns: the new size and the orientation service's event.
    void Turn(int width, int height) {
        SetScreen(width, height);
        if (Orientation* o = Orientation::Instance()) o->OrientationChanged.Raise();
        Frames(2);
    }
    // A manager under the interface root with the packaged templates (image too unless told).
    AlertManager& MakeManager(bool image = true, PanelManager* panels = nullptr,
                              const std::function<void(AlertManager&)>& before = nullptr) {
        managerNode = &Engine::GameObject::Create("Alerts", &root->gameObject());
        managerNode->SetActive(false);
        Control& holder = managerNode->AddComponent<Control>();
        holder.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        AlertManager& m = managerNode->AddComponent<AlertManager>();
        m._okPrefab = AlertTemplates::Ok();
        m._okCancelPrefab = AlertTemplates::OkCancel();
        m._ratePrefab = AlertTemplates::Rate();
        if (image) m.imagePrefab = AlertTemplates::Image();
        m._parentTransform = managerNode;
        m._panelManager = panels;
        m.configDataProvider = config;
        if (before) before(m);
        managerNode->SetActive(true);
        manager = &m;
        return m;
    }
    // Frames (with the pool's work) until done() holds: for answers of servers and threads, with
    // a deadline only a hang reaches.
    template <typename Done>
    bool FramesUntil(Done done) {
        return Engine::Testing::WaitFor(done, [&] {
            Frame();
            Engine::ThreadPool::Shared().WaitIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    // Frames until the open or close animation has ended.
    void Settle() { Frames(20); }
    bool Logged(const std::string& line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }
    // Centre of a control in screen pixels (from the bottom-left corner).
    static Engine::Vector2 At(Control& c) { return Screen(c.position()); }
    static Engine::Vector2 Screen(Engine::Vector2 centred) {
        return centred + Engine::Vector2(Width / 2.0f, Height / 2.0f);
    }
    // A tap on a control in the interface's own coordinates.
    void TapOn(Control& c) { Tap(At(c)); }
    // The frame drawn offscreen and written as the picture `name`.
    static const Engine::RenderTexture& Draw(const std::string& name) {
        Engine::RenderPipeline::RenderFrame();
        const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
        Engine::Testing::SavePicture(screen, name);
        return screen;
    }
    static bool Near(Engine::Color a, Engine::Color b, float tolerance = 0.04f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }

    Engine::DateTime now = Engine::DateTime(2026, 6, 1);
    std::string folder;
    std::shared_ptr<FakeConfig> config;
    Engine::GameObject* managerNode = nullptr;
    AlertManager* manager = nullptr;
    std::vector<std::string> logLines;

private:
    Engine::Connection _log;
};

}  // namespace Tarq::Interface::Alerts::Testing
