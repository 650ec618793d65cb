// The star field's packaged data, made at build time from the packaged objects database (see
// StarFieldBuilder.h).
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/MeshFile.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ImageConversion.h"
#include "render/stars/StarFieldBuilder.h"
#include "render/stars/StarQuad.h"
#include "sky/SkyUtils.h"

namespace Tarq::Sky::Stars {

namespace fs = std::filesystem;

// The limits are exclusive: magnitude 2.49 falls in layer 0, 2.5 in layer 1, and 5.0 or fainter in
// the last layer.
int StarFieldBuilder::LayerOf(double magnitude) {
    for (int k = 0; k < static_cast<int>(LayerLimits.size()); ++k)
        if (magnitude < LayerLimits[k]) return k;
    return LayerCount - 1;
}

namespace {

// Owns one read-only connection for the length of a read; the destructor closes it, also when a
// reader throws.
struct Database {
    explicit Database(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and the message belongs
            // to it. So the text is copied first and the handle closed here, since the destructor
            // does not run for a constructor that throws.
            const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw StarFieldBuilder::Failure("can't open " + path + ": " + why);
        }
    }
    ~Database() { sqlite3_close(db); }
    // Calls row for every row of the query.
    template <typename Row>
    void Each(const char* sql, Row row) {
        sqlite3_stmt* s = nullptr;
        // A failed prepare leaves s null, so there is nothing to finalize before the throw.
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw StarFieldBuilder::Failure(std::string(sql) + ": " + sqlite3_errmsg(db));
        while (sqlite3_step(s) == SQLITE_ROW) row(s);
        sqlite3_finalize(s);
    }
    sqlite3* db = nullptr;
};

// SQLite reads a NULL as 0, which is also a valid colour index or angle, so the caller names the
// value that a missing one gets.
double Column(sqlite3_stmt* s, int i, double none) {
    return sqlite3_column_type(s, i) == SQLITE_NULL ? none : sqlite3_column_double(s, i);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one check catches it too.
    if (!out) throw StarFieldBuilder::Failure("can't write " + path.string());
}

// One sprite cell: a sharp core that turns white and a soft halo of the tint, alpha = intensity.
void DrawSprite(std::vector<uint8_t>& rgba, int width, int x0, int y0, int size, Engine::Color tint) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -1 ... 1 across the cell: for size 64, x = 0 gives
            // -0.984 and x = 63 gives 0.984, so the sprite is symmetric.
            const double dx = (x + 0.5) / size * 2 - 1, dy = (y + 0.5) / size * 2 - 1;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double core = std::exp(-std::pow(r / 0.22, 2));
            // The last factor is 1 up to r = 0.8, 0.5 at 0.9 and 0 from 1 on. The halo therefore
            // ends inside its cell and does not spill into the neighbouring atlas cells.
            const double halo = 0.45 * std::exp(-std::pow(r / 0.5, 2)) * std::clamp((1 - r) / 0.2, 0.0, 1.0);
            // Near the centre core and halo add up to about 1.45, hence the clamp.
            const double a = std::clamp(core + halo, 0.0, 1.0);
            // Blends from the tint to white by the core: a channel of 0.4 stays 0.4 where the core
            // is 0, becomes 0.7 at 0.5 and 1 at the centre.
            const auto channel = [&](float c) {
                return static_cast<uint8_t>(std::lround(255 * std::clamp(c + (1 - c) * core, 0.0, 1.0)));
            };
            uint8_t* p = &rgba[4 * (static_cast<size_t>(y0 + y) * width + x0 + x)];
            p[0] = channel(tint.r);
            p[1] = channel(tint.g);
            p[2] = channel(tint.b);
            p[3] = static_cast<uint8_t>(std::lround(255 * a));
        }
}

// Writes the image and its halvings as <folder>/<n>.png, n = 0 for the smallest.
void WriteMipImages(const fs::path& folder, int width, int height, std::vector<uint8_t> rgba) {
    std::vector<std::vector<uint8_t>> levels;
    std::vector<std::pair<int, int>> sizes;
    for (;;) {
        // A copy, because the halving below still reads rgba.
        levels.push_back(rgba);
        sizes.emplace_back(width, height);
        // Stops as soon as one side is 1, as halving it again would give 0. The 128 x 256 atlas
        // thus ends at 1 x 2 after 8 levels, and a 64 x 64 sprite at 1 x 1 after 7.
        if (width == 1 || height == 1) break;
        const int w = width / 2, h = height / 2;
        std::vector<uint8_t> half(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int j = 0; j < 2; ++j)
                        for (int i = 0; i < 2; ++i) sum += rgba[4 * (static_cast<size_t>(2 * y + j) * width + 2 * x + i) + c];
                    // Adding 2 rounds to nearest: a sum of 10 gives 3. Four times 255 gives 1022 /
                    // 4 = 255, so the byte can't overflow.
                    half[4 * (static_cast<size_t>(y) * w + x) + c] = static_cast<uint8_t>((sum + 2) / 4);
                }
        rgba = std::move(half);
        width = w;
        height = h;
    }
    const int n = static_cast<int>(levels.size());
    for (int k = 0; k < n; ++k) {
        const auto png = Engine::ImageConversion::EncodePng(sizes[k].first, sizes[k].second, 4, levels[k]);
        // Levels were collected from the largest down, so the numbers are reversed: of 8 levels, k
        // = 0 becomes 7.png and k = 7 becomes 0.png.
        WriteFile(folder / (std::to_string(n - 1 - k) + ".png"), std::string(png.begin(), png.end()));
    }
}

void WriteSprites(const fs::path& data) {
    constexpr int Cell = 64;
    // The atlas: cell k holds the colour of the middle of its B-V band (k x 16 + 8 of the table).
    std::vector<uint8_t> atlas(static_cast<size_t>(2 * Cell) * 4 * Cell * 4);
    for (int k = 0; k < 8; ++k) {
        // Cells run down the first column, then the second: k = 5 is column 1, row 1, drawn at x =
        // 64, y = 128 with table entry 88.
        const int column = k >> 2, row = k & 3;
        // Cell row r spans v from (3 - r) / 4 to (4 - r) / 4, and the engine's v counts the
        // image's rows from its first: row r of cells is drawn at image rows from (3 - r) x Cell.
        DrawSprite(atlas, 2 * Cell, column * Cell, (3 - row) * Cell, Cell,
                   Tarq::Sky::SkyUtils::ColorTableBV()[k * 16 + 8]);
    }
    WriteMipImages(data / "Resources/Textures/Stars/Main", 2 * Cell, 4 * Cell, std::move(atlas));
    std::vector<uint8_t> second(static_cast<size_t>(Cell) * Cell * 4);
    DrawSprite(second, Cell, 0, 0, Cell, Engine::Color(0.85f, 0.9f, 1, 1));
    WriteMipImages(data / "Resources/Textures/Stars/Second", Cell, Cell, std::move(second));
}

}  // namespace

std::vector<StarFieldBuilder::CatalogueStar> StarFieldBuilder::ReadStars(const std::string& path) {
    Database db(path);
    std::vector<CatalogueStar> stars;
    // A star without B-V is drawn white (B-V 0.3 lies in the white cell).
    db.Each("SELECT id, magnitude, ra, dec, bv FROM Star ORDER BY id", [&](sqlite3_stmt* s) {
        stars.push_back({sqlite3_column_int(s, 0), sqlite3_column_double(s, 1), sqlite3_column_double(s, 2),
                         sqlite3_column_double(s, 3), Column(s, 4, 0.3)});
    });
    // Build uses the id as a position in an array of n + 1 entries without checking it, so this
    // test keeps that write in range. Because the rows are sorted, a gap or duplicate shows at the
    // first row out of place: ids 1, 2, 4 fail at row 3.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i].id != static_cast<int>(i) + 1)
            throw Failure("the Star ids are not dense: row " + std::to_string(i + 1) + " has id " +
                          std::to_string(stars[i].id));
    if (stars.empty()) throw Failure(path + " has no stars");
    return stars;
}

std::vector<StarFieldBuilder::Figure> StarFieldBuilder::ReadFigures(const std::string& path) {
    Database db(path);
    std::vector<Figure> figures;
    // Maps a constellation's id to its position in figures, so that the second query can attach
    // lines to it.
    std::map<int, size_t> byId;
    db.Each("SELECT id, constellation, imageRa, imageDec, scale, angle FROM Constellation ORDER BY id",
            [&](sqlite3_stmt* s) {
                byId[sqlite3_column_int(s, 0)] = figures.size();
                // The text is null for an SQL NULL and lasts only until the next step, so it is
                // copied into the figure. An empty tag makes Generate pass the figure over.
                const auto* tag = sqlite3_column_text(s, 1);
                figures.push_back({tag ? reinterpret_cast<const char*>(tag) : "", Column(s, 2, 0), Column(s, 3, 0),
                                   Column(s, 4, 1), Column(s, 5, 0), {}});
            });
    // The inner joins drop a pair when either of its stars is not in the catalogue.
    db.Each("SELECT p.constellationID, a.ra, a.dec, b.ra, b.dec FROM StarsPair p JOIN Star a ON a.id = p.star1 "
            "JOIN Star b ON b.id = p.star2",
            [&](sqlite3_stmt* s) {
                const auto it = byId.find(sqlite3_column_int(s, 0));
                if (it == byId.end()) return;
                // Only the directions are filled in, as FigureMesh needs nothing else of these
                // stars.
                CatalogueStar a{0, 0, Column(s, 1, 0), Column(s, 2, 0), 0}, b{0, 0, Column(s, 3, 0), Column(s, 4, 0), 0};
                figures[it->second].lines.emplace_back(a, b);
            });
    return figures;
}

Engine::Mesh StarFieldBuilder::FigureMesh(const Figure& figure) {
    constexpr float Distance = 40, ScalePerUnit = 10;
    const auto toward = [](double ra, double dec) {
        return static_cast<Engine::Vector3>(
            Tarq::Sky::SkyUtils::RaDecToWorld(static_cast<float>(ra), static_cast<float>(dec)));
    };
    const Engine::Vector3 i = toward(figure.imageRa, figure.imageDec).normalized();
    // LookRotation turns the z axis toward the image's centre, and the outer rotation then rolls
    // the image about that direction. The inverse takes scene offsets back into the image's own
    // axes.
    const Engine::Quaternion frame = Engine::Quaternion::AngleAxis(static_cast<float>(figure.angle), i) *
                                     Engine::Quaternion::LookRotation(i);
    const Engine::Quaternion inverse = Engine::Quaternion::Inverse(frame);
    // A scale of zero or less counts as 1, which keeps the division below valid.
    const float scale = ScalePerUnit * static_cast<float>(figure.scale > 0 ? figure.scale : 1);
    // A star's point on the image plane, where the ray from the observer toward it meets it.
    const auto local = [&](const CatalogueStar& s, Engine::Vector3& out) {
        const Engine::Vector3 u = toward(s.ra, s.dec).normalized();
        // Both vectors have unit length, so this is the cosine of the angle between star and image
        // centre. Below 0.1, beyond about 84 degrees, the ray meets the plane very far out or not
        // at all, and the star is refused.
        const float along = Engine::Vector3::Dot(u, i);
        if (along < 0.1f) return false;
        // Stretching u by Distance / along puts it on the plane, and subtracting the centre leaves
        // an offset within it. A star 45 degrees off lies 40 units from the centre, which is 4
        // local units at scale 1.
        out = inverse * ((u * (Distance / along) - i * Distance) / scale);
        return true;
    };
    Engine::Mesh mesh;
    std::vector<Engine::Vector3> vertices;
    std::vector<int> indices;
    for (const auto& [a, b] : figure.lines) {
        Engine::Vector3 pa, pb;
        // Both ends are tested before anything is stored, so a refused star drops its whole line
        // and leaves no single vertex behind.
        if (!local(a, pa) || !local(b, pb)) continue;
        indices.push_back(static_cast<int>(vertices.size()));
        vertices.push_back(pa);
        indices.push_back(static_cast<int>(vertices.size()));
        vertices.push_back(pb);
    }
    mesh.vertices = vertices;
    mesh.SetIndices(indices, Engine::MeshTopology::Lines, 0);
    mesh.RecalculateBounds();
    return mesh;
}

StarFieldBuilder::Result StarFieldBuilder::Build(const std::vector<CatalogueStar>& stars) {
    Result result;
    auto& layers = result.layers;
    std::array<std::vector<int>, LayerCount> indices;
    // Entry 0 (no star) points at quad 0 of layer 0; see the header.
    auto& index = result.index;
    // One entry more than there are stars, because ids start at 1.
    index.assign(stars.size() + 1, 0);
    for (const CatalogueStar& s : stars) {
        const int k = LayerOf(s.magnitude);
        Engine::Mesh& mesh = layers[k];
        // Each star adds four vertices, so the count so far gives the number of its quad.
        const int quad = mesh.vertexCount() / 4;
        // Tested before the location is packed, so the quad number is always below LayerQuads.
        if (quad >= LayerQuads) throw StarFieldBuilder::Failure("layer " + std::to_string(k) + " has more than 16384 stars");
        index[s.id] = PackLocation(k, quad);
        const auto direction = static_cast<Engine::Vector3>(
            Tarq::Sky::SkyUtils::RaDecToWorld(static_cast<float>(s.ra), static_cast<float>(s.dec)));
        // Layers 0 and 1 carry size and colour per star and keep full alpha; the fainter ones show
        // magnitude through alpha instead.
        const bool sized = k < 2;
        const float half = MagnitudeSize(s.magnitude) / 2;
        const int cell = AtlasCell(static_cast<float>(s.bv));
        const float intensity = sized ? 1.0f : StarIntensity(s.magnitude);
        for (int j = 0; j < 4; ++j) {
            // All four corners share the star's direction, so the positions alone span no area;
            // only uv2 tells the corners apart.
            mesh.vertices.push_back(direction);
            mesh.colors.push_back(Engine::Color(1, 1, 1, intensity));
            mesh.uv.push_back(sized ? AtlasUV(j, cell) : uvTemplate[j]);
            mesh.uv2.push_back(sized ? corners[j] * half : corners[j]);
        }
        // Shifts the quad's template to its own vertices: entry 2 of quad 3 becomes 14.
        for (int t : triangles) indices[k].push_back(4 * quad + t);
    }
    for (int k = 0; k < LayerCount; ++k) {
        // Layer 0 in particular must hold a star, because entry 0 of the index points at its first
        // quad.
        if (layers[k].vertexCount() == 0) throw StarFieldBuilder::Failure("layer " + std::to_string(k) + " has no stars");
        layers[k].triangles = indices[k];
        layers[k].RecalculateBounds();
    }
    // The trails: an arc of TrailSegments steps behind every bright star, in the equatorial
    // frame (y toward the north celestial pole); first texture coordinates (step / steps, side).
    auto& trails = result.trails;
    std::vector<int> trailIndices;
    for (const CatalogueStar& s : stars) {
        if (s.magnitude >= TrailsMagnitude) continue;
        // Called for its side effect: the equatorial vector is read from SkyUtils' shared
        // raDecToWorldVector right after, so no other conversion may come between.
        Tarq::Sky::SkyUtils::RaDecToWorld(static_cast<float>(s.ra), static_cast<float>(s.dec));
        const auto equatorial = static_cast<Engine::Vector3>(Tarq::Sky::SkyUtils::raDecToWorldVector);
        const int first = trails.vertexCount();
        for (int i = 0; i <= TrailSegments; ++i)
            for (float side : {-1.0f, 1.0f}) {
                // The arc is not in the positions: all 26 vertices of a trail, two for each of 13
                // steps, sit at the star, and only the texture coordinates differ. Step 3 has u =
                // 0.25.
                trails.vertices.push_back(equatorial);
                trails.uv.push_back(Engine::Vector2(static_cast<float>(i) / TrailSegments, side));
            }
        for (int i = 0; i < TrailSegments; ++i) {
            // Step i owns vertices a and a + 1, the next step a + 2 and a + 3. The two triangles
            // share the edge between a + 1 and a + 2; for the first star's step 1 they are 2, 3, 4
            // and 4, 3, 5.
            const int a = first + 2 * i;
            for (int t : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) trailIndices.push_back(t);
        }
    }
    trails.triangles = trailIndices;
    trails.RecalculateBounds();
    return result;
}

// Shifting the value out byte by byte fixes the order whatever the machine's own: 0x01020304 is
// written as 04 03 02 01.
std::string StarFieldBuilder::IndexBytes(const std::vector<int32_t>& index) {
    std::string bytes;
    bytes.reserve(index.size() * 4);
    for (int32_t v : index)
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * b)) & 0xff));
    return bytes;
}

void StarFieldBuilder::Generate(const std::string& database, const std::string& dataFolder) {
    const fs::path data(dataFolder);
    // Reading and building come before the first write, so a bad star catalogue fails without
    // touching the data folder.
    const Result result = Build(ReadStars(database));
    // The binary mesh form: the layers and trails are megabytes, read at every start.
    for (int k = 0; k < LayerCount; ++k)
        WriteFile(data / ("Resources/Stars/Stars" + std::to_string(k) + ".mesh"),
                  Engine::MeshFile::ToBinary(result.layers[k]));
    WriteFile(data / "Resources/Stars/Trails.mesh", Engine::MeshFile::ToBinary(result.trails));
    WriteFile(data / "catalogs/StarsIndex", IndexBytes(result.index));
    WriteSprites(data);
    for (const Figure& figure : ReadFigures(database)) {
        if (figure.tag.empty()) continue;
        Engine::AssetBundleWriter bundle;
        std::string error;
        const auto path = data / "Constellations" / "Mesh" / (figure.tag + Engine::AssetBundle::Extension);
        // The bundle writes its file itself and not through WriteFile, so its folder is made here.
        fs::create_directories(path.parent_path());
        // The file is written only if the mesh was added, so error holds the message of the step
        // that failed.
        if (!bundle.AddMesh(figure.tag, FigureMesh(figure), &error) || !bundle.WriteTo(path.string(), &error))
            throw Failure("constellation " + figure.tag + ": " + error);
    }
}

}  // namespace Tarq::Sky::Stars

