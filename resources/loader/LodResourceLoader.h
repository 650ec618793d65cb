#pragma once
// The LOD resource loader: meshes, textures, object templates and materials by logical name and
// level of detail. Every entry point returns a work at once. When the work is complete on return
// the callback is not called and the caller reads LoadedResource itself; otherwise the callback
// runs once on the main thread when the load completes (with none when nothing was found), or
// never when the work was cancelled first. Loads asked for through the Enqueue... entry points
// that the cache cannot answer run one after another through the loader's queue, each starting
// on a main-thread turn after the previous one finished. Main thread only.
#include <functional>
#include <memory>
#include <type_traits>

#include "framework/AsyncWorkQueue.h"
#include "framework/ICancelable.h"
#include "resources/loader/LodResource.h"
#include "resources/loader/LodResourceLoadWork.h"

namespace Tarq {

struct LodResourceLoaderTestAccess;

class LodResourceLoader {
public:
    LodResourceLoader();
    LodResourceLoader(const LodResourceLoader&) = delete;
    LodResourceLoader& operator=(const LodResourceLoader&) = delete;

    // The loader the whole system uses, made at first use.
    static LodResourceLoader& MainLoader();
    // Tests: a fresh main loader (an empty queue, default settings).
    static void ResetMainLoaderForTesting();

    template <typename T>
    using Callback = std::function<void(std::shared_ptr<T>)>;
    template <typename T>
    using WorkPtr = std::shared_ptr<LodResourceLoadWork<T>>;

    // Drops every queued load that has not started; the one in progress runs on.
    void ClearLoadQueue();
    // A queued load is in progress.
    bool IsProcessingEnqueuedLoads() const;

private:
    friend struct LodResourceLoaderTestAccess;

    // Frees a queue turn when cancelled: the action runs once, at the first Cancel.
    class CallActionCancelable : public ICancelable {
    public:
        explicit CallActionCancelable(std::function<void()> action) : _action(std::move(action)) {}
        bool IsCanceled() const override { return _isCanceled; }
        void Cancel() override {
            if (_isCanceled) return;
            _isCanceled = true;
            auto action = std::move(_action);
            _action = nullptr;
            if (action) action();
        }

    private:
        std::function<void()> _action;
        bool _isCanceled = false;
    };

    // The work of a load of resource kind R: LodMeshAndMaterial for the combined kind, else a
    // handle of R.
    template <typename R>
    using DeliveredOf =
        std::conditional_t<std::is_same_v<R, MeshAndMaterial>, LodMeshAndMaterial, LodResource<R>>;
    template <typename R>
    static WorkPtr<DeliveredOf<R>> CreateLoadWork() {
        return std::make_shared<LodResourceLoadWork<DeliveredOf<R>>>();
    }

    template <typename D>
    using LoadFunction = std::function<WorkPtr<D>(Callback<D>)>;
    // Puts a load on the queue; loadFunction starts it with the given callback when its turn
    // comes.
    template <typename D>
    WorkPtr<D> EnqueueLoadResource(LoadFunction<D> loadFunction, Callback<D> callback);

    std::shared_ptr<AsyncWorkQueue> loadQueue;
};

}  // namespace Tarq
