#pragma once
// The device camera's picture as the reality plane sees it. This system names no camera device
// and its picture source (FakeWebCamTexture) has no picture; a platform (or a test) may put a real
// source behind the factory. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Texture;
}

namespace Tarq::Glintor {

class IWebCamTexture {
public:
    virtual ~IWebCamTexture() = default;
    virtual Engine::Texture* Texture() = 0;
    virtual int videoRotationAngle() = 0;
    virtual bool videoVerticallyMirrored() = 0;
    virtual float requestedFPS() = 0;
    virtual void SetRequestedFPS(float fps) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool DidUpdateThisFrame() = 0;
};

// Plain stored values: no texture, angle 0, not mirrored, 30 frames a second, never updated.
class FakeWebCamTexture : public IWebCamTexture {
public:
    FakeWebCamTexture(const std::string&, int, int) {}
    Engine::Texture* Texture() override { return nullptr; }
    int videoRotationAngle() override { return 0; }
    bool videoVerticallyMirrored() override { return false; }
    float requestedFPS() override { return _fps; }
    void SetRequestedFPS(float fps) override { _fps = fps; }
    void Play() override {}
    void Stop() override {}
    bool DidUpdateThisFrame() override { return false; }

private:
    float _fps = 30;
};

class WebCamTextureFactory {
public:
    // No device is named unless a provider is installed.
    static std::string DeviceName();
    static std::unique_ptr<IWebCamTexture> Create(const std::string& deviceName, int requestedWidth,
                                                  int requestedHeight);

    // A source of pictures other than the fake (a platform camera, a test's picture).
    struct Provider {
        std::string deviceName;
        std::function<std::unique_ptr<IWebCamTexture>(const std::string&, int, int)> create;
    };
    static void SetProvider(std::optional<Provider> provider);
};

}  // namespace Tarq::Glintor
