/*
 * Turns the frame's input into events, hands them one at a time to the registered behaviours, and
 * implements the text field they call from OnGUI. RunPass publishes each event as the current one;
 * TextField reads it, edits a decoded copy of the text and returns the result, and at Repaint
 * passes it to DrawField. The keyboard's owner, the cursor, the skin and the drawing caches live
 * in one shared State, while the text itself stays with the caller, who must pass the returned
 * string back in. Layout is done with y downward and flipped to y upward for drawing.
 */
#include "engine/text/GUI.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Input.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMesh.h"
#include "engine/text/TextStyle.h"

namespace Engine {

namespace {

// What a text field keeps between frames for drawing: its laid-out text and its measurer.
struct FieldDrawing {
    TextMesh mesh;
    TextStyle measure;
};

// The GUI's whole state between calls. The behaviours are not owned: their constructors and
// destructors enter and remove them. `current` points into the running dispatch and is null
// outside it, and `keyboard` can use 0 for none because control ids start at 1.
struct State {
    std::vector<GUIBehaviour*> behaviours;
    bool hooked = false;
    Event* current = nullptr;
    int lastId = 0;
    int keyboard = 0;
    int cursor = 0;  // characters before the cursor of the field with the keyboard
    GUISkin skin;
    std::shared_ptr<Font> defaultFont;
    std::map<int, std::unique_ptr<FieldDrawing>> drawings;
    std::unique_ptr<Material> colored;
};

// Made at first use and never deleted, so behaviours constructed before main or destroyed at
// program exit still find it.
State& S() {
    static State* s = new State();
    return *s;
}

// Gives one element per character, so a cursor index counts characters and not bytes.
std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (const TextItem& item : RichText::Parse(text, false)) out.push_back(item.c);
    return out;
}

// Writes UTF-8, the way back from Decode. The ranges choose one to four bytes: 0xE9 is below 0x800
// and becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
std::string Encode(const std::u32string& chars) {
    std::string out;
    for (char32_t c : chars) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The skin's font wins. The default is loaded at first need and then kept; if loading gave none,
// the next call tries again, and callers must expect null.
std::shared_ptr<Font> SkinFont() {
    State& s = S();
    if (s.skin.font) return s.skin.font;
    if (!s.defaultFont) s.defaultFont = Font::DejaVuSans(13);
    return s.defaultFont;
}

// The right and bottom edges are outside, so two rectangles that touch never both claim a point:
// with x = 10 and width 20, 10 is inside and 30 is not.
bool Inside(const Rect& r, Vector2 p) { return p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax(); }

Color Times(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// A rectangle (screen pixels from the bottom left) of one colour.
void Bar(float x0, float y0, float x1, float y1, const Color& c) {
    GL::Begin(GL::QUADS);
    GL::Color(c);
    GL::Vertex3(x0, y1, 0);
    GL::Vertex3(x1, y1, 0);
    GL::Vertex3(x1, y0, 0);
    GL::Vertex3(x0, y0, 0);
    GL::End();
}

// `text` and `chars` are the same text, encoded and decoded: the first is laid out, the second is
// cut at the cursor. The cursor must already lie within `chars`, which TextField sees to by
// clamping it.
void DrawField(int id, const Rect& r, const std::string& text, const std::u32string& chars, const GUIStyle& style,
               bool focused, int cursor) {
    if (!GraphicsDevice::Available()) return;
    State& s = S();
    const GUIStyleState& look = focused ? style.focused : style.normal;
    // Drawn before the font is looked up, so a field without a font still shows its background.
    if (look.background != nullptr) Graphics::DrawTexture(r, *look.background, Rect(0, 0, 1, 1), nullptr);
    std::shared_ptr<Font> font = SkinFont();
    if (!font) return;
    auto& slot = s.drawings[id];
    if (!slot) slot = std::make_unique<FieldDrawing>();
    TextMesh& tm = slot->mesh;
    tm.text = text;
    tm.font = font;
    tm.fontSize = style.fontSize;
    tm.fontStyle = style.fontStyle;
    tm.anchor = style.alignment;
    tm.characterSize = 10;  // one font pixel, one screen pixel
    tm.richText = false;
    tm.color = Times(look.textColor, GUI::contentColor);
    // Read after all the properties above are set, since the layout depends on them.
    const TextMeshData& m = tm.mesh();
    TextStyle& measure = slot->measure;
    // The cast holds because this is the only place that sets the measurer, always to a
    // FontMeasurer. It is replaced when the skin's font changes, or widths would come from the old
    // font.
    if (!measure.measurer || static_cast<const FontMeasurer&>(*measure.measurer).font() != font)
        measure.measurer = std::make_shared<FontMeasurer>(font);
    measure.fontSize = style.fontSize;
    measure.fontStyle = style.fontStyle;
    const Vector2 block = measure.CalcSize(text);
    // The cursor's distance from the block's left edge is the width of the text before it.
    const float cursorX = measure.CalcSize(Encode(chars.substr(0, static_cast<size_t>(cursor)))).x;

    // The block's anchor point in the padded rectangle (GUI pixels), moved so that the cursor shows.
    const Rect content = style.padding.Remove(r);
    // The share picks the same relative point of the content and of the block. With content from
    // 10, 100 wide, a block 40 wide and a share of 0.5, the anchor is at 60 and the block starts
    // at 40.
    float ax = content.x + content.width * HorizontalShare(style.alignment);
    const float ay = content.y + content.height * VerticalShare(style.alignment);
    const float left = ax - block.x * HorizontalShare(style.alignment), top = ay - block.y * VerticalShare(style.alignment);
    float shift = 0;
    if (focused) {
        // One pixel is kept at the right for the bar itself. With content from 4 to 104 and the
        // cursor at 150, the shift is 150 - 103 = 47, which puts the bar at 103. A cursor left of
        // the content gives a negative shift, moving the text right.
        const float at = left + cursorX;
        if (at > content.xMax() - 1) shift = at - (content.xMax() - 1);
        else if (at < content.x) shift = at - content.x;
    }
    // `left` keeps its unshifted value, which is why the bar's position below subtracts the shift
    // again.
    ax -= shift;

    RenderTexture* active = RenderTexture::active();
    // The height of the target being drawn to, needed to turn y downward into y upward.
    const float H = static_cast<float>((active != nullptr ? *active : RenderPipeline::screen()).height());
    const bool clip = style.clipping == TextClipping::Clip;
    // Without clipping the limits lie far outside any screen, so the same min and max leave the
    // quads whole.
    const float cx0 = clip ? r.x : -1e9f, cx1 = clip ? r.xMax() : 1e9f;
    // Flipping swaps the edges: in a target 600 high, a rectangle from y = 20 to 50 covers 550 to
    // 580.
    const float cy0 = clip ? H - r.yMax() : -1e9f, cy1 = clip ? H - r.y : 1e9f;

    GL::PushMatrix();
    GL::LoadPixelMatrix();
    if (font->material()->SetPass(0)) {
        GL::Begin(GL::QUADS);
        // Each glyph quad: top left, bottom left, top right, bottom right (y up), cut at the clip.
        for (size_t k = 0; k + 3 < m.vertices.size(); k += 4) {
            // Mesh positions are relative to the anchor with y up, so x is added to `ax` and y to
            // the flipped anchor, H - ay.
            const float x0 = ax + m.vertices[k].x, x1 = ax + m.vertices[k + 2].x;
            const float yTop = H - ay + m.vertices[k].y, yBottom = H - ay + m.vertices[k + 1].y;
            const float X0 = std::max(x0, cx0), X1 = std::min(x1, cx1), Y0 = std::max(yBottom, cy0), Y1 = std::min(yTop, cy1);
            // Drops quads that are wholly cut away and also those without width or height, so the
            // divisions in `u` and `v` never have a zero divisor.
            if (X0 >= X1 || Y0 >= Y1) continue;
            const Vector2 uvTL = m.uv[k], uvBL = m.uv[k + 1], uvTR = m.uv[k + 2];
            // Moves the texture corner along with the cut, so the glyph is cropped and not
            // squeezed: a quad from 10 to 20 cut at 15 takes u halfway between its corners.
            auto u = [&](float x) { return uvTL.x + (x - x0) / (x1 - x0) * (uvTR.x - uvTL.x); };
            auto v = [&](float y) { return uvBL.y + (y - yBottom) / (yTop - yBottom) * (uvTL.y - uvBL.y); };
            GL::Color(m.colors[k]);
            for (auto [x, y] : {std::pair{X0, Y1}, {X1, Y1}, {X1, Y0}, {X0, Y0}}) {
                GL::TexCoord2(u(x), v(y));
                GL::Vertex3(x, y, 0);
            }
        }
        GL::End();
    }
    if (focused) {
        if (!s.colored) s.colored = std::make_unique<Material>(Shader::Find("Hidden/Internal-Colored"));
        // Keeps the whole one-pixel bar inside the clip horizontally; its top and bottom are cut
        // to the clip when it is drawn.
        const float x = std::max(cx0, std::min(left + cursorX - shift, cx1 - 1));
        const float lineTop = H - top, lineBottom = lineTop - measure.lineHeight();
        if (s.colored->SetPass(0)) Bar(x, std::max(lineBottom, cy0), x + 1, std::min(lineTop, cy1), s.skin.settings.cursorColor);
    }
    // Restores the matrices saved above; every path after the push must come through here.
    GL::PopMatrix();
}

}  // namespace

Event* Event::current() { return S().current; }

// The first behaviour hooks the GUI pass to the end of camera rendering, and the flag keeps later
// ones from adding a second pass. The connection is released and not stored, as the hook serves
// all behaviours and must outlast the one that made it.
GUIBehaviour::GUIBehaviour() {
    State& s = S();
    s.behaviours.push_back(this);
    if (!s.hooked) {
        s.hooked = true;
        RenderPipeline::CamerasRendered().Subscribe([] { GUI::RunPass(); }).release();
    }
}

// Leaving the list at once is what lets a running dispatch notice that a behaviour is gone before
// calling it.
GUIBehaviour::~GUIBehaviour() { std::erase(S().behaviours, this); }

int GUIUtility::keyboardControl() { return S().keyboard; }
void GUIUtility::SetKeyboardControl(int id) { S().keyboard = id; }
int GUIUtility::cursorIndex() { return S().cursor; }
void GUIUtility::SetCursorIndex(int index) { S().cursor = index; }

GUISkin& GUI::skin() { return S().skin; }

std::string GUI::TextField(const Rect& position, const std::string& text, const GUIStyle& style) {
    State& s = S();
    // Counted on every call, whatever the event, so that a field keeps its number from one event
    // to the next.
    const int id = ++s.lastId;
    Event* e = s.current;
    if (e == nullptr) return text;
    std::u32string chars = Decode(text);
    const bool mine = s.keyboard == id;
    // The caller may pass a shorter text than last time, or the index may have been set from
    // outside; the edits below need it within the text.
    if (mine) s.cursor = std::clamp(s.cursor, 0, static_cast<int>(chars.size()));
    bool changed = false;
    switch (e->type) {
        case EventType::MouseDown:
            if (e->button == 0 && Inside(position, e->mousePosition)) {
                // A field called earlier has already let go of the keyboard in the branch below.
                // One called later finds another id here and a used event, so it neither takes the
                // keyboard back nor clears it.
                s.keyboard = id;
                s.cursor = static_cast<int>(chars.size());
                e->Use();
            } else if (mine) {
                s.keyboard = 0;
            }
            break;
        case EventType::KeyDown: {
            if (!mine) break;
            const auto at = static_cast<size_t>(s.cursor);
            // Keys and typed characters come as separate events, so an event with a character
            // never reaches the key codes. Control characters are not inserted and their event
            // stays unused.
            if (e->character != 0) {
                if (e->character >= 0x20 && e->character != 0x7F) {
                    // With "ac" and the cursor at 1, typing b gives "abc" and moves the cursor to
                    // 2, behind the new character.
                    chars.insert(at, 1, e->character);
                    ++s.cursor;
                    changed = true;
                    e->Use();
                }
                break;
            }
            switch (e->keyCode) {
                case KeyCode::Backspace:
                    if (at > 0) {
                        chars.erase(at - 1, 1);
                        --s.cursor;
                        changed = true;
                    }
                    // Used even when there is nothing to remove, so the key does not pass on to
                    // other controls while this field has the keyboard.
                    e->Use();
                    break;
                case KeyCode::Delete:
                    if (at < chars.size()) {
                        chars.erase(at, 1);
                        changed = true;
                    }
                    e->Use();
                    break;
                case KeyCode::LeftArrow: s.cursor = std::max(0, s.cursor - 1); e->Use(); break;
                case KeyCode::RightArrow: s.cursor = std::min(static_cast<int>(chars.size()), s.cursor + 1); e->Use(); break;
                case KeyCode::Home: s.cursor = 0; e->Use(); break;
                case KeyCode::End: s.cursor = static_cast<int>(chars.size()); e->Use(); break;
                default: break;  // the return key and the others stay for the caller
            }
            break;
        }
        case EventType::Repaint: DrawField(id, position, text, chars, style, mine, mine ? s.cursor : 0); break;
        default: break;
    }
    // An unedited text is returned byte for byte, without a trip through Decode and Encode.
    return changed ? Encode(chars) : text;
}

void GUI::RunPass() {
    State& s = S();
    const int height = RenderPipeline::screen().height();
    // The event is taken by value: Use() on it is seen by the behaviours after this one, but does
    // not touch the next event.
    auto dispatch = [&s](Event e) {
        // Iterates over a copy because OnGUI may create or destroy behaviours, which changes the
        // real list. One destroyed meanwhile is skipped by the lookup below before its pointer is
        // used; a new one joins from the next event.
        const std::vector<GUIBehaviour*> listeners = s.behaviours;
        s.current = &e;
        for (GUIBehaviour* b : listeners) {
            if (std::find(s.behaviours.begin(), s.behaviours.end(), b) == s.behaviours.end()) continue;
            // A behaviour that is not a Component has no enabled state to ask for and is always
            // called.
            if (auto* c = dynamic_cast<Component*>(b); c != nullptr && !c->isActiveAndEnabled()) continue;
            s.lastId = 0;
            b->OnGUI();
        }
        // The event dies with this call, so the pointer must not outlive it.
        s.current = nullptr;
    };
    Event base;
    const Vector2 mouse = Input::mousePosition();
    // Flips pixel rows, hence the 1: in a screen 600 high, the bottom row 0 becomes 599 and the
    // top row 599 becomes 0.
    base.mousePosition = Vector2(mouse.x, static_cast<float>(height) - 1 - mouse.y);
    auto with = [&base](EventType type) {
        Event e = base;
        e.type = type;
        return e;
    };
    for (int b = 0; b < 3; ++b)
        if (Input::GetMouseButtonDown(b)) {
            Event e = with(EventType::MouseDown);
            e.button = b;
            dispatch(e);
        }
    // Walks the key codes by value, so keys pressed in the same frame arrive in the order of their
    // codes, not of their pressing. Keys outside this range give no event.
    for (int k = static_cast<int>(KeyCode::Escape); k <= static_cast<int>(KeyCode::Alpha9); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k))) {
            Event e = with(EventType::KeyDown);
            e.keyCode = static_cast<KeyCode>(k);
            dispatch(e);
        }
    // Characters follow the keys: if Backspace and c arrive in one frame at the end of "ab", the
    // text becomes "a" and then "ac".
    for (const TextItem& item : RichText::Parse(Input::inputString(), false)) {
        Event e = with(EventType::KeyDown);
        e.character = item.c;
        dispatch(e);
    }
    for (int b = 0; b < 3; ++b)
        if (Input::GetMouseButtonUp(b)) {
            Event e = with(EventType::MouseUp);
            e.button = b;
            dispatch(e);
        }
    // Comes last, so that fields are drawn with the text, cursor and keyboard owner that all the
    // input has left.
    dispatch(with(EventType::Repaint));
}

// The registered behaviours, the pipeline hook, the default font and the cursor's material are
// kept.
void GUI::ResetForTesting() {
    State& s = S();
    s.keyboard = 0;
    s.cursor = 0;
    s.skin = GUISkin();
    s.drawings.clear();
    contentColor = Color::white();
}

}  // namespace Engine
