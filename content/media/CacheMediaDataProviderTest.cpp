#include "content/media/CacheMediaDataProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/math/Random.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Service::Media {
namespace {

// A loader that answers every request at once with a new texture and records what it is given
// back (what the cache destroys).
class InstantLoader : public IMediaDataProvider {
public:
    int ExpiredDaysLimit() const override { return 30; }
    std::string DataFolderPath() const override { return "/nowhere"; }
    int SimultaneousLoadsCount() const override { return 10; }
    void ClearOldData() override {}
    using IMediaDataProvider::LoadTexture;
    // Counts the request even when the assurance then refuses it, and completes before returning,
    // which Rig::Load depends on.
    void LoadTexture(const MediaFile& media, const std::string&, bool, LoadingArgsPtr args) override {
        ++loads;
        if (args->Assurance && !args->Assurance(media)) return;
        args->Completion(media, std::make_shared<Engine::Texture2D>(1, 1));
    }
    // Holding on to the destroyed textures keeps their addresses from being reused, so the pointer
    // comparisons in the tests stay meaningful.
    void Unload(TexturePtr texture) override { unloaded.push_back(std::move(texture)); }
    bool CanFastLoad(const MediaFile&, const std::string&) override { return false; }

    int loads = 0;
    std::vector<TexturePtr> unloaded;
};

// A cache over its own instant loader.
struct Rig {
    Rig() {
        auto owned = std::make_unique<InstantLoader>();
        // The raw pointer is taken before ownership moves into the cache; it is valid only while
        // the cache holds the loader.
        loader = owned.get();
        cache = std::make_unique<CacheMediaDataProvider>(std::move(owned));
    }
    // Equal numbers give files that are equal by value, so two calls of Load(1) address the same
    // cache entry.
    static MediaFile File(int n) { return MediaFile("f" + std::to_string(n) + ".png", "\"e\"", 1, 1, 1, "image/png"); }
    // The callbacks capture locals by reference, which works because the answer arrives before
    // this method returns. A null result means that nothing was delivered during the call.
    TexturePtr Load(int n, bool* synchronous = nullptr) {
        TexturePtr texture;
        int started = 0;
        cache->LoadTexture(File(n), "s/", std::make_shared<LoadingArgs>(
                                              [&](const MediaFile&, TexturePtr t) { texture = std::move(t); }, nullptr,
                                              [&](const MediaFile&) { ++started; }));
        EXPECT_EQ(started, 0);  // the cache never reports a loading start
        if (synchronous) *synchronous = texture != nullptr;
        return texture;
    }
    InstantLoader* loader;
    std::unique_ptr<CacheMediaDataProvider> cache;
};

class CacheMediaDataProviderTest : public ::testing::Test, public Rig {};

TEST_F(CacheMediaDataProviderTest, ATextureInUseIsAnsweredAtOnceAndMustBeGivenBackByEveryHolder) {
    auto first = Load(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(cache->CanFastLoad(File(1), "s/"));
    EXPECT_FALSE(cache->CanFastLoad(File(2), "s/"));
    auto second = Load(1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(loader->loads, 1);
    // The key's local flag is false because the three-argument LoadTexture passes false for it.
    EXPECT_EQ(cache->Holders({File(1), "s/", false}), 2);
    // Two requests made two holders: the first return leaves one, so the texture stays in use, and
    // the second leaves none and parks it.
    cache->Unload(first);
    EXPECT_FALSE(cache->IsParked(first));
    cache->Unload(second);
    EXPECT_TRUE(cache->IsParked(first));
    EXPECT_TRUE(cache->CanFastLoad(File(1), "s/"));
    // Parked, then in use again without a load.
    EXPECT_EQ(Load(1), first);
    EXPECT_EQ(loader->loads, 1);
    EXPECT_FALSE(cache->IsParked(first));
    EXPECT_TRUE(loader->unloaded.empty());
}

TEST_F(CacheMediaDataProviderTest, ParkingTheFiftyFirstDestroysExactlyOneRandomParkedTexture) {
    std::vector<TexturePtr> textures;
    for (int i = 0; i < 51; ++i) textures.push_back(Load(i));
    // Textures 0 to 49 are parked, which just reaches the limit, while number 50 stays in use;
    // nothing may be destroyed yet.
    for (int i = 0; i < 50; ++i) cache->Unload(textures[i]);
    EXPECT_EQ(cache->ParkedCount(), 50u);
    EXPECT_TRUE(loader->unloaded.empty());
    Engine::Random::InitState(7);
    cache->Unload(textures[50]);
    EXPECT_EQ(cache->ParkedCount(), 50u);
    ASSERT_EQ(loader->unloaded.size(), 1u);
    const TexturePtr evicted = loader->unloaded[0];
    // The texture whose return caused the eviction must not be its victim.
    EXPECT_NE(evicted, textures[50]);
    EXPECT_FALSE(cache->IsParked(evicted));
    EXPECT_TRUE(cache->IsParked(textures[50]));
    // Which one goes follows the engine's random draw: over several seeds, always one that was
    // parked, and not always the same one.
    std::set<int> evictedIndices;
    for (int seed = 0; seed < 20; ++seed) {
        // A fresh rig per seed repeats the same fill, so the seed is the only thing that differs
        // between rounds.
        Rig other;
        std::vector<TexturePtr> t;
        for (int i = 0; i < 51; ++i) t.push_back(other.Load(i));
        for (int i = 0; i < 50; ++i) other.cache->Unload(t[i]);
        Engine::Random::InitState(seed);
        other.cache->Unload(t[50]);
        ASSERT_EQ(other.loader->unloaded.size(), 1u);
        // The search stops before t[50], so evicting the texture just returned would fail the next
        // assertion as not found.
        auto at = std::find(t.begin(), t.begin() + 50, other.loader->unloaded[0]);
        ASSERT_NE(at, t.begin() + 50);
        evictedIndices.insert(static_cast<int>(at - t.begin()));
    }
    EXPECT_GT(evictedIndices.size(), 1u);
}

TEST_F(CacheMediaDataProviderTest, AForeignTextureIsDestroyedAndAParkedOneGivenBackAgainIsIgnored) {
    auto foreign = std::make_shared<Engine::Texture2D>(1, 1);
    // The cache never handed this texture out, so it goes straight to the loader instead of being
    // parked.
    cache->Unload(foreign);
    ASSERT_EQ(loader->unloaded.size(), 1u);
    EXPECT_EQ(loader->unloaded[0], foreign);
    auto parked = Load(3);
    cache->Unload(parked);
    // The second return finds no holder left; the loader's count stays at the 1 left by the
    // foreign texture.
    cache->Unload(parked);
    EXPECT_EQ(loader->unloaded.size(), 1u);
    EXPECT_TRUE(cache->IsParked(parked));
    cache->Unload(nullptr);
    EXPECT_EQ(loader->unloaded.size(), 1u);
}

}  // namespace
}  // namespace Tarq::Service::Media
