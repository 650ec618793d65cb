// Build tool: the packaged assets of the body surfaces that are made from numbers, written into
// the build's generated data folder.
//
//   surface_asset_generator <output data folder>
//
// - Satellites/Prefab/Default_00.engine3d: the default spacecraft model (SatelliteModel.h), the
//   packaged bundle of the logical template "Missions/Default_" at level 0, whose one asset is
//   the template "Default_00"; Satellites/Prefab/Default.engine3d: the same model as the template
//   "Default", the bundle a satellite's own presentation asks for (its loader names no level);
//   Satellites/Prefab/_02.engine3d: the same model as the template "_02", the packaged model of
//   the ISS, whose catalogue entry names no model (a model name is the model id and "_02").
// - Resources/Planets/SaturnRings00 ... 02.mesh: Saturn's ring disk (RingTextures::Annulus) in the
//   globe's frame (the sphere mesh's radius 0.5 is the planet's radius).
// - Resources/PlanetRings/Main/Saturn.png and Saturn00 ... 02.png: the rings' radial colour and
//   opacity; Resources/PlanetRings/Shadow.png and Shadow00 ... 02.png: the planet's shadow on its
//   ring disk (the ring's loader asks by level, the shadow of Uranus's globe by the bare name).
// - The stars' pictures (StarTextures.h): Resources/Textures/Gradient.png, the brightness across
//   a star's disc; Resources/Stars/SunCrown.mesh, the Sun's crown disc; and the packaged bundles
//   Stars/Detail/StarDetailL00 ... 02 and StarDetailR00 ... 02.engine3d, each holding the
//   granulation map of its name as a texture.
// - Resources/Solar/ProminenceArc.mesh: the arc of one solar prominence (ProminenceArc.h).
// - Resources/Stars/Corona/: the Sun's corona ring mesh, its noise and mask textures and the
//   halo's glow (CoronaTextures.h).
// - Resources/Aurora/EarthAurora.template: the Earth's aurora model (AuroraModel.h).
// - PlanetsUpgrade/Interiors/...: the Earth's cut-away interior (InteriorAssets.h), under the
//   interior path prefix the sky core sets.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/MeshFile.h"
#include "engine/render/ImageConversion.h"
#include "render/surfaces/AuroraModel.h"
#include "render/surfaces/CoronaTextures.h"
#include "render/surfaces/ProminenceArc.h"
#include "render/surfaces/RingTextures.h"
#include "render/surfaces/SatelliteModel.h"
#include "render/surfaces/StarTextures.h"
#include "render/surfaces/tools/InteriorAssets.h"

namespace {

namespace fs = std::filesystem;
namespace Rings = Tarq::Sky::RingTextures;

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WritePng(const fs::path& file, const Engine::Texture2D& t) {
    std::vector<uint8_t> rgba;
    for (int y = t.height() - 1; y >= 0; --y)  // PNG rows top first
        for (int x = 0; x < t.width(); ++x) {
            const Engine::Color32 c = Engine::Color32::From(t.GetPixel(x, y));
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    const auto png = Engine::ImageConversion::EncodePng(t.width(), t.height(), 4, rgba);
    Write(file, std::string(png.begin(), png.end()));
}

// The corona's and halo's assets under their resource paths.
void WriteCorona(const fs::path& resources) {
    namespace Corona = Tarq::Sky::CoronaTextures;
    Write(resources / (std::string(Corona::RingMeshPath) + ".mesh"), Engine::MeshFile::ToJson(Corona::Ring()).dump());
    WritePng(resources / (std::string(Corona::NoiseTexturePath) + ".png"), *Corona::Noise());
    WritePng(resources / (std::string(Corona::MaskTexturePath) + ".png"), *Corona::Mask());
    WritePng(resources / (std::string(Corona::HaloTexturePath) + ".png"), *Corona::Halo());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: surface_asset_generator <output data folder>\n";
        return 2;
    }
    const fs::path out = argv[1];
    try {
        for (const std::string& name :
             {std::string(Tarq::Sky::SatelliteModel::DefaultModelName) + "00", std::string("Default"), std::string("_02")}) {
            Engine::AssetBundleWriter bundle;
            std::string error;
            const fs::path bundlePath = out / "Satellites/Prefab" / (name + ".engine3d");
            fs::create_directories(bundlePath.parent_path());
            if (!bundle.Add(name, Engine::AssetType::Template, Tarq::Sky::SatelliteModel::Template(name).dump(),
                            &error) ||
                !bundle.WriteTo(bundlePath.string(), &error))
                throw std::runtime_error("the model bundle " + name + ": " + error);
        }

        const float radius = 0.5f;
        const std::string ringMesh =
            Engine::MeshFile::ToJson(Rings::Annulus(Rings::SaturnInner * radius, Rings::SaturnOuter * radius)).dump();
        const auto ringProfile = Rings::SaturnProfile();
        const auto ringShadow = Rings::PlanetShadow(1 / Rings::SaturnOuter);
        WritePng(out / "Resources/PlanetRings/Main/Saturn.png", *ringProfile);
        WritePng(out / "Resources/PlanetRings/Shadow.png", *ringShadow);
        // The ring's loader asks for its mesh and pictures at the body's detail level (the globes'
        // levels 00 to 02); one disk and one picture serve every level.
        for (const char* level : {"00", "01", "02"}) {
            Write(out / ("Resources/Planets/SaturnRings" + std::string(level) + ".mesh"), ringMesh);
            WritePng(out / ("Resources/PlanetRings/Main/Saturn" + std::string(level) + ".png"), *ringProfile);
            WritePng(out / ("Resources/PlanetRings/Shadow" + std::string(level) + ".png"), *ringShadow);
        }

        namespace Stars = Tarq::Sky::StarTextures;
        WritePng(out / "Resources/Textures/Gradient.png", *Stars::Gradient());
        Write(out / "Resources/Stars/SunCrown.mesh", Engine::MeshFile::ToJson(Stars::CrownDisc()).dump());
        for (int level = 0; level <= 2; ++level)
            for (const char side : {'L', 'R'}) {
                const std::string name = std::string("StarDetail") + side + "0" + std::to_string(level);
                const unsigned seed = static_cast<unsigned>(side == 'L' ? 17 : 91);
                Engine::AssetBundleWriter bundle;
                std::string error;
                const fs::path bundlePath = out / "Stars/Detail" / (name + ".engine3d");
                fs::create_directories(bundlePath.parent_path());
                if (!bundle.AddTexture(name, *Stars::Detail(Stars::DetailSize(level), seed), &error) ||
                    !bundle.WriteTo(bundlePath.string(), &error))
                    throw std::runtime_error("the detail bundle " + name + ": " + error);
            }
        Write(out / "Resources/Solar/ProminenceArc.mesh", Engine::MeshFile::ToJson(Tarq::Sky::ProminenceArc::Arc()).dump());
        WriteCorona(out / "Resources");
        Write(out / "Resources" / (std::string(Tarq::Sky::AuroraModel::TemplatePath) + ".template"),
              Tarq::Sky::AuroraModel::Template().dump());
        Tarq::Sky::InteriorAssets::WriteBundles(out.string(), "PlanetsUpgrade", "Earth", Tarq::Sky::InteriorModel::EarthLayers());
    } catch (const std::exception& e) {
        std::cerr << "surface_asset_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
