#pragma once
// A dynamic font over FreeType: glyphs are rendered on request, at any pixel size and style, into
// one atlas of coverage values (a CPU image here; a renderer uploads it as a texture, one byte of
// alpha per texel). Requesting characters puts their glyphs into the atlas; only requested glyphs
// have character information (box and texture corners). When the atlas is full it grows (up to
// 4096 x 4096) and every glyph is placed anew, or, at the largest size, it keeps only the
// glyphs of the request that filled it: either way the texture corners of glyphs change, and
// `textureRebuilt` is raised once the atlas is whole again, so that meshes made from it can take
// the new corners (after requesting their characters again).
//
// Styles: bold comes from the bold face when one is given, else from emboldened outlines;
// italic from slanted outlines (FreeType's synthetic oblique).
// Metrics are FreeType's, hinted, in whole pixels: advance, line height (the face's line
// spacing) and ascent at each pixel size. A character the face lacks has no glyph: no advance,
// no box. Kerning is not applied.
//
// Atlas rows: row 0 is the bottom of the texture (v = 0), as an OpenGL upload takes the first row.
//
// Drawing: `texture()` is the atlas as an Alpha8 texture and `material()` a material of the text
// shader ("GUI/Text Shader": vertex colour, its alpha times the glyph's coverage) that samples it;
// a text mesh's renderer draws with that material. Once made, the texture follows the atlas: it
// is sent to the GPU again whenever glyphs are added, and after a rebuild before `textureRebuilt`
// is raised, so that listeners that remake their meshes draw from the new atlas.
// Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextTypes.h"

namespace Engine {

class Material;
class Texture2D;

struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0;
    // The glyph's box in pixels from the pen position on the baseline, y up.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The box's corners in the atlas (0 to 1).
    Vector2 uvBottomLeft, uvBottomRight, uvTopLeft, uvTopRight;
    int glyphWidth() const { return maxX - minX; }
    int glyphHeight() const { return maxY - minY; }
};

struct FontAtlas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;  // width * height coverage values, row 0 at the bottom
    // Changes whenever pixels are added or the atlas is rebuilt.
    uint64_t version = 0;
    uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

class Font {
public:
    static constexpr int MaxAtlasSize = 4096;

    // The face at `path` (and a bold face beside it, when given); `fontSize` is the size a text
    // that asks for none is drawn at. None (and an error log) when a face cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path, int fontSize = 16, const std::string& boldPath = {});
    // DejaVu Sans, the platform's font, with its bold face.
    static std::shared_ptr<Font> DejaVuSans(int fontSize = 16);
    // The platform's font of a family name at a size. The platform's fonts are the DejaVu
    // families: monospaced names ("monospace", "courier", …) give DejaVu Sans Mono, serif names
    // ("serif", "times", "georgia", "palatino", "baskerville", …) DejaVu Serif, every other
    // name DejaVu Sans; each with its bold face.
    static std::shared_ptr<Font> CreateDynamicFontFromOSFont(std::string_view familyName, int size);
    static std::string DejaVuFolder();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return _name; }
    int fontSize() const { return _fontSize; }
    // Line height and ascent at the font's own size.
    int lineHeight() const { return LineHeight(_fontSize); }
    int ascent() const { return Ascent(_fontSize); }
    int LineHeight(int size) const;
    int Ascent(int size) const;

    bool HasCharacter(char32_t c) const;
    // Pixels the pen moves past `c`; 0 for a character the face lacks. Needs no request.
    int Advance(char32_t c, int size = 0, FontStyle style = FontStyle::Normal) const;

    // Puts the glyphs of UTF-8 `text` into the atlas (size 0: the font's size).
    void RequestCharacters(std::string_view text, int size = 0, FontStyle style = FontStyle::Normal);
    struct Glyph {
        char32_t c;
        int size;
        FontStyle style;
        friend auto operator<=>(const Glyph&, const Glyph&) = default;
    };
    void RequestCharacters(const std::vector<Glyph>& glyphs);
    // False (and `info` untouched) unless the glyph was requested and is in the atlas.
    bool GetCharacterInfo(char32_t c, CharacterInfo& info, int size = 0, FontStyle style = FontStyle::Normal) const;

    const FontAtlas& atlas() const { return _atlas; }
    // The atlas as a texture, and the text material that draws with it (made at first need).
    Texture2D* texture();
    Material* material();
    // Raised after every rebuild of the atlas; `rebuildCount` counts them.
    Signal<Font&>& textureRebuilt() { return _rebuilt; }
    int rebuildCount() const { return _rebuilds; }

private:
    struct Faces;
    struct Bitmap {
        CharacterInfo info;
        std::vector<uint8_t> pixels;  // glyphWidth * glyphHeight, top row first
        int x = 0, y = 0;             // place in the atlas
    };
    Font() = default;
    int Size(int size) const { return size > 0 ? size : _fontSize; }
    // Loads the glyph into the face's slot at its size, styled; false when the face lacks it.
    bool Load(const Glyph& g) const;
    bool Render(const Glyph& g, Bitmap& out) const;
    // Finds the next free place for the glyph; false when the atlas has none.
    bool Place(Bitmap& b);
    // Places every glyph anew in an empty atlas of the given size; false when they do not fit.
    bool Pack(int width, int height);
    void Blit(Bitmap& b);
    // Copies the atlas into the texture (when there is one) and sends it to the GPU.
    void UpdateTexture();

    std::string _name;
    int _fontSize = 16;
    std::unique_ptr<Faces> _faces;
    std::map<Glyph, Bitmap> _glyphs;
    FontAtlas _atlas;
    // The shelf packer's state: the next free place.
    int _penX = 0, _penY = 0, _shelfHeight = 0;
    mutable std::map<std::tuple<char32_t, int, FontStyle>, int> _advances;
    int _rebuilds = 0;
    Signal<Font&> _rebuilt;
    std::unique_ptr<Texture2D> _texture;
    uint64_t _textureVersion = ~uint64_t{0};  // the atlas version the texture holds
    std::unique_ptr<Material> _material;
};

}  // namespace Engine
