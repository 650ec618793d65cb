/*
 * Rasterises glyphs with FreeType and packs them into one alpha atlas that text meshes sample.
 * RequestCharacters renders the glyphs not yet held, places them on shelves and copies them in;
 * when they do not fit, the atlas grows and every glyph is placed anew. GetCharacterInfo then
 * reads back metrics and texture corners, so a character must be requested before it is looked up.
 * The pixels live in memory with a version number, and the texture, created on first use, is
 * refreshed when its own version falls behind. After a rebuild earlier corners are stale, which is
 * what the rebuild event tells listeners.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/text/RichText.h"

namespace Engine {
namespace {

// Empty pixels kept between glyphs and along the atlas edges, so that filtered sampling does not
// pick up a neighbour.
constexpr int Padding = 1;
constexpr int FirstAtlasSize = 256;

// FreeType measures in 1/64 pixel; adding 32 before the shift rounds to the nearest pixel. For
// example 100 is 1.56 pixels and gives 2.
int Pixels(FT_Pos value26_6) { return static_cast<int>((value26_6 + 32) >> 6); }

}  // namespace

// Owns the FreeType handles. The faces are released before the library, since closing the library
// destroys its faces as well. Null checks let a font that failed halfway through loading be
// destroyed.
struct Font::Faces {
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;  // null: bold is synthesised
    ~Faces() {
        if (bold) FT_Done_Face(bold);
        if (regular) FT_Done_Face(regular);
        if (library) FT_Done_FreeType(library);
    }
    // A face has one current size, shared by all callers, so it must be set through here before
    // metrics or glyphs are read. The size is changed only when it differs.
    FT_Face At(FT_Face face, int size) const {
        if (face->size->metrics.x_ppem != size || face->size->metrics.y_ppem != size)
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        return face;
    }
};

std::string Font::DejaVuFolder() { return "/usr/share/fonts/truetype/dejavu"; }

std::shared_ptr<Font> Font::DejaVuSans(int fontSize) {
    return Load(DejaVuFolder() + "/DejaVuSans.ttf", fontSize, DejaVuFolder() + "/DejaVuSans-Bold.ttf");
}

std::shared_ptr<Font> Font::CreateDynamicFontFromOSFont(std::string_view familyName, int size) {
    std::string name(familyName);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Monospace is tested first, and "serif" counts only without "sans", so "Sans Serif" stays
    // with the sans face. A name that matches nothing also gets the sans face.
    auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
    std::string face = "DejaVuSans";
    if (has("mono") || has("courier")) face = "DejaVuSansMono";
    else if ((has("serif") && !has("sans")) || has("times") || has("georgia") || has("palatino") || has("baskerville"))
        face = "DejaVuSerif";
    return Load(DejaVuFolder() + "/" + face + ".ttf", size, DejaVuFolder() + "/" + face + "-Bold.ttf");
}

// Returns null when FreeType or the regular face fails. A missing bold face only costs a warning,
// because bold can be derived from the regular outline.
std::shared_ptr<Font> Font::Load(const std::string& path, int fontSize, const std::string& boldPath) {
    std::shared_ptr<Font> font(new Font());
    font->_faces = std::make_unique<Faces>();
    Faces& f = *font->_faces;
    if (FT_Init_FreeType(&f.library) != 0) {
        Log::Error("Font: FreeType cannot start");
        return nullptr;
    }
    if (FT_New_Face(f.library, path.c_str(), 0, &f.regular) != 0 || !FT_IS_SCALABLE(f.regular)) {
        Log::Error("Font: cannot read the scalable face " + path);
        return nullptr;
    }
    if (!boldPath.empty() && FT_New_Face(f.library, boldPath.c_str(), 0, &f.bold) != 0) {
        Log::Warning("Font: cannot read the bold face " + boldPath + "; bold is synthesised");
        f.bold = nullptr;
    }
    font->_name = std::string(f.regular->family_name ? f.regular->family_name : "");
    font->_fontSize = fontSize > 0 ? fontSize : 16;
    font->_atlas.width = font->_atlas.height = FirstAtlasSize;
    font->_atlas.alpha.assign(static_cast<size_t>(FirstAtlasSize) * FirstAtlasSize, 0);
    font->_penX = font->_penY = Padding;
    return font;
}

Font::~Font() = default;

int Font::LineHeight(int size) const { return Pixels(_faces->At(_faces->regular, Size(size))->size->metrics.height); }
int Font::Ascent(int size) const { return Pixels(_faces->At(_faces->regular, Size(size))->size->metrics.ascender); }

// Index 0 is the font's missing-glyph entry.
bool Font::HasCharacter(char32_t c) const { return FT_Get_Char_Index(_faces->regular, c) != 0; }

// Leaves the glyph in the face's single slot, which the next load overwrites. Callers pick the
// face by the same rule and must read the slot straight away.
bool Font::Load(const Glyph& g) const {
    const bool bold = IsBold(g.style);
    FT_Face face = bold && _faces->bold ? _faces->bold : _faces->regular;
    FT_UInt index = FT_Get_Char_Index(face, g.c);
    if (index == 0) return false;
    _faces->At(face, g.size);
    // Embedded bitmaps are skipped so that the slot holds an outline, which the emboldening and
    // slanting below can reshape.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    if (bold && !_faces->bold) FT_GlyphSlot_Embolden(face->glyph);
    if (IsItalic(g.style)) FT_GlyphSlot_Oblique(face->glyph);
    return true;
}

int Font::Advance(char32_t c, int size, FontStyle style) const {
    const Glyph g{c, Size(size), style};
    auto key = std::make_tuple(g.c, g.size, g.style);
    // Measuring does not touch the atlas. A character that fails to load is cached too, with an
    // advance of 0.
    if (auto it = _advances.find(key); it != _advances.end()) return it->second;
    FT_Face face = IsBold(style) && _faces->bold ? _faces->bold : _faces->regular;
    const int advance = Load(g) ? Pixels(face->glyph->advance.x) : 0;
    _advances.emplace(key, advance);
    return advance;
}

bool Font::Render(const Glyph& g, Bitmap& out) const {
    if (!Load(g)) return false;
    FT_Face face = IsBold(g.style) && _faces->bold ? _faces->bold : _faces->regular;
    FT_GlyphSlot slot = face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    CharacterInfo& info = out.info;
    info.index = g.c;
    info.size = g.size;
    info.style = g.style;
    info.advance = Pixels(slot->advance.x);
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // Bounds are relative to the pen position on the baseline, with y upwards. A glyph with top 10
    // and height 12 spans y from -2 to 10.
    info.minX = slot->bitmap_left;
    info.maxX = slot->bitmap_left + w;
    info.maxY = slot->bitmap_top;
    info.minY = slot->bitmap_top - h;
    out.pixels.resize(static_cast<size_t>(w) * h);
    // FreeType's rows may be padded to a pitch larger than the width, so they are copied one by
    // one into a tight buffer.
    for (int row = 0; row < h; ++row)
        std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, w, out.pixels.begin() + static_cast<ptrdiff_t>(row) * w);
    return true;
}

bool Font::Place(Bitmap& b) {
    const int w = b.info.glyphWidth(), h = b.info.glyphHeight();
    // Glyphs without pixels, such as a space, take no room and count as placed.
    if (w == 0 || h == 0) {
        b.x = b.y = 0;
        return true;
    }
    // Starts a new shelf when the row is full. In a 256-pixel atlas with the pen at 240, a
    // 20-pixel glyph needs 261, so the pen returns to the left edge and moves up by the tallest
    // glyph of the shelf plus padding.
    if (_penX + w + Padding > _atlas.width) {
        _penX = Padding;
        _penY += _shelfHeight + Padding;
        _shelfHeight = 0;
    }
    // The width is tested again because a glyph can be wider than the whole atlas.
    if (_penX + w + Padding > _atlas.width || _penY + h + Padding > _atlas.height) return false;
    b.x = _penX;
    b.y = _penY;
    _penX += w + Padding;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

// Copies the glyph into its place, top row highest, and sets its corners.
void Font::Blit(Bitmap& b) {
    const int w = b.info.glyphWidth(), h = b.info.glyphHeight();
    CharacterInfo& info = b.info;
    if (w == 0 || h == 0) {
        info.uvBottomLeft = info.uvBottomRight = info.uvTopLeft = info.uvTopRight = Vector2();
        return;
    }
    for (int row = 0; row < h; ++row) {
        // Bitmap rows run from the top, atlas rows from the bottom. With b.y = 10 and h = 3, row 0
        // lands on 12 and row 2 on 10.
        const int y = b.y + h - 1 - row;
        std::copy_n(b.pixels.begin() + static_cast<ptrdiff_t>(row) * w, w,
                    _atlas.alpha.begin() + static_cast<ptrdiff_t>(y) * _atlas.width + b.x);
    }
    // Corners are fractions of the atlas size, so any change of size makes them wrong until the
    // glyph is copied again.
    const float W = static_cast<float>(_atlas.width), H = static_cast<float>(_atlas.height);
    info.uvBottomLeft = Vector2(b.x / W, b.y / H);
    info.uvBottomRight = Vector2((b.x + w) / W, b.y / H);
    info.uvTopLeft = Vector2(b.x / W, (b.y + h) / H);
    info.uvTopRight = Vector2((b.x + w) / W, (b.y + h) / H);
}

// Clears the atlas and places every held glyph. On false the atlas stays blank and its version
// unchanged, so the caller has to pack again with a larger size or fewer glyphs.
bool Font::Pack(int width, int height) {
    _atlas.width = width;
    _atlas.height = height;
    _atlas.alpha.assign(static_cast<size_t>(width) * height, 0);
    _penX = _penY = Padding;
    _shelfHeight = 0;
    // Tallest first packs shelves tighter.
    std::vector<Bitmap*> order;
    for (auto& [glyph, bitmap] : _glyphs) order.push_back(&bitmap);
    std::stable_sort(order.begin(), order.end(),
                     [](const Bitmap* a, const Bitmap* b) { return a->info.glyphHeight() > b->info.glyphHeight(); });
    for (Bitmap* b : order)
        if (!Place(*b)) return false;
    // Copying waits until every glyph has found a place.
    for (Bitmap* b : order) Blit(*b);
    ++_atlas.version;
    return true;
}

void Font::RequestCharacters(std::string_view text, int size, FontStyle style) {
    std::vector<Glyph> glyphs;
    for (const TextItem& item : RichText::Parse(text, false)) glyphs.push_back({item.c, Size(size), style});
    RequestCharacters(glyphs);
}

void Font::RequestCharacters(const std::vector<Glyph>& request) {
    std::set<Glyph> asked;
    std::vector<Glyph> fresh;
    for (Glyph g : request) {
        g.size = Size(g.size);
        // Glyphs already held still enter the set of asked ones, which protects them if others
        // have to be dropped below.
        if (!asked.insert(g).second || _glyphs.contains(g)) continue;
        Bitmap b;
        // A glyph that cannot be rendered is not stored, so a later request tries it again.
        if (!Render(g, b)) continue;
        _glyphs.emplace(g, std::move(b));
        fresh.push_back(g);
    }
    if (fresh.empty()) return;
    bool fits = true;
    for (const Glyph& g : fresh) fits = fits && Place(_glyphs.at(g));
    // Glyphs placed earlier keep their corners here, so neither meshes nor listeners need to be
    // told.
    if (fits) {
        for (const Glyph& g : fresh) Blit(_glyphs.at(g));
        ++_atlas.version;
        UpdateTexture();
        return;
    }
    // Full: a larger atlas with every glyph placed anew.
    int width = _atlas.width, height = _atlas.height;
    bool packed = false;
    while (!packed && (width < MaxAtlasSize || height < MaxAtlasSize)) {
        // Doubles the smaller side, so 256x256 becomes 512x256 and then 512x512.
        if (width <= height) width *= 2;
        else height *= 2;
        packed = Pack(width, height);
    }
    if (!packed) {
        // The largest atlas holds only this request's glyphs (as many of them as fit).
        std::erase_if(_glyphs, [&](const auto& entry) { return !asked.contains(entry.first); });
        // Reached directly when the atlas already has its largest size. If the request alone is
        // too big, the tallest glyph is dropped and packing repeated until the rest fits.
        if (!Pack(MaxAtlasSize, MaxAtlasSize)) {
            Log::Error("Font " + _name + ": the glyph atlas cannot hold the characters asked; the largest are left out");
            do {
                auto tallest = std::max_element(_glyphs.begin(), _glyphs.end(), [](const auto& a, const auto& b) {
                    return a.second.info.glyphHeight() < b.second.info.glyphHeight();
                });
                _glyphs.erase(tallest);
            } while (!_glyphs.empty() && !Pack(MaxAtlasSize, MaxAtlasSize));
        }
    }
    ++_rebuilds;
    // The texture is updated before meshes and listeners are notified, so whoever reacts finds the
    // new pixels and corners together.
    UpdateTexture();
    MeshSource::SourcesChanged();
    _rebuilt.Raise(*this);
}

Texture2D* Font::texture() {
    if (!_texture) {
        _texture = std::make_unique<Texture2D>(_atlas.width, _atlas.height, TextureFormat::Alpha8);
        _texture->wrapMode = TextureWrapMode::Clamp;
        UpdateTexture();
    }
    return _texture.get();
}

Material* Font::material() {
    if (!_material) {
        _material = std::make_unique<Material>(Shader::Find("GUI/Text Shader"));
        _material->name = "Font Material (" + _name + ")";
        // Going through texture() creates the texture if no one has asked for it yet.
        _material->SetTexture("_MainTex", texture());
    }
    return _material.get();
}

void Font::UpdateTexture() {
    // Does nothing before the texture exists, so requests made earlier only fill the atlas in
    // memory.
    if (!_texture || _textureVersion == _atlas.version) return;
    // Resizes the same object instead of creating another, which keeps the pointer held by the
    // material and by callers of texture() valid.
    if (_texture->width() != _atlas.width || _texture->height() != _atlas.height)
        _texture->Reinitialize(_atlas.width, _atlas.height, TextureFormat::Alpha8, false);
    _texture->LoadRawTextureData(_atlas.alpha);
    _texture->Apply(false);
    _textureVersion = _atlas.version;
}

// Only looks up and never renders: false means the glyph is not held at this size and style. The
// copy handed out is outdated after the next rebuild.
bool Font::GetCharacterInfo(char32_t c, CharacterInfo& info, int size, FontStyle style) const {
    auto it = _glyphs.find(Glyph{c, Size(size), style});
    if (it == _glyphs.end()) return false;
    info = it->second.info;
    return true;
}

}  // namespace Engine
