#pragma once
// The interface controls that the menu's packaged templates (under "Prefabs/Interface/") are
// made of, registered for templates: Control, Sprite, SimpleWaitWheel, SpriteText, Button,
// CheckBox, Switcher, ListItem, NavigationBar, WebView, NestedList and Slider. Controls take
// "anchor" (two names of Control::anchor), "designSize", "borderMin", "borderMax",
// "forcedScale", "alpha" and "mouseControl";
// sprites a "material" of the packaged resources and their "uv" size or "uvRect" (colour fills
// take the white centre of "Materials/Interface/Mask@1" and a "color"); texts "text", "font"
// ("DejaVuSans", the one face shipped), "characterSize", "colorTag", "characterSizeTag",
// "multiline" and "alignment" (a text waits for its first layout, so that it is drawn over the
// fills made with it); rows their parts by object path ("cell": "Cell"). Registering again
// replaces the types, so calling it more than once is safe. Main thread.
namespace Tarq::Interface::Menu {

void RegisterMenuComponents();

}  // namespace Tarq::Interface::Menu
