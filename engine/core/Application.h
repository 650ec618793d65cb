#pragma once
// The application as the engine sees it: its three folders, frame rate, pause and quit.
//
// Folders (made on first use):
//   persistent data  $ZANDREL_PERSISTENT_DIR, else $XDG_DATA_HOME/zandrel (~/.local/share/zandrel)
//   cache            $ZANDREL_CACHE_DIR,      else $XDG_CACHE_HOME/zandrel (~/.cache/zandrel)
//   packaged data    $ZANDREL_PACKAGED_DIR,   else the project's data/ folder (read-only)
// Under the test runner (ZANDREL_TEST_TMP set) the first two default to a folder of their own
// below it per process, so tests never touch the user's folders nor each other's.
#include <string>

namespace Engine {

class Application {
public:
    static std::string persistentDataPath();
    static std::string temporaryCachePath();
    static std::string streamingAssetsPath();
    // Moves a folder for the rest of the run (tests, tools); an empty path goes back to the default.
    static void SetPersistentDataPath(std::string path);
    static void SetTemporaryCachePath(std::string path);
    static void SetStreamingAssetsPath(std::string path);

    // Frames per second the real-time loop aims at; 0 or less runs as fast as it can.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static bool isPaused();
    // Tells every active component (OnApplicationPause) when the state changes.
    static void Pause(bool paused);
    static bool isQuitting();
    // OnApplicationQuit to every active component, then every object is destroyed.
    static void Quit();

    // Real seconds since the process started.
    static double realtimeSinceStartup();
    static std::string productName() { return "Zandrel"; }

    // Tests: forget quitting and pausing and the folder overrides.
    static void ResetForTesting();
};

}  // namespace Engine
