#pragma once
// The star field's packaged data, made at build time from the packaged objects database:
//   catalogs/StarsIndex            entry i (little-endian int32) = packed location of star id i
//   Resources/Stars/Stars<k>.mesh  layer k: one star quad (StarQuad.h) per star (the binary
//                                  mesh form, MeshFile.h, as the trails)
//   Resources/Stars/Trails.mesh    the star trails' arcs (StarTrails.h)
//   Constellations/Mesh/<tag>.engine3d
//                                  a constellation's figure image: the bundle's one mesh, named
//                                  <tag>, the figure's lines between its stars (a stand-in for
//                                  artwork) laid out in the image's frame (ConstellationGameObject.h)
//   Resources/Textures/Stars/Main/<n>.png, .../Second/<n>.png
//                                  the star sprites, numbered from the smallest (0) to full size
// Stars go into four layers by magnitude (below 2.5, 4 and 5, and the rest); layers 0 and 1
// carry each star's size in their corner offsets and its colour cell of the atlas, the fainter
// layers one small sprite whole, dimmed by the star's magnitude in the vertex colours' alpha. The index relies on the catalogue's dense ids: they must run
// 1 ... n, or the build fails; id 0 is never a star, and its entry points at quad 0 of layer 0,
// which the reverse map then gives to the real star there.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace Tarq::Sky::Stars {

class StarFieldBuilder {
public:
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct CatalogueStar {
        int id;
        double magnitude, ra, dec, bv;  // ra in hours, dec in degrees
    };
    static constexpr std::array<double, 3> LayerLimits{2.5, 4.0, 5.0};
    static constexpr int LayerCount = static_cast<int>(LayerLimits.size()) + 1;
    struct Result {
        std::array<Engine::Mesh, LayerCount> layers;
        std::vector<int32_t> index;  // entry i for star id i
        Engine::Mesh trails;
    };
    // Stars brighter than this get a trail arc of this many steps.
    static constexpr double TrailsMagnitude = 3.5;
    static constexpr int TrailSegments = 12;

    struct Figure {
        std::string tag;
        double imageRa = 0, imageDec = 0, scale = 1, angle = 0;  // hours, degrees
        std::vector<std::pair<CatalogueStar, CatalogueStar>> lines;
    };

    static int LayerOf(double magnitude);
    // Every constellation with its figure's lines (StarsPair) between catalogue stars.
    static std::vector<Figure> ReadFigures(const std::string& database);
    // The figure's lines in its image's frame: the image stands at 40 scene units toward
    // (imageRa, imageDec), scaled by 10 x scale and turned by angle about that direction.
    static Engine::Mesh FigureMesh(const Figure& figure);
    // The stars of the database's table Star in id order; fails on ids that are not 1 ... n.
    static std::vector<CatalogueStar> ReadStars(const std::string& database);
    static Result Build(const std::vector<CatalogueStar>& stars);
    static std::string IndexBytes(const std::vector<int32_t>& index);
    // Reads the database and writes every file above below the data folder.
    static void Generate(const std::string& database, const std::string& dataFolder);
};

}  // namespace Tarq::Sky::Stars
