/*
 * Turns the indices of eight scrolling drums into a geographic location and back. Awake gives the
 * drums their texts and hooks the longitude drums to CheckBadLocation; CurrentLocation and
 * SetCurrentLocation read and write the indices, which are the only stored state. Number drums
 * repeat their range, so an index is reduced by its cycle before it counts. OnLayout places the
 * optional perspective camera over the picker's rectangle.
 */
#include "app_interface/pickers/DrumLocationPicker.h"

#include <array>
#include <cmath>

#include "app_interface/pickers/TimeStruct.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/Localization.h"
#include "math/MathEx.h"

namespace Tarq::Interface {

namespace {

using MathLib::MathEx;

// A drum that is not set counts as index 0, so a reading needs no null checks of its own.
int Index(const Alerts::TextDrum* drum) { return drum ? const_cast<Alerts::TextDrum*>(drum)->CurrentIndex() : 0; }

// An index beyond the two sides gives an empty text.
std::string Letter(int index, const char* first, const char* second) {
    if (index == 0) return Localization::Localize(first, "common");
    if (index == 1) return Localization::Localize(second, "common");
    return "";
}

// The drum's minutes or seconds turned to the nearest multiple of 60 of its index.
void ToFullCycle(Alerts::TextDrum* drum) {
    if (!drum) return;
    const int index = drum->CurrentIndex();
    const int c = MathEx::Remainder(index, 60);
    // The shorter way round is taken: 10 goes back to 0, 40 goes on to 60, 95 on to 120, and the
    // tie at 30 goes back. A multiple of 60 starts no scroll, which lets repeated calls from the
    // drums' own reports come to an end.
    if (c != 0) drum->ScrollToIndex(c <= 30 ? index - c : index + 60 - c);
}

}  // namespace

void DrumLocationPicker::Awake() {
    Control::Awake();
    for (TextDrum* d : {LatMin, LatSec, LongMin, LongSec})
        if (d) d->GetString = [](int index) { return TimeStruct::TwoDigit(MathEx::Remainder(index, 60)); };
    if (LatDeg) LatDeg->GetString = [](int index) {
        const int d = MathEx::Remainder(index, 90);
        return (d < 10 ? "  " : "") + std::to_string(d);
    };
    // Two spaces stand in for each missing digit: four before 7, two before 42, none before 170.
    if (LongDeg) LongDeg->GetString = [](int index) {
        const int d = MathEx::Remainder(index, 181);
        return std::string(d < 10 ? "    " : d < 100 ? "  " : "") + std::to_string(d);
    };
    if (LatNS) LatNS->GetString = [](int index) { return Letter(index, "COMMON_NORTH_LETTER", "COMMON_SOUTH_LETTER"); };
    if (LongWE) LongWE->GetString = [](int index) { return Letter(index, "COMMON_WEST_LETTER", "COMMON_EAST_LETTER"); };
    for (TextDrum* d : {LongDeg, LongMin, LongSec})
        if (d) d->OnIndexChanged = [this](int, int) { CheckBadLocation(); };
}

DrumLocationPicker::Location DrumLocationPicker::CurrentLocation() const {
    double latitude = Location::DegToDec(MathEx::Remainder(Index(LatDeg), 90), MathEx::Remainder(Index(LatMin), 60),
                                         MathEx::Remainder(Index(LatSec), 60));
    if (Index(LatNS) != 0) latitude = -latitude;
    const int longDeg = MathEx::Remainder(Index(LongDeg), 181);
    // At 180 the minutes and seconds are dropped at once, while their drums may still be turning,
    // so the longitude does not pass 180.
    const bool dateLine = longDeg == 180;
    double longitude = Location::DegToDec(longDeg, dateLine ? 0 : MathEx::Remainder(Index(LongMin), 60),
                                          dateLine ? 0 : MathEx::Remainder(Index(LongSec), 60));
    if (Index(LongWE) == 0) longitude = -longitude;
    return Location(latitude, longitude, 0, Location::Type::User);
}

void DrumLocationPicker::SetCurrentLocation(const Location& location) {
    int d = 0, m = 0, s = 0, sign = 0;
    Location::DecToDeg(location.Latitude(), d, m, s, sign);
    const std::array<std::pair<TextDrum*, int>, 4> lat{{{LatDeg, d}, {LatMin, m}, {LatSec, s}, {LatNS, sign}}};
    for (auto [drum, value] : lat)
        if (drum) drum->SetCurrentIndex(value);
    Location::DecToDeg(location.Longitude(), d, m, s, sign);
    // West is index 0 on this drum but sign 1 in the conversion, hence the flip; latitude's sign
    // is used as it is.
    const std::array<std::pair<TextDrum*, int>, 4> lon{{{LongDeg, d}, {LongMin, m}, {LongSec, s}, {LongWE, 1 - sign}}};
    for (auto [drum, value] : lon)
        if (drum) drum->SetCurrentIndex(value);
}

void DrumLocationPicker::Stop() {
    for (TextDrum* d : {LatDeg, LatMin, LatSec, LatNS, LongDeg, LongMin, LongSec, LongWE})
        if (d) d->Stop();
}

void DrumLocationPicker::CheckBadLocation() {
    if (MathEx::Remainder(Index(LongDeg), 181) != 180) return;
    ToFullCycle(LongMin);
    ToFullCycle(LongSec);
}

void DrumLocationPicker::OnLayout() {
    Control::OnLayout();
    if (!drumCamera || !LatDeg) return;
    // The camera stands on the parent's axis, far enough back that the drums' front faces fill
    // the picker's height.
    const float H = size(false).y;
    // LatDeg's radius stands for all the drums.
    const float r = LatDeg->Radius() * PixelScale();
    const float fov = drumCamera->fieldOfView * 3.14159265f / 180.0f;
    const Engine::Vector3 at = drumCamera->transform().localPosition();
    // For a height of 200, a radius of 50 and a 60 degree field of view, z is -(50 + 100 / 0.577),
    // about -223.
    drumCamera->transform().SetLocalPosition({0, at.y, -(r + H / 2 / std::tan(fov / 2))});
    const float W = static_cast<float>(Engine::Screen::width()), SH = static_cast<float>(Engine::Screen::height());
    const Engine::Vector2 own = size(false);
    Control* p = parent();
    const float centreX = p ? p->size(false).x / 2 : W / 2;
    // The position's y counts from the middle of the screen, the rectangle's from its edge, so
    // half the screen height is added.
    const float centreY = position().y + SH / 2;
    drumCamera->SetPixelRect({centreX - own.x / 2, centreY - own.y / 2, own.x, own.y});
}

}  // namespace Tarq::Interface
