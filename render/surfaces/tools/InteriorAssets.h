#pragma once
// Build tool part: the interior bundles of one body (InteriorModel.h), where the main loader's
// packaged-bundle source finds them under the interior path prefix the application sets:
//   <out>/<prefix>/Interiors/Mesh/<tag>0.engine3d, .../Mesh/<tag>1.engine3d   the two parts
//   <out>/<prefix>/Interiors/Textures/<tag>.engine3d                          the layers' picture
#include <string>
#include <vector>

#include "render/surfaces/InteriorModel.h"

namespace Tarq::Sky::InteriorAssets {

// Throws std::runtime_error with the reason when a bundle cannot be written.
void WriteBundles(const std::string& out, const std::string& prefix, const std::string& tag,
                  const std::vector<InteriorModel::Layer>& layers);

}  // namespace Tarq::Sky::InteriorAssets
