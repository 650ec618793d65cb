#pragma once
// The interface controls that the menu's packaged templates (under "Prefabs/Interface/") are
// made of, registered for templates: the plain ones of RegisterInterfaceComponents (see
// ui/core/InterfaceComponents.h for their properties), and WebView and NestedList. Registering
// again replaces the types, so calling it more than once is safe. Main thread.
#include "ui/core/InterfaceComponents.h"

namespace Tarq::Interface::Menu {

void RegisterMenuComponents();

// The registration helpers, under the names the menu's callers have always used.
using Interface::AnchorNamed;
using Interface::ComponentOf;
using Interface::WithColor;
using Interface::WithControl;
using Interface::WithListItem;

}  // namespace Tarq::Interface::Menu
