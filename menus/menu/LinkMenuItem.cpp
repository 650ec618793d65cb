/*
 * Builds rows whose colours are written into the title as rich-text tags. The link row resolves
 * its texts once in the constructor; Init creates the row hidden and hooks up its tap where it has
 * one. For link and how-to rows, Update compares the style colours with those last used and sets
 * the title again when they differ. Taps leave as named actions with a string parameter through
 * the controller.
 */
#include "menus/menu/LinkMenuItem.h"

#include <cmath>

#include "framework/AppIdentifier.h"
#include "framework/Localization.h"
#include "framework/StringExtensions.h"
#include "framework/Styles.h"
#include "framework/Versions.h"
#include "menus/menu/SimpleMenuItem.h"

namespace Tarq::Interface::Menu {

namespace {

constexpr const char* SYMBOLS = "0123456789abcdef";

// A missing or empty key gives an empty text without a lookup.
std::string Translated(const MenuString& key) {
    return key && !key->empty() ? Localization::Localize(*key) : std::string();
}

std::string Colored(const std::string& hex, const std::string& text) { return "<color=#" + hex + ">" + text + "</color>"; }

}  // namespace

// Examples: 0.5 gives 127.5, a tie that goes to the even 128, "80"; 0.1 gives just over 25.5, so
// 26, "1a".
std::string FloatToHex(float v) {
    const int n = static_cast<int>(std::nearbyint(static_cast<double>(v) * 255.0));  // ties to even by default
    std::string out;
    // The mask keeps the index within the 16 symbols for values outside 0..1 as well; such values
    // wrap and are not clamped: 2.0 gives 510 and "fe".
    out += SYMBOLS[(n / 16) & 15];
    out += SYMBOLS[n % 16 & 15];
    return out;
}

// The limit is a distance of 0.00001, far below one 8-bit step of about 0.0039, so a change of a
// single step still counts. Alpha is compared too.
bool SameColor(const Engine::Color& a, const Engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

LinkMenuItem::LinkMenuItem(MenuString name, const MenuString& beforeLink, const std::string& link,
                           const MenuString& afterLink, std::string url, MenuString linkColorTag)
    : _name(std::move(name)), _url(std::move(url)), _linkColorTag(linkColorTag.value_or("MainInterface")) {
    _beforeLink = Translated(beforeLink);
    std::string version = Localization::Localize("COMMON_VERSION", "common");
    version = StringExtensions::ReplaceAll(version, "%{RT_VERSION}",
                                           Versions::Version().ToString() + " " + Versions::GitHash() + "\n");
    // The test is on the key, not on its translation, so it holds in any language. This label gets
    // the version in front; other texts get it where they carry the placeholder.
    if (beforeLink && *beforeLink == "HELP_CREDITS_TARQ_LABEL1")
        _beforeLink = version + _beforeLink;
    else
        _beforeLink = StringExtensions::ReplaceAll(_beforeLink, "%{RT_COMMON_VERSION}", version);
    _link = Localization::Localize(link);
    _afterLink = Translated(afterLink);
    _afterLink = ProductNameIdentifier::ReplaceAppName(_afterLink);
    _afterLink = ReplaceYear(_afterLink);
}

std::string LinkMenuItem::ColorToHex(const Engine::Color& c) { return FloatToHex(c.r) + FloatToHex(c.g) + FloatToHex(c.b); }

// A space goes in only between two non-empty parts, so a row with nothing but the last part has no
// leading space.
std::string LinkMenuItem::BuildText() const {
    std::string s = _beforeLink;
    if (!_link.empty()) {
        if (!s.empty()) s += " ";
        s += Colored(ColorToHex(_color), _link);
    }
    if (!_afterLink.empty()) {
        if (!s.empty()) s += " ";
        s += _afterLink;
    }
    return s;
}

void LinkMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, std::string(MenuRowsPath) + "ListItemLink");
    if (!row) return;
    // The callback holds a bare pointer to this item, so the item must outlive the row's use.
    row->OnButtonClick.push_back([this](Button*) { _controller->PerformAction("OpenUrl", _url); });
    row->SetTitle(BuildText());
    row->gameObject().SetActive(false);
}

void LinkMenuItem::Update(IMenuController*, Engine::GameObject*) {
    const Engine::Color c = Styles::Instance().ColorByKey(_linkColorTag);
    // The stored colour starts as all zeros, so the title shows 000000 until the first Update with
    // another colour.
    if (SameColor(c, _color)) return;
    _color = c;
    if (_control) _control->SetTitle(BuildText());
}

std::string HowToMenuItem::ColorToHex(const Engine::Color& c) { return LinkMenuItem::ColorToHex(c) + FloatToHex(c.a); }

// With a body, the title takes the second colour; the body itself gets no tag.
std::string HowToMenuItem::BuildText() const {
    std::string s = Colored(ColorToHex(_text.empty() ? _color : _color2), _title);
    if (!_text.empty()) s += "\n" + _text;
    return s;
}

void HowToMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, std::string(MenuRowsPath) + "ListItemHowTo");
    if (!row) return;
    row->SetMouseControl(false);
    row->SetTitle(BuildText());
    row->gameObject().SetActive(false);
}

void HowToMenuItem::Update(IMenuController*, Engine::GameObject*) {
    const Engine::Color c1 = Styles::Instance().ColorByKey("HowToTitleColor");
    const Engine::Color c2 = Styles::Instance().ColorByKey("HowToTextColor");
    // Both colours are checked before the title is set, so a change of both costs one rebuild.
    bool changed = false;
    if (!SameColor(c1, _color)) _color = c1, changed = true;
    if (!SameColor(c2, _color2)) _color2 = c2, changed = true;
    if (changed && _control) _control->SetTitle(BuildText());
}

void FAQMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, std::string(MenuRowsPath) + "ListItemFAQ");
    if (!row) return;
    row->OnButtonClick.push_back([this](Button*) { Click(); });
    row->SetTitle(_question);
    row->SetComment(_answer);
    // A row without an answer draws its title in the colour of the comment.
    if (_answer.empty()) row->SetTextColorTag(row->CommentColorTag());
    row->gameObject().SetActive(false);
}

void FAQMenuItem::Click() {
    if (_controller) _controller->PerformAction("ScrollToRow", std::to_string(_targetRow));
}

}  // namespace Tarq::Interface::Menu
