#pragma once
// The device camera's live picture behind the sky in Glintor mode: a quad on the layer "Reality",
// drawn by its own orthographic camera (one unit a pixel), scaled so that the picture covers the
// whole screen whichever way it is turned, turned by the picture's rotation angle and mirrored
// when the picture is. Opening asks the device camera service for the permission first; with no
// camera device named it reports CameraUnavailable. Closes when the Glintor switcher turns off.
// A scene component; main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/glintor/GlintorSwitcher.h"
#include "app/glintor/WebCamTexture.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace Engine

namespace Tarq {
class IDeviceCamera;
}

namespace Tarq::Glintor {

namespace Sensors {
class ARGyroCompass;
}

class RealityPlane : public Engine::Component {
public:
    static constexpr const char* RealityLayerName = "Reality";
    static constexpr const char* CameraResolutionIndexKey = "RealityPlane.CameraResolutionIndex";
    static constexpr float DefaultFieldOfView = 60;

    struct Resolution {
        int width = 0;
        int height = 0;
    };

    // Scene data, set before the object's creation step.
    Engine::Camera* arCamera = nullptr;
    Engine::GameObject* arRoot = nullptr;
    Engine::Camera* realityCamera = nullptr;
    // Services; from the registry unless set before.
    Sensors::ARGyroCompass* _glintor = nullptr;
    GlintorSwitcher* _glintorSwitcher = nullptr;
    IDeviceCamera* deviceCamera = nullptr;

    Engine::Signal<bool> RealityChanged;
    Engine::Signal<GlintorError> ErrorOccured;
    Engine::Signal<> RealityImageStarted;

    std::vector<Engine::Camera*> Cameras() const { return {realityCamera, arCamera}; }
    void SetRealityLayer();
    bool IsCameraAllowed() const;
    float FieldOfView();
    bool Opened() const;
    void SetOpened(bool value);
    void CameraPermissionCallback(bool granted);
    float CameraAngle() const;
    Resolution ChooseCameraResolutionAndResetSearch(const std::string& deviceName);
    static void SaveCameraResolutionIndex(int index);
    static std::optional<int> LoadCameraResolutionIndex();
    // The quad's corners for the picture on the screen; all at the origin while the picture has
    // no size yet (a source without a texture).
    std::vector<Engine::Vector3> ScreenQuad() const;
    static std::vector<Engine::Vector3> ScreenQuad(int pictureWidth, int pictureHeight, int screenWidth,
                                                   int screenHeight);

    Engine::Mesh* QuadMesh() const;
    Engine::MeshRenderer* QuadRenderer() const { return _renderer; }
    Engine::Material* QuadMaterial() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TurnCameraOn();
    void TurnCameraOff();
    void UpdateEngineObjects();
    void CameraResolutionSearchUpdate();
    IDeviceCamera* Camera() const;

    std::string _deviceName;
    std::unique_ptr<IWebCamTexture> _wct;
    Engine::MeshFilter* _filter = nullptr;
    Engine::MeshRenderer* _renderer = nullptr;
    std::shared_ptr<Engine::Material> _material;
    std::optional<bool> _realityImageStartedState;
    std::optional<float> _camUpdateTime;
    float _sumCamUpdateTime = 0;
    int _camFrameCount = 0;
    int _currentCamResolutionIndex = -1;
    int _searchCamResolutionIndex = -1;
    int _camResolutionsCount = 0;
    std::optional<float> _fieldOfView;
    // A permission answer counts only for the opening that asked it and while the plane lives.
    std::shared_ptr<int> _openRequest = std::make_shared<int>(0);
    Engine::Connection _switcherChanged;
};

}  // namespace Tarq::Glintor
