/*
 * A path becomes a queued request here, and a coroutine later turns the downloaded bytes into a
 * bundle for the requester's callback.
 */
#include "resources/textures/LoadManager.h"

#include "engine/core/Log.h"
#include "services/TextureLoader.h"
#include "resources/textures/Download.h"

namespace Tarq {

void LoadManager::LoadAsset(const std::string& path, CompleteDelegate complete) {
    auto address = TextureLoader::TestedAddress(path, [&] {
        if (complete) complete(nullptr);
    });
    if (address) Queue::Add({*address, std::move(complete)});
}

// The request is taken by value so that the coroutine owns its path and callback across the wait.
Engine::Routine LoadManager::Load(PathObject request) {
    auto download = Download::Start(request.path);
    co_yield Download::Wait(download);
    std::shared_ptr<Engine::AssetBundle> bundle;
    if (auto bytes = Download::Bytes(*download, "LoadManager.Load")) {
        bundle = Engine::AssetBundle::LoadFromMemory(std::string(bytes->begin(), bytes->end()));
        if (!bundle) Engine::Log::Error("LoadManager.Load: no asset bundle in " + request.path);
    }
    // Both failures also arrive here, with a null bundle, so the requester still gets an answer.
    if (request.complete) request.complete(bundle);
}

}  // namespace Tarq
