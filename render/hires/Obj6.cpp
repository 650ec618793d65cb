/*
 * Builds a sphere's layers of six faces and keeps each face's tiles in step with the view.
 * AddLayer sets up a layer's shared data and then its faces, using the levels and folder that Init
 * stored, so Init has to come first. Update starts the UpdateObjects task, which is spread over
 * many frames and passes its results on through the sphere's two visibility lists and its draw
 * set. Those containers serve one layer at a time and are emptied between uses. Disabling the
 * sphere stops the task and resets its state, so that a later Update can start a new pass.
 */
#include "render/hires/Obj6.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "math/QuaternionD.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"

extern const char* const zandrel_render_hires_shaders[];

namespace Tarq::Sky::HiRes {

namespace {

// An empty string means that no folder was set; ContentDirectory then falls back to its default.
std::string& contentDirectory() {
    static std::string dir;
    return dir;
}

const Engine::Shader* FindShader(const std::string& name) {
    // The initialiser of a local static runs once, so the embedded shaders are registered before
    // the first lookup and not again.
    static const bool once = [] {
        Engine::Shader::RegisterEmbedded(zandrel_render_hires_shaders);
        return true;
    }();
    (void)once;
    return Engine::Shader::Find(name);
}

}  // namespace

// --- Layer data and layers

ObjTile* Obj6LayerData::GetTile() {
    ObjTile* tile = tileManager.Activate();
    // A reused tile keeps the material it already has. The shader name serves only when the lookup
    // in AddLayer found no shader.
    if (!tile->mat) tile->mat = sh ? std::make_unique<Engine::Material>(sh) : std::make_unique<Engine::Material>(shaderString);
    return tile;
}

void Obj6Layer::Init() {
    data = std::make_shared<Obj6LayerData>();
    for (size_t i = 0; i < objArray.size(); ++i) {
        Engine::GameObject& face = Engine::GameObject::Create("ObjTemplate", &gameObject());
        objArray[i] = &face.AddComponent<Obj>();
    }
    angleRot = 0;
    transform().SetLocalPosition(Engine::Vector3(0, 0, 0));
    transform().SetLocalScale(Engine::Vector3(1, 1, 1));
}

void Obj6Layer::SetAngleRot(float value) {
    angleRot = value;
    transform().SetLocalRotation(Engine::Quaternion::AngleAxis(angleRot + angleDisp, Engine::Vector3(0, 1, 0)));
}

// Applies the rotation again so that a change to the public angleDisp takes effect without a call
// to SetAngleRot. With angleRot 30 and angleDisp 10 the layer stands at 40 degrees about Y.
void Obj6Layer::Update() { SetAngleRot(angleRot); }

// A face that is still null counts as not ready.
bool Obj6Layer::IsLayerReady() const {
    return std::all_of(objArray.begin(), objArray.end(), [](const Obj* o) { return o && o->ObjReady(); });
}

void Obj6Layer::SetColor(const Engine::Color& c) {
    data->mainColor = c;
    data->hasColor = true;
}

// Makes at most one swap per call, with the first face found that has an updated, lower draw level
// than the face in front.
void Obj6Layer::UpdateOrder() {
    for (size_t i = 1; i < objArray.size(); ++i)
        if (objArray[i]->drawLevelUpdated && objArray[i]->curDrawLevel < objArray[0]->curDrawLevel) {
            std::swap(objArray[0], objArray[i]);
            return;
        }
}

void Obj6Layer::OnDestroy() {
    // The faces share the data and can keep it alive after the layer, so the image queue is shut
    // down here and not left to the data's destructor. Data is null when Init never ran.
    if (data) data->textureManager.Destroy();
}

// --- The sphere

std::string Obj6::ContentDirectory() {
    std::string& dir = contentDirectory();
    if (dir.empty()) {
        const std::string storage = (std::filesystem::path(Engine::Application::persistentDataPath()) / "Storage").string();
        std::error_code ec;
        std::filesystem::create_directories(storage, ec);
        // The default is not stored, so a folder set later still takes effect. A failure to create
        // the folder is ignored and the path is returned all the same.
        return storage;
    }
    return dir;
}

void Obj6::SetContentDirectory(const std::string& path) { contentDirectory() = path; }

void Obj6::Init(const std::string& pname, int maxTexLevel, int maxMeshLevel) {
    gameObject().SetName("HiSurface");
    _maxTexLevel = maxTexLevel;
    _maxMeshLevel = maxMeshLevel;
    std::string planet = pname;
    // Only the first letter changes: "mars" gives the folder "Mars". The cast matters because
    // toupper is undefined for negative char values.
    if (!planet.empty()) planet[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(planet[0])));
    dirName = (std::filesystem::path(ContentDirectory()) / planet).string();
    commonDrawLevelLimiter = maxTexLevel;
}

int Obj6::AddLayer(const std::vector<std::string>& tmpList, const std::string& shader, const std::string& name) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &gameObject());
    Obj6Layer& layer = object.AddComponent<Obj6Layer>();
    layer.Init();
    layer.data->texType = tmpList;
    layer.data->shaderString = shader;
    layer.data->sh = FindShader(shader);
    layer.data->tileManager.name = name;
    const int index = static_cast<int>(layers.size());
    layers.push_back(&layer);
    // Cloud layers get a radius 0.5 % larger, which keeps them outside the surface layer.
    const float r = name.find("Clouds") != std::string::npos ? 1.005f : 1.0f;
    for (int i = 0; i < 6; ++i)
        layer.objArray[static_cast<size_t>(i)]->Init(this, index, FaceNames[static_cast<size_t>(i)], _maxMeshLevel,
                                                      _maxTexLevel, r, FaceRotation(i));
    return index;
}

void Obj6::SetLightDir(const Engine::Vector4& light) {
    lightDir = light;
    for (Obj6Layer* l : layers)
        for (Obj* o : l->objArray) o->LightUpdate();
}

void Obj6::SetLightPos(const Engine::Color& sunPos) {
    lightPos = sunPos;
    for (Obj6Layer* l : layers)
        for (Obj* o : l->objArray) o->LightUpdate();
}

void Obj6::SetShadow(float v) {
    if (v == shadow) return;
    shadow = v;
    Engine::Shader::SetGlobalVector("_ShadowIntensityHD", Engine::Vector4(v, 1 - v, 0, 0));
}

void Obj6::SetCommonDrawLayer(int targetLevel) {
    // The lowest of the three wins: a target of 6 with a deepest texture level of 4 and a limiter
    // of 3 gives 3.
    commonDrawLevel = std::min({targetLevel, _maxTexLevel, commonDrawLevelLimiter});
}

int Obj6::GeneratedDepth() const {
    namespace fs = std::filesystem;
    int deepest = -1;
    std::error_code error;
    for (const Obj6Layer* layer : layers)
        for (const std::string& type : layer->data->texType)
            for (const char* face : FaceNames)
                for (const fs::directory_entry& e : fs::directory_iterator(fs::path(dirName) / face / type, error)) {
                    // For "3_1_2.jpeg" the first underscore is at index 1, so the level is read
                    // from "3" alone. A face or type folder that can't be opened yields no
                    // entries, because the iterator is given an error code.
                    const std::string name = e.path().filename().string();
                    const size_t end = name.find('_');
                    if (end == 0 || end == std::string::npos || e.path().extension() != ".jpeg") continue;
                    int level = 0;
                    bool digits = true;
                    for (size_t i = 0; i < end; ++i) {
                        if (name[i] < '0' || name[i] > '9') digits = false;
                        else level = level * 10 + (name[i] - '0');
                    }
                    if (digits && level < 32) deepest = std::max(deepest, level);
                }
    return deepest;
}

void Obj6::SetColorForLayer(int layerIndex, const Engine::Color& c) {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers.size())) return;
    layers[static_cast<size_t>(layerIndex)]->SetColor(c);
}

void Obj6::SetAngleRotForLayer(float angle, int layer) {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return;
    layers[static_cast<size_t>(layer)]->SetAngleRot(angle);
}

void Obj6::SetShouldRender(bool value) {
    for (Obj6Layer* l : layers)
        for (Obj* o : l->objArray) o->SetMeshRendererActive(value);
}

bool Obj6::IsReady() const {
    // True for a sphere without layers, as all_of is on an empty range.
    return std::all_of(layers.begin(), layers.end(), [](const Obj6Layer* l) { return l->IsLayerReady(); });
}

void Obj6::UpdateBounds(const Engine::Bounds& bounds) {
    for (Obj6Layer* l : layers)
        for (Obj* o : l->objArray) o->mesh().SetBounds(bounds);
}

// An index outside the layers throws here, whereas the colour and angle setters ignore it.
ObjTile* Obj6::GetTileForLayer(int layer) { return layers.at(static_cast<size_t>(layer))->data->GetTile(); }

void Obj6::TileRemoved(ObjTile* tile, int layer) { layers.at(static_cast<size_t>(layer))->data->TileRemoved(tile); }

void Obj6::Update() {
    if (hasCamera && !objectsUpdating) {
        objectsUpdating = true;
        _task = StartTask(UpdateObjects());
    }
}

void Obj6::OnDisable() {
    if (_task) StopTask(_task);
    _task = 0;
    // A stopped task never reaches its own last lines, so the flag is cleared here; left set, it
    // would keep Update from starting another pass.
    objectsUpdating = false;
    for (Obj6Layer* l : layers)
        for (Obj* o : l->objArray) o->CleanData();
}

// Works on copies, so the lists stay as they were. With a draw level of 2, a level 4 tile climbs
// two steps, and tiles that meet in the same ancestor become one entry of the set. Coarser tiles
// go in unchanged.
void Obj6::LiftToDrawLevel() {
    for (const auto* list : {&totalVisibleTiles, &partlyVisibleTiles})
        for (SimpleTile t : *list) {
            while (t.level > commonDrawLevel) t.LevelUp();
            drawTiles.insert(t);
        }
}

// Marks and sweeps: all tiles are set inactive, GetTile is relied on to reactivate those still
// wanted, and what stays inactive is removed. A tile's objIndex is used as an index into objArray,
// so the array must have the order used for the visibility test.
void Obj6::MakeTilesOfDrawSet(const std::array<Obj*, 6>& objArray) {
    for (int i = 0; i < 6; ++i) drawTiles.insert(SimpleTile(i, 0, 0, 0));
    for (Obj* o : objArray)
        for (ObjTile* t : o->tileList) t->active = false;
    for (const SimpleTile& t : drawTiles) objArray[static_cast<size_t>(t.objIndex)]->GetTile(t.x, t.y, t.level);
    for (Obj* o : objArray)
        for (size_t i = o->tileList.size(); i > 0; --i)
            if (!o->tileList[i - 1]->active) o->RemoveTile(o->tileList[i - 1]);
    // LiftToDrawLevel only inserts, so leftovers would carry over into the next layer's tiles.
    drawTiles.clear();
}

// Does both steps at once at a level of the caller's choice, from whatever the visibility lists
// hold now. The common draw level is replaced only while lifting and then restored.
void Obj6::MakeDrawTiles(const std::array<Obj*, 6>& objArray, int drawLevel) {
    const int saved = commonDrawLevel;
    commonDrawLevel = drawLevel;
    LiftToDrawLevel();
    commonDrawLevel = saved;
    MakeTilesOfDrawSet(objArray);
}

Engine::Routine Obj6::UpdateObjects() {
    // The camera is read once, so all layers of a pass are tested against the same view even
    // though it spans many frames. Without a viewer the previous values stay.
    if (const IViewer* viewer = SkyCoreBase::Viewer()) {
        camPos = viewer->Position();
        camForward = viewer->Rotation() * MathLib::Vector3D(0, 0, 1);
    }
    for (size_t l = 0; l < layers.size(); ++l) {
        // A copy, so a swap by UpdateOrder between two frames can't change the face order in the
        // middle of a pass.
        const std::array<Obj*, 6> faces = layers[l]->objArray;
        totalVisibleTiles.clear();
        partlyVisibleTiles.clear();
        for (Obj* o : faces) {
            o->PrepareVertex();
            co_yield Engine::NextFrame{};
        }
        for (int i = 0; i < 6; ++i) {
            // The index passed is the face's place in the copied array, which MakeTilesOfDrawSet
            // later uses to find the face again.
            faces[static_cast<size_t>(i)]->PrepareVisibilityLists(i, commonDrawLevel);
            co_yield Engine::NextFrame{};
        }
        LiftToDrawLevel();
        co_yield Engine::NextFrame{};
        MakeTilesOfDrawSet(faces);
        co_yield Engine::NextFrame{};
        for (Obj* o : faces) {
            o->FixUpdate();
            co_yield Engine::NextFrame{};
        }
        co_yield Engine::NextFrame{};
    }
    // Cleared only after the last layer, so passes don't overlap on the shared lists.
    objectsUpdating = false;
    _task = 0;
}

}  // namespace Tarq::Sky::HiRes
