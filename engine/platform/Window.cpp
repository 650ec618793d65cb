/*
 * Shows the engine's picture in an SDL window and feeds the desktop's events back as input. Open
 * starts SDL video, creates the window and hooks into FrameLoop: the frame's start runs
 * PollEvents, which queues events in WindowInput and applies one input frame, and the frame's end
 * runs Present, which copies the drawn screen into the window's surface. A close request is just a
 * flag until after Present, when it becomes Application::Quit. The callbacks hold a plain pointer
 * to the Window, so they have to be gone before it is.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "engine/platform/DevicePlatform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowInput.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"

namespace Engine {

namespace {

// Shared by the whole process to keep to one window. It is set once creation has succeeded, so a
// failed Open leaves the next one free to try.
bool open = false;

// Letters and digits are mapped by offset, which needs KeyCode's A to Z and Alpha0 to Alpha9 to be
// consecutive as SDL's are: SDLK_c is 2 past SDLK_a and gives A + 2. A key not listed becomes
// None, which WindowInput ignores.
KeyCode KeyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// SDL counts left, middle, right as 1, 2, 3, so middle and right change places here. Further
// buttons give -1, and PollEvents drops them.
int ButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

struct Window::State {
    SDL_Window* window = nullptr;
    Connection started, ended;
    // The events turned into frames, each frame seeing every press and release.
    WindowInput input;
    // Kept between frames so that Present can reuse their memory.
    std::vector<uint8_t> pixels, flipped;

    // Turns SDL's top-down y into the engine's bottom-up one: in a window 600 high, y 0 becomes
    // 599 and y 599 becomes 0.
    Vector2 Pixel(int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        return Vector2(static_cast<float>(x), static_cast<float>(h - 1 - y));
    }
    // SDL gives finger positions as fractions of the window from its top left: (0.25, 0.25) in 800
    // x 600 becomes (200, 450).
    Vector2 FingerAt(float fx, float fy) const {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        return Vector2(fx * static_cast<float>(w), (1 - fy) * static_cast<float>(h));
    }
};

std::unique_ptr<Window> Window::Open(const std::string& title, std::string* error) {
    // Logs the reason before moving it into `error`, which may be null. The nullptr it returns
    // becomes the empty unique_ptr of Open.
    auto fail = [error](std::string why) {
        Log::Error("Window: " + why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (open) return fail("a window is open already");
    // A variable set to an empty string counts as not set. This is tested before SDL starts, so
    // failing here leaves nothing to shut down.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0'))
        return fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    // A desktop application's window: the desktop's compositor and screen saver stay on (SDL
    // turns both off, for games).
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The renderer draws offscreen in its own context; the window only shows its pictures, through
    // the display's own image calls: SDL must not make a graphics context of its own for the
    // window's surface (on X11 it would, and making it current takes the renderer's away).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The hints have to be set by now: SDL reads the screen saver one while video starts.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot open the display: ") + SDL_GetError());
    // A screen size of 0 still gives a window of 1. A 1920 x 1080 screen on a display with 1920 x
    // 1040 usable opens at 1920 x 1040; if the display can't tell its bounds, the size stays as it
    // was.
    int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        w = std::min(w, usable.w);
        h = std::min(h, usable.h);
    }
    auto state = std::make_unique<State>();
    state->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (state->window == nullptr) {
        // The reason is fetched before SDL is shut down, which could replace the error text.
        std::string why = std::string("cannot create the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    // The desktop may give another size than the one asked for, so Screen takes the real one
    // before the first frame.
    SDL_GetWindowSizeInPixels(state->window, &w, &h);
    Screen::SetSize(w, h);
    // Makes SDL send SDL_TEXTINPUT events, the source of typed text in PollEvents.
    SDL_StartTextInput();
    open = true;
    std::unique_ptr<Window> window(new Window(std::move(state)));
    // Stays valid after the return, since that moves the unique_ptr and not the Window.
    Window* self = window.get();
    self->_state->started = FrameLoop::FrameStarted().Subscribe([self](long) { self->PollEvents(); });
    self->_state->ended = FrameLoop::FrameEnded().Subscribe([self](long) {
        // Showing comes first, so the frame in which closing was asked for still reaches the
        // window.
        self->Present();
        if (self->_closeRequested && !Application::isQuitting()) Application::Quit();
    });
    // The back key with nothing open sends a phone's application to the background: here the
    // window goes to the task bar, and the application resumes when it is shown again.
    DevicePlatform::SetMoveTaskToBack([self] {
        // Counted before minimising, so that PollEvents finds an unanswered request when the
        // window comes back.
        ++self->_minimiseRequests;
        SDL_MinimizeWindow(self->_state->window);
    });
    Log::Info("Window: opened, " + std::to_string(w) + " x " + std::to_string(h) + " on " +
              (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?"));
    return window;
}

Window::Window(std::unique_ptr<State> state) : _state(std::move(state)) {}

Window::~Window() {
    // The frame callbacks and the back handler go first, as they use this object and its SDL
    // window. The window is destroyed before video is shut down, and `open` is cleared last, when
    // a new Open can start afresh.
    _state->started.reset();
    _state->ended.reset();
    DevicePlatform::SetMoveTaskToBack(nullptr);
    SDL_StopTextInput();
    SDL_DestroyWindow(_state->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    open = false;
}

int Window::width() const {
    int w = 0;
    SDL_GetWindowSizeInPixels(_state->window, &w, nullptr);
    return w;
}

int Window::height() const {
    int h = 0;
    SDL_GetWindowSizeInPixels(_state->window, nullptr, &h);
    return h;
}

WindowInput& Window::input() { return _state->input; }

uint32_t Window::id() const { return SDL_GetWindowID(_state->window); }

void Window::PollEvents() {
    State& s = *_state;
    const uint32_t mine = id();
    // The screen's "never sleep" keeps the desktop's screen saver off, as a phone keeps its screen on.
    const bool awake = Screen::sleepTimeout() == Screen::NeverSleep;
    // Equal values mean a mismatch: awake wants the saver off. Comparing first limits the SDL call
    // to frames where something has to change.
    if (awake == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        if (awake) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
    using In = WindowInput;
    // After going to the back: shown again, or used where the desktop could not minimise it.
    auto resume = [this] {
        // One resume answers every request so far: with 2 requests and _resumed at 0, _resumed
        // becomes 2 and the application is unpaused once. A pause that came from elsewhere, with
        // no request open, is left alone.
        if (_minimiseRequests > _resumed && Application::isPaused()) {
            _resumed = _minimiseRequests;
            Application::Pause(false);
        }
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: _closeRequested = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != mine) break;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) _closeRequested = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int w = 0, h = 0;
                    SDL_GetWindowSizeInPixels(s.window, &w, &h);
                    Screen::SetSize(w, h);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.input.Push(In::FocusLost());
                // Shown again after going to the back (the back key): the application resumes.
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    resume();
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) s.input.Push(In::MouseMove(s.Pixel(e.motion.x, e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int b = ButtonOf(e.button.button);
                if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) break;
                const Vector2 at = s.Pixel(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN) resume();
                s.input.Push(e.type == SDL_MOUSEBUTTONDOWN ? In::MouseDown(at, b) : In::MouseUp(at, b));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vector2 at = s.FingerAt(e.tfinger.x, e.tfinger.y);
                const int64_t finger = e.tfinger.fingerId;
                const float pressure = e.tfinger.pressure;
                s.input.Push(e.type == SDL_FINGERDOWN     ? In::FingerDown(finger, at, pressure)
                             : e.type == SDL_FINGERMOTION ? In::FingerMove(finger, at, pressure)
                                                          : In::FingerUp(finger, at, pressure));
                break;
            }
            case SDL_KEYDOWN:
                // Auto-repeat is left out, so a key held down is one press. Repeated characters
                // still arrive through SDL_TEXTINPUT.
                if (e.key.repeat == 0) s.input.Push(In::KeyDown(KeyOf(e.key.keysym.sym)));
                break;
            case SDL_KEYUP: s.input.Push(In::KeyUp(KeyOf(e.key.keysym.sym))); break;
            case SDL_TEXTINPUT: s.input.Push(In::Text(e.text.text)); break;
            default: break;
        }
    }
    // Done even when no event came: events left over from earlier frames get their turn, and what
    // was pressed in the last frame becomes merely held.
    Input::Apply(s.input.NextFrame(static_cast<float>(FrameLoop::deltaTime())));
}

void Window::Present() {
    State& s = *_state;
    // Asked for in each frame, because a resize makes the earlier surface invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (surface == nullptr) {
        Log::Error(std::string("Window: cannot draw into the window: ") + SDL_GetError());
        return;
    }
    const RenderTexture& screen = RenderPipeline::screen();
    const int w = screen.width(), h = screen.height();
    ScreenCapture::ReadScreenPixels(s.pixels);
    // The screen's rows go bottom up, the window's top down.
    const size_t row = static_cast<size_t>(w) * 4;
    s.flipped.resize(s.pixels.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(s.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                    s.flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row));
    // This surface uses the memory of `flipped` without copying it, so the buffer must not be
    // resized until the surface is freed. Freeing it leaves the buffer in place.
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(s.flipped.data(), w, h, 32, static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
    if (picture == nullptr) return;
    // A surface with alpha blends by default; without this, translucent pixels would mix with what
    // the window's surface held before.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    if (w == surface->w && h == surface->h) SDL_BlitSurface(picture, nullptr, surface, nullptr);
    else SDL_BlitScaled(picture, nullptr, surface, nullptr);
    SDL_FreeSurface(picture);
    SDL_UpdateWindowSurface(s.window);
    // Frames that returned early above are not counted.
    ++_shown;
}

}  // namespace Engine
