/*
 * Passes shares, gallery saves and screenshots to the platform's Java plugin and turns the
 * outcomes into signals. A call on the facade prepares its texts and paths and goes out through
 * CallPlugin. Results come in as decimal text at the receiver component, sent either by the plugin
 * by method name or by the facade itself right after a call, so both take the same route through
 * ParseResult to the signals. The facade is held in a static pointer, while the receiver belongs
 * to the engine and is remade when it has gone. The two screenshot routines share static state:
 * the camera list, to be filled before a capture, and the ready flag.
 */
#include "services/Sharing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/render/ImageConversion.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/platform/Screen.h"
#include "framework/ActiveRenderTexture.h"

#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/SharePlugin.h"
#include "framework/Device.h"
#include "framework/Extensions.h"
#include "framework/JavaHelper.h"
#include "framework/Localization.h"
#include "framework/Utils.h"

namespace Tarq {

using Engine::Android::JavaClass;
using Engine::Android::JavaObject;
using Engine::Android::Value;

// Cleared when a capture starts and set once the camera branch has finished, whether or not its
// file could be written. The whole-screen branch does not set it.
bool Sharing::screenshotReady = false;
// Plain pointers that are not owned: a camera must outlive its place in this list. While the list
// is empty, a capture takes the whole screen.
std::vector<Engine::Camera*> Sharing::screenshotCameras;

namespace {

// A local static is made at first use, so the instance does not depend on the order in which
// static objects of different files are initialised.
std::unique_ptr<Sharing>& Stored() {
    static std::unique_ptr<Sharing> instance;
    return instance;
}

// Three bytes become four characters: "Man" is 0x4D616E, whose 6-bit groups 19, 22, 5, 46 give
// "TWFu". No line breaks are added, and empty input gives empty output. The uint8_t casts keep
// bytes from 0x80 up from being sign-extended into the neighbouring groups.
std::string Base64(const std::string& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round to a huge number for inputs
    // shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(table[(v >> s) & 63]);
    }
    // One byte left over gives two characters and two pads, "M" becoming "TQ=="; two bytes give
    // three characters and one pad, "Ma" becoming "TWE=". The top group needs no mask, as v has at
    // most 24 bits.
    if (i + 1 == bytes.size()) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        out += {table[v >> 18], table[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out += {table[v >> 18], table[(v >> 12) & 63], table[(v >> 6) & 63], '='};
    }
    return out;
}

// A fresh plugin handle for one call; the handles go when the call is done.
template <typename R = std::monostate, typename... A>
R CallPlugin(const std::string& method, A&&... args) {
    Engine::SharePlugin::Install();
    auto activity = JavaHelper::CurrentActivity();
    JavaClass type(Engine::SharePlugin::ClassName);
    auto plugin = type.CallStatic<JavaObject>("getInstance", activity.Raw());
    // The class and activity handles are needed only to get the plugin object, so they are
    // released before the call itself, which may take longer or call back.
    type.Dispose();
    activity.Dispose();
    return plugin.Call<R>(method, std::forward<A>(args)...);
}

// Keeps a missing text apart from an empty one: no value becomes the empty Value, while "" stays a
// string.
Value OptionalText(const std::optional<std::string>& text) {
    if (!text) return std::monostate{};
    return *text;
}

// The whole text must be a number that fits 16 bits: "3" gives Denied, while "", "3 ", "+3" and
// "40000" throw. The number is not compared with the enum's members, so "7" comes out as a
// SharingResult of 7 and listeners need a default case.
SharingResult ParseResult(const std::string& text) {
    int16_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) throw std::invalid_argument("not a result: " + text);
    return static_cast<SharingResult>(value);
}

// Used by both screenshot routines, so that an empty path means the same file to the one that
// writes it and the one that looks for it.
std::string DefaultScreenshotPath() { return Engine::Application::temporaryCachePath() + "/screenshot.png"; }

}  // namespace

// ---- receiver ----

bool SharingDispatcher::OnMessage(const std::string& method, const std::string& text) {
    using Handler = void (SharingDispatcher::*)(const std::string&);
    // The names are the contract with the plugin: renaming a method here means keeping its string
    // as the plugin sends it.
    static const std::pair<const char*, Handler> methods[] = {
        {"SharingEmailCallback", &SharingDispatcher::SharingEmailCallback},
        {"SharingTwitterCallback", &SharingDispatcher::SharingTwitterCallback},
        {"SharingFacebookCallback", &SharingDispatcher::SharingFacebookCallback},
        {"SharingInstagramCallback", &SharingDispatcher::SharingInstagramCallback},
        {"SharingGalleryCallback", &SharingDispatcher::SharingGalleryCallback},
        {"SharingActivityCallback", &SharingDispatcher::SharingActivityCallback},
        {"OpenStoreCallback", &SharingDispatcher::OpenStoreCallback},
    };
    for (const auto& [name, handler] : methods) {
        if (method != name) continue;
        // A text that does not parse throws in the handler; it is logged here instead of
        // travelling on into the engine's message delivery.
        try {
            (this->*handler)(text);
        } catch (const std::exception& e) {
            Engine::Log::Error("SharingDispatcher." + method + ": " + e.what());
        }
        // True says that the name was known, even when its handler failed. False is left for names
        // not in the table.
        return true;
    }
    return false;
}

void SharingDispatcher::SharingEmailCallback(const std::string& r) {
    Engine::Log::Info("SharingEmailCallback");
    sharing->SharingEmailCallback(ParseResult(r));
}
void SharingDispatcher::SharingTwitterCallback(const std::string& r) {
    Engine::Log::Info("SharingTwitterCallback");
    sharing->SharingTwitterCallback(ParseResult(r));
}
void SharingDispatcher::SharingFacebookCallback(const std::string& r) {
    Engine::Log::Info("SharingFacebookCallback");
    sharing->SharingFacebookCallback(ParseResult(r));
}
void SharingDispatcher::SharingInstagramCallback(const std::string& r) {
    Engine::Log::Info("SharingInstagramCallback");
    sharing->SharingInstagramCallback(ParseResult(r));
}
void SharingDispatcher::SharingGalleryCallback(const std::string& r) {
    Engine::Log::Info("SharingGalleryCallback");
    sharing->SharingGalleryCallback(ParseResult(r));
}
void SharingDispatcher::SharingActivityCallback(const std::string& r) {
    Engine::Log::Info("SharingActivityCallback");
    // Parsed before either signal is raised, so a bad text raises neither. The activity's own
    // signal comes first, with an empty activity type, and the general one second.
    auto result = ParseResult(r);
    Extensions::Raise(sharing->OnSharingActivityFinished(), result, std::string());
    Extensions::Raise(sharing->onSharingFinished(), SharingMode::Activity, result);
}
void SharingDispatcher::OpenStoreCallback(const std::string& r) {
    Engine::Log::Info("OpenStoreCallback");
    // The result goes nowhere, but parsing still makes a malformed text show up in the log.
    ParseResult(r);
}

// ---- facade ----

Sharing::Sharing() { Receiver(); }

// The engine owns the object, so the raw pointer alone cannot tell whether it still exists; the
// weak token can, as it expires with the component. Call this for each use rather than keeping the
// reference, which may be to an object that has since been destroyed.
SharingDispatcher& Sharing::Receiver() {
    // Made again should its object have gone (the engine destroys every object when it quits).
    if (!dispatcher || dispatcherAlive.expired()) {
        // The object must bear this name, because the plugin addresses its messages to it, and it
        // must survive scene changes, because an answer may come after one.
        auto& object = Engine::GameObject::Create(Engine::SharePlugin::ReceiverName);
        Engine::GameObject::DontDestroyOnLoad(object);
        dispatcher = &object.AddComponent<SharingDispatcher>();
        dispatcher->sharing = this;
        dispatcherAlive = dispatcher->AliveToken();
    }
    return *dispatcher;
}

Sharing* Sharing::Instance() {
    // The private constructor rules out make_unique. Stored() is still empty while the constructor
    // runs, so nothing called from there may use Instance(): it would start building a second one
    // without end.
    if (!Stored()) Stored().reset(new Sharing());
    return Stored().get();
}

// Asks without creating, unlike Instance().
bool Sharing::HasInstance() { return Stored() != nullptr; }

void Sharing::ResetForTesting() { Stored().reset(); }

void Sharing::Finished(SharingMode mode, SharingResult result) { Extensions::Raise(_onSharingFinished, mode, result); }

void Sharing::OnSharingActivityCallback(SharingResult result, const std::string& activityType) {
    // Without an instance there can be no subscribers, so the result is dropped instead of
    // building a facade and its receiver for it.
    if (!HasInstance()) return;
    Sharing* s = Instance();
    Extensions::Raise(s->_onSharingActivityFinished, result, activityType);
    Extensions::Raise(s->_onSharingFinished, SharingMode::Activity, result);
}

std::string Sharing::ConvertPath(const std::string& path) {
    std::string p = path;
    if (p.rfind("file://", 0) == 0) return p.substr(7);  // an address: its path part as it stands
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned: isalnum is undefined for negative values, and c >> 4 must
    // stay within the 16 hex digits. Multi-byte UTF-8 characters are escaped byte by byte.
    for (unsigned char c : p) {
        bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~' || c == ':' ||
                     c == '@' || c == '!' || c == '$' || c == '&' || c == '\'' || c == '(' || c == ')' || c == '*' ||
                     c == '+' || c == ',' || c == ';' || c == '=';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out += {'%', hex[c >> 4], hex[c & 15]};
        }
    }
    return out;
}

std::string Sharing::SupportEmailAddress() { return Engine::Config::Get("SupportEmailAddress"); }

void Sharing::ShareEmail(const std::string& message, const std::string& attachmentPath, const std::string& subject,
                         const std::string& addressee) {
    Engine::Log::Info("ShareEmailInstance: " + std::string(Engine::SharePlugin::ClassName));
    // The plugin takes the subject before the message, the reverse of this method's own order. The
    // attachment path goes out as given, without ConvertPath.
    CallPlugin<bool>("shareEmail", subject, message, addressee, attachmentPath);
    // The rating flow relies on this immediate answer, whatever the plugin said.
    Receiver().SharingEmailCallback(std::to_string(int(SharingResult::Success)));
}

void Sharing::SendFeedback(const std::optional<std::string>& address, const std::string& message,
                           const std::string& attachmentMessage) {
    // The body already starts with the device description, and FeedbackAttachment puts the
    // description in front of whatever it is given, so the attached file carries it twice and the
    // e-mail once.
    std::string body = Device::GetDeviceDescription() + "\n" + message;
    std::string attachment = FeedbackAttachment(body, attachmentMessage);
    std::string text = "\n\n----------\n" + Localization::Localize("COMMON_SUPPORT_MESSAGE", "common") + "\n\n" + body;
    // Only a missing address falls back to the configured one; an empty string is passed on as it
    // is.
    ShareEmail(text, attachment, "Support", address ? *address : SupportEmailAddress());
}

std::string Sharing::FeedbackAttachment(const std::string& message, const std::string& attachmentMessage) {
    // The name is fixed, so reports share one file and an earlier attachment is not kept apart
    // from a later one.
    std::string path = Engine::Application::temporaryCachePath() + "/support.txt";
    std::string content = Device::GetDeviceDescription() + "\n" + message + "\n" + attachmentMessage;
    Utils::WriteAllTextSafe(path, Base64(content));
    return path;
}

void Sharing::ShareActivity(const std::string& message, const std::string& subject, const std::string& url,
                            const std::string& tag, const std::optional<std::string>& attachmentPath,
                            const std::string& contentType) {
    // Raised before the plugin is called, so listeners hear of the start ahead of the finish
    // raised at the end of this method.
    Extensions::Raise(_onSharingActivityStarted);
    std::string text = message;
    // Empty parts add no stray space: message "Hi" with tag "#fun" and no address gives "Hi #fun".
    if (!tag.empty()) text += " " + tag;
    if (!url.empty()) text += " " + url;
    std::optional<std::string> converted;
    if (attachmentPath) converted = ConvertPath(*attachmentPath);
    CallPlugin("openSharePanel", subject, text, OptionalText(converted), contentType);
    // Sent as soon as the call returns, without looking at what the user chose: Success here means
    // that the panel was asked for.
    Receiver().SharingActivityCallback(std::to_string(int(SharingResult::Success)));
}

void Sharing::NetworkShare(const std::string& network, const std::optional<std::string>& message,
                           const std::optional<std::string>& attachmentPath, const std::string& contentType) {
    std::optional<std::string> converted;
    if (attachmentPath) converted = ConvertPath(*attachmentPath);
    // A missing message or attachment reaches the plugin as no value, not as an empty string. The
    // answer only tells Success from Error.
    bool shown = CallPlugin<bool>("openSpecificSharePanel", network, OptionalText(message), OptionalText(converted),
                                  contentType);
    // Every network reports as Instagram.
    Receiver().SharingInstagramCallback(std::to_string(int(shown ? SharingResult::Success : SharingResult::Error)));
}

void Sharing::ShareTwitter(const std::string& message, const std::optional<std::string>& attachmentPath,
                           const std::string& contentType) {
    NetworkShare("twitter", message, attachmentPath, contentType);
}

void Sharing::ShareFacebook(const std::string& message, const std::optional<std::string>& attachmentPath,
                            const std::string& contentType) {
    NetworkShare("facebook", message, attachmentPath, contentType);
}

void Sharing::ShareInstagram(const std::string&, const std::optional<std::string>& attachmentPath) {
    // The message is dropped and the type is fixed, so only the picture is handed over.
    NetworkShare("instagram", std::nullopt, attachmentPath, "image/png");
}

// Needs the storage permission, which SaveImageToGallery checks before calling. It raises no
// result itself.
void Sharing::SaveToGallery(const std::string& title, const std::string& description, const std::string& albumName,
                            const std::string& imagePath) {
    CallPlugin("saveToGallery", title, description, albumName, ConvertPath(imagePath));
}

void Sharing::SaveImageToGallery(const std::string& title, const std::string& description, const std::string& albumName,
                                 const std::string& imagePath) {
    // Turned down before the permission check, so the user is not asked for storage access when
    // there is nothing to save.
    if (imagePath.empty()) {
        Receiver().SharingGalleryCallback(std::to_string(int(SharingResult::Error)));
        return;
    }
    if (AndroidPermissions::HasPermissions(AndroidPermissions::STORAGE)) {
        SaveToGallery(title, description, albumName, imagePath);
        return;
    }
    // Subscribed before the request is made, so that an answer given at once is not missed. The
    // texts are captured by value because this method has long returned when the user answers.
    onPermissionResultDelegate = AndroidPermissions::OnPermissionResult().Subscribe(
        [this, title, description, albumName, imagePath](AndroidPermissions::RequestCode, AndroidPermissions::Result result) {
            onPermissionResultDelegate.reset();
            switch (result) {
                case AndroidPermissions::Result::Denied:
                    Receiver().SharingActivityCallback(std::to_string(int(SharingResult::Denied)));
                    break;
                case AndroidPermissions::Result::UserCancelled:
                    Receiver().SharingGalleryCallback(std::to_string(int(SharingResult::UserCancelled)));
                    break;
                case AndroidPermissions::Result::Granted:
                    SaveToGallery(title, description, albumName, imagePath);
                    break;
            }
        });
    AndroidPermissions::RequestPermissions(AndroidPermissions::STORAGE, AndroidPermissions::RequestCode::STORAGE);
}

void Sharing::SaveVideoToGallery(const std::string&, const std::string&, const std::string&, const std::string&) {
    Engine::Log::Error("SaveVideoToGallery: not implemented");
}

// The hooks and the file name are taken by value since the routine is suspended before it uses
// them; references could then point at objects the caller has destroyed.
Engine::Routine Sharing::CaptureScreenshot(CameraHook beforeCameraRendering, CameraHook afterCameraRendering,
                                           std::string filename, int screenshotWidth, int screenshotHeight) {
    // Cleared before the first wait, so an earlier capture's flag does not pass for this one.
    screenshotReady = false;
    co_yield Engine::WaitForEndOfFrame{};
    if (filename.empty()) filename = DefaultScreenshotPath();
    Engine::Log::Info("CaptureScreenshot: " + filename);
    if (screenshotCameras.empty()) {
        // The engine's own picture of the whole screen: the last frame drawn.
        Engine::ScreenCapture::CaptureScreenshot(filename);
    } else {
        // Each side falls back on its own: 512 by 0 on a 1080 x 1920 screen gives 512 x 1920.
        int width = screenshotWidth == 0 ? Engine::Screen::width() : screenshotWidth;
        int height = screenshotHeight == 0 ? Engine::Screen::height() : screenshotHeight;
        Engine::Texture2D texture(width, height, Engine::TextureFormat::RGB24);
        Engine::RenderTexture* target = Engine::RenderTexture::GetTemporary(width, height, 24);
        // Matched to the camera list by position, so the hooks must not add or remove cameras. A
        // camera may be listed only once, since a second entry would record the temporary target
        // as its previous one.
        std::vector<Engine::RenderTexture*> previous;
        for (auto* camera : screenshotCameras) {
            previous.push_back(camera->targetTexture);
            camera->targetTexture = target;
        }
        // ReadPixels reads from the active target, so this has to come before it. The cameras
        // share the target, which makes the list's order the drawing order.
        ActiveRenderTexture::Set(target);
        for (auto* camera : screenshotCameras) {
            if (beforeCameraRendering) beforeCameraRendering(camera);
            camera->Render();
            if (afterCameraRendering) afterCameraRendering(camera);
        }
        texture.ReadPixels(0, 0, width, height, 0, 0);
        // Failures are caught here so that the clean-up below still runs. The file is deleted
        // because actionWithScreenshot takes its mere presence as success. The 3 is the bytes per
        // pixel of RGB24 and must change with that format.
        try {
            std::vector<uint8_t> png = Engine::ImageConversion::EncodePng(width, height, 3, texture.GetRawTextureData());
            if (png.empty()) throw std::runtime_error("the picture cannot be encoded");
            Utils::WriteAllBytes(filename, std::string(png.begin(), png.end()));
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("CaptureScreenshot: ") + e.what());
            Utils::DeleteFileSafe(filename);
        }
        // The cameras and the active texture let go of the target before it is released; otherwise
        // they would still refer to a texture that the pool may hand to someone else.
        for (size_t i = 0; i < screenshotCameras.size(); ++i) screenshotCameras[i]->targetTexture = previous[i];
        ActiveRenderTexture::Reset();
        Engine::RenderTexture::ReleaseTemporary(target);
        screenshotReady = true;
    }
    CallPlugin("updateThumbnail", ConvertPath(filename));
}

Engine::Routine Sharing::actionWithScreenshot(std::function<void()> action, std::string screenshotPath) {
    // Waits for one frame at most, not until the flag is set; whether the action runs is then
    // decided by the file.
    if (!screenshotReady) co_yield Engine::NextFrame{};
    if (screenshotPath.empty()) screenshotPath = DefaultScreenshotPath();
    // Captures copies, as the permission answer may come after this routine has ended and its own
    // variables are gone.
    auto run = [action, screenshotPath] {
        if (Utils::IsFileExists(screenshotPath)) {
            if (action) action();
        } else {
            Engine::Log::Info("FAIL!");
        }
    };
    if (AndroidPermissions::HasPermissions(AndroidPermissions::STORAGE)) {
        run();
        co_return;
    }
    // The connection is shared with its own handler so that it outlives the routine and can be cut
    // from inside. Handler and connection hold each other until that reset, which comes last,
    // after run has used the captures.
    auto handler = std::make_shared<Engine::Connection>();
    *handler = AndroidPermissions::OnPermissionResult().Subscribe(
        [handler, run](AndroidPermissions::RequestCode, AndroidPermissions::Result result) {
            if (result != AndroidPermissions::Result::UserCancelled) run();
            handler->reset();
        });
    AndroidPermissions::RequestPermissions(AndroidPermissions::STORAGE, AndroidPermissions::RequestCode::STORAGE);
}

}  // namespace Tarq
