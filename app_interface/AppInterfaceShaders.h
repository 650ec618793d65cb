#pragma once
// The interface's own shaders ("Interface/CameraFade", shaders/), registered once on first need.
// Main thread.
namespace Tarq::Zandrel {

class AppInterfaceShaders {
public:
    static void Register();
};

}  // namespace Tarq::Zandrel
