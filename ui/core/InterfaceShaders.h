#pragma once
// The interface's own shaders ("Interface/…", ui/shaders), registered once on first need:
// before a material that names them is loaded. Main thread.
namespace Tarq::Interface {

class InterfaceShaders {
public:
    static void Register();
};

}  // namespace Tarq::Interface
