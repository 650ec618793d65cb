#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"

namespace Engine {

namespace {

bool open = false;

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

int ButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

bool Holds(const std::vector<KeyCode>& keys, KeyCode k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }

}  // namespace

struct Window::State {
    SDL_Window* window = nullptr;
    Connection started, ended;
    // The frame made last, from which the next one carries on.
    InputFrame frame;
    // SDL's fingers by the engine's finger ids.
    std::map<SDL_FingerID, int> fingers;
    // Fingers that began and ended within one frame: their end is reported in the next.
    std::vector<int> endNext;
    std::vector<uint8_t> pixels, flipped;

    Vector2 Pixel(int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        return Vector2(static_cast<float>(x), static_cast<float>(h - 1 - y));
    }
    Vector2 FingerAt(float fx, float fy) const {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        return Vector2(fx * static_cast<float>(w), (1 - fy) * static_cast<float>(h));
    }
    Touch* Find(InputFrame& f, int id) {
        for (Touch& t : f.touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    }
    int FreeFingerId(const InputFrame& f) const {
        for (int id = 0;; ++id) {
            bool used = std::any_of(f.touches.begin(), f.touches.end(), [id](const Touch& t) { return t.fingerId == id; });
            for (const auto& [sdl, mine] : fingers) used = used || mine == id;
            if (!used) return id;
        }
    }
    void Press(InputFrame& f, KeyCode k) {
        if (k == KeyCode::None || Holds(f.keysHeld, k)) return;
        f.keysHeld.push_back(k);
        f.keysPressed.push_back(k);
    }
    void Release(InputFrame& f, KeyCode k) {
        if (!Holds(f.keysHeld, k)) return;
        std::erase(f.keysHeld, k);
        f.keysReleased.push_back(k);
    }
};

std::unique_ptr<Window> Window::Open(const std::string& title, std::string* error) {
    auto fail = [error](std::string why) {
        Log::Error("Window: " + why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (open) return fail("a window is open already");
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot open the display: ") + SDL_GetError());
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
        std::string why = std::string("cannot create the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    SDL_GetWindowSizeInPixels(state->window, &w, &h);
    Screen::SetSize(w, h);
    SDL_StartTextInput();
    open = true;
    std::unique_ptr<Window> window(new Window(std::move(state)));
    Window* self = window.get();
    self->_state->started = FrameLoop::FrameStarted().Subscribe([self](long) { self->PollEvents(); });
    self->_state->ended = FrameLoop::FrameEnded().Subscribe([self](long) {
        self->Present();
        if (self->_closeRequested && !Application::isQuitting()) Application::Quit();
    });
    Log::Info("Window: opened, " + std::to_string(w) + " x " + std::to_string(h) + " on " +
              (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?"));
    return window;
}

Window::Window(std::unique_ptr<State> state) : _state(std::move(state)) {}

Window::~Window() {
    _state->started.reset();
    _state->ended.reset();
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

uint32_t Window::id() const { return SDL_GetWindowID(_state->window); }

void Window::PollEvents() {
    State& s = *_state;
    InputFrame f = s.frame.Next(static_cast<float>(FrameLoop::deltaTime()));
    for (int id : s.endNext)
        if (Touch* t = s.Find(f, id)) t->phase = TouchPhase::Ended;
    s.endNext.clear();
    const uint32_t mine = id();
    // The screen's "never sleep" keeps the desktop's screen saver off, as a phone keeps its screen on.
    const bool awake = Screen::sleepTimeout() == Screen::NeverSleep;
    if (awake == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        if (awake) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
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
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    for (KeyCode k : std::vector<KeyCode>(f.keysHeld)) s.Release(f, k);
                    for (size_t b = 0; b < f.mouseButtons.size(); ++b)
                        if (f.mouseButtons[b]) {
                            f.mouseButtons[b] = false;
                            f.mouseButtonsReleased[b] = true;
                        }
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) f.mousePosition = s.Pixel(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int b = ButtonOf(e.button.button);
                if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) break;
                auto i = static_cast<size_t>(b);
                f.mousePosition = s.Pixel(e.button.x, e.button.y);
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down == f.mouseButtons[i]) break;
                f.mouseButtons[i] = down;
                (down ? f.mouseButtonsPressed : f.mouseButtonsReleased)[i] = true;
                break;
            }
            case SDL_FINGERDOWN: {
                Touch t;
                t.fingerId = s.FreeFingerId(f);
                t.position = s.FingerAt(e.tfinger.x, e.tfinger.y);
                t.pressure = e.tfinger.pressure > 0 ? e.tfinger.pressure : 1;
                t.phase = TouchPhase::Began;
                s.fingers[e.tfinger.fingerId] = t.fingerId;
                f.touches.push_back(t);
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto known = s.fingers.find(e.tfinger.fingerId);
                if (known == s.fingers.end()) break;
                Touch* t = s.Find(f, known->second);
                if (t == nullptr) break;
                Vector2 at = s.FingerAt(e.tfinger.x, e.tfinger.y);
                t->deltaPosition = t->deltaPosition + (at - t->position);
                t->position = at;
                if (e.tfinger.pressure > 0) t->pressure = e.tfinger.pressure;
                if (e.type == SDL_FINGERUP) {
                    s.fingers.erase(known);
                    if (t->phase == TouchPhase::Began) s.endNext.push_back(t->fingerId);
                    else t->phase = TouchPhase::Ended;
                } else if (t->phase != TouchPhase::Began) {
                    t->phase = TouchPhase::Moved;
                }
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat == 0) s.Press(f, KeyOf(e.key.keysym.sym));
                break;
            case SDL_KEYUP: s.Release(f, KeyOf(e.key.keysym.sym)); break;
            case SDL_TEXTINPUT: f.inputString += e.text.text; break;
            default: break;
        }
    }
    auto held = [&f](KeyCode a, KeyCode b) { return Holds(f.keysHeld, a) || Holds(f.keysHeld, b) ? 1.0f : 0.0f; };
    f.horizontal = held(KeyCode::RightArrow, KeyCode::D) - held(KeyCode::LeftArrow, KeyCode::A);
    f.vertical = held(KeyCode::UpArrow, KeyCode::W) - held(KeyCode::DownArrow, KeyCode::S);
    s.frame = f;
    Input::Apply(std::move(f));
}

void Window::Present() {
    State& s = *_state;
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
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(s.flipped.data(), w, h, 32, static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
    if (picture == nullptr) return;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    if (w == surface->w && h == surface->h) SDL_BlitSurface(picture, nullptr, surface, nullptr);
    else SDL_BlitScaled(picture, nullptr, surface, nullptr);
    SDL_FreeSurface(picture);
    SDL_UpdateWindowSurface(s.window);
    ++_shown;
}

}  // namespace Engine
