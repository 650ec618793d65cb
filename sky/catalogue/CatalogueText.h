#pragma once
// The few device and text services of the application framework that the catalogue's objects
// use, in one place.
#include <string>

namespace Tarq::Sky::CatalogueText {

// The interface scale factor before rounding (kind 1, big).
float PixelScale();
// name + "@2x" when the rounded interface scale of kind 1 is 2 or more.
std::string WithPixelSuffix(const std::string& name);
// A leading Greek letter replaced by its localised name and a superscript digit after it by the
// plain digit.
std::string LocalizeGreekAndSuperscript(const std::string& text);

}  // namespace Tarq::Sky::CatalogueText
