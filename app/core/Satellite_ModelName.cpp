/*
 * Names a satellite's 3D model by appending a fixed suffix to ModelId.
 */
#include "app/core/Satellite_ModelName.h"

#include "satellites/Satellite.h"

namespace Tarq::Zandrel {

std::string Satellite_ModelName::FormatModelId(const Sky::Satellite& satellite) { return satellite.ModelId + "_02"; }

}  // namespace Tarq::Zandrel
