#pragma once
// A web page inside the interface: a control that owns a platform web view (IWebView), keeps the
// view's frame on the control's screen rectangle and asks its owner (OnUrlLoading) before each
// page loads. This desktop build has no browser engine to embed, so the platform view is
// EditorWebViewImpl: it logs what it is asked, keeps frame, visibility and alpha, and draws
// nothing. A tap on the control hands the page last loaded to the system's browser through
// OpenURLManager (local pages as their "file:" address), so that the page stays reachable.
// LocalHtmlWebViewExtensions copies the packaged local pages ("html.txt" lists them, the folder
// "HTML" holds them) into the folder "HTML" of the temporary cache folder, from which they load
// by "file:" address. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "ui/core/Control.h"

namespace Tarq::Interface::Web {

// The platform view calls it with its id and the address it is about to load; true lets it load.
using MessageLoadedHandler = std::function<bool(const std::string& id, const std::string& message)>;

struct WebRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WebRect&) const = default;
};

class IWebView {
public:
    virtual ~IWebView() = default;
    virtual const MessageLoadedHandler& MessageLoaded() const = 0;
    virtual void SetMessageLoaded(MessageLoadedHandler handler) = 0;
    virtual void Init(Engine::GameObject* owner) = 0;
    virtual void Destroy() = 0;
    virtual bool Load(const std::string& url) = 0;
    virtual bool LoadHTML(const std::string& html) = 0;
    // Screen pixels from the top-left corner, y down.
    virtual WebRect Frame() const = 0;
    virtual void SetFrame(WebRect frame) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

// Logs, stores, and shows nothing; a load asks MessageLoaded first, as a platform view does
// before each navigation, and answers whether it went on.
class EditorWebViewImpl : public IWebView {
public:
    explicit EditorWebViewImpl(std::string id) : _id(std::move(id)) {}
    const MessageLoadedHandler& MessageLoaded() const override { return _messageLoaded; }
    void SetMessageLoaded(MessageLoadedHandler handler) override { _messageLoaded = std::move(handler); }
    void Init(Engine::GameObject* owner) override;
    void Destroy() override;
    bool Load(const std::string& url) override;
    bool LoadHTML(const std::string& html) override;
    WebRect Frame() const override { return _frame; }
    void SetFrame(WebRect frame) override { _frame = frame; }
    bool Visible() const override { return _visible; }
    void SetVisible(bool visible) override { _visible = visible; }
    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }
    const std::string& Id() const { return _id; }

private:
    std::string _id;
    MessageLoadedHandler _messageLoaded;
    WebRect _frame;
    bool _visible = false;
    float _alpha = 1;
};

}  // namespace Tarq::Interface::Web

namespace Tarq::Interface {

class WebView : public Control {
public:
    using OnUrlLoadingDelegate = std::function<bool(WebView* who, const std::string& url)>;

    OnUrlLoadingDelegate OnUrlLoading;
    bool isTMP = false;

    void Init();
    bool LoadURL(const std::string& url);
    void SetRect(int left, int top, int width, int height);
    void SetVisibility(bool visible);
    void SetAlpha(float alpha);
    bool IsScrollable() override { return true; }
    void OnLayout() override;
    // A tap opens the page last loaded in the system's browser (see the top of the file).
    void OnClick(Engine::Vector2 pos) override;
    // The platform view's answer through the owner's callback; true without one.
    bool OnMessageLoaded(const std::string& id, const std::string& message);

    const std::string& LoadedUrl() const { return _loadedUrl; }
    Web::IWebView* Impl() const { return _impl.get(); }
    // The frame of a control centred at (x, y) of size (w, h) in the interface's pixel units
    // (y up, origin at the screen centre), in screen pixels from the top-left corner.
    static Web::WebRect FrameOf(Engine::Vector2 center, Engine::Vector2 size, int screenWidth, int screenHeight);

protected:
    virtual std::unique_ptr<Web::IWebView> CreateImpl(const std::string& id);
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DeleteTmp(const std::string& url);
    std::unique_ptr<Web::IWebView> _impl;
    std::string _loadedUrl;
};

// The packaged local pages (see the top of the file).
class LocalHtmlWebViewExtensions {
public:
    static std::string LocalHtmlPath();
    // "file://" + LocalHtmlPath().
    static std::string LocalHtmlUrl();
    // Copies the listed pages unless the folder exists already and force is false. The first use
    // in a run copies them anew.
    static void PrepareLocalHtmlData(bool force);
    // url: LocalHtmlUrl() joined with a page's relative path.
    static bool LoadLocalURL(WebView& view, const std::string& url);
    static bool LoadHtmlStringWithLocalHtmlResources(WebView& view, const std::string& html);
    static std::optional<std::string> ReadTextLocalHtmlResource(WebView& view, const std::string& path);
    // Tests: the next use copies again, as at a process start.
    static void ResetForTesting();
};

}  // namespace Tarq::Interface
