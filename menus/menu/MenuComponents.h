#pragma once
// The interface controls that the menu's packaged templates (under "Prefabs/Interface/") are
// made of, registered for templates: Control, Sprite, SimpleWaitWheel, SpriteText, Button,
// CheckBox, Switcher, ListItem, NavigationBar, WebView, NestedList and Slider. Controls take "anchor" (two names of
// Control::anchor), "designSize", "borderMin", "borderMax", "forcedScale" and "mouseControl";
// sprites a "material" of the packaged resources and their "uv" size or "uvRect" (colour fills
// take the white centre of "Materials/Interface/Mask@1" and a "color"); texts "text", "font"
// ("DejaVuSans", the one face shipped), "characterSize", "colorTag", "characterSizeTag",
// "multiline" and "alignment"; rows their parts by object path ("cell": "Cell"). Safe to call
// more than once. Main thread.
namespace Tarq::Interface::Menu {

void RegisterMenuComponents();

}  // namespace Tarq::Interface::Menu
