#pragma once
// An asynchronous asset load (Resources::LoadAsync, AssetBundle::LoadAssetAsync). It never
// completes inside the call that made it: pending loads run at the start of the next frame, higher
// `priority` first (then in the order they were asked for), and the asset (or none) is then
// there. A per-frame task waits for it with WaitUntil{[r] { return r->isDone(); }}. Main thread.
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace Engine {

class AssetRequest {
public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : 0.0f; }
    // Null until done, and when nothing was found.
    const std::shared_ptr<Object>& asset() const { return _asset; }
    template <typename T>
    std::shared_ptr<T> As() const {
        return std::dynamic_pointer_cast<T>(_asset);
    }
    // May be changed until the load runs.
    int priority = 0;

    // Queues a load that makes the asset.
    static std::shared_ptr<AssetRequest> Queue(std::function<std::shared_ptr<Object>()> load, int priority);
    // Tests: drops the loads not yet run.
    static void DropPending();

private:
    friend struct AssetRequestQueue;
    bool _done = false;
    std::shared_ptr<Object> _asset;
    std::function<std::shared_ptr<Object>()> _load;
    long _order = 0;
};

}  // namespace Engine
