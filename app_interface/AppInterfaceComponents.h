#pragma once
// The application interface's controls that its packaged templates are made of, registered for
// templates on top of the menus' own (RegisterMenuComponents): the range slider ("RangeSlider",
// "horizontal"), the text field ("EditText"), the safe-zone control ("SafeZoneControl"), the
// quiet-hours row ("DoNotDisturbListItem": a row's parts, and "slider", "min", "max", "low",
// "high" by object path) and the location list panel ("LocationListPanel": "safeZone",
// "barContainer", "barContainerPick" by object path, "animationTime" and "openingTime" in
// seconds), and the coordinate picker: "TextDrum" ("font", "fontSize", "itemHeight",
// "drumRadius", "minIndex", "maxIndex"), "DrumLocationPicker" (its eight drums "latDeg" …
// "longWE" by object path) and "LocationPickView" ("picker", "confirm", "warning"). It also sets the settings menu's two list pages to LocationList and ReminderList.
// Call before the first of these templates loads; calling again is safe. Main thread.
namespace Tarq::Zandrel {

void RegisterAppInterfaceComponents();

}  // namespace Tarq::Zandrel
