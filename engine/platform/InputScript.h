#pragma once
// A person's hands on the window, written down: a script of clicks, drags, keys and typed text,
// played into a window's input (WindowInput: the same events a window delivers, each press and
// release seen by the frames as the window's own), with checks of what the program then shows.
// It drives whole-program tests and demonstrations on a headless run.
//
// One step a line; '#' starts a comment. Points are window pixels from the top-left corner, as a
// window's events and a screenshot give them.
//   click X Y              a quick click: pressed and released between two frames
//   drag X1 Y1 X2 Y2 [N]   pressed at the first point, moved there in N steps (default 4), released
//   press X Y              the button pressed there and held
//   move X Y [N]           the pointer moved there from where it is in N steps (default 4), one a frame
//   release                the button released where the pointer is
//   key NAME               a key typed between two frames: Escape, Backspace, Return, Space, Tab, a-z, 0-9
//   type TEXT              each character typed between two frames (its key and its text)
//   frames N               N more frames
//   settle                 frames until the program says nothing animates (at most 600)
//   expect NAME [VALUE...] the program's state NAME (asked through the query) reads VALUE (or is empty)
//   bright X0 Y0 X1 Y1 T   the rectangle's mean brightness (0-1, of r g b) is at least T
//   dark X0 Y0 X1 Y1 T     ... at most T
//   colour X0 Y0 X1 Y1 R G B T  the rectangle's mean colour (0-1 each) lies within T of R G B
//   snapshot FILE          the frame as a PNG
// Each event step runs its frames until every event is taken, then one frame more, so that the
// next step starts after the interface heard the last. A failed check is logged as an error with
// its line and the script goes on. Main thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/WindowInput.h"

namespace Engine {

class InputScript {
public:
    // The program's state for `expect` (empty: no such state).
    using Query = std::function<std::string(const std::string& name)>;
    // Whether nothing animates, for `settle`.
    using Settled = std::function<bool()>;

    // Reads the script; false, with the line and the reason in `error`, when it cannot be read or a
    // line is no step.
    bool Load(const std::string& path, std::string* error);
    // Plays every step through FrameLoop::Run(1) frames, the events into `input` (a window's
    // input, or one of its own fed into the engine's input at each frame start when null).
    // Returns the number of failed checks.
    int Play(WindowInput* input, const Query& query, const Settled& settled);
    // Frames the play ran.
    long framesRun() const { return _frames; }

private:
    struct Step {
        int line = 0;
        std::vector<std::string> words;
    };
    std::vector<Step> _steps;
    long _frames = 0;
};

}  // namespace Engine
