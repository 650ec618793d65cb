/*
 * Lays buttons over the links of a text and translates their touches into link state, text events
 * and colours. SetHrefs supplies the links, PrepareHrefs then measures their line segments and
 * makes the buttons, and each button refers to its link by its index in _hrefs. The touch handlers
 * and Update change a link's pressed and selected flags, and Recolor passes the link on to the
 * text when its colour tag is still there. Because of the indices, the buttons are only meaningful
 * together with the list they were made from.
 */
#include "ui/text/HrefAnalyzer.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "framework/Styles.h"
#include "framework/UtilsDisplay.h"
#include "ui/text/SpriteText.h"
#include "ui/text/Utf16.h"

namespace Tarq::Interface {
namespace {

constexpr int ColorTagLength = 15;  // "<color=#RRGGBB>"

// Accepts the placeholder as well as a colour written earlier: "#XXXXXX" and "#FF7F00" pass,
// "#xxxxxx" does not.
bool IsColorValue(std::u16string_view s) {
    if (s.size() != 7 || s[0] != u'#') return false;
    for (size_t i = 1; i < 7; ++i) {
        const char16_t c = s[i];
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
        if (!hex && c != u'X') return false;
    }
    return true;
}

}  // namespace

void HrefButton::SetRandomColor() {
    if (s) s->color = Engine::Color(Engine::Random::value(), Engine::Random::value(), Engine::Random::value(), 1);
}

SpriteText* HrefAnalyzer::textControl() {
    if (!_spriteText) _spriteText = gameObject().GetComponent<SpriteText>();
    return _spriteText;
}

// Links and buttons go together, since a button's hrefIndex means nothing without the list.
void HrefAnalyzer::ClearHrefs() {
    _hrefs.clear();
    for (Control* b : hrefButtons) Engine::GameObject::DestroyImmediate(&b->gameObject());
    hrefButtons.clear();
}

void HrefAnalyzer::OnDestroy() { hrefButtons.clear(); }

// The left and top anchor matches the BorderMin.x and BorderMax.y that PrepareHrefs sets. The
// result can be null or lack an HrefButton when it comes from the template, which the caller
// checks.
Engine::GameObject* HrefAnalyzer::MakeButton() {
    if (hrefButtonPrefab) return hrefButtonPrefab->Instantiate(&gameObject());
    Engine::GameObject& o = Engine::GameObject::Create("HrefButton", &gameObject());
    auto& b = o.AddComponent<HrefButton>();
    b.Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
    b.SetMouseControl(true);
    return &o;
}

void HrefAnalyzer::PrepareHrefs(const std::vector<Engine::Vector2>& positions, const std::u16string& str,
                                float heightMultiplier, Engine::Vector2 shift) {
    // The old buttons go even when no link is left to replace them.
    for (Control* b : hrefButtons) Engine::GameObject::DestroyImmediate(&b->gameObject());
    hrefButtons.clear();
    SpriteText* text = textControl();
    if (_hrefs.empty() || !text) return;
    const int count = static_cast<int>(positions.size());
    const float ps = text->PixelScale();
    int k = 0;
    for (const auto& link : _hrefs) {
        // Counted before any link is skipped, so the index stays equal to the link's place in
        // _hrefs.
        const int index = k++;
        link->Frames().clear();
        const int start = link->StartInTextWithNoTags;
        if (start >= count || start < 0) continue;
        // Covers the characters from first up to but not including end, which all lie on one line.
        // The frame is kept in the text's pixels, while the button's borders and size are divided
        // by the pixel scale.
        auto segment = [&](Engine::Vector2 origin, int first, int end) {
            if (end <= first) return;
            // positions can be longer than str, so the end is limited before the substring is
            // taken.
            const int to = std::min(end, static_cast<int>(str.size()));
            if (to <= first) return;
            const std::string part = ToUtf8(std::u16string_view(str).substr(first, to - first));
            Engine::TextStyle& st = text->TextGUIStyle();
            const Engine::Vector2 size = st.CalcSize(part);
            const float y = origin.y * heightMultiplier - shift.y;
            const float x = origin.x - shift.x;
            const float height = size.y * heightMultiplier;
            link->Frames().push_back(Engine::Rect(x, y, size.x, height));
            Engine::GameObject* o = MakeButton();
            if (!o) return;
            char name[64];
            std::snprintf(name, sizeof name, "%g - %g", static_cast<double>(y), static_cast<double>(height));
            o->SetName(name);
            auto* button = o->GetComponent<HrefButton>();
            if (!button) return;
            button->BorderMin.x = x / ps;
            button->BorderMax.y = y / ps;
            button->DesignSize = Engine::Vector2(size.x, height) / ps;
            UtilsDisplay::SetLayerRecursively(o, gameObject().layer());
            button->hrefIndex = index;
            // Assigning a whole list replaces any handlers the template brought along, so each
            // touch is handled once.
            button->OnButtonClick = {[this](Button* b) { HrefButtonClicked(b); }};
            button->OnButtonDown = {[this](Button* b) { HrefDown(b); }};
            button->OnButtonUp = {[this](Button* b) { HrefUp(b); }};
            hrefButtons.push_back(button);
        };
        Engine::Vector2 origin = positions[start];
        int first = start;
        for (int j = start + 1; j < start + link->Length && j < count; ++j) {
            // The character at which y changes supplies the new line's origin but is not measured
            // itself. In "ab cd efgh", broken before "efgh", the space at index 5 already carries
            // the new line's cursor: the segments are 3 to 5 and 6 to 10.
            if (positions[j].y != origin.y) {
                segment(origin, first, j);
                origin = positions[j];
                first = j + 1;
            }
        }
        segment(origin, first, std::min(start + link->Length, count));
    }
}

bool HrefAnalyzer::CanColor(const HrefInfo& link) {
    SpriteText* text = textControl();
    if (!text) return false;
    // Truncation keeps only a beginning of the text and appends closing tags and "...": a link
    // whose colour tag was cut has nothing of its own left to colour.
    const int tag = link.StartInTextWithEngineTags;
    // The whole 15-character tag must lie in the kept text: a tag at 4 needs a kept length of at
    // least 19. This test comes before the substring, which throws when its start lies beyond the
    // end.
    if (tag < 0 || tag + ColorTagLength > text->KeptLength()) return false;
    return IsColorValue(std::u16string_view(text->_display16).substr(static_cast<size_t>(GetColorPosition(link)), 7));
}

void HrefAnalyzer::Recolor(const HrefInfo& link, bool updateMesh) {
    if (CanColor(link)) textControl()->ColorizeHref(link, updateMesh);
}

void HrefAnalyzer::ColorizeAllHrefs() {
    for (const auto& link : _hrefs) Recolor(*link, false);
}

// Returns null for a button of another type or an index outside the current list; the touch
// handlers then do nothing.
HrefInfo* HrefAnalyzer::LinkOf(Button* button) {
    auto* b = dynamic_cast<HrefButton*>(button);
    if (!b || b->hrefIndex < 0 || b->hrefIndex >= static_cast<int>(_hrefs.size())) return nullptr;
    return _hrefs[static_cast<size_t>(b->hrefIndex)].get();
}

void HrefAnalyzer::HrefDown(Button* button) {
    HrefInfo* link = LinkOf(button);
    SpriteText* text = textControl();
    if (!link || !text) return;
    // Clears what an earlier long press left behind, or the next tap would be swallowed too. The
    // time set here is the one Update measures from.
    link->ignoreClick = false;
    link->isPressed = true;
    link->time = Engine::Time::timeAsDouble();
    text->HrefDowned(link->Href.value_or(""));
    Recolor(*link, true);
}

void HrefAnalyzer::HrefUp(Button* button) {
    HrefInfo* link = LinkOf(button);
    SpriteText* text = textControl();
    if (!link || !text) return;
    link->isPressed = false;
    text->HrefUpped(link->Href.value_or(""));
    Recolor(*link, true);
}

void HrefAnalyzer::HrefButtonClicked(Button* button) {
    HrefInfo* link = LinkOf(button);
    if (!link || link->ignoreClick) return;
    OnOpenHref(link->Href.value_or(""));
}

void HrefAnalyzer::OnOpenHref(const std::string& href) {
    if (SpriteText* text = textControl()) text->HrefClicked(href);
}

void HrefAnalyzer::OnPressHref(const std::string& href) {
    if (SpriteText* text = textControl()) text->HrefPressed(href);
}

// Moves the links for one character inserted or removed. For a link at 4 with length 4, an
// insertion at 4 moves it to 5, one at 6 makes it 5 long, and one at 8 changes nothing.
void HrefAnalyzer::Fix(int indexWithEngineTags, int indexWithNoTags, int delta) {
    for (const auto& link : _hrefs) {
        if (link->StartInTextWithEngineTags >= indexWithEngineTags) link->StartInTextWithEngineTags += delta;
        if (link->StartInTextWithNoTags >= indexWithNoTags)
            link->StartInTextWithNoTags += delta;
        else if (indexWithNoTags < link->StartInTextWithNoTags + link->Length)
            link->Length += delta;
    }
}

void HrefAnalyzer::FixHrefsForSymbolInsert(int e, int n) { Fix(e, n, 1); }
void HrefAnalyzer::FixHrefsForSymbolRemove(int e, int n) { Fix(e, n, -1); }

// The 7 skips "<color=", so the position is that of the "#".
int HrefAnalyzer::GetColorPosition(const HrefInfo& link) { return link.StartInTextWithEngineTags + 7; }

std::string HrefAnalyzer::FormatColor(Engine::Color c) {
    auto byte = [](float v) { return static_cast<unsigned>(static_cast<uint8_t>(v * 255)); };
    // Room for "#", six digits and the closing zero. The channels have to lie between 0 and 1, as
    // a float too large for a byte has no defined conversion.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

std::string HrefAnalyzer::GetColorString(const HrefInfo& link) const {
    const std::string& key = link.isSelected ? (link.isPressed ? selectedPressed : selected)
                                             : (link.isPressed ? normalPressed : normal);
    return FormatColor(Styles::Instance().ColorByKey(key));
}

void HrefAnalyzer::Update() {
    const double now = Engine::Time::timeAsDouble();
    for (const auto& link : _hrefs) {
        // Pressed at 10.0 with a limit of 1.5, a link reacts in the first frame later than 11.5.
        // Clearing isPressed makes this happen once per hold, and the selection is toggled before
        // the event, so its receivers see the new state.
        if (!link->isPressed || now - link->time <= pressTimeLimit) continue;
        link->ignoreClick = true;
        link->time = 0;
        link->isPressed = false;
        link->isSelected = !link->isSelected;
        OnPressHref(link->Href.value_or(""));
        Recolor(*link, true);
    }
}

}  // namespace Tarq::Interface
