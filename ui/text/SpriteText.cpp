/*
 * Turns a string into the display string that a text mesh child draws, fitted to the control's
 * box. Setters store a value and mark the text, and LayoutText does the pending work:
 * ProcessString2 measures, shrinks, wraps and truncates, then UpdateMesh hands the result to the
 * mesh. Measuring happens in pixels and results are kept in points, so values are multiplied or
 * divided by PixelScale on the way. The base character size is kept apart from the real one, which
 * fitting may lower, and is restored before a new fit. Links keep positions into the display
 * string, so edits to that string have to be reported to the HrefAnalyzer.
 */
#include "ui/text/SpriteText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/CrashReportHelper.h"
#include "framework/Localization.h"
#include "ui/text/HrefAnalyzer.h"
#include "ui/text/Utf16.h"

namespace Tarq::Interface {
namespace {

// It is compared with squared differences, so it stands for a distance of about 1e-5.
constexpr float Tiny = 1e-10f;

// Layout treats these characters in two special ways: one may run past the right edge without
// causing truncation, and one at the end of a wrapped line is replaced by the line break.
bool IsWhitespace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x00A0 ||
           c == 0x2028 || c == 0x2029 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

float SquaredDifference(Engine::Vector2 a, Engine::Vector2 b) {
    const Engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

float SquaredDifference(Engine::Color a, Engine::Color b) {
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a);
}

}  // namespace

// Without a separate measurer, Measurer() builds one from this font, so text is measured and drawn
// with the same metrics.
std::shared_ptr<SpriteFontDefinition> SpriteFontDefinition::Of(std::shared_ptr<Engine::Font> font) {
    auto d = std::make_shared<SpriteFontDefinition>();
    d->font = std::move(font);
    return d;
}

// With a measurer alone the text can be laid out, but there is no font to draw with, and
// UpdateMesh then leaves the mesh's font as it is.
std::shared_ptr<SpriteFontDefinition> SpriteFontDefinition::Measured(std::shared_ptr<Engine::TextMeasurer> measurer) {
    auto d = std::make_shared<SpriteFontDefinition>();
    d->measurer = std::move(measurer);
    return d;
}

// An explicitly set material takes precedence over the font's own. The pointer does not pass
// ownership and may be null.
Engine::Material* SpriteFontDefinition::material() const {
    if (_material) return _material.get();
    return font ? font->material() : nullptr;
}

// Null means that nothing can be measured, and the layout methods then return early. When only a
// font is set, every call makes a new measurer.
std::shared_ptr<Engine::TextMeasurer> SpriteFontDefinition::Measurer() const {
    if (measurer) return measurer;
    if (!font) return nullptr;
    return std::make_shared<Engine::FontMeasurer>(font);
}

void SpriteText::Awake() {
    // This comes before Init, whose SetText may lay the text out at once and needs a real size by
    // then.
    _realCharacterSize = characterSize;
    const std::string& name = gameObject().name();
    // The length check comes first because size() - 7 would wrap around for a shorter name.
    isClone = name.size() >= 7 && name.compare(name.size() - 7, 7, "(Clone)") == 0;
    Init();
}

void SpriteText::Init() {
    // A negative tab size counts as 0, since the cast to size_t would otherwise ask for a huge
    // string. The spaces must be ready before SetText, which may start a layout.
    tabSpaces = std::string(static_cast<size_t>(std::max(tabSize, 0)), ' ');
    SetText(LocalizeString(_text));
}

void SpriteText::Start() { UpdateMesh(); }

// ProcessString2 lowers the real size to make text fit. Going back to the base size before each
// new fit lets the text grow again when the string gets shorter or the box larger. A base size
// below the minimum is not taken over.
void SpriteText::ResetToBaseSize() {
    if (characterSize >= _minCharacterSize && _realCharacterSize != characterSize) _realCharacterSize = characterSize;
}

void SpriteText::SetText(const std::string& value) {
    // Both copies are compared because OnLayout passes _text itself after it was assigned
    // directly. It then equals value, and only _oldText shows that the new text has not been
    // processed.
    if (value == _text && value == _oldText) return;
    _text = _oldText = value;
    ResetToBaseSize();
    _textNeedsLayout = true;
    // Text that sizes itself can be laid out at once. Truncated text depends on the box, so it is
    // left marked and OnLayout fits it when the size is known.
    if (IsSimple || truncateMode != TruncateMode::Truncate) {
        LayoutText();
        stringContentChanged = false;
    } else {
        stringContentChanged = true;
    }
}

// The width is valid only after a layout, so a pending one is done first.
float SpriteText::RealTextWidth() {
    LayoutText();
    return _realTextWidth;
}

// This changes the drawn size but not the base size, so it lasts only until ResetToBaseSize next
// runs. The layout is marked here and left to a later call.
void SpriteText::SetRealCharacterSize(float value) {
    if (value < _minCharacterSize || value == _realCharacterSize) return;
    _realCharacterSize = value;
    _textNeedsLayout = true;
}

// The base size is stored even if it is below the minimum, but the real size then stays as it was.
void SpriteText::SetBaseCharacterSize(float value) {
    characterSize = value;
    if (value >= _minCharacterSize && value != _realCharacterSize) {
        _realCharacterSize = value;
        _textNeedsLayout = true;
    }
}

void SpriteText::SetRichText(bool value) {
    richText = value;
    if (textMesh) textMesh->richText = value;
    _style.richText = value;
}

void SpriteText::SetExpectedWidth(float w) {
    // An unchanged width is no reason to stop while stringContentChanged is set, because SetText
    // has then left a new string waiting for its layout.
    if (w == _expectedWidth && !stringContentChanged) return;
    _expectedWidth = WholePixel(w);
    // An earlier fit may have shrunk the text for a narrower box, so the new fit starts from the
    // full size.
    ResetToBaseSize();
    _textNeedsLayout = true;
    LayoutText();
}

void SpriteText::SetExpectedWidthAndHeight(float w, float h) {
    if (w == _expectedWidth && h == _expectedHeight && !stringContentChanged) return;
    _expectedWidth = WholePixel(w);
    _expectedHeight = h;
    ResetToBaseSize();
    _textNeedsLayout = true;
    LayoutText();
}

Engine::Vector2 SpriteText::ParentSize(bool inPoints) { return expected_size(parent(), inPoints); }

// Does nothing unless the text is marked, so callers can use it freely to bring results up to
// date. The display string has to be built before UpdateMesh, which copies it to the mesh.
void SpriteText::LayoutText() {
    if (!_textNeedsLayout) return;
    ProcessString2(ToUtf16(_text));
    UpdateMesh();
    _textNeedsLayout = false;
    // These record the size and scale this layout was made for. OnLayout compares against them to
    // see whether a new fit is needed.
    prevSize = ParentSize(true);
    prevPixelScale = PixelScale();
}

void SpriteText::Layout(Control* p) {
    // Fitting can change DesignSize, so it comes before the base class lays out the control.
    LayoutText();
    Control::Layout(p);
}

void SpriteText::OnLayout() {
    // The two differ when _text was assigned without SetText. Calling it here catches up, and for
    // truncated text it also sets stringContentChanged, which leads to the second branch below.
    if (_text != _oldText) SetText(_text);
    // With the same string, size and scale, only a pending layout is carried out and the current
    // real size is kept. Simple text ignores a size change, since its size follows from the text
    // and not the other way round.
    if (!stringContentChanged && (SquaredDifference(size(true), prevSize) < Tiny || IsSimple) &&
        PixelScale() == prevPixelScale) {
        LayoutText();
    } else {
        ResetToBaseSize();
        _textNeedsLayout = true;
        LayoutText();
    }
    UpdateColor();
    stringContentChanged = false;
}

// Every call refills the one shared style from the current settings. Callers may therefore change
// the returned style without restoring it, but a second call undoes the changes made through the
// first reference.
Engine::TextStyle& SpriteText::TextGUIStyle() {
    _style.measurer = font ? font->Measurer() : nullptr;
    _style.alignment = Engine::TextAnchor::MiddleLeft;
    _style.fixedWidth = 0;
    _style.fixedHeight = 0;
    // The style works in whole pixels: a real size of 12.5 at pixel scale 1.5 is 18.75 and becomes
    // 18. Widths and heights taken from it must be divided by PixelScale to get points.
    _style.fontSize = static_cast<int>(std::floor(_realCharacterSize * PixelScale()));
    _style.fontStyle = textMesh ? textMesh->fontStyle : Engine::FontStyle::Normal;
    _style.richText = richText;
    _style.wordWrap = multiline;
    return _style;
}

// Gives the factor from measured height to drawn height. With line spacing 1, a drawn line of 24
// and a measured line of 20 it is 1.2, so a measured height of 40 is drawn as 48. Without both a
// font and a separate measurer there is nothing to reconcile, and the line spacing alone is used.
float SpriteText::LineHeightFactor() {
    float factor = lineSpacing;
    if (!font || !font->font || !font->measurer) return factor;
    // The text mesh draws lines by the font's own metrics; the measurer may have others.
    const int size = std::max(1, static_cast<int>(std::floor(_realCharacterSize * PixelScale())));
    const float drawn = Engine::FontMeasurer(font->font).LineHeight(size);
    const float measured = font->measurer->LineHeight(size);
    return measured > 0 ? factor * drawn / measured : factor;
}

float SpriteText::GetTextWidth(const std::string& s) {
    // The current text already has its width from the last layout, which is the width as wrapped
    // and limited there. Other strings are measured on a single line.
    if (s == Text() && !_textNeedsLayout) return _realTextWidth;
    Engine::TextStyle& st = TextGUIStyle();
    st.wordWrap = false;
    return st.CalcSize(s).x / PixelScale();
}

// TextGUIStyle reads the size from the member, so the trial size is put there for the measurement
// and the old values are restored afterwards. A negative size means the current one.
float SpriteText::GetTextWidthForCharacterSize(const std::string& s, float size) {
    const float previousSize = _realCharacterSize, previousMin = _minCharacterSize;
    const bool changed = size >= 0 && size != _realCharacterSize;
    if (size >= 0) {
        _minCharacterSize = 0;
        _realCharacterSize = size;
    }
    Engine::TextStyle& st = TextGUIStyle();
    st.wordWrap = false;
    const float width = st.CalcSize(s).x / PixelScale();
    _realCharacterSize = previousSize;
    _minCharacterSize = previousMin;
    // Measuring at another size also marks the control's own text, so the next LayoutText rebuilds
    // it.
    if (changed) _textNeedsLayout = true;
    return width;
}

// The width is given in points and converted to pixels for the style, and the result is converted
// back. The height is scaled by the line factor so that it matches what the mesh draws. Without a
// way to measure, the result is zero.
Engine::Vector2 SpriteText::GetTextSizeSimple(const std::string& s, float fixedWidth) {
    if (!font || !font->Measurer()) return {};
    const float ps = PixelScale();
    Engine::TextStyle& st = TextGUIStyle();
    st.fixedWidth = fixedWidth * ps;
    st.fixedHeight = 0;
    const float width = st.CalcSize(s).x;
    const float height = st.CalcHeight(s, width);
    return {width / ps, LineHeightFactor() * height / ps};
}

void SpriteText::SetColor(Engine::Color c) {
    // Only the stored colour changes here. UpdateColor passes it on to the mesh at the next layout
    // or mesh update.
    if (SquaredDifference(c, color) >= Tiny) color = c;
}

// Asking for the material creates the text mesh child if there is none yet.
Engine::Material* SpriteText::TextMaterial() {
    Engine::GameObject& child = TextMeshGameObject();
    auto* r = child.GetComponent<Engine::MeshRenderer>();
    return r ? r->sharedMaterial() : nullptr;
}

void SpriteText::SetTextMaterial(std::shared_ptr<Engine::Material> m) {
    Engine::GameObject& child = TextMeshGameObject();
    auto* r = child.GetComponent<Engine::MeshRenderer>();
    if (!r) r = &child.AddComponent<Engine::MeshRenderer>();
    // The renderer receives a plain pointer, so this member is what keeps the material alive.
    _textMaterial = std::move(m);
    r->SetSharedMaterial(_textMaterial.get());
    explicitAlpha = _textMaterial && _textMaterial->HasProperty("_Alpha");
    // The value is written here because UpdateColor skips a colour the mesh already has, and the
    // new material would then keep its own alpha.
    if (explicitAlpha) _textMaterial->SetFloat("_Alpha", color.a * finalAlpha);
    hasTextMaterial = true;
}

void SpriteText::SetFont(std::shared_ptr<Engine::Font> f) {
    TextMesh().font = std::move(f);
    LayoutText();
}

void SpriteText::SetHorizontalAlignment(HorizontalAlignment a) {
    horizontalAlignment = a;
    LayoutText();
}

void SpriteText::SetCharacterSpacing(float s) {
    characterSpacing = s;
    _textNeedsLayout = true;
    LayoutText();
}

// The font stays this control's own, so the string is fitted anew and the other's display string
// is not taken over. Line spacing and alignment are copied first because ProcessString2 reads
// them.
void SpriteText::Copy(SpriteText& other) {
    offsetZ = other.offsetZ;
    characterSize = other.characterSize;
    lineSpacing = other.lineSpacing;
    lineSpaceSize = other.lineSpaceSize;
    Anchor = other.Anchor;
    horizontalAlignment = other.horizontalAlignment;
    tabSize = other.tabSize;
    color = other.color;
    alpha = other.alpha;
    finalAlpha = other.finalAlpha;
    _text = other.Text();
    ProcessString2(ToUtf16(_text));
    m_hidden = other.m_hidden;
}

// Only the part between the first two %% markers is used, and text around them is dropped. For
// "%%Ok*Menu%%" the key is "Ok" and the table "Menu". Without a star the table stays empty, and
// without a second marker the string is returned unchanged.
std::string SpriteText::LocalizeString(const std::string& s) {
    const size_t i = s.find("%%");
    if (i == std::string::npos) return s;
    const size_t j = s.find("%%", i + 2);
    if (j == std::string::npos) return s;
    std::string key = s.substr(i + 2, j - i - 2), table;
    if (size_t star = key.find('*'); star != std::string::npos) {
        table = key.substr(star + 1);
        key = key.substr(0, star);
    }
    return Localization::Localize(key, table);
}

void SpriteText::ColorizeByTag(const ColorByKey& colorByKey) {
    Colored::ColorizeByTag(colorByKey);
    // Link colours are part of the display string, so the mesh needs that string again after they
    // change.
    if (HrefAnalyzer* a = hrefAnalyzer()) {
        a->ColorizeAllHrefs();
        UpdateMesh();
    }
}

Engine::TextAnchor SpriteText::HorizontalAlignmentToTextAnchor(HorizontalAlignment a) {
    switch (a) {
        case HorizontalAlignment::Right: return Engine::TextAnchor::MiddleRight;
        case HorizontalAlignment::Center: return Engine::TextAnchor::MiddleCenter;
        default: return Engine::TextAnchor::MiddleLeft;
    }
}

HrefAnalyzer* SpriteText::hrefAnalyzer() { return gameObject().GetComponent<HrefAnalyzer>(); }

Engine::GameObject& SpriteText::TextMeshGameObject() {
    // An existing child is looked up by name before one is created, so an object that already has
    // its text mesh does not get a second. The pointer found is kept for later calls.
    if (!textMeshGameObject)
        for (Engine::GameObject* child : gameObject().children())
            if (child->name() == "TextMeshObject") {
                textMeshGameObject = child;
                break;
            }
    if (!textMeshGameObject) {
        textMeshGameObject = &Engine::GameObject::Create("TextMeshObject", &gameObject());
        textMeshGameObject->SetLayer(gameObject().layer());
        Engine::TextMesh& tm = textMeshGameObject->AddComponent<Engine::TextMesh>();
        tm.anchor = Engine::TextAnchor::MiddleCenter;
        tm.richText = richText;
        tm.lineSpacing = lineSpacing;
        textMeshGameObject->AddComponent<Engine::MeshRenderer>();
    }
    return *textMeshGameObject;
}

// After this call textMeshGameObject is set as well, which UpdateMesh relies on. A child that was
// found by name may lack either component, so both are checked.
Engine::TextMesh& SpriteText::TextMesh() {
    if (!textMesh) {
        Engine::GameObject& child = TextMeshGameObject();
        textMesh = child.GetComponent<Engine::TextMesh>();
        if (!textMesh) {
            textMesh = &child.AddComponent<Engine::TextMesh>();
            textMesh->anchor = Engine::TextAnchor::MiddleCenter;
        }
        if (!child.GetComponent<Engine::MeshRenderer>()) child.AddComponent<Engine::MeshRenderer>();
    }
    return *textMesh;
}

void SpriteText::UpdateMesh() {
    Engine::TextMesh& tm = TextMesh();
    const float x = ParentSize(false).x;
    // The mesh is anchored at the side it is aligned to, so the child moves to that edge of the
    // box. For a box 200 wide, left alignment puts it at -100, right at 100 and centre at 0.
    const float offset = horizontalAlignment == HorizontalAlignment::Left    ? -x / 2
                         : horizontalAlignment == HorizontalAlignment::Right ? x / 2
                                                                             : 0.0f;
    textMeshGameObject->transform().SetLocalPosition({offset, 0, 0});
    tm.text = displayString;
    tm.characterSize = 10;
    // This is the same rounding as in TextGUIStyle, so the text is drawn at the size it was
    // measured at.
    tm.fontSize = static_cast<int>(std::floor(_realCharacterSize * PixelScale()));
    tm.lineSpacing = lineSpacing;
    tm.richText = richText;
    tm.alignment = horizontalAlignment == HorizontalAlignment::Left    ? Engine::TextAlignment::Left
                   : horizontalAlignment == HorizontalAlignment::Right ? Engine::TextAlignment::Right
                                                                       : Engine::TextAlignment::Center;
    tm.anchor = HorizontalAlignmentToTextAnchor(horizontalAlignment);
    if (font && font->font && tm.font != font->font) {
        tm.font = font->font;
        auto* r = textMeshGameObject->GetComponent<Engine::MeshRenderer>();
        if (hasTextMaterial && _textMaterial) {
            // The font's texture holds the glyphs, so the material must change along with the
            // font. The change goes into a copy, because others may share the material that was
            // passed in.
            auto copy = std::make_shared<Engine::Material>(*_textMaterial);
            if (Engine::Material* m = font->material()) copy->SetMainTexture(m->mainTexture());
            _textMaterial = copy;
            if (r) r->SetSharedMaterial(copy.get());
        } else if (r) {
            r->SetSharedMaterial(font->material());
        }
    }
    UpdateColor();
    // The callback comes last, when text, font and colour are all in place on the mesh.
    if (OnUpdateMesh) OnUpdateMesh();
}

void SpriteText::UpdateColor() {
    if (!textMesh) return;
    Engine::Color c = color;
    // The two alphas multiply: 0.8 in the colour and a finalAlpha of 0.5 give 0.4. finalColor is
    // updated even when the mesh already has this colour.
    c.a *= finalAlpha;
    finalColor = c;
    if (SquaredDifference(c, textMesh->color) < Tiny) return;
    textMesh->color = c;
    if (explicitAlpha && _textMaterial) _textMaterial->SetFloat("_Alpha", c.a);
}

void SpriteText::ClearHrefs() {
    if (HrefAnalyzer* a = hrefAnalyzer()) a->ClearHrefs();
}

// Both forms are set together so that they cannot differ. Positions and edits count UTF-16 units,
// while the mesh takes UTF-8.
void SpriteText::SetDisplay(std::u16string display) {
    _display16 = std::move(display);
    displayString = ToUtf8(_display16);
}

// Lays text out without shrinking or truncating and makes the control as large as the text.
// Without a measurer the previous results stay, and an empty string leaves DesignSize unchanged.
void SpriteText::ProcessStringSimple(const std::string& s) {
    if (!font || !font->Measurer()) return;
    _realTextWidth = _realTextHeight = 0;
    _text = _oldText = s;
    if (s.empty()) {
        SetDisplay(u"");
        _keptLength = 0;
        return;
    }
    const float ps = PixelScale();
    Engine::TextStyle& st = TextGUIStyle();
    const float width = st.CalcSize(s).x;
    const float height = st.CalcHeight(s, width);
    SetDisplay(ToUtf16(s));
    _keptLength = static_cast<int>(_display16.size());
    _realTextHeight = LineHeightFactor() * height / ps;
    _realTextWidth = width / ps;
    if (IsSimple || truncateMode == TruncateMode::Resize) DesignSize = {_realTextWidth, _realTextHeight};
}

// Fits the string to the box in this order: expand tabs, take out foreign tags, measure, shrink if
// allowed, turn automatic wraps into real line breaks, and cut the end with an ellipsis if it
// still does not fit. Text that is simple or not in Truncate mode goes to ProcessStringSimple, and
// its links are dropped first.
void SpriteText::ProcessString2(std::u16string s) {
    if (!font || !font->Measurer()) return;
    if (IsSimple || truncateMode != TruncateMode::Truncate) {
        ClearHrefs();
        ProcessStringSimple(ToUtf8(s));
        return;
    }
    HrefAnalyzer* analyzer = hrefAnalyzer();
    // Each pass either returns or lowers the real size by 1, so the loop ends. With a size of 16
    // and a minimum of 12 it tries 16, 15, 14, 13 and 12, and the last is then truncated if
    // needed.
    for (;;) {
        _realTextWidth = _realTextHeight = 0;
        _text = _oldText = ToUtf8(s);
        // Links are cleared along with the text, since their positions would refer to characters
        // no longer shown.
        auto empty = [&] {
            SetDisplay(u"");
            _keptLength = 0;
            ClearHrefs();
        };
        if (s.empty()) return empty();
        Engine::TextStyle& st = TextGUIStyle();
        const Engine::TextAnchor alignment = HorizontalAlignmentToTextAnchor(horizontalAlignment);
        st.alignment = alignment;
        const float ps = PixelScale();
        const float F = LineHeightFactor();
        // The expected width is in points and the control's own size is fetched in pixels, so only
        // the first is scaled. A W of 0 means no limit, and a negative one leaves no room for
        // text.
        const float W = _expectedWidth != 0 ? _expectedWidth * ps : ParentSize(false).x;
        if (W < 0) return empty();
        st.fixedWidth = multiline ? W : 0;
        st.fixedHeight = 0;
        float H = 0;
        if (HasVerticalLimit) {
            // Dividing by the line factor turns the limit into the measurer's units. A box of 48
            // with a factor of 1.2 allows a measured height of 40.
            H = (_expectedHeight != 0 ? _expectedHeight * ps : ParentSize(false).y) / F;
            if (H <= 0) return empty();
        }
        std::u16string expanded;
        const std::u16string tab = ToUtf16(tabSpaces);
        for (char16_t c : s) {
            if (c == u'\t') expanded += tab;
            else expanded += c;
        }
        std::u16string t;
        std::vector<bool> M;
        if (richText) {
            // The result holds the text with only the engine's tags left in it, and M tells for
            // each unit of that text whether it belongs to a tag. Without rich text M stays empty,
            // and isTag then answers false.
            TagProcessingResult r = TagProcessing::Process(std::u16string_view(expanded));
            if (analyzer) analyzer->SetHrefs(r.Hrefs);
            t = std::move(r.StringWithoutNonEngineTags);
            M = std::move(r.IsTagMapWithoutNonEngineTags);
        } else {
            t = expanded;
        }
        const std::string t8 = ToUtf8(t);
        float w = st.CalcSize(t8).x;
        if (w == 0) {
            float minW = 0, maxW = 0;
            st.CalcMinMaxWidth(t8, minW, maxW);
            if (maxW != 0) w = maxW;
        }
        const float h = st.CalcHeight(t8, w);
        // Shrinking is tried when the text is too wide, or too high in multiline mode. A minimum
        // size of 0 turns it off, and the size never goes below the minimum.
        if (((W != 0 && w > W) || (multiline && HasVerticalLimit && h > H)) && _minCharacterSize > 0 &&
            _realCharacterSize - 1 >= _minCharacterSize) {
            _realCharacterSize -= 1;
            s = expanded;
            continue;
        }

        // These lists describe one wrapping, so they are filled only once the size is settled.
        positions.clear();
        addedNewLines.clear();
        removedSpaces.clear();
        const int n = static_cast<int>(t.size());
        const Engine::Rect box(0, 0, w, h);
        // The index counts UTF-16 units of t even though the text is passed as UTF-8. Position i
        // is the left side of character i and n is the end of the text.
        auto cursor = [&](int i) { return st.GetCursorPixelPosition(box, t8, i); };
        auto isTag = [&](int i) { return richText && i >= 0 && i < static_cast<int>(M.size()) && M[i]; };

        // The display text under construction, with a tag flag per character.
        std::u16string sb;
        std::vector<bool> sbTag;
        // Converts an index in sb to one that leaves tags out. In "<b>a" followed by a line break,
        // the break has index 4, and with three tag units before it the result is 1.
        auto plainBefore = [&](int k) {
            return k - static_cast<int>(std::count(sbTag.begin(), sbTag.begin() + k, true));
        };
        int first = 0;
        if (richText) {
            // Leading tags are not drawn, so the starting position is taken from the first
            // character outside a tag.
            first = n;
            for (int i = 0; i < n; ++i)
                if (!M[i]) {
                    first = i;
                    break;
                }
        }
        const Engine::Vector2 start = cursor(first);
        shift.y = start.y;
        float maxX = start.x, prevY = start.y;
        sb += t[0];
        sbTag.push_back(isTag(0));
        if (!isTag(0)) positions.push_back(start);
        char16_t last = t[0];
        int lastIndex = 0;
        float minX = cursor(-1).x;
        float lineY = 0;
        int stop = n;
        bool truncated = false;
        // The loop goes on to n so that the end of the last character is checked against the box
        // too. It leaves before anything is appended for that index.
        for (int i = 1; i <= n; ++i) {
            const Engine::Vector2 pc = cursor(i);
            float endX, bottom;
            if (pc.y == lineY) {
                endX = pc.x;
                bottom = pc.y;
            } else {
                // Where the previous line ends: the prefix measured on its own.
                const std::string prefix = ToUtf8(std::u16string_view(t).substr(0, static_cast<size_t>(i)));
                endX = st.GetCursorPixelPosition(box, prefix, i).x;
                lineY = pc.y;
                // Only the character that opens a line adds the line height, so whether a line
                // fits vertically is decided once, as it begins.
                bottom = pc.y + st.lineHeight();
            }
            maxX = std::max(maxX, endX);
            minX = std::min(minX, pc.x);
            // A position beyond W right after a blank does not count, because a blank at the end
            // of a line has nothing visible to cut off.
            if ((HasVerticalLimit && bottom > H) || (W != 0 && pc.x > W && !IsWhitespace(last))) {
                stop = i;
                truncated = true;
                break;
            }
            if (i == n) break;
            // Tags are copied without a position and leave last, lastIndex and prevY alone, so a
            // wrap is detected between visible characters even with a tag in between.
            if (isTag(i)) {
                sb += t[i];
                sbTag.push_back(true);
                continue;
            }
            // The position moved to another line although no line break came before it, so the
            // style wrapped here. The break is written into the text so that the mesh breaks at
            // the same place.
            if (last != u'\n' && pc.y != prevY) {
                int k;
                if (IsWhitespace(last)) {
                    // The blank before the wrap gives its place to the break, and tags after it
                    // stay behind it. In "ab cd" wrapped before c, the blank at index 2 goes and
                    // the break takes index 2.
                    k = lastIndex;
                    sb.erase(static_cast<size_t>(k), 1);
                    sbTag.erase(sbTag.begin() + k);
                    removedSpaces.push_back(k);
                    if (analyzer) analyzer->FixHrefsForSymbolRemove(k, plainBefore(k));
                    if (!positions.empty()) positions.pop_back();
                    sb.insert(sb.begin() + k, u'\n');
                    sbTag.insert(sbTag.begin() + k, false);
                } else {
                    // With no blank to replace, the break is an extra character, and sb grows by
                    // one compared with t.
                    sb += u'\n';
                    sbTag.push_back(false);
                    k = static_cast<int>(sb.size()) - 1;
                }
                // The break gets a position too, which keeps one entry in positions for each
                // character of sb that is not a tag.
                positions.push_back(pc);
                addedNewLines.push_back(k);
                if (analyzer) analyzer->FixHrefsForSymbolInsert(k, plainBefore(k));
            }
            sb += t[i];
            sbTag.push_back(false);
            positions.push_back(pc);
            last = t[i];
            lastIndex = static_cast<int>(sb.size()) - 1;
            prevY = pc.y;
        }

        if (analyzer) {
            const float w2 = st.CalcSize(t8).x;
            // The text is shifted by the whole difference when aligned right and by half when
            // centred. A text 120 wide in a box of 100 gives 20 and 10. For a narrower text the
            // values are negative.
            const float free = w2 - ParentSize(false).x;
            shift.x = horizontalAlignment == HorizontalAlignment::Left    ? 0.0f
                      : horizontalAlignment == HorizontalAlignment::Right ? free
                                                                          : free / 2;
            // Exactly the characters the tag map marks are left out, so that the string and
            // the positions count the same characters.
            std::u16string plain;
            for (size_t k = 0; k < sb.size(); ++k)
                if (!sbTag[k]) plain += sb[k];
            analyzer->PrepareHrefs(positions, plain, F, shift);
        }

        if (truncated) {
            // The closing tags of what the kept text leaves open; taken anew at each step, since
            // going back may remove an opening tag too.
            auto closing = [&] {
                if (!richText) return std::u16string();
                std::u16string fixed = TagProcessing::Fix(std::u16string_view(sb));
                return fixed.size() > sb.size() ? fixed.substr(sb.size()) : std::u16string();
            };
            // Aligned left, the caret position after the last character shows directly how far a
            // candidate reaches. The former alignment is put back once the cut is found.
            st.alignment = Engine::TextAnchor::MiddleLeft;
            // cut is the index in t of the first character left out. It has to move in step with
            // sb so that the second loop knows what to add next.
            int cut = stop;
            auto fits = [&](const std::u16string& candidate) {
                const std::string c8 = ToUtf8(candidate);
                const float x = st.GetCursorPixelPosition(box, c8, static_cast<int>(candidate.size())).x;
                const float h2 = st.CalcHeight(c8, w);
                return !(W != 0 && x > W) && !(multiline && HasVerticalLimit && h2 > H);
            };
            auto pop = [&] {
                sb.pop_back();
                sbTag.pop_back();
            };
            // Goes back one character at a time until the rest, its closing tags and the ellipsis
            // fit together. At least one unit of sb remains, even if it is too wide.
            while (sb.size() > 1 && cut > 0) {
                if (richText)
                    while (cut > 1 && M[cut - 1] && sb.size() > 1) {
                        pop();
                        --cut;
                    }
                const int end = static_cast<int>(sb.size()) - 1;
                // An added break has no character of its own in t, so removing it moves cut only
                // if it had replaced a blank.
                if (sb.size() > 1 && sb.back() == u'\n' && Contains(addedNewLines, end)) {
                    pop();
                    if (Contains(removedSpaces, end)) --cut;
                }
                if (fits(sb + closing() + u"...")) break;
                if (sb.size() <= 1) break;
                pop();
                --cut;
            }
            // Going back may have freed more room than needed, so characters are added again while
            // they fit. The last unit of t is never added here.
            while (cut < n - 1) {
                if (richText)
                    while (cut < n - 1 && M[cut]) {
                        sb += t[cut];
                        sbTag.push_back(true);
                        ++cut;
                    }
                std::u16string candidate = sb;
                candidate += t[cut];
                std::u16string fixed = richText ? TagProcessing::Fix(std::u16string_view(candidate)) : candidate;
                if (!fits(fixed + u"...")) break;
                sb += t[cut];
                sbTag.push_back(false);
                ++cut;
            }
            // The kept length includes added breaks and kept tags, but not the closing tags and
            // the ellipsis appended next.
            _keptLength = static_cast<int>(sb.size());
            sb += closing();
            sb += u"...";
            st.alignment = alignment;
        } else {
            _keptLength = static_cast<int>(sb.size());
        }

        SetDisplay(sb);
        const float h3 = st.CalcHeight(displayString, w);
        // Height and width return to points here, and the height is converted to the drawn line
        // metrics.
        _realTextHeight = h3 / ps * F;
        // Blanks may reach past the limit, so the width is capped: an extent of 230 with W 200 at
        // pixel scale 2 gives 100 points.
        _realTextWidth = W == 0 ? w / ps : std::min(maxX - minX, W) / ps;
        if (!HasVerticalLimit || ShouldResizeToFit) DesignSize.y = _realTextHeight;
        // SetDisplay has just replaced the display string, so link colours are applied again after
        // it.
        if (analyzer) analyzer->ColorizeAllHrefs();
        return;
    }
}

// Overwrites a link's colour text with one of the same length, so no other position in the display
// string moves. With updateMesh false a caller can recolour several links and update the mesh
// once.
void SpriteText::ColorizeHref(const HrefInfo& link, bool updateMesh) {
    HrefAnalyzer* a = hrefAnalyzer();
    if (!a) return;
    const int p = HrefAnalyzer::GetColorPosition(link);
    const std::u16string c = ToUtf16(a->GetColorString(link));
    // For a position of 7 and 9 units of colour the display string needs at least 16 units. If the
    // range does not fit, the problem is logged and the string stays unchanged. The sign is tested
    // before the cast, which would turn a negative position into a huge one.
    if (p < 0 || static_cast<size_t>(p) + c.size() > _display16.size()) {
        const std::string head = ToUtf8(std::u16string_view(_display16).substr(0, 20));
        CrashReportHelper::Log("SpriteText.ColorizeHref: remove " + std::to_string(p) + " - " +
                               std::to_string(c.size()) + ", land: " + Localization::activeLanguage() +
                               ", content: " + head);
        CrashReportHelper::LogException(std::out_of_range("SpriteText.ColorizeHref: index outside the display string"));
        return;
    }
    std::u16string d = _display16;
    d.replace(static_cast<size_t>(p), c.size(), c);
    SetDisplay(std::move(d));
    if (updateMesh) TextMesh().text = displayString;
}

// These four only pass a link's address on to listeners, with this control as the sender.
void SpriteText::HrefClicked(const std::string& href) { OpenHref.Raise(this, OpenHrefEventsArg(href)); }
void SpriteText::HrefPressed(const std::string& href) { PressHref.Raise(this, OpenHrefEventsArg(href)); }
void SpriteText::HrefDowned(const std::string& href) { DownHref.Raise(this, OpenHrefEventsArg(href)); }
void SpriteText::HrefUpped(const std::string& href) { UpHref.Raise(this, OpenHrefEventsArg(href)); }

}  // namespace Tarq::Interface
