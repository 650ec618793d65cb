#include "resources/loader/LodResourceLoader.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Tarq {
namespace {

std::unique_ptr<LodResourceLoader>& MainLoaderSlot() {
    static std::unique_ptr<LodResourceLoader> loader;
    return loader;
}

// Cancels the queue item while the queue still holds it, without keeping it alive: the item holds
// the load's work, which must not hold the item back.
class WeakCancelable : public ICancelable {
public:
    explicit WeakCancelable(std::weak_ptr<ICancelable> target) : _target(std::move(target)) {}
    bool IsCanceled() const override { return _isCanceled; }
    void Cancel() override {
        if (_isCanceled) return;
        _isCanceled = true;
        if (auto target = _target.lock()) target->Cancel();
    }

private:
    std::weak_ptr<ICancelable> _target;
    bool _isCanceled = false;
};

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

LodResourceLoader::LodResourceLoader() : loadQueue(AsyncWorkQueue::Create()) {}

LodResourceLoader& LodResourceLoader::MainLoader() {
    auto& slot = MainLoaderSlot();
    if (!slot) slot = std::make_unique<LodResourceLoader>();
    return *slot;
}

void LodResourceLoader::ResetMainLoaderForTesting() { MainLoaderSlot() = std::make_unique<LodResourceLoader>(); }

void LodResourceLoader::ClearLoadQueue() { loadQueue->Clear(); }

bool LodResourceLoader::IsProcessingEnqueuedLoads() const { return loadQueue->IsProcessing(); }

template <typename D>
LodResourceLoader::WorkPtr<D> LodResourceLoader::EnqueueLoadResource(LoadFunction<D> loadFunction,
                                                                     Callback<D> callback) {
    struct State {
        WorkPtr<D> work = std::make_shared<LodResourceLoadWork<D>>();
        Callback<D> callback;
        bool sync = true;
    };
    auto state = std::make_shared<State>();
    state->callback = std::move(callback);

    auto item = loadQueue->EnqueueWork([state, loadFunction = std::move(loadFunction)](AsyncWork::Done queueDone) {
        ILoadWorkInternal& work = *state->work;
        auto onDone = [state, queueDone](std::shared_ptr<D> resource) {
            ILoadWorkInternal& w = *state->work;
            if (w.IsCanceled() || w.IsCompleted()) return;  // a cancel has already freed the queue
            w.SetLoadedResource(std::move(resource));
            w.MarkCompleted();
            if (!state->sync && state->callback) {
                try {
                    state->callback(state->work->LoadedResource());
                } catch (...) {
                    Engine::Log::Error("LodResourceLoader.EnqueueLoadResource: callback crash: " +
                                       Describe(std::current_exception()) + "\n");
                }
            }
            // Posts: the next item starts on a later main-thread turn.
            queueDone();
        };
        WorkPtr<D> inner;
        try {
            inner = loadFunction(onDone);
        } catch (...) {
            // The load is over without a resource: its caller hears none, and the queue goes on.
            Engine::Log::Error("LodResourceLoader.EnqueueLoadResource: load crash: " +
                               Describe(std::current_exception()));
            onDone(nullptr);
            return;
        }
        if (!inner || inner->IsCompleted()) {
            onDone(inner ? inner->LoadedResource() : nullptr);
            return;
        }
        work.AddDependency(inner);
        work.AddDependency(std::make_shared<CallActionCancelable>(queueDone));
    });
    state->sync = false;
    ILoadWorkInternal& work = *state->work;
    if (item && !work.IsCompleted()) work.AddDependency(std::make_shared<WeakCancelable>(item));
    return state->work;
}

template LodResourceLoader::WorkPtr<LodResource<Engine::Mesh>> LodResourceLoader::EnqueueLoadResource(
    LoadFunction<LodResource<Engine::Mesh>>, Callback<LodResource<Engine::Mesh>>);
template LodResourceLoader::WorkPtr<LodResource<Engine::Texture>> LodResourceLoader::EnqueueLoadResource(
    LoadFunction<LodResource<Engine::Texture>>, Callback<LodResource<Engine::Texture>>);
template LodResourceLoader::WorkPtr<LodResource<Engine::Material>> LodResourceLoader::EnqueueLoadResource(
    LoadFunction<LodResource<Engine::Material>>, Callback<LodResource<Engine::Material>>);
template LodResourceLoader::WorkPtr<LodMeshAndMaterial> LodResourceLoader::EnqueueLoadResource(
    LoadFunction<LodMeshAndMaterial>, Callback<LodMeshAndMaterial>);

}  // namespace Tarq
