// The seven sources of the loader. A source load never delivers inside its own call: either it
// completes at once with none (the resource is known to be absent), or it completes later on the
// main thread, dropping its result when its work was cancelled meanwhile (the dropped handle
// releases itself).
#include <filesystem>

#include "engine/assets/Asset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "framework/Dispatcher.h"
#include "framework/DownloadFile.h"
#include "framework/Utils.h"
#include "resources/loader/AssetBundleLoader.h"
#include "resources/loader/EngineResourcesLoader.h"
#include "resources/loader/LodResourceHandles.h"
#include "resources/loader/LodResourceLoader.h"
#include "resources/textures/TextureManager.h"

namespace Tarq {
namespace {

namespace fs = std::filesystem;

template <typename T>
using HandleWork = std::shared_ptr<LodResourceLoadWork<LodResource<T>>>;
template <typename T>
using HandleCallback = std::function<void(std::shared_ptr<LodResource<T>>)>;

template <typename T>
HandleWork<T> NewWork() {
    return std::make_shared<LodResourceLoadWork<LodResource<T>>>();
}

// For a resource known to be absent. No callback is called, so a caller has to look at IsCompleted
// on the returned work before it waits for an answer.
template <typename T>
HandleWork<T> CompletedNone() {
    auto work = NewWork<T>();
    static_cast<ILoadWorkInternal&>(*work).MarkCompleted();
    return work;
}

// The completion rule of a source load that answers later.
template <typename T>
void CompleteSourceLoad(const HandleWork<T>& work, std::shared_ptr<LodResource<T>> handle,
                        const HandleCallback<T>& callback) {
    ILoadWorkInternal& w = *work;
    // The first outcome wins: a second call for the same work changes nothing and calls nobody. On
    // this early return the handle goes out of scope here, which is how the result of a cancelled
    // load is given back.
    if (w.IsCanceled() || w.IsCompleted()) return;
    // The result is stored before the work is marked complete, and the callback comes last, so
    // code run by the callback sees a finished work. The handle has been moved away by then, hence
    // the callback is given the stored one.
    w.SetLoadedResource(std::move(handle));
    w.MarkCompleted();
    if (callback) callback(work->LoadedResource());
}

// The error code overload is used so that a missing or unreadable path gives false instead of an
// exception. A directory gives false as well.
bool PlainFileExists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

// Wraps a loaded asset in the handle class that fits its actual type, then checks that handle
// against T. With T a mesh and a texture as the asset, a LodTexture is made, the last cast gives
// null and the LodTexture is destroyed on return. A null asset gives a null handle, so callers can
// pass on a failed load unchecked.
template <typename T>
LodResourceLoader::Handle<T> LodResourceLoader::CreateSimpleResourceInternal(std::shared_ptr<Engine::Object> asset,
                                                                            Name name, Lod lod,
                                                                            ResourceSourceType sourceType) {
    if (!asset) return nullptr;
    std::shared_ptr<LodResourceBase> made;
    if (auto mesh = std::dynamic_pointer_cast<Engine::Mesh>(asset))
        made = std::make_shared<LodMesh>(std::move(mesh), std::move(name), lod, sourceType);
    else if (auto texture = std::dynamic_pointer_cast<Engine::Texture>(asset))
        made = std::make_shared<LodTexture>(std::move(texture), std::move(name), lod, sourceType);
    else if (auto objectTemplate = std::dynamic_pointer_cast<Engine::ObjectTemplate>(asset))
        made = std::make_shared<LodGameObject>(std::move(objectTemplate), std::move(name), lod, sourceType);
    // A handle of another type is dropped here, and gives its asset back.
    return std::dynamic_pointer_cast<LodSimpleResource<T>>(made);
}

// Gives nothing when the parameters name no source, and the callers then complete at once with
// none. T selects the kind of resource the helper resolves.
template <typename T>
std::optional<LodResourceLocation> LodResourceLoader::Locate(const ParamsPtr<T>& loadParams) const {
    if (!loadParams->SourceType) return std::nullopt;
    return Helper().GetResourceLocation(*loadParams->SourceType, *loadParams, ParamsOf<T>::kind);
}

template <typename T>
LodResourceLoader::HandleWork<T> LodResourceLoader::LoadAssetAsEngineResourceAsync(ParamsPtr<T> loadParams,
                                                                                   HandleCallback<T> callback) {
    auto at = Locate<T>(loadParams);
    if (!at) return CompletedNone<T>();
    auto work = NewWork<T>();
    // Name and level are copied out of the shared parameters, so the handle made later carries the
    // values of the moment of the call, even if the caller changes the parameters meanwhile.
    const Name name = loadParams->Name;
    const Lod lod = loadParams->Lod;
    EngineResourcesLoader::LoadAsync(at->path, [work, callback, name, lod](std::shared_ptr<Engine::Object> asset) {
        // Checked before a handle exists, so nothing would release the asset on its own and it has
        // to be unloaded explicitly. The load then goes on with null, so the caller hears none as
        // for a missing asset.
        if (asset && !Engine::IsAssetOfType(*asset, Engine::AssetTypeOf<T>())) {
            // Another kind of asset under that name: given back at once, and not found.
            EngineResourcesLoader::Unload(asset);
            asset = nullptr;
        }
        // The handle is made before the cancel check inside CompleteSourceLoad. That order
        // matters: for a cancelled work the dropped handle gives the asset back, while an asset
        // never wrapped would have no owner to release it.
        CompleteSourceLoad<T>(work, CreateSimpleResourceInternal<T>(std::move(asset), name, lod,
                                                                    ResourceSourceType::EngineResource),
                              callback);
    });
    return work;
}

template <typename T>
LodResourceLoader::HandleWork<T> LodResourceLoader::LoadAssetFromBundle(const LodResourceLocation& at,
                                                                        ParamsPtr<T> loadParams,
                                                                        HandleCallback<T> callback) {
    auto work = NewWork<T>();
    const Name name = loadParams->Name;
    const Lod lod = loadParams->Lod;
    // The source is copied into the callback because at is only a reference and may be gone when
    // the bundle answers. The handle keeps the source, since ReleaseToSource chooses the loader to
    // return the asset to by it.
    AssetBundleLoader::LoadAsset<T>(at.path, at.assetName,
                                    [work, callback, name, lod, source = at.source](std::shared_ptr<T> asset) {
                                        CompleteSourceLoad<T>(
                                            work, CreateSimpleResourceInternal<T>(std::move(asset), name, lod, source),
                                            callback);
                                    });
    return work;
}

template <typename T>
LodResourceLoader::HandleWork<T> LodResourceLoader::LoadAssetAsStreamingAssetsAssetBundleAsync(ParamsPtr<T> loadParams,
                                                                                               HandleCallback<T> callback) {
    // No existence test: the bundle loader answers none for a missing bundle.
    auto at = Locate<T>(loadParams);
    if (!at) return CompletedNone<T>();
    return LoadAssetFromBundle<T>(*at, std::move(loadParams), std::move(callback));
}

// A downloadable source: the saved copy when there is one, else a download first. The saved copy
// is untrusted input: when it yields nothing (cut short, damaged, not what it should be), it is
// deleted and fetched again, once.
template <typename T>
static HandleWork<T> LoadDownloadable(std::string address, std::string savedPath,
                                      std::function<HandleWork<T>(HandleCallback<T>)> loadSaved,
                                      HandleCallback<T> callback) {
    // Everything one load needs across its steps. The callbacks hold it by shared pointer, so it
    // lives until the last of them is gone. loadSaved is kept and not used up, since it can run
    // twice: on the old copy and on the fetched one.
    struct State {
        HandleWork<T> work = NewWork<T>();
        std::string address, savedPath;
        std::function<HandleWork<T>(HandleCallback<T>)> loadSaved;
        HandleCallback<T> callback;

        // mayFetchAgain limits the retries. A damaged copy is read with true, gives none, is
        // deleted and downloaded, and is read again with false; if that gives none too, the load
        // ends with none. A file that was missing at first is downloaded and read once, with
        // false.
        static void Load(const std::shared_ptr<State>& s, bool mayFetchAgain) {
            auto inner = s->loadSaved([s, mayFetchAgain](std::shared_ptr<LodResource<T>> res) {
                // For a cancelled work the copy stays on disk and no download starts; the call
                // below then finds the work cancelled and does nothing.
                if (!res && mayFetchAgain && !s->work->IsCanceled()) {
                    Engine::Log::Info("LodResourceLoader: the saved copy " + s->savedPath +
                                      " could not be read; it is fetched again");
                    std::error_code error;
                    fs::remove(s->savedPath, error);
                    // The saved ETag goes together with the file. Left behind, it could bring the
                    // answer that nothing has changed although the copy is gone. Both removals
                    // ignore errors, so a file that is already missing does no harm.
                    fs::remove(s->savedPath + ".etag", error);
                    Download(s);
                    return;
                }
                CompleteSourceLoad<T>(s->work, std::move(res), s->callback);
            });
            if (inner->IsCompleted()) {
                CompleteSourceLoad<T>(s->work, inner->LoadedResource(), s->callback);
                return;
            }
            // The caller holds s->work and never sees the inner one, so the read in progress has
            // to be tied to it here.
            static_cast<ILoadWorkInternal&>(*s->work).AddDependency(inner);
        }
        static void Download(const std::shared_ptr<State>& s) {
            // The download is not tied to the work: cancelling does not stop it.
            DownloadFile::EnqueueLoadWithCheck(s->address, s->savedPath, [s](DownloadFile::DownloadStatus status) {
                // NotModified counts as success, since it means that the saved copy is current and
                // can be read.
                if (status == DownloadFile::DownloadStatus::Complete ||
                    status == DownloadFile::DownloadStatus::NotModified) {
                    // False, because this copy has just been confirmed or fetched; with true, a
                    // file that is damaged at its origin would be downloaded over and over.
                    if (!s->work->IsCanceled()) Load(s, false);
                    return;
                }
                ILoadWorkInternal& w = *s->work;
                if (w.IsCanceled() || w.IsCompleted()) return;
                // The work is marked complete at once, but the callback is posted to a later turn,
                // so it never runs inside the answer of the download, which might come within the
                // caller's own load call. No resource is set, so the result stays none.
                w.MarkCompleted();
                if (s->callback) Dispatcher::Add([callback = s->callback] { callback(nullptr); });
            });
        }
    };
    auto state = std::make_shared<State>();
    state->address = std::move(address);
    state->savedPath = std::move(savedPath);
    state->loadSaved = std::move(loadSaved);
    state->callback = std::move(callback);
    // An existing copy is read without asking the server whether it is current. The server is
    // contacted only when the copy is missing or yields nothing.
    if (PlainFileExists(state->savedPath))
        State::Load(state, true);
    else
        State::Download(state);
    return state->work;
}

template <typename T>
LodResourceLoader::HandleWork<T> LodResourceLoader::LoadAssetAsDownlodableAssetBundleAsync(ParamsPtr<T> loadParams,
                                                                                          HandleCallback<T> callback) {
    auto at = Locate<T>(loadParams);
    if (!at) return CompletedNone<T>();
    // The location is copied into the function, which may run after a download, when the local at
    // is gone. The function also holds this, so the loader must stay alive until the load has
    // ended.
    return LoadDownloadable<T>(
        at->uri, at->path,
        [this, at = *at, loadParams](HandleCallback<T> cb) { return LoadAssetFromBundle<T>(at, loadParams, std::move(cb)); },
        std::move(callback));
}

template <typename T>
LodResourceLoader::HandleWork<T> LodResourceLoader::LoadAssetAsLocalAssetBundleAsync(ParamsPtr<T> loadParams,
                                                                                    HandleCallback<T> callback) {
    auto at = Locate<T>(loadParams);
    // A missing local bundle is known at once, so the caller gets a completed work and no callback
    // instead of waiting for the bundle loader.
    if (!at || !PlainFileExists(at->path)) return CompletedNone<T>();
    return LoadAssetFromBundle<T>(*at, std::move(loadParams), std::move(callback));
}

LodResourceLoader::HandleWork<Engine::Texture> LodResourceLoader::LoadTextureAsStreamingAssetsFileAsync(
    std::shared_ptr<LodTextureLoadParams> loadParams, HandleCallback<Engine::Texture> callback) {
    auto at = Locate<Engine::Texture>(loadParams);
    // The texture manager also sees inside the application package.
    if (!at || !TextureManager::Instance().FileExists(at->path)) return CompletedNone<Engine::Texture>();
    return LoadTextureInternal(at->path, loadParams->Name, loadParams->Lod, ResourceSourceType::StreamingAssetsFile,
                               std::move(callback));
}

LodResourceLoader::HandleWork<Engine::Texture> LodResourceLoader::LoadTextureAsDownloadableFileAsync(
    std::shared_ptr<LodTextureLoadParams> loadParams, HandleCallback<Engine::Texture> callback) {
    auto at = Locate<Engine::Texture>(loadParams);
    if (!at) return CompletedNone<Engine::Texture>();
    // Only path, name and level are copied into the function, so reading again after a download
    // does not depend on the parameters or on the loader object.
    return LoadDownloadable<Engine::Texture>(
        at->uri, at->path,
        [saved = at->path, name = loadParams->Name, lod = loadParams->Lod](HandleCallback<Engine::Texture> cb) {
            return LoadTextureInternal(saved, name, lod, ResourceSourceType::DownloadableFile, std::move(cb));
        },
        std::move(callback));
}

LodResourceLoader::HandleWork<Engine::Texture> LodResourceLoader::LoadTextureAsLocalFileAsync(
    std::shared_ptr<LodTextureLoadParams> loadParams, HandleCallback<Engine::Texture> callback) {
    auto at = Locate<Engine::Texture>(loadParams);
    if (!at || !PlainFileExists(at->path)) return CompletedNone<Engine::Texture>();
    return LoadTextureInternal(at->path, loadParams->Name, loadParams->Lod, ResourceSourceType::LocalFile,
                               std::move(callback));
}

LodResourceLoader::HandleWork<Engine::Texture> LodResourceLoader::LoadTextureInternal(const std::string& path, Name name,
                                                                                     Lod lod, ResourceSourceType sourceType,
                                                                                     HandleCallback<Engine::Texture> callback) {
    auto work = NewWork<Engine::Texture>();
    // The texture manager's key: the plain path without extension, for every file source (a
    // "file://" key would name no file it can open).
    const std::string key = LodResourceLoaderHelper::RemoveExtension(path);
    // The level decides the pixel size asked for. Key and size together identify the texture in
    // the manager, so the handle keeps both and its release must name the same pair.
    const int32_t size = LodResourceLoaderHelper::LODToDesiredSize(*lod);
    TextureManager::Instance().GetTexture(
        key, size, [work, callback, name, lod, sourceType, key, size](std::shared_ptr<Engine::Texture2D> texture) {
            std::shared_ptr<LodResource<Engine::Texture>> handle;
            // The handle is made inside the answer and not in the posted step, because its
            // constructor takes the reference in the texture manager. The texture is thus counted
            // during the turn in between, and if the work is cancelled by then, dropping the
            // handle gives that reference back.
            if (texture) handle = std::make_shared<LodTexture>(std::move(texture), name, lod, sourceType, key, size);
            // Always on a later turn, even when the texture manager answered inside the call.
            Dispatcher::Add([work, callback, handle]() mutable {
                CompleteSourceLoad<Engine::Texture>(work, std::move(handle), callback);
            });
        });
    return work;
}

// The member templates are defined in this source file, so other files can link only to the types
// instantiated here. A further asset type needs its own line below; the texture file loads are
// plain functions and need none.
#define ZANDREL_SOURCE_INSTANCES(Type)                                                                             \
    template LodResourceLoader::HandleWork<Type> LodResourceLoader::LoadAssetAsEngineResourceAsync<Type>(          \
        ParamsPtr<Type>, HandleCallback<Type>);                                                                    \
    template LodResourceLoader::HandleWork<Type> LodResourceLoader::LoadAssetAsStreamingAssetsAssetBundleAsync<Type>( \
        ParamsPtr<Type>, HandleCallback<Type>);                                                                    \
    template LodResourceLoader::HandleWork<Type> LodResourceLoader::LoadAssetAsDownlodableAssetBundleAsync<Type>(  \
        ParamsPtr<Type>, HandleCallback<Type>);                                                                    \
    template LodResourceLoader::HandleWork<Type> LodResourceLoader::LoadAssetAsLocalAssetBundleAsync<Type>(        \
        ParamsPtr<Type>, HandleCallback<Type>);
ZANDREL_SOURCE_INSTANCES(Engine::Mesh)
ZANDREL_SOURCE_INSTANCES(Engine::Texture)
ZANDREL_SOURCE_INSTANCES(Engine::ObjectTemplate)
#undef ZANDREL_SOURCE_INSTANCES

// ---- Releases of the handles ----

LodTexture::LodTexture(std::shared_ptr<Engine::Texture> texture, std::optional<std::string> name,
                       std::optional<int32_t> lod, ResourceSourceType sourceTypeArg, std::string nameForTextureManagerArg,
                       int32_t desiredSizeArg)
    : LodSimpleResource(std::move(texture), std::move(name), lod, sourceTypeArg),
      nameForTextureManager(std::move(nameForTextureManagerArg)),
      desiredSize(desiredSizeArg) {
    // Reads the members and Asset(), because the arguments were moved away in the initializer
    // list. This AddRef is the counterpart of the RemoveRef in ReleaseTextureReference, which must
    // be given the same name and size.
    TextureManager::Instance().AddRef(*nameForTextureManager, desiredSize,
                                      std::dynamic_pointer_cast<Engine::Texture2D>(Asset()));
}

namespace Detail {

// Engine resources go back to their own loader and every other source type to the bundle loader.
// Textures from files are counted by name and size instead and are released through the function
// below.
void ReleaseToSource(ResourceSourceType sourceType, std::shared_ptr<Engine::Object> asset) {
    if (sourceType == ResourceSourceType::EngineResource)
        EngineResourcesLoader::Unload(asset);
    else
        AssetBundleLoader::UnloadAsset(asset);
}

void ReleaseTextureReference(const std::string& nameForTextureManager, int32_t desiredSize) {
    TextureManager::Instance().RemoveRef(nameForTextureManager, desiredSize);
}

}  // namespace Detail

}  // namespace Tarq
