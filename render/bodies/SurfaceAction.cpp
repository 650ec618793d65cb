/*
 * Compares, hashes and prints surface actions; priority and Playing take no part in any of these,
 * so equal actions hash alike whatever their batch or state.
 */
#include "render/bodies/SurfaceAction.h"

#include <functional>
#include <typeinfo>

namespace Tarq::Sky::Bodies {

bool SurfaceAction::Equals(const SurfaceAction& other) const {
    return typeid(*this) == typeid(other) && SurfaceName == other.SurfaceName && Open == other.Open;
}

std::size_t SurfaceAction::GetHashCode() const { return std::hash<std::string>{}(SurfaceName) + (Open ? 1 : 0); }

std::string SurfaceAction::Description() const { return "/ " + SurfaceName + " " + (Open ? "True" : "False") + " /"; }

}  // namespace Tarq::Sky::Bodies
