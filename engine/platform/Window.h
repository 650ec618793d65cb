#pragma once
// The application's window on a desktop display (SDL2). Once open it takes part in every frame:
// at the frame's start it turns the events that arrived (mouse, touch, keyboard, typed text, the
// window's own) into the engine's input frame (Input::Apply); at the frame's end it shows the
// screen's picture (RenderPipeline::screen(), scaled when the two sizes differ for a frame).
// The window's size is the screen's size: it opens at Screen's size (within the display's usable
// area) and a resize sets Screen's size, which the next frame draws at. Closing it (its close
// button, the window manager, or a quit request such as Ctrl-C in the terminal) quits the
// application at the end of that frame (Application::Quit), which ends FrameLoop::Run. The
// application going to the back (a phone's back key with nothing open) minimises it.
//
// Input: pointer positions are screen pixels from the bottom-left corner; mouse buttons left,
// right and middle are 0, 1 and 2; each finger of a touch device is a touch (the mouse events
// that SDL makes from touches are left out: the engine's own mouse simulation covers them); keys
// as KeyCode (Escape, and the back key of devices that have one, is Escape); the arrow keys and
// W A S D are the "Horizontal" and "Vertical" axes. What is held when the window loses the
// keyboard is released.
// Every press and release is seen by a frame of its own (WindowInput): a click, a tap or a key
// typed between two frames is held in one frame and let go in the next.
//
// Headless runs have no window: nothing here is touched unless Open is called. At most one window
// at a time. Main thread.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Window {
public:
    // Opens the window titled `title`; null, with the reason in `error`, when there is no display
    // or it cannot be opened (a second window is refused).
    static std::unique_ptr<Window> Open(const std::string& title, std::string* error = nullptr);
    // Closes the window; the screen keeps its last size.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window's size in pixels.
    int width() const;
    int height() const;
    // SDL's number of the window, as its events carry it.
    uint32_t id() const;
    // Whether the user asked to close it.
    bool closeRequested() const { return _closeRequested; }
    // Frames shown so far.
    long framesShown() const { return _shown; }
    // How often the application asked to go to the back (the back key with nothing open): each
    // time the window minimises itself, and the application, paused, resumes once it is shown.
    int minimiseRequests() const { return _minimiseRequests; }

    // The events taken so far and not yet seen by a frame; a script may add its own.
    class WindowInput& input();

    // What the frame loop calls: take the arrived events into the input, show the screen's picture.
    void PollEvents();
    void Present();

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
    bool _closeRequested = false;
    long _shown = 0;
    int _minimiseRequests = 0, _resumed = 0;
};

}  // namespace Engine
