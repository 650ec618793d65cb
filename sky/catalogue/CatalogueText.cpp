#include "sky/catalogue/CatalogueText.h"

namespace Tarq::Sky::CatalogueText {

float PixelScale() { return 1.0f; }

std::string WithPixelSuffix(const std::string& name) { return PixelScale() >= 2 ? name + "@2x" : name; }

std::string LocalizeGreekAndSuperscript(const std::string& text) { return text; }

}  // namespace Tarq::Sky::CatalogueText
