/*
 * Prepares the star layers, then refreshes the projection, the trails and the highlight every
 * frame. Awake counts the quads of each layer and checks the packaged index against those counts,
 * which gives two maps: bufferMap from star id to packed location, and indexMap from location back
 * to id. LayerOf, StarVisualRadius and the highlight read the first map, GetStar the second, and
 * empty maps make them all answer none. Sizes flow from SetStarParameters into each layer's scale,
 * which the radius lookup and the highlight read back. Update writes the shared mvp1, and the
 * layers fetch it through the hook that Awake installs.
 */
#include "render/stars/StarsScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Application.h"
#include "framework/Paths.h"
#include "framework/ServiceInitializer.h"
#include "framework/Utils.h"
#include "render/stars/StarQuad.h"
#include "render/stars/StarSelectedGameObject.h"
#include "render/stars/StarTextures.h"
#include "render/stars/StarTrails.h"
#include "render/stars/StarsIndexFile.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "sky/VisualState.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky::Stars {

StarsScript::StarsScript(std::vector<StarMesh*> layers, StarTrails* trails, StarSelectedGameObject* highlight)
    : stars(std::move(layers)), trails(trails), starSelectedScript(highlight) {}

StarsScript::~StarsScript() = default;

// Both radii follow the pixel scale, so their ratio is fixed at 8. FirstShaderRadius relies on
// this when it uses 8 * MinRadius() as its upper limit.
float StarsScript::MinRadius() { return 4 * Utils::PixelScale(1); }
float StarsScript::MaxRadius() { return 32 * Utils::PixelScale(1); }

// Reads in binary mode so that no byte is translated. An empty file gives an empty string, while a
// failed open or a read error gives nullopt.
std::optional<std::string> StarsScript::getStreamingAssetsFile(const std::string& name) {
    const std::string path = Paths::PackagedFile(Engine::Application::streamingAssetsPath(), "catalogs/" + name);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

void StarsScript::Awake() {
    _objects = ServiceInitializer::Instance<IObjects>();
    for (StarMesh* layer : stars) {
        const auto* filter = layer->GetComponent<Engine::MeshFilter>();
        Engine::Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
        starMeshes.push_back(mesh);
        // Four vertices make one quad. A layer without a mesh still adds a null and a count of 0,
        // which keeps the vectors aligned by layer number and makes GetStar answer none for that
        // layer.
        starCounts.push_back(mesh ? mesh->vertexCount() / 4 : 0);
        layer->SetAdditionalParams = [this](StarMesh& who) { SetAdditionalParams(who); };
    }
    const auto bytes = getStreamingAssetsFile("StarsIndex");
    // Needs the complete starCounts from the loop above, because Parse checks every quad against
    // its layer's count.
    StarsIndexFile index = bytes ? StarsIndexFile::Parse(*bytes, starCounts) : StarsIndexFile{};
    if (!bytes) index.error = "StarsIndex: the file can't be read";
    if (!index.error.empty()) {
        _indexError = index.error + "; the stars are drawn without highlights";
        Engine::Log::Error(_indexError);
    }
    bufferMap = std::move(index.bufferMap);
    indexMap = std::move(index.indexMap);
}

void StarsScript::Start() {
    _mainTexture = StarTextures::Load(StarTextures::Main);
    _secondTexture = StarTextures::Load(StarTextures::Second);
    for (size_t i = 0; i < stars.size(); ++i) {
        Engine::Material* m = stars[i]->material;
        if (m == nullptr) continue;
        m->SetMainTexture(i < 2 ? _mainTexture.get() : _secondTexture.get());
        if (i < 2) {
            const bool twinkle = VisualState::SupportStarTwinkle && VisualState::SupportStarTwinkle();
            // The two keywords exclude each other, so one is switched off whenever the other goes
            // on. An unset hook counts as no twinkle.
            m->EnableKeyword(twinkle ? "TWINKLE_ON" : "TWINKLE_OFF");
            m->DisableKeyword(twinkle ? "TWINKLE_OFF" : "TWINKLE_ON");
        }
    }
}

void StarsScript::Update() {
    IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer != nullptr)
        SkyCoreBase::UpdateMatrix(mvp1, MathLib::Vector3D::zero, Engine::Matrix4x4::identity(), 0.5, 1);
    if (viewer != nullptr && trails != nullptr && VisualState::SupportStarTrails && VisualState::SupportStarTrails()) {
        float angle = 0;
        // The angle stays 0 while an object is tracked. Otherwise one day of clock time is 360
        // degrees, weighted by the field of view: 0 up to 30 degrees, 0.5 at 45, 1 from 60. A
        // speed of 0.01 days per second over 0.1 s at 60 degrees gives 0.36. SetTailAngle is
        // called even with 0, so that its smoothing can settle.
        if (viewer->TrackedObject() == nullptr)
            angle = static_cast<float>(TimeManager::Instance().JDspeed() * Engine::Time::deltaTime() * 360 *
                                       std::clamp(viewer->UniversalFieldOfView() / 30.0 - 1, 0.0, 1.0));
        trails->SetTailAngle(angle);
    }
    BaseUpdate();
}

void StarsScript::BaseUpdate() {
    if (starSelectedScript == nullptr) return;
    auto* selected = SkyCoreBase::SelectedObject();
    auto* star = selected && selected->type() == SkyObjectType::Star ? dynamic_cast<Star*>(selected) : nullptr;
    const std::optional<int> layer = star ? LayerOf(star->id()) : std::nullopt;
    // Covers no selection, a selection that isn't a star, a star without an entry and a layer this
    // field lacks. Clearing the star here removes the previous highlight.
    if (!layer || *layer >= static_cast<int>(stars.size())) {
        starSelectedScript->SetCurrentStar(nullptr);
        return;
    }
    starSelectedScript->SetCurrentStar(star);
    starSelectedScript->scale = stars[*layer]->scale;
}

std::optional<int> StarsScript::LayerOf(int starId) const {
    if (starId < 0 || starId >= static_cast<int>(bufferMap.size())) return std::nullopt;
    return LocationLayer(bufferMap[starId]);
}

// Layers 0 and 1 form one size class, 2 the next, and 3 and up the last; each class lowers the
// base by layerFactor. With the default factors, magnitude 0.5 and scale 0.5, layer 3 has base 32
// + 3 - 12 = 23, and 1.25 * 1.25 * 23 = 35.9375, times the pixel scale. A negative base counts as
// 0.
float StarsScript::RadiusScale(int bufferIndex, float magnitude, float scale) const {
    const int k = bufferIndex < 2 ? 0 : bufferIndex == 2 ? 1 : 2;
    const float s = std::clamp(scale, 0.0f, 1.0f), m = std::clamp(magnitude, 0.0f, 1.0f);
    const float base = s * scaleFactor + minMagnitude + m * (maxMagnitude - minMagnitude) -
                       static_cast<float>(k * layerFactor);
    return (magnitude * magnitude + 1) * (s * s + 1) * std::max(base, 0.0f) * Utils::PixelScale(1);
}

void StarsScript::SetStarParameters(float magnitude, float scale) {
    for (size_t i = 0; i < stars.size(); ++i) {
        float r = RadiusScale(static_cast<int>(i), magnitude, scale);
        if (i >= 2) {
            // The alpha must come from r before it is raised to the minimum, or it would always be
            // 1. Half the minimum radius gives alpha 0.5 and is drawn at the full minimum.
            stars[i]->SetAlpha(r > MinRadius() ? 1 : std::max(r / MinRadius(), 0.0f));
            r = std::max(r, MinRadius());
        }
        stars[i]->scale = r;
    }
}

std::shared_ptr<Star> StarsScript::GetStar(int buffer, int offset) const {
    // These checks keep the subscript below inside indexMap. MaxLayers is tested apart from
    // starCounts because the field may be given more layers than the map covers.
    if (buffer < 0 || buffer >= static_cast<int>(starCounts.size()) || buffer >= MaxLayers || offset < 0 ||
        offset >= starCounts[buffer] || indexMap.empty())
        return nullptr;
    const int id = indexMap[offset + buffer * LayerQuads];
    // The registry is asked first, so a star it already holds is returned as that same object; the
    // database serves the rest.
    if (_objects != nullptr)
        if (auto star = _objects->SkyObject<Star>(SkyObjectType::Star, id)) return star;
    return std::shared_ptr<Star>(ObjectsDB::Database().GetStarObject(id));
}

std::optional<float> StarsScript::StarVisualRadius(const Star& star) const {
    const std::optional<int> layer = LayerOf(star.id());
    if (!layer || *layer >= static_cast<int>(stars.size())) return std::nullopt;
    const float s = stars[*layer]->scale;
    if (*layer >= 2) return s;
    // In the bright layers the scale is only a factor, and the star's magnitude sets the final
    // size before it is held between the limits. In the others the scale is already the radius.
    return FirstShaderRadius(s * MagnitudeSize(star.magnitude()) / 2);
}

float StarsScript::FirstShaderRadius(float radius) {
    if (radius <= MinRadius()) return MinRadius();
    if (radius > 8 * MinRadius()) return 8 * MinRadius();
    return radius;
}

void StarsScript::SetAdditionalParams(StarMesh& who) {
    if (who.material) who.material->SetMatrix("mvp1", mvp1);
}

}  // namespace Tarq::Sky::Stars
