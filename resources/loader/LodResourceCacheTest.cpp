/*
 * Checks the counting cache through its public templates, with mesh handles whose names and LODs
 * are chosen to collide or to differ. The cache is process-wide, so the fixture empties it around
 * each test and the counts asserted here start at 0. Handles are compared by pointer, which shows
 * which of two handles with equal keys the cache stored.
 */
#include "resources/loader/LodResourceCache.h"

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

// Makes a fresh mesh on construction, so two of them with the same name and LOD share a key but
// stay distinct objects.
class Handle : public LodResource<Engine::Mesh> {
public:
    Handle(std::optional<std::string> name, std::optional<int32_t> lod)
        : LodResource(std::make_shared<Engine::Mesh>(), std::move(name), lod) {}
};

class LodResourceCacheTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        LodResourceCache::ResetForTesting();
    }
    void TearDown() override {
        // Forgets the entries before the base fixture is torn down, so that handles held only by
        // the cache go while the base is still set up.
        LodResourceCache::ResetForTesting();
        Testing::EngineTest::TearDown();
    }
};

TEST_F(LodResourceCacheTest, CountsPerNameLodAndTypeKeepingTheFirstHandle) {
    auto first = std::make_shared<Handle>("Planets/Earth", 3);
    auto second = std::make_shared<Handle>("Planets/Earth", 3);
    std::shared_ptr<LodResource<Engine::Mesh>> a = first, b = second;
    EXPECT_EQ(LodResourceCache::IncrementRefCount<Engine::Mesh>(a), 1);
    // Same key, so the count goes from 1 to 2, but b is not stored: the lookup below still returns
    // a.
    EXPECT_EQ(LodResourceCache::IncrementRefCount<Engine::Mesh>(b), 2);
    EXPECT_EQ(LodResourceCache::GetResource<Engine::Mesh>("Planets/Earth", 3), a);
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", 3));
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", 2));
    // No LOD is a key value of its own, not a wildcard that would match LOD 3.
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", std::nullopt));
    // The type is part of the key.
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Texture>("Planets/Earth", 3));
    EXPECT_EQ(LodResourceCache::GetResource<Engine::Texture>("Planets/Earth", 3), nullptr);

    // Decrementing through b works although a is the stored handle, because only its name and LOD
    // are read: 2 to 1, then 0, and the key is gone.
    EXPECT_EQ(LodResourceCache::DecrementRefCount<Engine::Mesh>(b), 1);
    EXPECT_EQ(LodResourceCache::DecrementRefCount<Engine::Mesh>("Planets/Earth", 3), 0);
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", 3));
}

TEST_F(LodResourceCacheTest, MisuseIsAnsweredNotThrownAndTheKeyIsNamedInTheLog) {
    const std::optional<std::string> none;
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>(none, 0));
    EXPECT_EQ(LodResourceCache::GetResource<Engine::Mesh>(none, 0), nullptr);
    EXPECT_EQ(LodResourceCache::IncrementRefCount<Engine::Mesh>(nullptr), LodResourceCache::NothingToCount);
    EXPECT_EQ(LodResourceCache::DecrementRefCount<Engine::Mesh>(nullptr), LodResourceCache::NothingToCount);
    EXPECT_EQ(LodResourceCache::DecrementRefCount<Engine::Mesh>(none, 0), LodResourceCache::NothingToCount);

    // A key that was never counted answers 0, the same value as a last reference given back; the
    // logged error tells the two apart.
    EXPECT_EQ(LodResourceCache::DecrementRefCount<Engine::Mesh>("Planets/Earth", 3), 0);
    EXPECT_TRUE(log.HasError("IdentifiedRefCounting.DecrementRefCount: ref count is already 0 for "
                             "[CacheId: Name=Planets/Earth, Lod=3, Type=Mesh]"));
    EXPECT_EQ(LodResourceCache::DecrementRefCount<Engine::Mesh>("Moons/Europa", std::nullopt), 0);
    EXPECT_TRUE(log.HasError("IdentifiedRefCounting.DecrementRefCount: ref count is already 0 for "
                             "[CacheId: Name=Moons/Europa, Lod=, Type=Mesh]"));
}

TEST_F(LodResourceCacheTest, AResourceWithoutANameIsNeverCounted) {
    // A load by full path only: nothing could ever find or decrement such a key.
    std::shared_ptr<LodResource<Engine::Mesh>> unnamed = std::make_shared<Handle>(std::nullopt, 2);
    EXPECT_EQ(LodResourceCache::IncrementRefCount<Engine::Mesh>(unnamed), LodResourceCache::NothingToCount);
    // The test's own pointer is the only one left, so the cache kept no copy.
    EXPECT_EQ(unnamed.use_count(), 1);
}

TEST_F(LodResourceCacheTest, PersistentEntriesKeepAHandleReachableUntilDisposedAll) {
    std::shared_ptr<LodResource<Engine::Mesh>> handle = std::make_shared<Handle>("Models/Probe", 0);
    EXPECT_TRUE(LodResourceCache::AddPersistentResource<Engine::Mesh>(handle));
    // Same key again: refused, and the first handle stays the one found.
    EXPECT_FALSE(LodResourceCache::AddPersistentResource<Engine::Mesh>(std::make_shared<Handle>("Models/Probe", 0)));
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Mesh>("Models/Probe", 0));
    EXPECT_EQ(LodResourceCache::GetResource<Engine::Mesh>("Models/Probe", 0), handle);

    LodResourceCache::RemoveAndDisposeUnusedPersistentResources();
    EXPECT_TRUE(handle->IsDisposed());
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>("Models/Probe", 0));
    EXPECT_FALSE(LodResourceCache::RemovePersistentResource<Engine::Mesh>(handle));
    LodResourceCache::RemoveAndDisposeUnusedPersistentResources();  // an empty map: nothing

    // The handle is disposed by now and is still accepted under its old key.
    EXPECT_TRUE(LodResourceCache::AddPersistentResource<Engine::Mesh>(handle));
    EXPECT_TRUE(LodResourceCache::RemovePersistentResource<Engine::Mesh>("Models/Probe", 0));
    EXPECT_FALSE(LodResourceCache::RemovePersistentResource<Engine::Mesh>(std::nullopt, 0));
}

}  // namespace
}  // namespace Tarq
