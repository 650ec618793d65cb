#pragma once
// Puts the application's interface into the Main scene: its controller on the object "Interface",
// the tree of the top bar, the info panel, the view buttons and the panels' parents around the
// sky's views, and the alerts as the last of its scene data; and the interface's template
// components, registered when the engine's parts are installed. Before the engine's parts are
// installed and the scene is built (the application's start does it as it loads; so do the tests
// of the whole interface). Main thread.
#include <string>

namespace Tarq::Zandrel {

class MainInterface {
public:
    // Design heights of the map and the altitude graph on the 667-point reference screen.
    static constexpr float MapHeight = 250;
    static constexpr float GraphHeight = 170;

    static void Install();
    // The panels' templates built in code, known to the toolkit's loader; again is harmless.
    static void RegisterTemplates();
    // The reverse of Install: the scene's bare interface again.
    static void Uninstall();
};

}  // namespace Tarq::Zandrel
