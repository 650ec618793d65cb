/*
 * Checks when and how often material handles release what they hold, from Dispose, from the
 * destructor and from another thread. A weak pointer watches the material without owning it, and
 * Frames(1) lets the posted release run. The expectations before that call show that the material
 * is not freed at once, those after it that the release arrived.
 */
#include "resources/loader/LodResourceHandles.h"

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

// A child handle that counts its releases.
class CountingHandle : public LodResource<Engine::Texture> {
public:
    explicit CountingHandle(int& releases)
        : LodResource(std::make_shared<Engine::Texture2D>(4, 4), std::string("Planets/Main/Earth"), 0),
          _releases(releases) {}

protected:
    void Dispose(bool disposing) override {
        // Counted only while the handle is not yet disposed; the base call comes after, since it
        // changes that answer.
        if (!IsDisposed()) ++_releases;
        LodResource::Dispose(disposing);
    }

private:
    // The counter is a local of the test, so it must be declared before the handles that refer to
    // it.
    int& _releases;
};

class LodResourceHandlesTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
    }
};

TEST_F(LodResourceHandlesTest, AMaterialTheLoaderMadeGoesOnTheMainThreadWithItsSlotTexturesOnce) {
    int releases = 0;
    auto material = std::make_shared<Engine::Material>("Unlit/Texture");
    std::weak_ptr<Engine::Material> watch = material;
    // The empty entry checks that disposal skips children that are none.
    std::vector<std::shared_ptr<LodResourceBase>> children{std::make_shared<CountingHandle>(releases), nullptr};
    auto handle = std::make_shared<LodMaterial>(std::move(material), std::string("Planets/Earth"), 2, children, false);
    children.clear();
    EXPECT_EQ(handle->Asset(), watch.lock());

    handle->Dispose();
    // The second call finds the flags set, so neither the child nor the material is released
    // again.
    handle->Dispose();
    EXPECT_EQ(handle->Asset(), nullptr);
    EXPECT_TRUE(handle->IsDisposed());
    EXPECT_EQ(releases, 1) << "the slot texture is released with the material, once";
    EXPECT_FALSE(watch.expired()) << "the material goes on the main thread's next turn";
    Frames(1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(LodResourceHandlesTest, TheCallersMaterialStaysWhileItsSlotTexturesAreReleased) {
    int releases = 0;
    auto mine = std::make_shared<Engine::Material>("Unlit/Texture");
    auto handle = std::make_shared<LodMaterial>(mine, std::string("Planets/Earth"), 2,
                                                std::vector<std::shared_ptr<LodResourceBase>>{
                                                    std::make_shared<CountingHandle>(releases)},
                                                true);
    handle->Dispose();
    Frames(1);
    EXPECT_EQ(releases, 1);
    // The handle is still alive here, so a count of 1 shows that disposal made it drop its asset
    // pointer.
    EXPECT_EQ(mine.use_count(), 1) << "nothing but the caller holds its material";
}

TEST_F(LodResourceHandlesTest, AMaterialHandleDestroyedWithoutDisposeStillReleasesEverything) {
    auto material = std::make_shared<Engine::Material>("Unlit/Texture");
    std::weak_ptr<Engine::Material> watch = material;
    { LodMaterial handle(std::move(material), std::string("Planets/Earth"), 0, {}, false); }
    // The destructor moved the material into the posted closure, which keeps it alive until the
    // next turn.
    EXPECT_FALSE(watch.expired());
    Frames(1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(LodResourceHandlesTest, DisposeFromAnotherThreadPostsTheMaterialToTheMainThread) {
    auto material = std::make_shared<Engine::Material>("Unlit/Texture");
    std::weak_ptr<Engine::Material> watch = material;
    auto handle = std::make_shared<LodMaterial>(std::move(material), std::string("Planets/Earth"), 0,
                                                std::vector<std::shared_ptr<LodResourceBase>>{}, false);
    // Joining first means the disposal is finished before the checks, so a material still alive
    // can only be waiting in the posted release.
    std::thread([handle] { handle->Dispose(); }).join();
    EXPECT_FALSE(watch.expired());
    Frames(1);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace Tarq
