/*
 * Points a small body's loader at its mesh and texture, and hands its material a matrix computed
 * in double precision. The base surface configures the loader first; SmallSurface then picks
 * source and path from the body's model type, its database record and the packaged-data switch,
 * and CometSurface runs that and replaces just the two paths. UpdateTransformation works apart
 * from loading, on the body's provider and the current viewer, and does nothing while either is
 * absent.
 */
#include "render/surfaces/SmallSurface.h"

#include "engine/core/GameObject.h"
#include "render/bodies/BaseBody.h"
#include "sky/IViewer.h"
#include "sky/PathManager.h"
#include "sky/SkyCoreBase.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky {

namespace {

// An empty left part adds no leading slash, and a trailing slash is not doubled: "Small" with an
// empty type gives "Small/", and joining "433" to that gives "Small/433".
std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return a.back() == '/' ? a + b : a + "/" + b;
}

std::string Prefix(const PathManager::GetString& f) { return f ? f() : std::string(); }

bool HasOwnModel(const SolarObject& obj) { return obj.ObjectModelType == ModelType::Custom; }

}  // namespace

void SmallSurface::ConfigureLoader() {
    SolidSurface::ConfigureLoader();
    LodResourceLoaderObject* l = lodLoader();
    const SolarObject* obj = solarObject();
    if (l == nullptr || obj == nullptr) return;
    const auto record = ObjectsDB::GetElliptical(obj->id());
    const bool hasTexture = record && record->hasTexture;
    const bool own = HasOwnModel(*obj);
    const bool packaged = PathManager::UseStreamingAssets();
    const std::string prefix = Prefix(PathManager::SmallSurfacePathPrefix);
    const std::string type = obj->TypeIdentifier().value_or("");
    const std::string tag = obj->tag();
    l->meshType = packaged || !own ? ResourceSourceType::StreamingAssetsAssetBundle : ResourceSourceType::LocalAssetBundle;
    l->meshPath = own ? Join(Join(prefix, type), tag) : Join("Planets", "Default");
    using S = ResourceSourceType;
    // Only the place changes here, local or packaged; file or bundle stays as it was, so LocalFile
    // becomes StreamingAssetsFile and not a bundle. Other source types pass through unchanged.
    if (!hasTexture || packaged) {
        if (l->texturesType == S::LocalFile) l->texturesType = S::StreamingAssetsFile;
        else if (l->texturesType == S::LocalAssetBundle) l->texturesType = S::StreamingAssetsAssetBundle;
    } else {
        if (l->texturesType == S::StreamingAssetsFile) l->texturesType = S::LocalFile;
        else if (l->texturesType == S::StreamingAssetsAssetBundle) l->texturesType = S::LocalAssetBundle;
    }
    l->texturesPath = hasTexture ? Join(Join(prefix, type), tag) : Join("Planets", "Default");
}

void CometSurface::ConfigureLoader() {
    SmallSurface::ConfigureLoader();
    LodResourceLoaderObject* l = lodLoader();
    const SolarObject* obj = solarObject();
    if (l == nullptr || obj == nullptr) return;
    const std::string name = HasOwnModel(*obj) ? obj->tag() : "Default";
    const std::string path =
        Join(Join(Prefix(PathManager::CometSurfacePathPrefix), obj->TypeIdentifier().value_or("")), name);
    l->meshPath = path;
    l->texturesPath = path;
}

void SmallSurface::UpdateTransformation() {
    if (!SkyCoreBase::ProjectionHighQuality() || baseBody == nullptr || !baseBody->bodyObject) return;
    const IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer == nullptr) return;
    const Bodies::IBodyProvider& provider = *baseBody->bodyObject;
    // The gap between the provider's position and the scene transform. Taking it off the viewer's
    // position puts the viewer in the transform's frame, the one localToWorldMatrix uses.
    const MathLib::Vector3D shift = provider.Position() - MathLib::Vector3D(transform().position());
    const double d = (provider.Position() - viewer->Position()).magnitude();
    const double r = provider.SurfaceRadius();
    // At distance 10 from a body of radius 1 the last two arguments are 9 and 2: where the sphere
    // begins and how deep it is.
    SkyCoreBase::UpdateMatrix(mvp1, viewer->Position() - shift, transform().localToWorldMatrix(), d - r, 2 * r);
    if (auto* material = OwnMaterial()) material->SetMatrix("mvp1", mvp1);
}

}  // namespace Tarq::Sky
