#include "menus/menu/MenuComponents.h"

#include "content/web/WebView.h"
#include "engine/assets/ComponentRegistry.h"
#include "menus/menu/NestedListMenuItem.h"
#include "ui/core/InterfaceComponents.h"

namespace Tarq::Interface::Menu {

void RegisterMenuComponents() {
    using Engine::ComponentRegistry;
    RegisterInterfaceComponents();
    WithControl(ComponentRegistry::Register<WebView>("WebView"));
    WithControl(ComponentRegistry::Register<NestedList>("NestedList"));
}

}  // namespace Tarq::Interface::Menu
