/*
 * Drives one platform web view per control and keeps a local folder of pages for it to load. Init
 * creates the platform view and hooks its question before each load to OnMessageLoaded, so the
 * owner's answer travels back as the result of LoadURL. Until Init has run and after OnDestroy
 * there is no platform view, and the setters then do nothing. The local page helpers first make
 * sure that the folder is filled, then go through the same LoadURL; they share one flag for the
 * whole process.
 */
#include "content/web/WebView.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "framework/Guid.h"
#include "framework/Paths.h"
#include "framework/Utils.h"
#include "services/OpenURLManager.h"

namespace fs = std::filesystem;

namespace Tarq::Interface::Web {

void EditorWebViewImpl::Init(Engine::GameObject*) { Engine::Log::Info("EditorWebViewImpl.Init: " + _id); }
void EditorWebViewImpl::Destroy() { Engine::Log::Info("EditorWebViewImpl.Destroy: " + _id); }
bool EditorWebViewImpl::Load(const std::string& url) {
    Engine::Log::Info("EditorWebViewImpl.Load: " + url);
    // As a platform view asks before each navigation, and cancels it on false.
    return !_messageLoaded || _messageLoaded(_id, url);
}
// Unlike Load, this does not ask the message handler.
bool EditorWebViewImpl::LoadHTML(const std::string& html) {
    Engine::Log::Info("EditorWebViewImpl.LoadHTML: " + html);
    return true;
}

}  // namespace Tarq::Interface::Web

namespace Tarq::Interface {

namespace {
constexpr const char* FileScheme = "file://";
bool IsFileUrl(const std::string& url) { return url.rfind("file:", 0) == 0; }
std::string FilePathOf(const std::string& url) {
    return url.rfind(FileScheme, 0) == 0 ? url.substr(std::string(FileScheme).size()) : url.substr(5);
}
}  // namespace

void WebView::Start() {
    Control::Start();
    Init();
}

void WebView::Init() {
    // A second call, such as Start after an early Init, keeps the existing platform view and its
    // id.
    if (_impl) return;
    // Engine objects carry no ids here: views are numbered in the order they start.
    static int nextId = 1;
    const std::string id = std::to_string(nextId++);
    Engine::Log::Info("WebView init " + id);
    _impl = CreateImpl(id);
    _impl->Init(&gameObject());
    _impl->SetMessageLoaded([this](const std::string& who, const std::string& message) { return OnMessageLoaded(who, message); });
}

// Called from Init and not from a constructor, so a derived class's override takes effect.
std::unique_ptr<Web::IWebView> WebView::CreateImpl(const std::string& id) {
    return std::make_unique<Web::EditorWebViewImpl>(id);
}

bool WebView::LoadURL(const std::string& url) {
    if (url.empty()) {
        Engine::Log::Warning("WebView loadURL url is empty or null");
        return false;
    }
    // A blank page is loaded but not recorded: LoadedUrl and a tap still refer to the page before
    // it, and a temporary page is kept.
    if (url != "about:blank") {
        // Must come before the assignment, since DeleteTmp compares the new address with the old
        // one in _loadedUrl.
        DeleteTmp(url);
        _loadedUrl = url;
    }
    return _impl ? _impl->Load(url) : false;
}

// Takes screen pixels as they are, with no conversion; the next OnLayout replaces this frame with
// the control's own.
void WebView::SetRect(int left, int top, int width, int height) {
    if (_impl) _impl->SetFrame({left, top, width, height});
}
void WebView::SetVisibility(bool visible) {
    if (_impl) _impl->SetVisible(visible);
}
void WebView::SetAlpha(float a) {
    if (_impl) _impl->SetAlpha(a);
}

// Moves the origin from the screen centre to the top-left corner and turns y over. On a 1000 x 800
// screen, centre (-40, 30) and size 80 x 60 give left -40 - 40 + 500 = 420 and top 400 - (30 + 30)
// = 340.
Web::WebRect WebView::FrameOf(Engine::Vector2 c, Engine::Vector2 s, int screenWidth, int screenHeight) {
    // Sizes are cut to whole pixels but never below 1, so 0.5 gives 1. Infinity and NaN are caught
    // first, because converting them to int is undefined.
    auto whole = [](float v) { return std::isfinite(v) ? std::max(1, static_cast<int>(v)) : 1; };
    auto finite = [](float v) { return std::isfinite(v) ? v : 1.0f; };
    const float w = finite(s.x), h = finite(s.y);
    return {static_cast<int>(c.x - w / 2 + screenWidth / 2.0f), static_cast<int>(screenHeight / 2.0f - (c.y + h / 2)),
            whole(s.x), whole(s.y)};
}

void WebView::OnLayout() {
    Control::OnLayout();
    if (!_impl) return;
    _impl->SetFrame(FrameOf(position(), size(), Engine::Screen::width(), Engine::Screen::height()));
}

void WebView::OnClick(Engine::Vector2 pos) {
    Control::OnClick(pos);
    // The address is kept while the view is hidden, so a tap works again once it is shown.
    if (_loadedUrl.empty() || (_impl && !_impl->Visible())) return;
    OpenURLManager::OpenURL(_loadedUrl);
}

void WebView::OnDisable() {
    Control::OnDisable();
    // Nothing in this class shows the view again when the control is enabled; that takes
    // SetVisibility(true).
    if (_impl) _impl->SetVisible(false);
}

void WebView::OnDestroy() {
    DeleteTmp({});
    if (_impl) _impl->Destroy();
    _impl.reset();
    Control::OnDestroy();
}

bool WebView::OnMessageLoaded(const std::string&, const std::string& message) {
    return OnUrlLoading ? OnUrlLoading(this, message) : true;
}

// Called with the address about to replace _loadedUrl. Loading the same address again keeps the
// file, because it is about to be read once more.
void WebView::DeleteTmp(const std::string& url) {
    if (_loadedUrl.empty() || url.empty() || _loadedUrl == url || !IsFileUrl(_loadedUrl) || !isTMP) return;
    Utils::DeleteFileSafe(FilePathOf(_loadedUrl));
}

namespace {
// Shared by all views, so the first one to need local pages renews them for the rest.
bool prepared = false;
std::string Packaged(const std::string& relative) {
    if (Paths::StreamingAssetsPath.empty()) Paths::InitApplicationPaths();
    return Paths::PackagedFile(Paths::StreamingAssetsPath, relative);
}
}  // namespace

std::string LocalHtmlWebViewExtensions::LocalHtmlPath() {
    if (Paths::TemporaryCachePath.empty()) Paths::InitApplicationPaths();
    return (fs::path(Paths::TemporaryCachePath) / "HTML").string();
}

std::string LocalHtmlWebViewExtensions::LocalHtmlUrl() { return FileScheme + LocalHtmlPath(); }

void LocalHtmlWebViewExtensions::PrepareLocalHtmlData(bool force) {
    // The first use in a run renews the copy.
    if (!prepared) force = true;
    prepared = true;
    std::error_code ec;
    // If the folder has vanished during the run, the pages are copied again even without force.
    if (!force && fs::exists(LocalHtmlPath(), ec)) return;
    // Made before the list is read, so that pages from LoadHtmlStringWithLocalHtmlResources have a
    // place even when there is no list.
    fs::create_directories(LocalHtmlPath(), ec);
    const std::optional<std::string> list = Utils::LoadTextFromStreamingAssets(Packaged("html.txt"));
    if (!list) return;
    std::istringstream lines(*list);
    for (std::string line; std::getline(lines, line);) {
        // getline splits at "\n" only; the "\r" of a Windows line end would otherwise become part
        // of the file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // Only paths inside the folder: a listed "../x" must not write outside it.
        const fs::path rel = fs::path(line).lexically_normal();
        // After normalising, a relative path can hold ".." only at its front, so the first part is
        // enough to test: "a/../b.html" becomes "b.html" and passes, "a/../../x" becomes "../x"
        // and is skipped.
        if (rel.is_absolute() || rel.empty() || *rel.begin() == "..") {
            Engine::Log::Warning("LocalHtmlWebViewExtensions.PrepareLocalHtmlData: skipped " + line);
            continue;
        }
        const std::optional<std::string> bytes = Utils::LoadBinaryFromStreamingAssets(Packaged("HTML/" + rel.generic_string()));
        // One page that can't be read does not stop the others.
        if (!bytes) continue;
        const fs::path target = fs::path(LocalHtmlPath()) / rel;
        if (rel.has_parent_path()) fs::create_directories(target.parent_path(), ec);
        Utils::WriteAllBytes(target.string(), *bytes);
    }
}

bool LocalHtmlWebViewExtensions::LoadLocalURL(WebView& view, const std::string& url) {
    PrepareLocalHtmlData(false);
    return view.LoadURL(url);
}

// The text is written beside the packaged pages so that its relative links reach them. Each call
// uses a new name, so the address always differs from the one shown before. If the write fails,
// the view keeps its present page.
bool LocalHtmlWebViewExtensions::LoadHtmlStringWithLocalHtmlResources(WebView& view, const std::string& html) {
    PrepareLocalHtmlData(false);
    const std::string name = Guid::NewGuid() + ".html";
    if (!Utils::WriteAllTextSafe((fs::path(LocalHtmlPath()) / name).string(), html)) return false;
    view.isTMP = true;
    return view.LoadURL(LocalHtmlUrl() + "/" + name);
}

std::optional<std::string> LocalHtmlWebViewExtensions::ReadTextLocalHtmlResource(WebView&, const std::string& path) {
    PrepareLocalHtmlData(false);
    return Utils::ReadAllTextSafe((fs::path(LocalHtmlPath()) / path).string());
}

// Clears only the flag; files already copied stay until the next use writes over them.
void LocalHtmlWebViewExtensions::ResetForTesting() { prepared = false; }

}  // namespace Tarq::Interface
