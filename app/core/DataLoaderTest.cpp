// Model and icon downloads against a download server on 127.0.0.1: one download for two callers,
// the file the model surface then loads, a damaged archive, ids that are not plain names, the
// purge after an upgrade, the icon pack's ETag check and its unpacking, no server at all, and the
// controller ignoring a model that arrives for an earlier selection.
#include "app/core/DataLoader.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <atomic>
#include <filesystem>

#include "app/core/PathManagerTune.h"
#include "app/core/SkyCore.h"
#include "app/core/ZandrelObjects.h"
#include "app/core/ZandrelMissionSurface.h"
#include "app/core/testdata/AppFixture.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Config.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageConversion.h"
#include "framework/ServiceInitializer.h"
#include "framework/Versions.h"
#include "render/surfaces/SatelliteModel.h"
#include "satellites/Satellite.h"
#include "resources/loader/LodResourceLoader.h"
#include "resources/loader/PrefabResourceLoaderObject.h"
#include "satellites/SatelliteAppearance.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "sky/TrajectoryManager.h"

namespace Tarq::Zandrel {
namespace {

namespace fs = std::filesystem;
using namespace AppTest;

// Compresses in one pass what the download server hands out as a model archive. There is no loop
// for more output, so the buffer has to hold the whole result from the start.
std::string Gzip(const std::string& data) {
    z_stream z{};
    // Window bits of 15 plus 16 make zlib write a gzip header and trailer in place of its own.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is the worst case for this stream, so the single Z_FINISH call can reach the
    // end; the unused tail is cut off below by total_out.
    std::string out(deflateBound(&z, data.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A model bundle holding the packaged spacecraft as the template of that name.
std::string ModelBundle(const std::string& name, const std::string& folder) {
    Engine::AssetBundleWriter bundle;
    // The bundle takes a detour over a file because the writer writes to a path; the test server
    // needs its bytes. The template inside carries the same name as the file, and the surface test
    // later compares that name.
    const std::string path = folder + "/" + name + ".engine3d";
    EXPECT_TRUE(bundle.Add(name, Engine::AssetType::Template, Sky::SatelliteModel::Template(name).dump()));
    EXPECT_TRUE(bundle.WriteTo(path));
    return ReadBytes(path);
}

std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& path) {
    int error = 0;
    // ZIP_TRUNCATE drops an archive already at that path, so the pack holds just the given
    // entries.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : entries) {
        // The last argument 0 leaves the buffer with the caller: libzip neither copies nor frees
        // it. The entry data must therefore stay alive until zip_close.
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    }
    // libzip reads the sources and writes the archive only here, so the file can't be read back
    // any earlier.
    zip_close(z);
    return ReadBytes(path);
}

// A plain grey picture, each colour byte 200. Just its size tells one icon from another.
std::string Png(int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width * height * 3), 200);
    auto bytes = Engine::ImageConversion::EncodePng(width, height, 3, rgb);
    return std::string(bytes.begin(), bytes.end());
}

class DataLoaderTest : public AppTestBase {
protected:
    void SetUp() override {
        AppTestBase::SetUp();
        scratch = Testing::ScratchFolder("dataloader");
        // The purge is not what these tests look at: this launch is not a new version.
        Engine::SettingsStore::Default().SetString("Version", Versions::Version().ToString());
        Versions::ResetForTesting();
        // The capture is the bare file name, such as "hst_02.engine3d.gz", and is the key into
        // models; a name not listed there is a 404. The handler runs on a server thread, which is
        // why the counters are atomic. Tests put an archive into models before the load that asks
        // for it.
        downloads.server.Get(R"(/Satellites/v9/Android/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++modelRequests;
            auto it = models.find(req.matches[1]);
            if (it == models.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        downloads.server.Get("/Icons/v1/Icons.zip", [this](const httplib::Request& req, httplib::Response& res) {
            ++iconRequests;
            // A first request has no If-None-Match header, reads as an empty string here and so
            // gets the full pack. Only a client that sends back the current tag gets the 304,
            // which has no body.
            if (req.get_header_value("If-None-Match") == iconsEtag) {
                res.status = 304;
                return;
            }
            res.set_header("ETag", iconsEtag);
            res.set_content(icons, "application/zip");
        });
        downloads.Start();
        Engine::Config::Set("DownloadServerURL", downloads.Url());
        PathManagerTune::Init();
        LodResourceLoader::ResetMainLoaderForTesting();
    }
    void TearDown() override {
        // The server goes first, as its handlers use this fixture's members.
        downloads.Stop();
        LodResourceLoader::ResetMainLoaderForTesting();
        Engine::Config::Reset();
        Versions::ResetForTesting();
        AppTestBase::TearDown();
    }
    // All test satellites share the same orbit lines; the loader tells them apart by id, the key
    // of its waiting completions, and takes the file name from ModelId.
    std::shared_ptr<Sky::Satellite> Satellite(int id, const std::string& modelId) {
        auto tle = IssTle();
        auto s = std::make_shared<Sky::Satellite>(id, id, "S", tle.line1, tle.line2, nullptr, 10);
        s->ModelId = modelId;
        return s;
    }

    Engine::Testing::LoopbackServer downloads;
    std::map<std::string, std::string> models;

    std::atomic<int> modelRequests{0}, iconRequests{0};
    // The quotes are part of an ETag's value in HTTP, so they are stored with it and compared with
    // it.
    std::string icons, iconsEtag = "\"v1\"";
    std::string scratch;
    // Declared last and so destroyed first, while the members above still exist.
    DataLoader loader;
};

// Follows one model all the way: two requests at once, the unpacked file on disk, a repeated load,
// and the resource loader that opens the file. Model id "hst" becomes "hst_02" in the URL, the
// file name and the template name, and all three have to agree.
TEST_F(DataLoaderTest, TwoLoadsMakeOneDownloadAndTheSurfaceLoadsTheFileSaved) {
    models["hst_02.engine3d.gz"] = Gzip(ModelBundle("hst_02", scratch));
    auto hst = Satellite(20580, "hst");
    EXPECT_EQ(DataLoader::SatelliteUrl(*hst), downloads.Url("/Satellites/v9/Android/hst_02.engine3d.gz"));
    std::vector<bool> results;
    loader.Load(*hst, [&](bool r) { results.push_back(r); });
    loader.Load(*hst, [&](bool r) { results.push_back(r); });
    // Loads are counted by satellite, not by caller: two completions wait under the one id 20580.
    EXPECT_EQ(loader.LoadsInProgress(), 1u);
    // Neither call has answered yet; the answers need frames to pass, as the dispatcher delivers
    // them.
    ASSERT_TRUE(FramesUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(modelRequests, 1);
    EXPECT_EQ(DataLoader::LocalPath(*hst),
              (fs::path(Engine::Application::persistentDataPath()) / "Satellites/Prefab/hst_02.engine3d").string());
    EXPECT_TRUE(fs::exists(DataLoader::LocalPath(*hst)));
    // The downloaded archive does not stay behind once the model is unpacked.
    EXPECT_FALSE(fs::exists(DataLoader::ZipPath(*hst)));

    // Present now: true at once, without the network.
    bool again = false;
    loader.Load(*hst, [&](bool r) { again = r; });
    // No frame has run since the call, so the completion was called inside Load itself. Callers
    // must be ready for an answer before Load returns.
    EXPECT_TRUE(again);
    EXPECT_EQ(modelRequests, 1);

    // The other end: the model surface's loader finds exactly that file.
    ZandrelMissionSurface::Register();
    auto& holder = Engine::GameObject::Create("Model");
    auto& prefab = holder.AddComponent<PrefabResourceLoaderObject>();
    prefab.NeededLOD = [] { return 2; };
    ZandrelMissionSurface::Configure(prefab, *hst);
    EXPECT_EQ(prefab.sourcePath, "Satellites/hst_02");
    EXPECT_EQ(prefab.sourceType, ResourceSourceType::LocalAssetBundle);
    Frames(1);  // started
    prefab.LoadResources();
    // The wait also ends when loading stops without success, so a failure shows at the next line
    // and not as a timeout.
    ASSERT_TRUE(FramesUntil([&] { return prefab.IsReady() || !prefab.IsLoading(); }));
    ASSERT_TRUE(prefab.IsReady());
    EXPECT_EQ(prefab.lodObject->Asset()->name, "hst_02");
}

TEST_F(DataLoaderTest, TheIssModelIsThePackagedOne) {
    ZandrelMissionSurface::Register();
    auto iss = Satellite(Iss, "");
    auto& holder = Engine::GameObject::Create("Model");
    auto& prefab = holder.AddComponent<PrefabResourceLoaderObject>();
    ZandrelMissionSurface::Configure(prefab, *iss);
    // The file name is the model id followed by "_02", so an empty id leaves just the suffix.
    EXPECT_EQ(prefab.sourcePath, "Satellites/_02");
    EXPECT_EQ(prefab.sourceType, ResourceSourceType::StreamingAssetsAssetBundle);
    // Whatever its model id says.
    iss->ModelId = "iss";
    ZandrelMissionSurface::Configure(prefab, *iss);
    EXPECT_EQ(prefab.sourceType, ResourceSourceType::StreamingAssetsAssetBundle);
    // The empty id is put back because the load below needs the path "_02", and the loader call
    // after it needs a satellite without a model id.
    iss->ModelId = "";
    ZandrelMissionSurface::Configure(prefab, *iss);
    Frames(1);  // started
    prefab.LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return prefab.IsReady() || !prefab.IsLoading(); }));
    EXPECT_TRUE(prefab.IsReady());
    // No download for it: the ISS has no model id.
    bool answered = true;
    // The variable starts as true, so the false expected next can only come from the completion,
    // called before Load returns.
    loader.Load(*iss, [&](bool r) { answered = r; });
    EXPECT_FALSE(answered);
    EXPECT_EQ(modelRequests, 0);
}

TEST_F(DataLoaderTest, ACutArchiveFailsAndLeavesNoHalfModel) {
    const std::string whole = Gzip(ModelBundle("cut_02", scratch));
    // The server sends this half as a complete answer with status 200, so the download itself
    // succeeds and the failure comes from the gunzip.
    models["cut_02.engine3d.gz"] = whole.substr(0, whole.size() / 2);
    auto cut = Satellite(11, "cut");
    std::optional<bool> result;
    loader.Load(*cut, [&](bool r) { result = r; });
    ASSERT_TRUE(FramesUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_FALSE(fs::exists(DataLoader::LocalPath(*cut)));
    ASSERT_FALSE(log.errors.empty());
    // The prefix shows which step failed: the unpacking and not the download.
    EXPECT_TRUE(log.errors.back().starts_with("DataLoader.ExtractSatellite: error: ")) << log.errors.back();
    // A later load downloads again rather than taking a half file as present.
    result.reset();
    models["cut_02.engine3d.gz"] = whole;
    loader.Load(*cut, [&](bool r) { result = r; });
    ASSERT_TRUE(FramesUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    // One request for the cut archive and one for the whole: the failed attempt was not kept as a
    // present model.
    EXPECT_EQ(modelRequests, 2);
}

TEST_F(DataLoaderTest, AFailedDownloadAnswersFalse) {
    // Nothing is listed in models for this id, so the server answers 404.
    auto missing = Satellite(12, "missing");
    std::optional<bool> result;
    loader.Load(*missing, [&](bool r) { result = r; });
    ASSERT_TRUE(FramesUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    // A failed load must leave the waiting list as well. If its entry stayed, the next call for
    // this satellite would join a download that is already over.
    EXPECT_EQ(loader.LoadsInProgress(), 0u);
}

TEST_F(DataLoaderTest, IdsThatAreNotPlainNamesRequestNothing) {
    // One case for each way out of a plain name: a parent folder, a subfolder, a leading dot, a
    // space and a URL query.
    for (const std::string id : {"../x", "a/b", ".hidden", "a b", "x?y=1"}) {
        bool result = true;
        loader.Load(*Satellite(13, id), [&](bool r) { result = r; });
        EXPECT_FALSE(result) << id;
        EXPECT_EQ(DataLoader::LoadIcon(id), nullptr) << id;
    }
    // A request sent by mistake would reach the server a little later, so some frames pass before
    // the count is read.
    Frames(3);
    EXPECT_EQ(modelRequests, 0);
    // Five ids, each refused and logged once by Load and once by LoadIcon, make 10.
    EXPECT_EQ(log.errors.size(), 10u);
    // Dots, dashes and underscores are fine inside a name; only the leading dot is refused.
    EXPECT_TRUE(DataLoader::IsPlainName("hst-2.v_3"));
}

TEST_F(DataLoaderTest, AnUpgradeFromBelow146PurgesTheModelsOnce) {
    // The two versions sit on either side of the limit: 1.4.5 is purged, 1.4.6 itself is not.
    for (const auto& [previous, purged] : {std::pair{"1.4.5", true}, std::pair{"1.4.6", false}}) {
        const std::string stale = (fs::path(DataLoader::LocalPath()) / "old_02.engine3d").string();
        WriteBytes(stale, "x");
        Engine::SettingsStore::Default().SetString("Version", previous);
        // The stored version is changed first and Versions reset after it, as in SetUp, so that
        // this round runs as an upgrade from that version.
        Versions::ResetForTesting();
        DataLoader fresh;
        // The purge check belongs to the loader object, hence a fresh one per round. It happens
        // even though the empty model id leads to no download, and a null completion is allowed.
        fresh.Load(*Satellite(14, ""), nullptr);
        EXPECT_EQ(fs::exists(stale), !purged) << previous;
        EXPECT_EQ(log.HasInfo("DataLoader: old files have been removed"), purged) << previous;
        // Without this the message of the 1.4.5 round would still be found in the 1.4.6 round,
        // which expects none.
        log.infos.clear();
        // Once per run.
        WriteBytes(stale, "x");
        fresh.Load(*Satellite(14, ""), nullptr);
        EXPECT_TRUE(fs::exists(stale));
    }
}

TEST_F(DataLoaderTest, AnUnchangedIconPackLeavesTheIconFolderAsItWas) {
    // Width and height differ in the first icon, so a mix-up of the two would show in the checks
    // below.
    icons = Zip({{"iss.png", Png(6, 3)}, {"hst.png", Png(2, 2)}}, scratch + "/icons.zip");
    loader.LoadIcons();
    ASSERT_TRUE(FramesUntil([&] { return fs::exists(DataLoader::IconsLocalPath("hst")); }));
    auto texture = DataLoader::LoadIcon("iss");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 6);
    EXPECT_EQ(texture->height(), 3);
    // "none" is a plain name without a file, which gives null like a refused name does.
    EXPECT_EQ(DataLoader::LoadIcon("none"), nullptr);

    // 304: the folder, with what was added to it, stays.
    WriteBytes(DataLoader::IconsLocalPath("mine"), "kept");
    loader.LoadIcons();
    // The server counts a request before it has answered it, so this alone does not mean the
    // loader has seen the 304. The frames after it give the loader time to act.
    ASSERT_TRUE(FramesUntil([&] { return iconRequests == 2; }));
    Frames(5);
    EXPECT_TRUE(fs::exists(DataLoader::IconsLocalPath("mine")));
    EXPECT_TRUE(fs::exists(DataLoader::IconsLocalPath("iss")));

    // A changed pack replaces the folder.
    iconsEtag = "\"v2\"";
    icons = Zip({{"new.png", Png(2, 2)}}, scratch + "/icons2.zip");
    // The loader still sends "v1", which no longer matches, so it gets the new pack with status
    // 200.
    loader.LoadIcons();
    ASSERT_TRUE(FramesUntil([&] { return fs::exists(DataLoader::IconsLocalPath("new")); }));
    // The old folder is replaced and not merged: both the added file and the icons missing from
    // the new pack are gone.
    EXPECT_FALSE(fs::exists(DataLoader::IconsLocalPath("mine")));
    EXPECT_FALSE(fs::exists(DataLoader::IconsLocalPath("iss")));
}

TEST_F(DataLoaderTest, APackWithAnEscapingEntryWritesNothingOutsideTheIconFolder) {
    icons = Zip({{"../escaped.png", Png(2, 2)}, {"../../far.png", Png(2, 2)}, {"ok.png", Png(2, 2)}},
                scratch + "/evil.zip");
    loader.LoadIcons();
    // The good entry comes after the two escaping ones, so its arrival also shows that they do not
    // stop the unpacking.
    ASSERT_TRUE(FramesUntil([&] { return fs::exists(DataLoader::IconsLocalPath("ok")); }));
    const fs::path cache = Engine::Application::temporaryCachePath();
    EXPECT_FALSE(fs::exists(cache / "escaped.png"));
    EXPECT_FALSE(fs::exists(cache.parent_path() / "far.png"));
    // The checks above name the two places the entries aim at; this scan also finds a picture that
    // ended up elsewhere below the cache folder.
    for (const auto& entry : fs::recursive_directory_iterator(cache))
        if (entry.path().extension() == ".png") {
            EXPECT_EQ(entry.path().parent_path(), fs::path(DataLoader::IconsLocalPath())) << entry.path();
        }
}

TEST_F(DataLoaderTest, WithoutAServerNothingIsSentAndNothingFails) {
    // The server keeps running and counting, so the zero below means that nothing was sent. The
    // loader exists already, so the setting has to be read at the time of the call.
    Engine::Config::Set("DownloadServerURL", "");
    bool result = true;
    // The model id is a valid one, so the false answer is due to the missing server and not to the
    // name.
    loader.Load(*Satellite(15, "hst"), [&](bool r) { result = r; });
    EXPECT_FALSE(result);
    loader.LoadIcons();
    Frames(5);
    EXPECT_EQ(modelRequests + iconRequests, 0);
    // Running without a server is a permitted setup, reported as information and not as an error.
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(log.HasInfo("DataLoader.Load: no download server configured; the model hst_02 is not downloaded"));
    EXPECT_TRUE(log.HasInfo("DataLoader.LoadIcons: no download server configured; the icon pack is not downloaded"));
}

// The controller asks for the selected satellite's model. An answer that comes after the user has
// chosen another satellite is about the earlier one: it does not make the current one's model
// shown (in Big a satellite without its model stays a point).
TEST_F(DataLoaderTest, AModelArrivingForAnEarlierSelectionIsNotTakenForTheCurrentOne) {
    Sky::Satellite_Appearance::Install();
    // Both time sources return constants, so the sky does not move while the frames run.
    Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([] { return 2461373.0; }, [] { return 0.0; }));
    Sky::TimeManager::Instance().SetJD(2461373.0);
    states->url = "";
    ZandrelObjects objects(states);
    ServiceInitializer::RegisterInstance<Sky::IObjects>(&objects);
    auto& core = Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
    core.mainCamera = &Engine::GameObject::Create("camera").AddComponent<Engine::Camera>();
    core.NowMode = false;
    core.JDspeed = 0;
    core.Create();
    ASSERT_TRUE(FramesUntil([&] { return core.Object() != nullptr; }));
    core.SetViewerMode(SkyCore::Mode::Big);
    std::vector<std::shared_ptr<Sky::Satellite>> two;
    // The ISS is left out because its model is packaged and never downloaded.
    for (const auto& [id, obj] : *objects.SkyObjects(Sky::SkyObjectType::Satellite))
        if (auto sat = std::dynamic_pointer_cast<Sky::Satellite>(obj); sat && id != Iss && two.size() < 2) two.push_back(sat);
    ASSERT_EQ(two.size(), 2u);
    const std::shared_ptr<Sky::Satellite> earlier = two[0], current = two[1];
    earlier->ModelId = "earlier";
    current->ModelId = "";  // no model to download: its load answers false at once
    models["earlier_02.engine3d.gz"] = Gzip(ModelBundle("earlier_02", scratch));

    // The earlier one's download starts; its answer comes back in a later frame, when the user
    // has chosen the current one already.
    ASSERT_TRUE(core.SetSatellite(earlier->id()));
    // No frame runs between the two selections, so the first model's answer cannot be delivered
    // before the second satellite is chosen.
    ASSERT_TRUE(core.SetSatellite(current->id()));
    ASSERT_TRUE(core.Object()->IsPointCustom());
    ASSERT_TRUE(FramesUntil([&] { return fs::exists(DataLoader::LocalPath(*earlier)); }));
    // The file is in place before its completion is delivered, so a few more frames let the late
    // answer reach the controller.
    Frames(3);
    EXPECT_EQ(core.Object(), current.get());
    EXPECT_TRUE(core.Object()->IsPointCustom()) << "the earlier satellite's model is not the current one's";

    // Chosen again, the earlier one finds its model present and is drawn with it.
    ASSERT_TRUE(core.SetSatellite(earlier->id()));
    ASSERT_TRUE(FramesUntil([&] { return !core.Object()->IsPointCustom(); }));
    // Still the one download from the first selection: the second time the model came from disk.
    EXPECT_EQ(modelRequests, 1);

    // The registration points at a local of this test, so it must be withdrawn before the function
    // ends. The controller and the camera are destroyed here too, while objects still exists.
    ServiceInitializer::UnregisterInstance<Sky::IObjects>(&objects);
    Engine::GameObject::DestroyImmediate(&core.mainCamera->gameObject());
    Engine::GameObject::DestroyImmediate(&core.gameObject());
    SkyCore::ResetForTesting();
    Sky::SkyCoreBase::ResetForTesting();
    Sky::TrajectoryManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace Tarq::Zandrel
