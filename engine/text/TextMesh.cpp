/*
 * Turns a string and its settings into quads, one per drawn item. A request for the mesh compares
 * the present inputs with those of the last build and rebuilds only when they differ. A build
 * parses the text, requests its glyphs, lays out the lines and then emits quads, measuring in font
 * pixels and scaling to units as vertices are stored. The plain data and the engine mesh are
 * refreshed together, so they always describe the same inputs.
 */
#include "engine/text/TextMesh.h"

#include <algorithm>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

namespace Engine {

Mesh TextMeshData::ToMesh() const {
    Mesh m;
    m.vertices = vertices;
    m.uv = uv;
    m.colors = colors;
    m.SetSubMeshCount(std::max<int>(1, static_cast<int>(subMeshes.size())));
    for (size_t i = 0; i < subMeshes.size(); ++i) m.SetTriangles(subMeshes[i], static_cast<int>(i));
    m.SetBounds(bounds);
    return m;
}

// The atlas rebuild count is among the inputs because a rebuild moves texture corners while every
// field stays the same.
TextMesh::Inputs TextMesh::Current() const {
    return {text,      font.get(), font ? font->rebuildCount() : -1, fontSize, fontStyle, characterSize, lineSpacing,
            anchor,    alignment,  tabSize,                          richText, color,     offsetZ};
}

const TextMeshData& TextMesh::mesh() {
    if (!_built || !(*_built == Current())) Build();
    return _mesh;
}

// Calls mesh() for its side effect of refreshing _drawn. The pointer stays the same across
// rebuilds; what it points to changes.
const Mesh* TextMesh::renderedMesh() {
    mesh();
    return &_drawn;
}

void TextMesh::Build() {
    _mesh = TextMeshData();
    if (!font) {
        _drawn = _mesh.ToMesh();
        // Recorded here too, so a text without a font is not rebuilt at each request.
        _built = Current();
        return;
    }
    std::vector<TextItem> items = RichText::Parse(text, richText);
    const int base = fontSize > 0 ? fontSize : font->fontSize();
    auto sizeOf = [base](const TextItem& item) { return item.size > 0 ? item.size : base; };
    // The glyphs are requested in one batch before any texture corner is read, each at the size
    // and style it is drawn with.
    std::vector<Font::Glyph> wanted;
    for (const TextItem& item : items)
        if (!item.tag && !item.quad && item.c != U'\n') wanted.push_back({item.c, sizeOf(item), item.style(fontStyle)});
    font->RequestCharacters(wanted);

    const FontMeasurer measurer(font);
    const TextLayout layout = TextLayout::Lay(std::move(items), measurer, fontSize, fontStyle, 0, lineSpacing, tabSize);
    const float unit = characterSize / 10;
    // For a block 100 wide and 40 high anchored lower right, left is -100 and top is 40, which
    // puts that corner at the origin.
    const float left = -layout.width * HorizontalShare(anchor);
    const float top = layout.height * VerticalShare(anchor);
    const float lineShare = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? 0.5f : 1;

    auto addQuad = [&](float x0, float x1, float yTop, float yBottom, Vector2 uvTL, Vector2 uvBL, Vector2 uvTR,
                       Vector2 uvBR, const Color& c, int part) {
        const int first = static_cast<int>(_mesh.vertices.size());
        // Corners go top left, bottom left, top right, bottom right; the texture corners and the
        // triangle indices below rely on this order.
        for (auto [x, y] : {std::pair{x0, yTop}, {x0, yBottom}, {x1, yTop}, {x1, yBottom}})
            _mesh.vertices.emplace_back(x * unit, y * unit, offsetZ);
        _mesh.uv.insert(_mesh.uv.end(), {uvTL, uvBL, uvTR, uvBR});
        _mesh.colors.insert(_mesh.colors.end(), 4, c);
        // Parts skipped over stay as empty lists, so a part's index remains its material number.
        if (static_cast<int>(_mesh.subMeshes.size()) <= part) _mesh.subMeshes.resize(static_cast<size_t>(part) + 1);
        _mesh.subMeshes[static_cast<size_t>(part)].insert(_mesh.subMeshes[static_cast<size_t>(part)].end(),
                                                          {first, first + 3, first + 1, first, first + 2, first + 3});
    };

    for (const TextLayout::Line& line : layout.lines) {
        const float x = left + (layout.width - line.width) * lineShare;
        // The ascent of the line's largest size sets one baseline for all its glyphs, whatever
        // their own sizes.
        const float baseline = top - line.top - static_cast<float>(font->Ascent(line.size));
        for (size_t i = line.first; i < line.end; ++i) {
            const TextItem& item = layout.text[i];
            if (item.tag || item.c == U'\n') continue;
            const Color c = item.color ? Color(item.color->r, item.color->g, item.color->b, item.color->a * color.a) : color;
            const float pen = x + layout.items[i].x;
            if (item.quad) {
                const float s = layout.items[i].advance;
                const Rect& r = item.quad->uv;
                addQuad(pen, pen + s, baseline + s, baseline, {r.xMin(), r.yMax()}, {r.xMin(), r.yMin()},
                        {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, c, item.quad->material);
                continue;
            }
            CharacterInfo info;
            if (!font->GetCharacterInfo(item.c, info, sizeOf(item), item.style(fontStyle))) continue;
            // A glyph with an empty box, such as a space, needs no quad; later pens come from the
            // layout, so skipping shifts nothing.
            if (info.glyphWidth() == 0 || info.glyphHeight() == 0) continue;
            addQuad(pen + info.minX, pen + info.maxX, baseline + info.maxY, baseline + info.minY, info.uvTopLeft,
                    info.uvBottomLeft, info.uvTopRight, info.uvBottomRight, c, item.material);
        }
    }
    if (_mesh.subMeshes.empty()) _mesh.subMeshes.resize(1);
    if (!_mesh.vertices.empty()) {
        // Starting from the first vertex keeps the origin out of the bounds when no vertex lies
        // there.
        Vector3 lo = _mesh.vertices.front(), hi = lo;
        for (const Vector3& v : _mesh.vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        _mesh.bounds.center = (lo + hi) * 0.5f;
        _mesh.bounds.extents = (hi - lo) * 0.5f;
    }
    _drawn = _mesh.ToMesh();
    // Taken last because requesting glyphs may raise the rebuild count; an earlier snapshot would
    // look stale at the next request.
    _built = Current();
}

}  // namespace Engine
