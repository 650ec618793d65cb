#pragma once
// The application's answers to the sky engine's path manager: where each kind of surface finds
// its resources and the server base addresses. Set once, before the first body scene object.
namespace Tarq {

class PathManagerTune {
public:
    static void Init();
    static constexpr bool UseStreamingAssets() { return true; }
};

}  // namespace Tarq
