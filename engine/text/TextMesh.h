#pragma once
// The text-mesh component: a string drawn as one textured quad per visible glyph of a dynamic
// font, in the x-y plane of its object (y up), with the rich-text display tags of RichText:
// <b> and <i> take the bold and italic glyphs, <size=N> glyphs of N pixels, <color=#...> the
// colour of their vertices (its alpha times the mesh colour's), <material=N> puts their quads
// into the mesh's part N (drawn with the renderer's material N), and <quad .../> draws a square
// of its size standing on the baseline with its texture rectangle, in the part its material names.
//
// Scale: `characterSize` / 10 world units per font pixel (10: one pixel, one unit). Lines are
// `lineSpacing` line heights apart; each line stands in the text's block by `alignment`, and the
// block stands against the object's origin by `anchor` (upper left: the block's top-left corner
// at the origin). The text is not wrapped: only line feeds break lines.
//
// The mesh is plain data; it is made anew when it is asked for after any field changed or after
// the font's atlas was rebuilt (texture corners move then). A MeshRenderer on the same object
// draws it as an engine mesh (part N with the renderer's material N; part 0 usually with the
// font's material, Font::material()). Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextTypes.h"

namespace Engine {

class Font;

struct TextMeshData {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    // Triangles by material: part 0 is drawn with the font's material, part N with material N.
    std::vector<std::vector<int>> subMeshes;
    Bounds bounds;
    // The engine mesh: one submesh per part, in the parts' order.
    Mesh ToMesh() const;
};

class TextMesh : public Component, public MeshSource {
public:
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 0;  // pixels; 0: the font's own size
    FontStyle fontStyle = FontStyle::Normal;
    float characterSize = 1;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    int tabSize = 4;  // a tab takes this many spaces
    bool richText = true;
    Color color = Color::white();
    float offsetZ = 0;

    // The mesh of the present fields (empty without a font).
    const TextMeshData& mesh();
    // The same as an engine mesh, for the object's renderer.
    const Mesh* renderedMesh() override;

private:
    struct Inputs {
        std::string text;
        const Font* font = nullptr;
        int rebuilds = -1;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        float characterSize = 0, lineSpacing = 0;
        TextAnchor anchor = TextAnchor::UpperLeft;
        TextAlignment alignment = TextAlignment::Left;
        int tabSize = 0;
        bool richText = false;
        Color color;
        float offsetZ = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs Current() const;
    void Build();

    TextMeshData _mesh;
    Mesh _drawn;
    std::optional<Inputs> _built;
};

}  // namespace Engine
