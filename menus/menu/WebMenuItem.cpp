/*
 * Runs a web view inside a menu row. Init finds the view in the row and hides it, Open shows and
 * loads it if the row is visible, and Close or hiding the row hides it again. Every page the view
 * is about to load passes through OnUrlLoading, whose result decides whether it loads.
 */
#include "menus/menu/WebMenuItem.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "framework/Dispatcher.h"
#include "framework/Utils.h"

namespace Tarq::Interface::Menu {

float WebMenuItem::Space() {
    if (!_control) return 0;
    _control->UpdateHeight(0);
    return _control->GetHeight();
}

void WebMenuItem::SetIsVisible(bool value) {
    _isVisible = value;
    // Only hiding acts at once; a row made visible shows its view at the next Open().
    if (!value && _webView) _webView->SetVisibility(false);
}

void WebMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    _controller = controller;
    _control = builder->CreateAs<ListItem>(std::string(MenuRowsPath) + "ListItemWebView", parent, true);
    if (!_control) return;
    Engine::GameObject* o = Utils::FindChildRecursively(&_control->gameObject(), "WebView");
    _webView = o ? o->GetComponent<WebView>() : nullptr;
    if (!_webView) return;
    _webView->Init();
    _webView->SetVisibility(false);
    _webView->OnUrlLoading = [this](WebView* view, const std::string& url) { return OnUrlLoading(view, url); };
    _webView->SetMouseControl(true);
}

void WebMenuItem::Open() {
    if (!_webView) return;
    // An invisible row hides its view here and loads nothing.
    _webView->SetVisibility(_isVisible);
    if (_isVisible) OpenUrl(_url);
}

void WebMenuItem::Close() {
    if (_webView) _webView->SetVisibility(false);
}

// Has to build the address exactly as OpenUrl does, because OnUrlLoading compares the two as plain
// strings to recognise the row's own page.
std::string WebMenuItem::OwnAddress() {
    const std::string address = _needRequest ? _controller->GetString(_name).value_or("") : _url;
    if (!_isLocal) return address;
    return LocalHtmlWebViewExtensions::LocalHtmlUrl() + "/" + address;
}

bool WebMenuItem::OnUrlLoading(WebView*, const std::string& url) {
    if (!_needRequest) return true;
    try {
        if (_controller->PerformResultAction(_name, url)) return true;
        // The row's own page refused: reloading it would be refused again, at every run.
        if (url == OwnAddress()) {
            Engine::Log::Warning("WebMenuItem.OnUrlLoading: the row's own address is refused: " + url);
            return false;
        }
        // Put off to the dispatcher, so the new load does not start inside the callback of the
        // refused one. The argument has no effect here: a row that makes requests loads the
        // controller's value.
        Dispatcher::Add([this] { OpenUrl(_url); });
        return false;
    } catch (const std::exception&) {
        Engine::Log::Error("MenuItem.OnUrlLoading: can't PerformResultAction: " + url);
        return true;
    }
}

void WebMenuItem::OpenUrl(const std::string& url) {
    if (!_webView) return;
    try {
        // Read again at each load, so a value changed since the last one is picked up.
        const std::string address = _needRequest ? _controller->GetString(_name).value_or("") : url;
        if (_isLocal) LocalHtmlWebViewExtensions::LoadLocalURL(*_webView, LocalHtmlWebViewExtensions::LocalHtmlUrl() + "/" + address);
        else _webView->LoadURL(address);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("WebMenuItem: Can't parse url: ") + e.what());
    }
}

}  // namespace Tarq::Interface::Menu
