/*
 * Checks a load work without a loader: cancelling, completing and the type filter on what it
 * delivers. The tests reach the driving operations through an ILoadWorkInternal reference, because
 * the work overrides them privately. Recorders stand in for inner loads and write their names to a
 * shared log, which gives both the number and the order of cancels.
 */
#include "resources/loader/LodResourceLoadWork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Tarq {
namespace {

class Recorder : public ICancelable {
public:
    Recorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    bool IsCanceled() const override { return _canceled; }
    // No guard against a repeat, so a dependency cancelled twice would show up twice in the log.
    void Cancel() override {
        _canceled = true;
        _log.push_back(_name);
    }

private:
    std::string _name;
    std::vector<std::string>& _log;
    bool _canceled = false;
};

class MeshHandle : public LodResource<Engine::Mesh> {
public:
    MeshHandle() : LodResource(std::make_shared<Engine::Mesh>(), std::string("Planets/Earth"), 1) {}
};

TEST(LodResourceLoadWork, CancelReachesEveryDependencyOnceInTheOrderAdded) {
    std::vector<std::string> cancelled;
    LodResourceLoadWork<LodResource<Engine::Mesh>> work;
    ILoadWorkInternal& internal = work;
    internal.AddDependency(std::make_shared<Recorder>("queue item", cancelled));
    internal.AddDependency(std::make_shared<Recorder>("lookup", cancelled));
    internal.AddDependency(std::make_shared<Recorder>("source", cancelled));
    work.Cancel();
    // Returns at once on the flag; the log must still hold three names.
    work.Cancel();
    EXPECT_TRUE(work.IsCanceled());
    EXPECT_FALSE(work.IsCompleted());
    EXPECT_EQ(cancelled, (std::vector<std::string>{"queue item", "lookup", "source"}));
}

TEST(LodResourceLoadWork, CancellingACompletedWorkOnlySetsTheFlag) {
    std::vector<std::string> cancelled;
    LodResourceLoadWork<LodResource<Engine::Mesh>> work;
    ILoadWorkInternal& internal = work;
    internal.AddDependency(std::make_shared<Recorder>("inner", cancelled));
    auto handle = std::make_shared<MeshHandle>();
    internal.SetLoadedResource(handle);
    internal.MarkCompleted();
    work.Cancel();
    EXPECT_TRUE(work.IsCanceled());
    EXPECT_TRUE(work.IsCompleted());
    // MarkCompleted dropped the dependency, so the late cancel has nothing to reach, and the
    // delivered handle stays.
    EXPECT_TRUE(cancelled.empty());
    EXPECT_EQ(work.LoadedResource(), handle);
}

TEST(LodResourceLoadWork, KeepsOnlyAResourceOfItsOwnType) {
    LodResourceLoadWork<LodResource<Engine::Texture>> textures;
    // The dynamic cast from a mesh handle to a texture resource gives none, so a wrong type looks
    // like nothing found.
    static_cast<ILoadWorkInternal&>(textures).SetLoadedResource(std::make_shared<MeshHandle>());
    EXPECT_EQ(textures.LoadedResource(), nullptr);

    LodResourceLoadWork<LodResource<Engine::Mesh>> meshes;
    static_cast<ILoadWorkInternal&>(meshes).SetLoadedResource(std::make_shared<MeshHandle>());
    ASSERT_NE(meshes.LoadedResource(), nullptr);
    EXPECT_EQ(meshes.LoadedResource()->Name(), "Planets/Earth");
    EXPECT_EQ(meshes.LoadedResource()->Lod(), 1);
}

}  // namespace
}  // namespace Tarq
