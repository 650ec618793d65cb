#pragma once
// The interface controls that the menu's packaged templates (under "Prefabs/Interface/") are
// made of, registered for templates: the plain ones of RegisterInterfaceComponents (see
// ui/core/InterfaceComponents.h for their properties), and WebView and NestedList. Registering
// again replaces the types, so calling it more than once is safe. Main thread.
namespace Tarq::Interface::Menu {

void RegisterMenuComponents();

}  // namespace Tarq::Interface::Menu
