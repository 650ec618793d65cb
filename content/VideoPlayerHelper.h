#pragma once
// Whether this device plays video, found out once per installation: a packaged test film whose
// four quarters are blue (lower left), white (upper left), green (lower right) and red (upper
// right) is played into an off-screen texture, sampled up to eight times half a second apart, and
// the answer stays in the settings store ("Tarq.VideoPlayerHelper.IsSupported", 1 or 0). Devices
// of API level 20 or lower answer false without a test. A second check while the test runs waits
// for the same answer. A player error, or a film not prepared within PrepareTimeoutSeconds of real
// time, answers false for this run without storing it, so that the next run tests again (the
// waiting completions are never left uncalled). Every answer is logged to analytics ("Settings",
// "EngineVideoPlayerSupported", "True"/"False"). Main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/video/VideoPlayer.h"

namespace Engine {
class GameObject;
}

namespace Tarq {

class VideoPlayerHelper {
public:
    using CheckCompletion = std::function<void(bool isSupported, bool isAsync)>;
    static constexpr const char* SettingsKey = "Tarq.VideoPlayerHelper.IsSupported";
    static constexpr const char* TestObjectName = "VideoPlayerHelper_CheckIsSupported";

    // isAsync is false when the answer came from the settings store.
    static void CheckIsSupported(CheckCompletion completion);
    static std::optional<bool> IsSupported() { return _isSupported; }
    // A player on the object without audio, into a render texture, playing the test film.
    static Engine::VideoPlayer& AddVideoPlayer(Engine::GameObject& object);
    // Red, green and blue each within 0.2; alpha ignored.
    static bool InexactEqual(const Engine::Color& a, const Engine::Color& b);

    static std::string PathToTestVideo();
    static std::string TestMovieFileName;
    static double PrepareTimeoutSeconds;

    static void ResetForTesting();

private:
    static void Answer(bool supported, bool isAsync, bool store);
    static bool SampleMatches(Engine::VideoPlayer& player);

    static std::optional<bool> _isSupported;
    static std::vector<CheckCompletion> checkCompletions;
};

}  // namespace Tarq
