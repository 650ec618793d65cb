/*
 * Builds a flat mesh of glyph quads for a text, refreshes its texture corners, and bends such a
 * mesh around a cylinder. Building and refreshing both start by resetting the shared style, which
 * also requests the glyphs; only then are glyph data read, because a request can make the font
 * rebuild its atlas. Both cut the text into the same UTF-16 units, so unit k refers to the same
 * four vertices in each. Bending works on the finished mesh and relies on the bounds computed when
 * it was built.
 */
#include "resources/helpers/POIMeshBuilder.h"

#include <unicode/unistr.h>

#include <cmath>
#include <vector>

#include "engine/math/Rect.h"

namespace Tarq {

using Engine::Vector2;
using Engine::Vector3;

// The text of the latest build, overwritten by each BuildPlainTextMesh call and measured there by
// the style. Refreshing texture corners does not touch it.
std::string POIMeshBuilder::myContent;

namespace {

// The text's UTF-16 units: a glyph is looked up per unit, as the layout counts them (a surrogate
// half has no glyph of its own).
std::u16string Units(std::string_view text) {
    // ICU turns malformed UTF-8 into U+FFFD instead of failing. A character above U+FFFF yields
    // two units and therefore two quads, both collapsed.
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(reinterpret_cast<const char16_t*>(s.getBuffer()), static_cast<size_t>(s.length()));
}

bool GlyphOf(const Engine::Font& font, char16_t unit, int size, Engine::CharacterInfo& info) {
    if (unit >= 0xD800 && unit <= 0xDFFF) return false;
    return font.GetCharacterInfo(static_cast<char32_t>(unit), info, size, Engine::FontStyle::Normal);
}

// The order must match the vertex order in BuildPlainTextMesh: top-left, bottom-left, top-right,
// bottom-right. uv must already hold at least 4k + 4 entries.
void SetCorners(std::vector<Vector2>& uv, size_t k, const Engine::CharacterInfo& info) {
    uv[4 * k] = info.uvTopLeft;
    uv[4 * k + 1] = info.uvBottomLeft;
    uv[4 * k + 2] = info.uvTopRight;
    uv[4 * k + 3] = info.uvBottomRight;
}

}  // namespace

POIMeshBuilder& POIMeshBuilder::Instance() {
    static POIMeshBuilder instance;
    return instance;
}

Engine::TextStyle& POIMeshBuilder::textGUIStyle() {
    static Engine::TextStyle style;
    return style;
}

void POIMeshBuilder::SetupStyle(std::string_view text, Engine::Font& font, int fontSize) {
    Engine::TextStyle& style = textGUIStyle();
    // A fresh style: its kept layout belongs to the font it was measured with, and a font made
    // later may stand where an old one stood.
    style = Engine::TextStyle{};
    // The font outlives the call; the style only borrows it.
    std::shared_ptr<Engine::Font> borrowed(std::shared_ptr<Engine::Font>(), &font);
    // The pointer shares ownership with an empty shared_ptr, so releasing the measurer never
    // deletes the font.
    style.measurer = std::make_shared<Engine::FontMeasurer>(std::move(borrowed));
    style.fontSize = fontSize;
    style.fontStyle = Engine::FontStyle::Normal;
    style.alignment = Engine::TextAnchor::MiddleCenter;
    style.fixedWidth = 0;
    style.fixedHeight = 0;
    style.wordWrap = false;
    style.richText = false;
    RequestCharacters(text, font, fontSize);
}

void POIMeshBuilder::RequestCharacters(std::string_view text, Engine::Font& font, int fontSize) {
    font.RequestCharacters(text, fontSize, Engine::FontStyle::Normal);
}

std::unique_ptr<Engine::Mesh> POIMeshBuilder::BuildPlainTextMesh(std::string_view text, Engine::Font& font,
                                                                 int fontSize) {
    SetupStyle(text, font, fontSize);
    const Engine::TextStyle& style = textGUIStyle();
    myContent.assign(text);
    const float w = style.CalcSize(myContent).x;
    // The height is asked for at the text's own width, so box fits the single line exactly and the
    // middle-centre alignment adds no offset of its own.
    const float h = style.CalcHeight(myContent, w);
    const std::u16string units = Units(myContent);
    const size_t count = units.size();
    std::vector<Vector3> vertices(4 * count);
    std::vector<Vector2> uv(4 * count);
    std::vector<int> triangles(6 * count, 0);
    const Engine::Rect box(0, 0, w, h);
    for (size_t k = 0; k < count; ++k) {
        Engine::CharacterInfo info;
        if (!GlyphOf(font, units[k], fontSize, info)) continue;
        const Vector2 p = style.GetCursorPixelPosition(box, myContent, static_cast<int>(k));
        // Cursor positions run right and down from the box's top-left corner, while the mesh is
        // centred with y up: half the width is subtracted and y is flipped. With w = 40, h = 20, p
        // = (8, 0), minX = 1, maxX = 9, maxY = -4 and minY = -16, the quad spans x from -11 to -3
        // and y from 6 down to -6.
        const float x0 = p.x - w / 2 + static_cast<float>(info.minX);
        const float y0 = h / 2 + static_cast<float>(info.maxY) - p.y;
        const float x1 = x0 + static_cast<float>(info.maxX - info.minX);
        const float y1 = y0 + static_cast<float>(info.minY - info.maxY);
        vertices[4 * k] = {x0, y0, 0};
        vertices[4 * k + 1] = {x0, y1, 0};
        vertices[4 * k + 2] = {x1, y0, 0};
        vertices[4 * k + 3] = {x1, y1, 0};
        SetCorners(uv, k, info);
        const int v = static_cast<int>(4 * k);
        // Two triangles share the diagonal from top-left to bottom-right. Both run clockwise with
        // x to the right and y up, so the quad faces one way.
        const int t[6] = {v, v + 3, v + 1, v, v + 2, v + 3};
        std::copy(t, t + 6, triangles.begin() + static_cast<std::ptrdiff_t>(6 * k));
    }
    auto mesh = std::make_unique<Engine::Mesh>();
    mesh->vertices = std::move(vertices);
    mesh->uv = std::move(uv);
    mesh->triangles = std::move(triangles);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void POIMeshBuilder::UpdateTextMeshUV(Engine::Mesh& mesh, std::string_view text, Engine::Font& font, int fontSize) {
    SetupStyle(text, font, fontSize);
    const std::u16string units = Units(text);
    std::vector<Vector2> uv = mesh.uv.get();
    // The array only grows. A unit without a glyph keeps the corners it had, and entries beyond
    // the text are left as they are.
    if (uv.size() < 4 * units.size()) uv.resize(4 * units.size());
    for (size_t k = 0; k < units.size(); ++k) {
        Engine::CharacterInfo info;
        if (GlyphOf(font, units[k], fontSize, info)) SetCorners(uv, k, info);
    }
    mesh.uv = std::move(uv);
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

void POIMeshBuilder::MakeCylindricalMesh(float angleDeg, float radius, Engine::Mesh& textMesh) {
    std::vector<Vector3> vertices = textMesh.vertices.get();
    // Read before any vertex moves, since this row is the one that lands at angleDeg. The mesh
    // must still be flat: y is taken as the height along the text, and the old z is discarded.
    const float c = textMesh.bounds().center.y;
    for (Vector3& v : vertices) {
        // Height becomes arc length, so the text is not stretched along the curve; radius must not
        // be 0. At angle 0 and radius 50, a point 5 above the middle gets theta = 0.1 and moves to
        // y ≈ 4.99, z ≈ -49.75.
        const float theta = angleDeg * 0.017453292f + (v.y - c) / radius;
        v.y = radius * std::sin(theta);
        v.z = -radius * std::cos(theta);
    }
    textMesh.vertices = std::move(vertices);
    textMesh.RecalculateNormals();
    textMesh.RecalculateBounds();
}

}  // namespace Tarq
