#pragma once
// The application's sharing: e-mails (the support e-mail with its report file), the system share
// sheet, one network's share panel and saving a picture to the gallery, through the platform's
// share plugin. Results come back as a mode and a result through the events; the plugin reports
// to the receiver component by method name. One instance per run; main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Component.h"
#include "engine/platform/MessageDelivery.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "services/AndroidPermissions.h"

namespace Tarq {

enum class SharingMode : int32_t { Email = 0, Twitter = 1, Facebook = 2, Instagram = 3, Gallery = 4, Activity = 5 };
enum class SharingResult : int32_t { Success = 0, UserCancelled = 1, Error = 2, Denied = 3 };

class Sharing;

// The receiver of the plugin's results: each method logs its name, parses the decimal text as a
// 16-bit integer (a text that is no number fails and reports nothing) and reports.
class SharingDispatcher : public Engine::Component, public Engine::IMessageReceiver {
public:
    Sharing* sharing = nullptr;
    bool OnMessage(const std::string& method, const std::string& text) override;

    void SharingEmailCallback(const std::string& result);
    void SharingTwitterCallback(const std::string& result);
    void SharingFacebookCallback(const std::string& result);
    void SharingInstagramCallback(const std::string& result);
    void SharingGalleryCallback(const std::string& result);
    void SharingActivityCallback(const std::string& result);
    void OpenStoreCallback(const std::string& result);
};

class Sharing {
public:
    static Sharing* Instance();
    static bool HasInstance();

    Engine::Signal<SharingMode, SharingResult>& onSharingFinished() { return _onSharingFinished; }
    Engine::Signal<SharingResult, const std::string&>& OnSharingActivityFinished() { return _onSharingActivityFinished; }
    Engine::Signal<>& OnSharingActivityStarted() { return _onSharingActivityStarted; }

    void ShareEmail(const std::string& message, const std::string& attachmentPath, const std::string& subject,
                    const std::string& addressee);
    // The support e-mail: the device description and the message, with the report file attached.
    void SendFeedback(const std::optional<std::string>& address, const std::string& message,
                      const std::string& attachmentMessage);
    // Writes "support.txt" (one line of Base64) in the cache folder and returns its path.
    std::string FeedbackAttachment(const std::string& message, const std::string& attachmentMessage);
    void ShareActivity(const std::string& message, const std::string& subject, const std::string& url,
                       const std::string& tag, const std::optional<std::string>& attachmentPath,
                       const std::string& contentType);
    void ShareTwitter(const std::string& message, const std::optional<std::string>& attachmentPath,
                      const std::string& contentType);
    void ShareFacebook(const std::string& message, const std::optional<std::string>& attachmentPath,
                       const std::string& contentType);
    void ShareInstagram(const std::string& message, const std::optional<std::string>& attachmentPath);
    void SaveImageToGallery(const std::string& title, const std::string& description, const std::string& albumName,
                            const std::string& imagePath);
    void SaveVideoToGallery(const std::string& title, const std::string& description, const std::string& albumName,
                            const std::string& videoPath);
    void OpenStore(const std::string&) {}
    void OpenStore(const std::string&, const std::string&, const std::string&) {}
    void OpenGiftApp(const std::string&) {}
    void OpenStoreCallback(SharingResult) {}

    void SharingEmailCallback(SharingResult result) { Finished(SharingMode::Email, result); }
    void SharingTwitterCallback(SharingResult result) { Finished(SharingMode::Twitter, result); }
    void SharingFacebookCallback(SharingResult result) { Finished(SharingMode::Facebook, result); }
    void SharingInstagramCallback(SharingResult result) { Finished(SharingMode::Instagram, result); }
    void SharingGalleryCallback(SharingResult result) { Finished(SharingMode::Gallery, result); }
    void SharingActivityCallback(SharingResult result) { OnSharingActivityCallback(result, ""); }
    static void OnSharingActivityCallback(SharingResult result, const std::string& activityType);

    // Takes a screenshot into `filename` (empty: "screenshot.png" in the cache folder) at the end
    // of the frame, as a PNG: rendered by the cameras of screenshotCameras (each between its
    // hooks) into a target of the given size (0: the screen's), or without cameras the whole
    // screen's last frame; then tells the plugin. Run as a per-frame task.
    using CameraHook = std::function<void(Engine::Camera*)>;
    static Engine::Routine CaptureScreenshot(CameraHook beforeCameraRendering, CameraHook afterCameraRendering,
                                             std::string filename, int screenshotWidth, int screenshotHeight);
    static std::vector<Engine::Camera*> screenshotCameras;

    // Runs `action` once the screenshot file exists and the storage permission allows it; an
    // empty path is "screenshot.png" in the cache folder. Run as a per-frame task.
    static Engine::Routine actionWithScreenshot(std::function<void()> action, std::string screenshotPath);
    static bool screenshotReady;

    // A path as the plugin takes it: the path part of the address (spaces and such escaped).
    static std::string ConvertPath(const std::string& path);
    static std::string SupportEmailAddress();

    // Tests: forget the instance (its receiver object goes with the scene).
    static void ResetForTesting();

private:
    Sharing();
    void Finished(SharingMode mode, SharingResult result);
    void NetworkShare(const std::string& network, const std::optional<std::string>& message,
                      const std::optional<std::string>& attachmentPath, const std::string& contentType);
    void SaveToGallery(const std::string& title, const std::string& description, const std::string& albumName,
                       const std::string& imagePath);

    SharingDispatcher& Receiver();

    SharingDispatcher* dispatcher = nullptr;
    std::weak_ptr<void> dispatcherAlive;
    Engine::Signal<SharingMode, SharingResult> _onSharingFinished;
    Engine::Signal<SharingResult, const std::string&> _onSharingActivityFinished;
    Engine::Signal<> _onSharingActivityStarted;
    Engine::Connection onPermissionResultDelegate;
};

}  // namespace Tarq
