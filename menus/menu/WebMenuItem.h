#pragma once
// A web page as a menu row: the row's WebView loads the row's address when its list opens (a
// local page of the packaged help pages, or an address), hides with the row, and, when the row
// makes requests, loads the controller's string value of its name and asks the controller's
// result action before each page; a refused page is replaced by the row's own page on the next
// dispatcher run, unless the refused page is the row's own (that would reload it for ever).
// Main thread.
#include <string>

#include "content/web/WebView.h"
#include "menus/menu/MenuControllerBase.h"

namespace Tarq::Interface::Menu {

class WebMenuItem : public MenuItem {
public:
    WebMenuItem(std::string url, std::string name, bool isLocal, bool needRequest)
        : _url(std::move(url)), _name(std::move(name)), _isLocal(isLocal), _needRequest(needRequest) {}
    std::string Name() override { return "Web"; }
    // The row's height, whether visible or not.
    float Space() override;
    bool IsVisible() const override { return _isVisible; }
    void SetIsVisible(bool value) override;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Open() override;
    void Close() override;
    bool OnUrlLoading(WebView* view, const std::string& url);
    void OpenUrl(const std::string& url);
    WebView* View() const { return _webView; }

private:
    // The address the row itself shows.
    std::string OwnAddress();

    WebView* _webView = nullptr;
    std::string _url, _name;
    bool _isLocal, _needRequest;
    bool _isVisible = false;
};

}  // namespace Tarq::Interface::Menu
