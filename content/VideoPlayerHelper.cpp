/*
 * Decides whether video works by playing a film and comparing four of its pixels with known
 * colours. CheckIsSupported queues the completion, and the first caller takes one of three routes:
 * the stored value, the API level, or a test object with a player. Stored values, errors, timeouts
 * and sampling all end in Answer, which removes the test object, records the result and empties
 * the queue. The state is static, and a non-empty queue is what marks a check as running.
 */
#include "content/VideoPlayerHelper.h"

#include <chrono>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Texture2D.h"
#include "framework/Analytics.h"
#include "framework/Dispatcher.h"

namespace Tarq {

// Empty until the first answer of this run; an answer that is not stored sets it too.
std::optional<bool> VideoPlayerHelper::_isSupported;
std::vector<VideoPlayerHelper::CheckCompletion> VideoPlayerHelper::checkCompletions;
std::string VideoPlayerHelper::TestMovieFileName = "Test_Color.mp4";
double VideoPlayerHelper::PrepareTimeoutSeconds = 10;

namespace {

const char* Text(bool value) { return value ? "True" : "False"; }

// Samples the playing film: after half a second, up to eight frames half a second apart.
Engine::Routine Sampling(std::weak_ptr<void> alive, Engine::VideoPlayer* player, std::function<bool()> sample,
                         std::function<void(bool)> answer) {
    co_yield Engine::WaitForSeconds{0.5};
    // The samples fall at about 0.5, 1, 1.5 and so on up to 4 seconds; there is no wait after the
    // eighth, so a negative answer comes at about 4 seconds.
    for (int i = 0; i < 8; ++i) {
        // The sample uses a raw player pointer, so the token is checked after each wait and before
        // the pointer is touched.
        if (alive.expired()) co_return;
        if (sample()) {
            answer(true);
            co_return;
        }
        if (i < 7) co_yield Engine::WaitForSeconds{0.5};
    }
    if (!alive.expired()) answer(false);
}

}  // namespace

std::string VideoPlayerHelper::PathToTestVideo() { return Engine::Application::streamingAssetsPath() + "/Video"; }

// Waiting completions are dropped here without being called.
void VideoPlayerHelper::ResetForTesting() {
    _isSupported.reset();
    checkCompletions.clear();
    TestMovieFileName = "Test_Color.mp4";
    PrepareTimeoutSeconds = 10;
}

// The tolerance allows for lossy video: (0.1, 0.1, 0.9) still counts as blue, while (0.25, 0, 1)
// does not, since 0.25 is not below 0.2.
bool VideoPlayerHelper::InexactEqual(const Engine::Color& a, const Engine::Color& b) {
    return std::abs(a.r - b.r) < 0.2f && std::abs(a.g - b.g) < 0.2f && std::abs(a.b - b.b) < 0.2f;
}

Engine::VideoPlayer& VideoPlayerHelper::AddVideoPlayer(Engine::GameObject& object) {
    auto& player = object.AddComponent<Engine::VideoPlayer>();
    player.audioOutputMode = Engine::VideoAudioOutputMode::None;
    player.renderMode = Engine::VideoRenderMode::RenderTexture;
    player.url = PathToTestVideo() + "/" + TestMovieFileName;
    return player;
}

void VideoPlayerHelper::CheckIsSupported(CheckCompletion completion) {
    // Read before the push below, after which the queue is never empty.
    const bool running = !checkCompletions.empty();
    // The wrapper is made per caller, so two callers waiting for one test log two analytics
    // events. It also lets a caller pass an empty completion, which would throw if it were called.
    checkCompletions.push_back([completion](bool supported, bool isAsync) {
        Analytics::LogEvent("Settings", "EngineVideoPlayerSupported", Text(supported), true);
        if (completion) completion(supported, isAsync);
    });
    if (running) return;
    auto& store = Engine::SettingsStore::Default();
    if (store.HasKey(SettingsKey)) {
        Answer(store.GetInt(SettingsKey) != 0, false, false);
        return;
    }
    // Level 20 answers here and 21 goes on to the test, as does a device that reports no level.
    // The completion runs before this method returns, although isAsync is true.
    if (auto level = Engine::DeviceInfo::SdkLevel(); level && *level <= 20) {
        Answer(false, true, true);
        return;
    }
    auto& object = Engine::GameObject::Create(TestObjectName);
    auto& player = AddVideoPlayer(object);
    Engine::VideoPlayer* p = &player;
    auto alive = player.AliveToken();
    // The player's own events end with it; the subscriptions live on the object's lifetime.
    auto connections = std::make_shared<std::vector<Engine::Connection>>();
    connections->push_back(player.errorReceived.Subscribe([alive](Engine::VideoPlayer&, const std::string& message) {
        Engine::Log::Error("VideoPlayerHelper.AddVideoPlayer: errorReceived: " + message);
        if (!alive.expired()) Answer(false, true, false);
    }));
    connections->push_back(player.prepareCompleted.Subscribe([alive, p, connections](Engine::VideoPlayer&) {
        p->Play();
        // Sampling runs on the dispatcher, not as a task of the player, so it may outlast the
        // player and needs the token beside the pointer.
        Dispatcher::Add(std::function<Engine::Routine()>([alive, p] {
            return Sampling(alive, p, [p] { return SampleMatches(*p); }, [](bool ok) { Answer(ok, true, true); });
        }));
    }));
    const auto started = std::chrono::steady_clock::now();
    // The lambda captures nothing and takes its data as parameters: a coroutine copies parameters
    // into its frame, while captures would end with the temporary lambda.
    player.StartTask([](Engine::VideoPlayer* p, std::chrono::steady_clock::time_point started,
                        std::shared_ptr<std::vector<Engine::Connection>> keep) -> Engine::Routine {
        co_yield Engine::WaitUntil{[p, started] {
            return p->isPrepared() ||
                   std::chrono::steady_clock::now() - started > std::chrono::duration<double>(PrepareTimeoutSeconds);
        }};
        // The wait ends for either reason, so the player is asked again which one it was.
        if (!p->isPrepared()) {
            Engine::Log::Error("VideoPlayerHelper.CheckIsSupported: the test film was not prepared in time");
            Answer(false, true, false);
            co_return;
        }
        // Prepared: the connections stay until the test object goes.
        co_yield Engine::WaitUntil{[] { return false; }};
    }(p, started, connections));
    // Comes last, so that the subscriptions and the timeout are in place before the player can
    // report anything.
    player.Prepare();
}

bool VideoPlayerHelper::SampleMatches(Engine::VideoPlayer& player) {
    Engine::RenderTexture* frame = player.texture();
    // No picture yet counts as a mismatch, and the sampler tries again.
    if (!frame) return false;
    const int w = frame->width(), h = frame->height();
    // ReadPixels reads the active render target, which is shared state, so the previous one is put
    // back afterwards.
    Engine::RenderTexture* previous = Engine::RenderTexture::active();
    Engine::RenderTexture::SetActive(frame);
    Engine::Texture2D copy(w, h, Engine::TextureFormat::RGB24);
    copy.ReadPixels(0, 0, w, h, 0, 0);
    Engine::RenderTexture::SetActive(previous);
    // The points are the centres of the quarters, away from blurred borders: a 640 by 360 frame is
    // read at (160, 90), (160, 270), (480, 90) and (480, 270), with y counted from the bottom.
    return InexactEqual(copy.GetPixel(w / 4, h / 4), Engine::Color(0, 0, 1)) &&
           InexactEqual(copy.GetPixel(w / 4, 3 * h / 4), Engine::Color(1, 1, 1)) &&
           InexactEqual(copy.GetPixel(3 * w / 4, h / 4), Engine::Color(0, 1, 0)) &&
           InexactEqual(copy.GetPixel(3 * w / 4, 3 * h / 4), Engine::Color(1, 0, 0));
}

void VideoPlayerHelper::Answer(bool supported, bool isAsync, bool store) {
    // On the routes that play nothing there is no such object and nothing is destroyed.
    if (auto* object = Engine::GameObject::Find(TestObjectName)) Engine::GameObject::Destroy(object);
    Engine::Log::Info(std::string("VideoPlayerHelper.CheckIsSupported: RESULT: ") + Text(supported));
    _isSupported = supported;
    if (store) {
        auto& settings = Engine::SettingsStore::Default();
        settings.SetInt(SettingsKey, supported ? 1 : 0);
        settings.Save();
    }
    // The queue is emptied before the completions run, so one that calls CheckIsSupported again
    // starts a new check and does not grow the list being walked. The result is already set, so
    // they can read IsSupported.
    auto completions = std::exchange(checkCompletions, {});
    for (auto& completion : completions) completion(supported, isAsync);
}

}  // namespace Tarq
