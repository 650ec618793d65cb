/*
 * Picks the file of a picture item that suits a size, requests it from the texture provider and
 * passes the result on through signals. Init binds an item and a provider and builds one set of
 * callbacks, which Load then uses for each request; without a binding, Load does nothing. The
 * current request, compared by file, decides whether an arriving texture is shown or handed back,
 * and Update drops that request once it has run too long. Delivered textures stay in a set until
 * Unload, a new Init or OnDestroy returns them to the provider.
 */
#include "content/media/Loader.h"

#include <algorithm>
#include <cmath>

#include "content/gallery/PictureProvider.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace Tarq::Interface {

using Service::Media::TexturePtr;

namespace LoaderHelper {

namespace {
// Returns a pointer to the item's own list, sorted in place, or null when there is nothing to
// choose from, so callers may use front() and back() freely.
std::vector<MediaFile>* SortedFiles(ImageItem* media) {
    if (!media || !media->Content || !media->Content->Thumbnails || media->Content->Thumbnails->empty()) return nullptr;
    auto& files = *media->Content->Thumbnails;
    std::sort(files.begin(), files.end(), [](const MediaFile& a, const MediaFile& b) {
        // The area is computed in 64 bits because a product such as 50000 x 50000 = 2,500,000,000
        // does not fit in 32.
        return static_cast<int64_t>(a.Width) * a.Height < static_cast<int64_t>(b.Width) * b.Height;
    });
    return &files;
}
bool Covers(const MediaFile& f, Engine::Vector2 size) {
    return f.Width >= static_cast<int>(size.x) && f.Height >= static_cast<int>(size.y);
}
// A height of zero gives aspect 0 instead of a division by zero.
float Aspect(const MediaFile& f) { return f.Height == 0 ? 0 : static_cast<float>(f.Width) / f.Height; }
}  // namespace

// With files of 100x100, 400x300 and 1000x800, a size of (300.9, 200) is truncated to 300x200 and
// gives 400x300, while (2000, 2000) is covered by none and gives 1000x800.
std::optional<MediaFile> GetClosestMediaFile(ImageItem* media, Engine::Vector2 preferredSize, bool keepScreenAspect) {
    if (keepScreenAspect) return GetClosestMediaFileWithScreenAscpect(media, preferredSize);
    auto* files = SortedFiles(media);
    if (!files) return std::nullopt;
    for (const MediaFile& f : *files)
        if (Covers(f, preferredSize)) return f;
    return files->back();
}

std::optional<MediaFile> GetClosestMediaFileWithScreenAscpect(ImageItem* media, Engine::Vector2 preferredSize) {
    auto* files = SortedFiles(media);
    if (!files) return std::nullopt;
    const Engine::Vector2 screen(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    // The largest file sets the aspect unless a smaller one already covers the screen.
    const MediaFile* reference = &files->back();
    for (const MediaFile& f : *files)
        if (Covers(f, screen)) {
            reference = &f;
            break;
        }
    const float aspect = Aspect(*reference);
    const MediaFile* largestTooSmall = nullptr;
    for (const MediaFile& f : *files) {
        // On a 1080x1920 screen with files of 100x100, 540x960 and 1080x1920, the reference aspect
        // is 0.5625. A preferred size of 300x300 skips the square file, which is off by 0.4375,
        // and returns 540x960.
        if (std::fabs(Aspect(f) - aspect) > 0.05f) continue;
        if (Covers(f, preferredSize)) return f;
        // Files come in ascending area, so the last one stored here is the largest of the matching
        // aspect.
        largestTooSmall = &f;
    }
    return largestTooSmall ? *largestTooSmall : files->front();
}

std::string DummyTextureName(Engine::Vector2 size) {
    const int side = Service::Gallery::GalleryImageProvider::DummySize(std::max(size.x, size.y));
    return "Textures/Gallery/dummy_" + std::to_string(side);
}

}  // namespace LoaderHelper

void Loader::RequestTimestamp::Start() { _timestamp = Engine::Application::realtimeSinceStartup(); }

// A timestamp of 0 means that the download has not started, so a queued request cannot time out.
// With a limit of 4, one started at 10.0 is over only after 14.0.
bool Loader::RequestTimestamp::TimeIsOver() const {
    return _timestamp != 0 && Engine::Application::realtimeSinceStartup() - _timestamp > _loadingLimit;
}

Loader::~Loader() { *_self = nullptr; }

void Loader::Init(ImageItemPtr media, Service::Media::IMediaDataProvider* provider) {
    // Must run before the provider is replaced, since the held textures belong to the old one.
    UnloadAll();
    _media = std::move(media);
    _dataProvider = provider;
    // The callbacks hold only a weak reference to the self pointer, so a late answer can tell that
    // the loader is gone instead of touching freed memory.
    std::weak_ptr<Loader*> self = _self;
    auto alive = [self]() -> Loader* {
        auto s = self.lock();
        return s ? *s : nullptr;
    };
    _remoteLoadingArgs = std::make_shared<Service::Media::LoadingArgs>(
        [alive, provider](const MediaFile& file, TexturePtr texture) {
            // A texture that arrives after the loader is gone still has to be given back, which is
            // why the provider is captured separately.
            if (Loader* l = alive())
                l->OnRemoteLoaded(file, std::move(texture));
            else if (texture && provider)
                provider->Unload(std::move(texture));
        },
        [alive](const MediaFile& file) {
            Loader* l = alive();
            return l != nullptr && l->IsCurrent(file);
        },
        [alive](const MediaFile& file) {
            // An older request's start must not restart the clock of the one now waited for.
            if (Loader* l = alive(); l && l->IsCurrent(file)) l->_currentRequest->Start();
        });
}

void Loader::Load(Engine::Vector2 size) {
    if (!_media || !_dataProvider) return;
    auto file = LoaderHelper::GetClosestMediaFile(_media.get(), size, keepScreenAspect);
    RequestTimestamp request;
    request.File = file.value_or(MediaFile());
    request._loadingLimit = loadingLimit;
    // Must be set before LoadTexture, because a provider may answer inside that call; otherwise
    // the assurance and OnRemoteLoaded would treat the answer as outdated.
    _currentRequest = request;
    const std::string source = _media->Content ? _media->Content->SourceUrl : std::string();
    _dataProvider->LoadTexture(request.File, source, _remoteLoadingArgs);
}

void Loader::OnRemoteLoaded(const MediaFile& file, TexturePtr texture) {
    if (!texture) {
        // Only the failure of the file waited for ends the wait: an older request's failure
        // (after a new Init or Load) must not stop the new one.
        if (!IsCurrent(file)) {
            Engine::Log::Info("Loader.OnRemoteLoaded: no texture for " + file.ToString() + ", no longer waited for");
            return;
        }
        // Cleared before the signal is raised, so that a handler which calls Load again keeps its
        // new request.
        _currentRequest.reset();
        _loadingFailed.Raise();
        return;
    }
    if (!IsCurrent(file)) {
        if (_dataProvider) _dataProvider->Unload(std::move(texture));
        return;
    }
    texture->wrapMode = Engine::TextureWrapMode::Clamp;
    // Recorded before the signal, so that a handler can already pass the texture to Unload.
    _loadedRemoteTextures.insert(texture);
    _currentRequest.reset();
    if (!_imageMaterial) _imageMaterial = MaterialFrom(imageMaterial);
    _pictureLoaded.Raise(_imageMaterial, texture);
}

void Loader::Update() {
    if (_currentRequest && _currentRequest->TimeIsOver()) {
        Engine::Log::Info("Loader.Update: " + _currentRequest->File.ToString() + " took too long");
        // Forgetting the request does not cancel the download; if its texture still arrives,
        // OnRemoteLoaded gives it back.
        _currentRequest.reset();
        _loadingFailed.Raise();
    }
}

void Loader::Unload(TexturePtr texture) {
    auto it = _loadedRemoteTextures.find(texture);
    if (it == _loadedRemoteTextures.end()) return;  // a placeholder
    _loadedRemoteTextures.erase(it);
    if (_dataProvider) _dataProvider->Unload(std::move(texture));
}

void Loader::UnloadAll() {
    // The set is emptied before the provider is called, so the loop does not depend on the member
    // while textures are handed back.
    auto held = std::move(_loadedRemoteTextures);
    _loadedRemoteTextures.clear();
    if (_dataProvider)
        for (auto& t : held) _dataProvider->Unload(t);
}

void Loader::OnDestroy() {
    // Held textures go back first; clearing the self pointer then makes later answers bypass this
    // loader and return to the provider.
    UnloadAll();
    *_self = nullptr;
}

// Chooses the file just as Load does for the same size, so the answer is about the file Load would
// request. Without files it is false, although Load would still send a request with an empty
// MediaFile.
bool Loader::CanFastLoad(Engine::Vector2 size) {
    if (!_media || !_dataProvider) return false;
    auto file = LoaderHelper::GetClosestMediaFile(_media.get(), size, keepScreenAspect);
    if (!file) return false;
    return _dataProvider->CanFastLoad(*file, _media->Content ? _media->Content->SourceUrl : std::string());
}

// Copies the template, or the packaged default when there is none, so each loader has its own
// material object. A missing default gives null, and the next call tries again.
std::shared_ptr<Engine::Material> Loader::MaterialFrom(const std::shared_ptr<Engine::Material>& templ) {
    if (templ) return std::make_shared<Engine::Material>(*templ);
    auto packaged = Engine::Resources::Load<Engine::Material>(DefaultMaterial);
    if (!packaged) {
        Engine::Log::Error(std::string("Loader.MaterialFrom: no packaged material ") + DefaultMaterial);
        return nullptr;
    }
    return std::make_shared<Engine::Material>(*packaged);
}

// The placeholder never enters the held set, so Unload ignores it, and the current request is left
// alone, so a download can go on behind it. The signal is raised even when the packaged texture is
// missing, with a null texture.
void Loader::LoadDummy(Engine::Vector2 size) {
    if (!_dummyMaterial) _dummyMaterial = MaterialFrom(dummyMaterial);
    auto texture = Engine::Resources::Load<Engine::Texture2D>(LoaderHelper::DummyTextureName(size));
    if (!texture) Engine::Log::Error("Loader.LoadDummy: no packaged " + LoaderHelper::DummyTextureName(size));
    _pictureLoaded.Raise(_dummyMaterial, texture);
}

}  // namespace Tarq::Interface
