/*
 * Loads a text script into checked steps, then plays them as pointer, key and text events while it
 * drives the frame loop itself. Load does the validation against one table of word counts, so Play
 * can index words and read numbers without checking again. Play hands each group of events to the
 * window input and runs frames until they are consumed, and the state, pixel and snapshot steps
 * then look at what those frames left. A failed check adds to the returned count and does not stop
 * the play.
 */
#include "engine/platform/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"

namespace Engine {

namespace {

// Looks up the longer names first, then maps one lower-case letter or digit by its offset, so "c"
// gives KeyCode::A + 2. That needs the letters and the Alpha digits to be consecutive in KeyCode.
// Upper-case letters give nullopt, and a caller holding one lowers it first.
std::optional<KeyCode> KeyNamed(const std::string& name) {
    static const std::map<std::string, KeyCode> named = {
        {"Escape", KeyCode::Escape}, {"Backspace", KeyCode::Backspace}, {"Return", KeyCode::Return},
        {"Space", KeyCode::Space},   {"Tab", KeyCode::Tab},             {"Delete", KeyCode::Delete},
    };
    if (auto k = named.find(name); k != named.end()) return k->second;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    return std::nullopt;
}

// The whole word must be consumed: "10px" stops at 'p' and is refused. The empty check is needed
// because strtod on an empty word also ends at the terminator. `out` is written even when the
// result is false.
bool Number(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0';
}

// Words the step takes after its name, and how many of them are numbers.
struct Shape {
    // `least` and `most` bound the words after the name, and `numbers` counts the leading ones
    // that must parse. It may exceed the words given: drag has 5, but with 4 words only those 4
    // are tested.
    size_t least, most, numbers;
};
const std::map<std::string, Shape>& Shapes() {
    static const std::map<std::string, Shape> shapes = {
        {"click", {2, 2, 2}},  {"drag", {4, 5, 5}},   {"key", {1, 1, 0}},   {"type", {1, 1000, 0}},
        {"frames", {1, 1, 1}}, {"settle", {0, 0, 0}}, {"expect", {1, 1000, 0}}, {"bright", {5, 5, 5}},
        {"dark", {5, 5, 5}},   {"colour", {8, 8, 8}}, {"snapshot", {1, 1, 0}}, {"press", {2, 2, 2}},
        {"move", {2, 3, 3}},   {"release", {0, 0, 0}},
    };
    return shapes;
}

}  // namespace

// Stops at the first bad line. The old steps are dropped only once the file has opened, so an
// unreadable path leaves them in place, while a refused line leaves the steps read before it.
// `error` may be null.
bool InputScript::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    if (!in) return fail("cannot be read");
    _steps.clear();
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // The cut falls at the first '#' even inside a word, so typed text and expected values
        // cannot contain one.
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        Step step{line, {}};
        for (std::string w; words >> w;) step.words.push_back(w);
        // Blank and comment-only lines make no step but still advance `line`, which keeps reported
        // numbers equal to those in the script file.
        if (step.words.empty()) continue;
        auto shape = Shapes().find(step.words[0]);
        const std::string at = "line " + std::to_string(line) + ": ";
        if (shape == Shapes().end()) return fail(at + "no step '" + step.words[0] + "'");
        const size_t n = step.words.size() - 1;
        if (n < shape->second.least || n > shape->second.most) return fail(at + step.words[0] + " takes other words");
        for (size_t i = 1; i <= std::min(n, shape->second.numbers); ++i) {
            double v = 0;
            if (!Number(step.words[i], v)) return fail(at + "'" + step.words[i] + "' is no number");
        }
        // Play dereferences the KeyNamed result for this word, so an unknown name has to be
        // refused here.
        if (step.words[0] == "key" && !KeyNamed(step.words[1])) return fail(at + "no key '" + step.words[1] + "'");
        _steps.push_back(std::move(step));
    }
    return true;
}

// Expects steps accepted by Load. Both callbacks may be empty: without `query` each state reads as
// empty text, and without `settled` a settle step does nothing. The frame count carries on from
// one play to the next.
int InputScript::Play(WindowInput* window, const Query& query, const Settled& settled) {
    WindowInput own;
    WindowInput& input = window ? *window : own;
    Connection feed;
    // Only the private input needs this feed into Input. `feed` is declared after `own` and so is
    // destroyed first, while the object its lambda refers to still exists.
    if (!window)
        feed = FrameLoop::FrameStarted().Subscribe(
            [&own](long) { Input::Apply(own.NextFrame(static_cast<float>(FrameLoop::deltaTime()))); });
    int failed = 0;
    auto frame = [this] {
        FrameLoop::Run(1);
        ++_frames;
    };
    // The events go in; frames run until each is taken, and one more.
    auto deliver = [&](const std::vector<WindowInput::Event>& events) {
        for (const auto& e : events) input.Push(e);
        // At least two frames run per call, even when the first one takes every event.
        do frame();
        while (input.pending() > 0);
        frame();
    };
    std::vector<uint8_t> rgba;
    // Where the pointer is, for `move` and `release`.
    Vector2 pointer;
    for (const Step& step : _steps) {
        const auto& w = step.words;
        auto num = [&w](size_t i) { return std::strtod(w[i].c_str(), nullptr); };
        const std::string at = "script line " + std::to_string(step.line) + ": ";
        // Window pixels from the top-left corner to the engine's from the bottom-left.
        const auto height = static_cast<float>(Screen::height());
        // With a height of 100, window y 20 becomes 100 - 1 - 20 = 79. The -1 maps the top row, 0,
        // to 99, the last valid row.
        auto point = [&](size_t i) { return Vector2(static_cast<float>(num(i)), height - 1 - static_cast<float>(num(i + 1))); };
        const std::string& name = w[0];
        if (name == "click") {
            const Vector2 p = point(1);
            deliver({WindowInput::MouseMove(p), WindowInput::MouseDown(p), WindowInput::MouseUp(p)});
            pointer = p;
        } else if (name == "drag") {
            const Vector2 a = point(1), b = point(3);
            // The optional count is the fifth word after the name. The lower bound of 1 keeps a
            // count of 0 from skipping the move to the end point.
            const int steps = w.size() > 5 ? std::max(1, static_cast<int>(num(5))) : 4;
            deliver({WindowInput::MouseMove(a), WindowInput::MouseDown(a)});
            for (int i = 1; i <= steps; ++i) deliver({WindowInput::MouseMove(a + (b - a) * (static_cast<float>(i) / steps))});
            deliver({WindowInput::MouseUp(b)});
            pointer = b;
        } else if (name == "press") {
            pointer = point(1);
            deliver({WindowInput::MouseMove(pointer), WindowInput::MouseDown(pointer)});
        } else if (name == "move") {
            const Vector2 a = pointer, b = point(1);
            const int steps = w.size() > 3 ? std::max(1, static_cast<int>(num(3))) : 4;
            // Each point is delivered on its own, so frames run between them. From y 79 to 39 in 2
            // steps the pointer goes to 59, then 39.
            for (int i = 1; i <= steps; ++i) deliver({WindowInput::MouseMove(a + (b - a) * (static_cast<float>(i) / steps))});
            pointer = b;
        } else if (name == "release") {
            deliver({WindowInput::MouseUp(pointer)});
        } else if (name == "key") {
            const KeyCode k = *KeyNamed(w[1]);
            deliver({WindowInput::KeyDown(k), WindowInput::KeyUp(k)});
        } else if (name == "type") {
            std::string text;
            // The words are joined by single spaces, so a run of blanks in the script is typed as
            // one.
            for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
            std::vector<WindowInput::Event> events;
            for (char c : text) {
                // 'A' and 'a' both send KeyCode::A and differ only in the text. A character
                // without a named key, such as '!', sends its text alone.
                const std::optional<KeyCode> k =
                    c == ' ' ? std::optional(KeyCode::Space) : KeyNamed(std::string(1, static_cast<char>(std::tolower(c))));
                if (k) events.push_back(WindowInput::KeyDown(*k));
                events.push_back(WindowInput::Text(std::string(1, c)));
                if (k) events.push_back(WindowInput::KeyUp(*k));
            }
            deliver(events);
        } else if (name == "frames") {
            // The count is truncated, so 2.9 runs two frames; zero or less runs none.
            for (long i = 0; i < static_cast<long>(num(1)); ++i) frame();
        } else if (name == "settle") {
            constexpr int MaxFrames = 600;
            int waited = 0;
            while (settled && !settled() && waited < MaxFrames) {
                frame();
                ++waited;
            }
            if (waited == MaxFrames) {
                Log::Error(at + "the program did not settle in " + std::to_string(MaxFrames) + " frames");
                ++failed;
            } else if (settled) {
                frame();  // what came to rest in the last frame is laid out and drawn in the next
            }
        } else if (name == "expect") {
            // With no value words `want` stays empty, so the step passes when the state reads as
            // empty.
            std::string want;
            for (size_t i = 2; i < w.size(); ++i) want += (i > 2 ? " " : "") + w[i];
            const std::string got = query ? query(w[1]) : std::string();
            if (got != want) {
                Log::Error(at + w[1] + " is '" + got + "', not '" + want + "'");
                ++failed;
            } else {
                Log::Info(at + w[1] + " is '" + got + "'");
            }
        } else if (name == "bright" || name == "dark" || name == "colour") {
            ScreenCapture::ReadScreenPixels(rgba);
            const int sw = RenderPipeline::screen().width(), sh = RenderPipeline::screen().height();
            // The far edges are exclusive and clamped to the screen size. A rectangle wholly
            // outside the screen, or with its corners swapped, covers no pixels.
            const int x0 = std::clamp(static_cast<int>(num(1)), 0, sw), y0 = std::clamp(static_cast<int>(num(2)), 0, sh);
            const int x1 = std::clamp(static_cast<int>(num(3)), 0, sw), y1 = std::clamp(static_cast<int>(num(4)), 0, sh);
            double sum[3] = {0, 0, 0};
            long count = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    // The screen's rows go bottom up.
                    const size_t i = (static_cast<size_t>(sh - 1 - y) * static_cast<size_t>(sw) + static_cast<size_t>(x)) * 4;
                    // Pixels past the end of the buffer are left out of `count` too, so the mean
                    // covers only what was read.
                    if (i + 2 >= rgba.size()) continue;
                    for (size_t c = 0; c < 3; ++c) sum[c] += rgba[i + c] / 255.0;
                    ++count;
                }
            double mean[3] = {-1, -1, -1};
            if (count > 0)
                for (size_t c = 0; c < 3; ++c) mean[c] = sum[c] / static_cast<double>(count);
            const std::string where = at + name + " " + w[1] + " " + w[2] + " " + w[3] + " " + w[4] + ": mean ";
            bool holds = count > 0;
            std::string said;
            if (name == "colour") {
                const double tolerance = num(8);
                // Each channel is compared separately, bounds included; one channel out of range
                // fails the step.
                for (size_t c = 0; c < 3; ++c) holds = holds && std::abs(mean[c] - num(5 + c)) <= tolerance;
                said = where + std::to_string(mean[0]) + " " + std::to_string(mean[1]) + " " + std::to_string(mean[2]) +
                       " within " + w[8] + " of " + w[5] + " " + w[6] + " " + w[7];
            } else {
                // A plain average without weights: a mean of 1, 0.5, 0 has brightness 0.5.
                const double brightness = count > 0 ? (mean[0] + mean[1] + mean[2]) / 3 : -1;
                const double limit = num(5);
                holds = holds && (name == "bright" ? brightness >= limit : brightness <= limit);
                said = where + std::to_string(brightness) + (name == "bright" ? " >= " : " <= ") + w[5];
            }
            if (holds) {
                Log::Info(said);
            } else {
                Log::Error(said + " fails");
                ++failed;
            }
        } else if (name == "snapshot") {
            if (!ScreenCapture::CaptureScreenshot(w[1])) {
                Log::Error(at + "cannot write " + w[1]);
                ++failed;
            }
        }
    }
    return failed;
}

}  // namespace Engine
