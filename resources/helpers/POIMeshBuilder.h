#pragma once
// Text as geometry: one textured quad per character of a line of text, taken from a dynamic
// font's glyphs and laid out by a text style (middle-centre, one line, no wrap), so that labels
// can stand in the 3D scene. Character k (counting UTF-16 units) owns vertices 4k .. 4k + 3 and
// indices 6k .. 6k + 5; positions are font pixels in the x-y plane (y up, z = 0), centred on the
// text's box. A character without a glyph keeps its quad collapsed at the origin (zero indices),
// so that indices stay aligned with the text. After the font rebuilds its atlas, UpdateTextMeshUV
// takes the new texture corners without moving anything. MakeCylindricalMesh bends a text's
// height around a cylinder about the x axis (the drum pickers' cells).
//
// Main thread: the style and the content are shared by every call.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/text/Font.h"
#include "engine/text/TextStyle.h"

namespace Tarq {

class POIMeshBuilder {
public:
    static POIMeshBuilder& Instance();

    // A new mesh of `text` (UTF-8) in `font` at `fontSize` pixels.
    std::unique_ptr<Engine::Mesh> BuildPlainTextMesh(std::string_view text, Engine::Font& font, int fontSize);
    // New texture corners for a mesh built from the same text; positions stay.
    void UpdateTextMeshUV(Engine::Mesh& mesh, std::string_view text, Engine::Font& font, int fontSize);
    // Wraps the mesh's vertical extent around a cylinder of `radius` about the x axis, its middle
    // row at `angleDeg` (0: at (x, 0, -radius); 90: at (x, radius, 0)).
    void MakeCylindricalMesh(float angleDeg, float radius, Engine::Mesh& textMesh);
    // Puts the glyphs of the text into the font's atlas.
    void RequestCharacters(std::string_view text, Engine::Font& font, int fontSize);

private:
    POIMeshBuilder() = default;
    // Sets up the shared style for the font and size and requests the text's glyphs.
    void SetupStyle(std::string_view text, Engine::Font& font, int fontSize);

    static Engine::TextStyle& textGUIStyle();
    static std::string myContent;
};

}  // namespace Tarq
