/*
 * Drives a real SDL window on a virtual X display and checks it from both ends: events pushed into
 * SDL's queue must show up as Input, Screen and Application state after a frame, and drawn frames
 * must show up as pixels read back from the display. The fixture starts the display, SDL video,
 * the window and a two-colour scene in that order, because each step needs the one before.
 * FrameLoop, Input, Application and Screen keep their state outside the fixture, so it is reset
 * both before and after a test. The last test uses no fixture and checks the refusal to open
 * without a display.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DevicePlatform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/testing/VirtualDisplay.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/testing/Pictures.h"

namespace Engine {
namespace {

// Tells whether the application's quit reached the scene.
class QuitWitness : public Component {
public:
    // Must point at a live bool before the application quits: the quit callback writes through it
    // without a null check. The flag belongs to the test.
    bool* heard = nullptr;

protected:
    void OnApplicationQuit() override { *heard = true; }
};

class WindowTest : public ::testing::Test {
protected:
    // Window::Open takes no size; SetUp hands these to Screen first, and the first test expects
    // the window to come out at exactly this size.
    static constexpr int W = 320, H = 200;

    void SetUp() override {
        FrameLoop::Reset();
        Input::Reset();
        Application::ResetForTesting();
        Screen::SetSize(W, H);
        display = std::make_unique<Testing::VirtualDisplay>(640, 480);
        // A skip or a failed assertion here leaves SetUp at once and the test body does not run,
        // but TearDown still does. Only a missing Xvfb skips; a server that is installed and does
        // not start fails the test.
        if (display->missing()) GTEST_SKIP() << "Xvfb is missing (" << display->problem() << "): the window is not tested";
        ASSERT_TRUE(display->available()) << display->problem();
        // Must come before the video subsystem starts, since SDL's X11 driver finds its server
        // through DISPLAY at that moment.
        setenv("DISPLAY", display->name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        // The display's pointer goes to a corner first, so that the window opens away from it:
        // the keyboard focus follows the pointer on a display without a window manager, and no
        // focus change of the display's own comes between the events the tests push.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // as the window has it
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Set only after the initialisation succeeded, so that TearDown gives back no reference
        // that was not taken.
        sdl = true;
        // The last pixel of the 640 by 480 display. The warp is a request to the X server, so the
        // position is polled until it reads back.
        SDL_WarpMouseGlobal(639, 479);
        ASSERT_TRUE(Testing::WaitFor([] {
            int x = 0, y = 0;
            SDL_GetGlobalMouseState(&x, &y);
            return x == 639 && y == 479;
        }));
        std::string error;
        window = Window::Open("WindowTest", &error);
        ASSERT_TRUE(window) << error;
        RenderPipeline::Install();
        // The left half red, the rest the camera's blue.
        Testing::MakePixelCamera(nullptr, W, H, Color(0, 0, 1, 1));
        // A unit square with its corner, not its centre, at the origin. Its two triangles share
        // the edge between vertices 1 and 2 and are wound the same way, so both face the same
        // side.
        square.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
        square.triangles = {0, 1, 2, 2, 1, 3};
        square.RecalculateBounds();
        red.SetColor("_Color", Color(1, 0, 0, 1));
        auto& half = GameObject::Create("left half");
        // Scaled from its corner the square covers x from 0 to 160 of the 320. The height of 4000
        // is far more than any frame here needs, so the red reaches the full height.
        half.transform().SetLocalScale({W / 2.0f, 4000, 1});
        half.AddComponent<MeshFilter>().SetSharedMesh(&square);
        half.AddComponent<MeshRenderer>().SetSharedMaterial(&red);
    }
    // Runs after a skip or a half-finished SetUp too, so each step must cope with what was never
    // made. The window goes before SDL's video, and the display last: Xlib ends the process when
    // its server vanishes under an open connection.
    void TearDown() override {
        window.reset();
        if (sdl) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        RenderPipeline::Uninstall();
        FrameLoop::Reset();
        Input::Reset();
        Application::ResetForTesting();
        Screen::SetSize(1920, 1080);
        display.reset();
    }

    // A fixed step of a sixtieth of a second, independent of how long the test really takes.
    void Frame() { FrameLoop::Step(1.0 / 60); }
    // SDL answers 1 for a queued event, 0 for a filtered one and a negative number for an error.
    // The assertion marks the test as failed but returns only from this helper, so the test body
    // goes on.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // SDL_Event is a union, so motion and button events fill different members. Any type other
    // than motion is taken as a button event, and for motion the button argument is ignored.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window->id();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = window->id();
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Only the key symbol is filled in; the scancode stays zero. The key tests therefore hold only
    // while the window maps keys by symbol.
    SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window->id();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        return e;
    }
    // Positions are fractions of the window from its top left, as SDL reports touches, not pixels.
    // The pressure is a constant that the touch test expects back.
    SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.pressure = 0.5f;
        e.tfinger.windowID = window->id();
        return e;
    }
    SDL_Event OfWindow(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window->id();
        e.window.event = event;
        return e;
    }
    // Where the window stands on the display.
    std::pair<int, int> Origin() {
        int x = 0, y = 0;
        SDL_GetWindowPosition(SDL_GetWindowFromID(window->id()), &x, &y);
        return {x, y};
    }
    // Runs frames until the display shows the colour at the window's point (from its top left).
    bool Shows(int x, int y, Testing::VirtualDisplay::Rgb want) {
        return Testing::WaitFor(
            [&] {
                // The display is read in its own coordinates, so the window's origin is added:
                // window point (80, 100) lies at (ox + 80, oy + 100). It is asked for at each
                // look, in case the window has moved. A failed read counts as not yet shown.
                auto [ox, oy] = Origin();
                Testing::VirtualDisplay::Rgb got;
                return display->Pixel(ox + x, oy + y, got) && got.r == want.r && got.g == want.g && got.b == want.b;
            },
            [&] { Frame(); });
    }

    std::unique_ptr<Testing::VirtualDisplay> display;
    std::unique_ptr<Window> window;
    bool sdl = false;
    // The scene gets the mesh and the material by address; as fixture members they live until
    // after TearDown.
    Mesh square;
    // Built with the fixture, before SetUp runs, so the shader lookup has to work without a window
    // or an installed pipeline.
    Material red{Shader::Find("Unlit/Color")};
};

TEST_F(WindowTest, ItShowsTheFramesAsTheyAreDrawn) {
    EXPECT_EQ(window->width(), W);
    EXPECT_EQ(window->height(), H);
    EXPECT_EQ(Screen::width(), W);
    Frame();
    EXPECT_EQ(window->framesShown(), 1);
    // A screenshot of the display: the window shows the frame, red left, blue right.
    EXPECT_TRUE(Shows(W / 4, H / 2, {255, 0, 0}));
    EXPECT_TRUE(Shows(3 * W / 4, H / 2, {0, 0, 255}));
    // These two points sit at x = 162 and x = 157, close to either side of the colour border at
    // 160, and in rows 1 and 199, so a shifted or flipped picture would be noticed.
    EXPECT_TRUE(Shows(W / 2 + 2, 1, {0, 0, 255}));
    EXPECT_TRUE(Shows(W / 2 - 3, H - 1, {255, 0, 0}));
    Testing::SavePicture(RenderPipeline::screen(), "window-frame");
}

TEST_F(WindowTest, MouseKeyboardAndTypedTextFillTheInputFrame) {
    Push(Mouse(SDL_MOUSEMOTION, 10, 20));
    // Pressed two pixels to the right of the motion before it: the frame must end with the later
    // position, so button events move the pointer as well.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 12, 20));
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(Key(SDL_KEYDOWN, SDLK_RIGHT));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = window->id();
    // Two UTF-8 bytes for one accented letter, then a plain t. The hex escape ends before the t
    // because t is no hex digit.
    std::strcpy(text.text.text, "\xc3\xa9t");
    Push(text);
    Frame();
    EXPECT_TRUE(Input::mousePresent());
    // SDL counts rows from the top and Input from the bottom: row 20 of 200 becomes 200 - 1 - 20 =
    // 179.
    EXPECT_EQ(Input::mousePosition(), Vector2(12, H - 1 - 20));  // from the bottom-left corner
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));  // the back key
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_EQ(Input::inputString(), "\xc3\xa9t");
    Frame();  // nothing new: held stays held, nothing newly pressed, no text
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "");
    Push(Mouse(SDL_MOUSEBUTTONUP, 12, 20));
    Push(Key(SDL_KEYUP, SDLK_ESCAPE));
    // SDL's right button arrives as Input's button 1, its left one as button 0. The right arrow
    // pressed earlier is deliberately not released, so that key and this button are still held
    // when the focus goes.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Losing the keyboard lets go of what is held.
    Push(OfWindow(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(WindowTest, FingersBecomeTouchesWithTheirPhases) {
    Push(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // The fractions become pixels and y turns over: 0.5 of 320 is 160, and 0.25 from the top of
    // 200 is 150 from the bottom.
    EXPECT_EQ(t.position, Vector2(W / 2.0f, H * 0.75f));
    EXPECT_FLOAT_EQ(t.pressure, 0.5f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first touch is the primary button
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Push(Finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // From 0.5 to 0.6 of the width is 32 pixels; the tolerance takes up float rounding.
    EXPECT_NEAR(t.deltaPosition.x, 0.1f * W, 1e-3);
    EXPECT_NE(Input::GetTouch(1).fingerId, t.fingerId);
    Push(Finger(SDL_FINGERUP, 77, 0.6f, 0.25f));
    Frame();
    // A lifted finger stays in the list for one more frame, so that its end can be seen.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);  // the ended finger is gone
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // A tap within one frame begins in it and ends in the next.
    Push(Finger(SDL_FINGERDOWN, 79, 0.3f, 0.3f));
    // Finger 78 is still down, so the tap is the second touch. Both its events arrive before one
    // frame, yet neither phase may be lost: the end is held back to the following frame.
    Push(Finger(SDL_FINGERUP, 79, 0.3f, 0.3f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(WindowTest, ResizingChangesTheScreenSizeTheFramesAreDrawnAt) {
    Frame();
    SDL_SetWindowSize(SDL_GetWindowFromID(window->id()), 400, 300);
    // The resize goes through the X server and its answer may take several frames, so frames are
    // run until the new width arrives.
    ASSERT_TRUE(Testing::WaitFor([&] { return Screen::width() == 400; }, [&] { Frame(); }));
    EXPECT_EQ(Screen::height(), 300);
    EXPECT_EQ(window->width(), 400);
    // One more frame, so that at least one is drawn wholly after the size changed.
    Frame();
    EXPECT_EQ(RenderPipeline::screen().width(), 400);
    // The display shows the larger frame: blue where the window did not reach before.
    EXPECT_TRUE(Shows(390, 290, {0, 0, 255}));
}

TEST_F(WindowTest, ClosingItQuitsTheApplicationAtTheEndOfTheFrame) {
    bool heard = false;
    GameObject::Create("witness").AddComponent<QuitWitness>().heard = &heard;
    Frame();
    EXPECT_FALSE(Application::isQuitting());
    Push(OfWindow(SDL_WINDOWEVENT_CLOSE));
    Frame();
    EXPECT_TRUE(window->closeRequested());
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_TRUE(heard);
    // The real-time loop stops at once.
    const long before = FrameLoop::frameCount();
    // Once the application is quitting, not even one frame may run, hence the equal count.
    FrameLoop::Run(100);
    EXPECT_EQ(FrameLoop::frameCount(), before);
}

TEST_F(WindowTest, GoingToTheBackMinimisesTheWindowAndUsingItAgainResumes) {
    // What the back key with nothing open ends in: the activity's move to the back.
    DevicePlatform::Reset();
    auto player = Android::Bridge::FindClass(Android::PlayerClassName);
    // Throws if the field holds anything but an object, which fails the test.
    auto activity = std::get<std::shared_ptr<Android::ObjectImpl>>(player->Get("currentActivity"));
    Frame();
    activity->Call("moveTaskToBack", {true});
    // Checked without a frame in between: the request and the pause take effect within the call
    // itself.
    EXPECT_EQ(window->minimiseRequests(), 1);
    EXPECT_TRUE(Application::isPaused());
    // The desktop shows it again (or, with no window manager to minimise it, it is clicked).
    Push(OfWindow(SDL_WINDOWEVENT_RESTORED));
    Frame();
    EXPECT_FALSE(Application::isPaused());
    activity->Call("moveTaskToBack", {true});
    EXPECT_EQ(window->minimiseRequests(), 2);
    // The second way back: a click on the window resumes without any restored event.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5));
    Frame();
    EXPECT_FALSE(Application::isPaused());
    // Closed, the window minimises nothing.
    window.reset();
    activity->Call("moveTaskToBack", {true});
    // The platform counts all three moves since its reset, whether or not a window was there to
    // follow them.
    EXPECT_EQ(DevicePlatform::MoveTaskToBackCount(), 3);
    // No window is left to resume the application, so the test does it.
    Application::Pause(false);
}

TEST(WindowWithoutDisplay, DoesNotOpenAndSaysWhy) {
    // The values are copied because changing the environment may invalidate what getenv returned.
    // Afterwards the pointers are only compared with null, which tells a variable that was unset
    // from one that was empty.
    const char* saved = std::getenv("DISPLAY");
    std::string keep = saved != nullptr ? saved : "";
    unsetenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string keepWayland = wayland != nullptr ? wayland : "";
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    EXPECT_FALSE(Window::Open("nowhere", &error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    if (saved != nullptr) setenv("DISPLAY", keep.c_str(), 1);
    if (wayland != nullptr) setenv("WAYLAND_DISPLAY", keepWayland.c_str(), 1);
}

}  // namespace
}  // namespace Engine
