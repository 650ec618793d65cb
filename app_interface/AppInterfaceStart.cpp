// Built into the application itself rather than the library, so that this registration is made
// as the program loads: the main scene's start then registers the interface's template components
// (the settings pages, the location panel and picker, the passes panel) before any template loads.
#include "app/core/MainScene.h"
#include "app_interface/AppInterfaceComponents.h"
#include "app_interface/AppearanceView.h"
#include "app_interface/MainInterface.h"

namespace {

const bool registered = [] {
    Tarq::Zandrel::MainScene::InterfaceComponents() = [] {
        Tarq::Zandrel::RegisterAppInterfaceComponents();
        Tarq::Zandrel::AppearanceView::RegisterComponents();
    };
    Tarq::Zandrel::MainInterface::Install();
    return true;
}();

}  // namespace
