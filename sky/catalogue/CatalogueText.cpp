/*
 * Forwards to UtilsDisplay and keeps its header out of CatalogueText.h; PixelScale gives the
 * unrounded scale, while WithPixelSuffix tests the rounded one.
 */
#include "sky/catalogue/CatalogueText.h"

#include "framework/UtilsDisplay.h"

namespace Tarq::Sky::CatalogueText {

float PixelScale() { return UtilsDisplay::NotRoundedPixelScale(1); }

std::string WithPixelSuffix(const std::string& name) { return UtilsDisplay::PixelScale(1) >= 2 ? name + "@2x" : name; }

std::string LocalizeGreekAndSuperscript(const std::string& text) { return UtilsDisplay::LocalizeGreekAndSuperscript(text); }

}  // namespace Tarq::Sky::CatalogueText
