#pragma once
// The texture loader's twin for whole asset bundles: the hidden "[LoadManager]" object downloads
// each queued bundle at its next frame and hands it to the requester on the main thread (none
// after a download error, or when the bytes hold no bundle). Requests may be queued from any
// thread once the object exists (see RequestQueue.h).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Routine.h"
#include "resources/textures/RequestQueue.h"

namespace Tarq {

class LoadManager : public Engine::Component {
public:
    static constexpr const char* ObjectName = "[LoadManager]";
    using CompleteDelegate = std::function<void(std::shared_ptr<Engine::AssetBundle> bundle)>;
    struct PathObject {
        std::string path;
        CompleteDelegate complete;
    };
    using Queue = RequestQueue<LoadManager, PathObject>;

    // A plain path is tested first: a missing file is answered with none inside the call; an
    // existing one is read as "file://" + path. "file:" and "jar:file:" addresses go as they are.
    static void LoadAsset(const std::string& path, CompleteDelegate complete);

    Engine::Routine Load(PathObject request);

protected:
    void Update() override { Queue::StartQueued(*this); }
};

}  // namespace Tarq
