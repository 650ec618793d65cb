/*
 * Shows the live camera picture, either through the AR camera where AR is supported or as a
 * textured quad that fills the screen. SetOpened is the entry: it obtains permission, perhaps with
 * a later answer, and then TurnCameraOn picks one of the two ways, which TurnCameraOff undoes.
 * While a camera texture exists, Update refits the quad each frame and announces the first picture
 * once. Whether the plane is open is not stored but read from the AR camera and the texture.
 */
#include "app/glintor/RealityPlane.h"

#include <algorithm>

#include "app/glintor/ARGyroCompass.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "framework/ServiceInitializer.h"
#include "services/DeviceCamera.h"
#include "ui/core/ClippingPanel.h"

namespace Tarq::Glintor {

namespace {
// A local static is built on first use, so a provider can be set during static initialisation too.
// Empty means none was set.
std::optional<WebCamTextureFactory::Provider>& CurrentProvider() {
    static std::optional<WebCamTextureFactory::Provider> provider;
    return provider;
}
}  // namespace

// Without a provider the name is empty, which TurnCameraOn reports as CameraUnavailable.
std::string WebCamTextureFactory::DeviceName() { return CurrentProvider() ? CurrentProvider()->deviceName : ""; }

std::unique_ptr<IWebCamTexture> WebCamTextureFactory::Create(const std::string& deviceName, int requestedWidth,
                                                             int requestedHeight) {
    if (CurrentProvider() && CurrentProvider()->create)
        return CurrentProvider()->create(deviceName, requestedWidth, requestedHeight);
    return std::make_unique<FakeWebCamTexture>(deviceName, requestedWidth, requestedHeight);
}

void WebCamTextureFactory::SetProvider(std::optional<Provider> provider) { CurrentProvider() = std::move(provider); }

void RealityPlane::Awake() {
    // A pointer set beforehand is kept; the service lookup only fills a gap. The same holds for
    // the switcher below.
    if (!_glintor) _glintor = ServiceInitializer::Instance<Sensors::ARGyroCompass>();
    if (_glintor) _glintor->ArAdditionalSetup(arCamera ? &arCamera->gameObject() : nullptr, arRoot);
    if (!_glintorSwitcher) _glintorSwitcher = ServiceInitializer::Instance<GlintorSwitcher>();
    SetRealityLayer();
    // The handler captures this, so OnDestroy drops the subscription. Switching on is ignored
    // here: it does not open the camera.
    if (_glintorSwitcher)
        _switcherChanged = _glintorSwitcher->GlintorDidChange.Subscribe([this](bool on) {
            if (!on) SetOpened(false);
        });
    // The quad: four corners at the origin until a picture gives them their place.
    _filter = gameObject().GetComponent<Engine::MeshFilter>();
    if (!_filter) _filter = &gameObject().AddComponent<Engine::MeshFilter>();
    _renderer = gameObject().GetComponent<Engine::MeshRenderer>();
    if (!_renderer) _renderer = &gameObject().AddComponent<Engine::MeshRenderer>();
    Engine::Mesh& mesh = _filter->mesh();
    mesh.vertices = std::vector<Engine::Vector3>(4, Engine::Vector3(0, 0, 0));
    // The corners run bottom left, top left, bottom right, top right; ScreenQuad must return its
    // positions in this same order.
    mesh.uv = std::vector<Engine::Vector2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    mesh.normals = std::vector<Engine::Vector3>(4, Engine::Vector3(0, 0, -1));
    mesh.triangles = std::vector<int>{0, 1, 2, 2, 1, 3};
    mesh.RecalculateBounds();
    if (auto packaged = Engine::Resources::Load<Engine::Material>("Materials/SimpleColored")) {
        // A private copy, so that setting the camera picture on it leaves the loaded asset
        // unchanged.
        _material = std::make_shared<Engine::Material>(*packaged);
        _renderer->SetSharedMaterial(_material.get());
    }
    _renderer->SetEnabled(false);
}

void RealityPlane::OnDestroy() {
    _switcherChanged.reset();
    // An answer still on its way opens nothing.
    _openRequest.reset();
    _wct.reset();
}

void RealityPlane::SetRealityLayer() {
    const int layer = Interface::ClippingPanel::LayerOf(RealityLayerName);
    // A negative layer means the name was not found; object and cameras then keep their settings.
    // Otherwise each camera draws this layer alone: layer 8 gives the mask 256.
    if (layer < 0) return;
    gameObject().SetLayer(layer);
    for (Engine::Camera* c : Cameras())
        if (c) c->cullingMask = 1 << layer;
}

// A camera set on the plane wins over a registered service, and the static one is the last resort.
// The result is never null, so callers use it unchecked.
IDeviceCamera* RealityPlane::Camera() const {
    if (deviceCamera) return deviceCamera;
    if (auto* registered = ServiceInitializer::Instance<IDeviceCamera>()) return registered;
    static DeviceCamera platform;
    return &platform;
}

bool RealityPlane::IsCameraAllowed() const { return Camera()->IsAuthorizationGranted(); }

float RealityPlane::FieldOfView() {
    // Only a value strictly between 0 and 180 is kept. Otherwise the default is returned and the
    // device is asked again on the next call.
    if (!_fieldOfView && !_deviceName.empty()) {
        const float value = Camera()->FieldOfView(_deviceName);
        if (value > 0 && value < 180) _fieldOfView = value;
    }
    return _fieldOfView.value_or(DefaultFieldOfView);
}

// A pending permission request does not count as open.
bool RealityPlane::Opened() const { return (arCamera && arCamera->enabled()) || _wct != nullptr; }

void RealityPlane::SetOpened(bool value) {
    if (value == Opened()) {
        // Closing what is not open yet still withdraws a pending permission request.
        if (!value && _openRequest) ++*_openRequest;
        return;
    }
    if (!value) {
        if (_openRequest) ++*_openRequest;
        TurnCameraOff();
        return;
    }
    if (IsCameraAllowed()) {
        TurnCameraOn();
        return;
    }
    // Each request takes a new number, and closing also advances it. Example: opening takes 1,
    // closing makes the counter 2, and the late answer for 1 is dropped. Opening twice while
    // waiting leaves only the second answer valid.
    const int ticket = ++*_openRequest;
    std::weak_ptr<int> request = _openRequest;
    Camera()->RequestAuthorization([this, request, ticket](bool granted) {
        // The lock comes before any use of this: once OnDestroy has released the counter it fails,
        // and the plane is not touched.
        auto live = request.lock();
        if (!live || *live != ticket) return;  // closed or destroyed meanwhile
        CameraPermissionCallback(granted);
    });
}

void RealityPlane::CameraPermissionCallback(bool granted) {
    if (granted)
        TurnCameraOn();
    else
        ErrorOccured.Raise(GlintorError::CameraPermissionDenied);
}

void RealityPlane::TurnCameraOn() {
    // On the AR path no camera texture is made, so there is no first picture for Update to wait
    // for, and the start of the image is announced at once.
    if (_glintor && _glintor->ARSupported()) {
        if (arCamera) arCamera->SetEnabled(true);
        _glintor->SetAROn(true);
        RealityChanged.Raise(true);
        RealityImageStarted.Raise();
        return;
    }
    _deviceName = WebCamTextureFactory::DeviceName();
    // Nothing has been switched on yet, so the plane still counts as closed and a later
    // SetOpened(true) tries again.
    if (_deviceName.empty()) {
        ErrorOccured.Raise(GlintorError::CameraUnavailable);
        return;
    }
    const Resolution resolution = ChooseCameraResolutionAndResetSearch(_deviceName);
    Engine::Log::Info("RealityPlane.TurnCameraOn: WebCamTexture: " + _deviceName + " " +
                      std::to_string(resolution.width) + " X " + std::to_string(resolution.height) +
                      " Screen: " + std::to_string(Engine::Screen::width()) + " X " +
                      std::to_string(Engine::Screen::height()));
    _wct = WebCamTextureFactory::Create(_deviceName, resolution.width, resolution.height);
    Engine::Log::Info("RealityPlane.TurnCameraOn: device " + _deviceName);
    _wct->SetRequestedFPS(30);
    _wct->Play();
    if (_material) _material->SetMainTexture(_wct->Texture());
    if (realityCamera) realityCamera->gameObject().SetActive(true);
    if (_renderer) _renderer->SetEnabled(true);
    // Fits the quad now, so that listeners to RealityChanged do not find last session's corners.
    UpdateEngineObjects();
    // Three states: empty without a camera texture, false while the first picture is awaited, true
    // once it was announced.
    _realityImageStartedState = false;
    RealityChanged.Raise(true);
}

// Serves both ways of being open: after AR there is no texture, so that block is skipped. The
// closing event is raised last, when the parts are already off.
void RealityPlane::TurnCameraOff() {
    if (arCamera) arCamera->SetEnabled(false);
    if (_glintorSwitcher) _glintorSwitcher->UpdateGlintorState();
    if (_wct) {
        _wct->Stop();
        _wct.reset();
        _realityImageStartedState.reset();
    }
    if (_material) _material->SetMainTexture(nullptr);
    if (_renderer) _renderer->SetEnabled(false);
    if (realityCamera) realityCamera->gameObject().SetActive(false);
    RealityChanged.Raise(false);
}

void RealityPlane::Update() {
    UpdateEngineObjects();
    CameraResolutionSearchUpdate();
    if (_wct && _realityImageStartedState == false && _wct->DidUpdateThisFrame()) {
        // Set before the event is raised, so the announcement happens once per opening.
        _realityImageStartedState = true;
        RealityImageStarted.Raise();
    }
}

void RealityPlane::UpdateEngineObjects() {
    // Half the screen height makes one unit equal one pixel, the measure ScreenQuad uses for its
    // corners.
    if (realityCamera) realityCamera->orthographicSize = static_cast<float>(Engine::Screen::height()) / 2;
    if (!_wct) return;
    if (_filter) _filter->mesh().vertices = ScreenQuad();
    auto& t = gameObject().transform();
    // The negative angle turns the quad against the rotation the video reports, while the camera
    // is held unrotated so that this turn shows on screen.
    t.SetLocalRotation(Engine::Quaternion::AngleAxis(-CameraAngle(), Engine::Vector3(0, 0, 1)));
    t.SetLocalScale(_wct->videoVerticallyMirrored() ? Engine::Vector3(1, -1, 1) : Engine::Vector3(1, 1, 1));
    if (realityCamera) realityCamera->transform().SetRotation(Engine::Quaternion::identity());
}

std::vector<Engine::Vector3> RealityPlane::ScreenQuad() const {
    Engine::Texture* picture = _wct ? _wct->Texture() : nullptr;
    if (!picture) return std::vector<Engine::Vector3>(4, Engine::Vector3(0, 0, 0));
    return ScreenQuad(picture->width(), picture->height(), Engine::Screen::width(), Engine::Screen::height());
}

std::vector<Engine::Vector3> RealityPlane::ScreenQuad(int w, int h, int W, int H) {
    // A picture without a size has no scale to cover the screen with.
    if (w <= 0 || h <= 0) return std::vector<Engine::Vector3>(4, Engine::Vector3(0, 0, 0));
    // Long side is matched with long side and short with short, as the quad may still be turned by
    // 90°; the larger ratio covers the screen and lets the rest overhang. Example: 1280 × 720 on a
    // 1080 × 2400 screen gives max(1.875, 1.5) = 1.875, so the corners lie at ±1200 and ±675.
    const float s = std::max(static_cast<float>(std::max(W, H)) / static_cast<float>(std::max(w, h)),
                             static_cast<float>(std::min(W, H)) / static_cast<float>(std::min(w, h)));
    const float x = static_cast<float>(w) * s / 2, y = static_cast<float>(h) * s / 2;
    return {{-x, -y, 0}, {-x, y, 0}, {x, -y, 0}, {x, y, 0}};
}

float RealityPlane::CameraAngle() const { return _wct ? static_cast<float>(_wct->videoRotationAngle()) : 0.f; }

RealityPlane::Resolution RealityPlane::ChooseCameraResolutionAndResetSearch(const std::string&) { return {1280, 720}; }

void RealityPlane::SaveCameraResolutionIndex(int index) {
    auto& store = Engine::SettingsStore::Default();
    store.SetInt(CameraResolutionIndexKey, index);
    store.Save();
}

std::optional<int> RealityPlane::LoadCameraResolutionIndex() {
    auto& store = Engine::SettingsStore::Default();
    // Tells an index never saved (empty) from a saved 0.
    if (!store.HasKey(CameraResolutionIndexKey)) return std::nullopt;
    return store.GetInt(CameraResolutionIndexKey, 0);
}

void RealityPlane::CameraResolutionSearchUpdate() {
    if (!_wct || _currentCamResolutionIndex < 0 || _camResolutionsCount <= 0) return;
    if (_wct->DidUpdateThisFrame()) {
        // The first picture only starts the clock. Each later one closes an interval, so the count
        // and the sum cover the same intervals.
        if (_camUpdateTime) {
            _camFrameCount += 1;
            _sumCamUpdateTime += *_camUpdateTime;
        }
        _camUpdateTime = 0.f;
    }
    const int fpsRequested = static_cast<int>(_wct->requestedFPS());
    // Judged after more than 5 s of intervals, and then only when the count is a multiple of the
    // requested rate: at 30, for example, at 180 intervals.
    if (_sumCamUpdateTime > 5 && fpsRequested > 0 && _camFrameCount % fpsRequested == 0) {
        const float fps = static_cast<float>(_camFrameCount) / _sumCamUpdateTime;
        // Example: 180 intervals in 6.4 s are about 28.1 a second, one step down. Between 29 and
        // 29.5 the index stays. The step starts from the current index, not the last saved one, so
        // repeated checks do not add up.
        int index = _currentCamResolutionIndex + (fps < 29 ? -1 : fps > 29.5f ? 1 : 0);
        index = std::clamp(index, 0, _camResolutionsCount - 1);
        // Settings are written only when the result differs from the last one, not at each check.
        if (index != _searchCamResolutionIndex) {
            SaveCameraResolutionIndex(index);
            Engine::Log::Info("RealityPlane.CameraResolutionSearchUpdate: update resolution index: " +
                              std::to_string(index) + " / " + std::to_string(_camResolutionsCount));
            _searchCamResolutionIndex = index;
        }
    }
    // Comes after the reset above, so a new interval starts with this frame's time. Before the
    // first picture there is no clock to advance.
    if (_camUpdateTime) *_camUpdateTime += Engine::Time::deltaTime();
}

// Null before Awake has run. The material below is also null when the packaged one could not be
// loaded; the plane keeps ownership of it.
Engine::Mesh* RealityPlane::QuadMesh() const { return _filter ? &_filter->mesh() : nullptr; }
Engine::Material* RealityPlane::QuadMaterial() const { return _material.get(); }

}  // namespace Tarq::Glintor
