#pragma once
// The name of a satellite's 3D model: the bundle's file and asset name, the same for the model
// downloader (which saves "<name>.engine3d") and the model surface (which loads it).
#include <string>

namespace Tarq::Sky {
class Satellite;
}

namespace Tarq::Zandrel {

class Satellite_ModelName {
public:
    // The satellite's ModelId followed by "_02"; "_02" for a satellite without a model id.
    static std::string FormatModelId(const Sky::Satellite& satellite);
};

}  // namespace Tarq::Zandrel
