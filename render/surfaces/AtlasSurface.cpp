/*
 * Turns the names of the current atlas's features into text meshes bent over the globe, then
 * merges those fit to be read from the viewer's place into a single mesh on each
 * UpdateTransformation. Init gives fdata, poiMeshes, labelHalfHeights and combineMeshes the same
 * length, and the later loops index them in parallel. Show and Hide start a fade that Update
 * advances; its alpha reaches the material in UpdateTransformation. A rebuilt font texture merely
 * raises a flag, and the texture coordinates are rewritten on the next UpdateTransformation of an
 * active surface.
 */
#include "render/surfaces/AtlasSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "render/atlas/AtlasProvider.h"
#include "render/atlas/PlanetAtlas.h"
#include "render/bodies/BaseBody.h"
#include "resources/helpers/POIMeshBuilder.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Sky {

namespace Atlas {

std::unique_ptr<Engine::Mesh> POIMeshBuilder_Sky::MakeMesh(POIMeshBuilder& meshBuilder, const FeatureData& data,
                                                           Engine::Font* font, int fontSize, double* halfHeight) {
    // *halfHeight is left untouched here; Init has already set it to 0.
    if (font == nullptr) return nullptr;
    std::unique_ptr<Engine::Mesh> mesh = meshBuilder.BuildPlainTextMesh(data.name, *font, fontSize);
    const double g = MakeSphericalMesh(data, mesh.get());
    if (halfHeight) *halfHeight = g;
    return mesh;
}

double POIMeshBuilder_Sky::MakeSphericalMesh(const FeatureData& data, Engine::Mesh* textMesh) {
    if (textMesh == nullptr) {
        Engine::Log::Info("MESH IS NULL (" + data.name + ")");
        return 0;
    }
    constexpr double pi = std::numbers::pi;
    const double lat = data.lat * pi / 180, lon = data.lon * pi / 180, s = data.drawSize;
    textMesh->RecalculateBounds();
    // Taken from the flat text: the loop below needs these extents to place each vertex, and
    // bending overwrites the positions.
    const Engine::Bounds box = textMesh->bounds();
    const Engine::Vector3 minimum = box.min();
    const double w = 2.0 * box.extents.x, h = 2.0 * box.extents.y;
    const double ex = box.extents.x, ey = box.extents.y;
    // Half the longitude span: a label of half-width s/2 on a circle of latitude.
    const double b = (s / 2) / (2 * std::max(std::abs(std::cos(lat)), 0.001));
    // v is the half span in longitude, f the factor by which it had to be cut. With b = pi, f
    // becomes 2 and v pi / 2; the height is divided by the same f, which keeps the aspect.
    double f = 1, v = b;
    if (2 * b > pi) {
        f = 2 * b / pi;
        v = pi / 2;
    }
    // s / 4 is the half span in longitude at the equator, so the height follows from the flat
    // text's aspect: s = 0.4 and text four times as wide as tall give 0.1 * 0.25 = 0.025 radians.
    // Text without width gets 0.
    const double g = ex > 0 ? (s / 4) * (ey / ex) / f : 0;
    // UpdateTransformation repeats this formula to measure the text's height, so the two must
    // change together.
    const double r = 1.015 + 0.01 * s;
    std::vector<Engine::Vector3>& vertices = textMesh->vertices.edit();
    for (Engine::Vector3& p : vertices) {
        // The left edge lands on lon - v and the right on lon + v; text without width or height
        // falls on the feature's own longitude or latitude instead of dividing by zero.
        const double lambda = lon - v + (w > 0 ? 2 * v * (p.x - minimum.x) / w : v);
        const double phi = lat - g + (h > 0 ? 2 * g * (p.y - minimum.y) / h : g);
        p = Engine::Vector3(static_cast<float>(r * std::cos(lambda) * std::cos(phi)), static_cast<float>(r * std::sin(phi)),
                            static_cast<float>(r * std::sin(lambda) * std::cos(phi)));
    }
    textMesh->RecalculateNormals();
    // The overlap test in UpdateTransformation projects these bounds, so they must enclose the
    // bent shape and not the flat one.
    textMesh->RecalculateBounds();
    return g;
}

}  // namespace Atlas

namespace {

// Vectors of length 1e-5 or less become zero instead of being divided by almost nothing; their dot
// products are then 0, which fails the facing test.
Engine::Vector3 UnitOrZero(const Engine::Vector3& v) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : Engine::Vector3(0, 0, 0);
}

}  // namespace

// The filter gets the address of the member once; later merges refill that same mesh.
void AtlasSurface::Awake() {
    if (auto* filter = gameObject().GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(&_mesh);
}

void AtlasSurface::SubscribeFont() {
    // The old connection goes first, so a repeated call leaves one subscription, to the current
    // font.
    _rebuilt.reset();
    if (font) _rebuilt = font->textureRebuilt().Subscribe([this](Engine::Font& f) { MarkUVForRebuild(f); });
}

void AtlasSurface::Init(Bodies::BaseBody* body) {
    baseBody = body;
    ConfigureLoader();
    if (!font) {
        font = Engine::Font::DejaVuSans(fontSize);
        // Enabled before it had a font (a template's active surface): listen from now on.
        if (isActiveAndEnabled()) SubscribeFont();
    }
    const Atlas::PlanetAtlas* atlas = Atlas::AtlasProvider::Instance().CurrentAtlas();
    // Without an atlas n is 0: the arrays end up empty and no label is merged.
    const size_t n = atlas ? static_cast<size_t>(atlas->FeatureDataCount()) : 0;
    fdata.assign(n, {});
    // Frees the meshes of an earlier Init; the raw pointers to them in combineMeshes are wiped by
    // the assign below.
    poiMeshes.clear();
    poiMeshes.resize(n);
    labelHalfHeights.assign(n, 0);
    combineMeshes.assign(n, {});
    emptyMesh.Clear();
    for (size_t i = 0; i < n; ++i) {
        fdata[i] = atlas->GetFeatureDataByIndex(static_cast<int>(i));
        poiMeshes[i] = Atlas::POIMeshBuilder_Sky::MakeMesh(POIMeshBuilder::Instance(), fdata[i], font.get(), fontSize,
                                                           &labelHalfHeights[i]);
    }
}

// Starts from the current alpha, so a Hide during a Show at 0.4 fades from 0.4 without a jump.
// OnFinish is replaced first, so the end of the new fade reports the new direction.
void AtlasSurface::Fade(float to, bool showing) {
    showAlpha.OnFinish = [this, showing] { showing ? OnShowDone() : OnHideDone(); };
    showAlpha.StartAnimation(to, alpha, MathLib::Curve::NonLinear, animationTime);
}

void AtlasSurface::Show() {
    // A surface that is active and not fading has nothing to animate and reports at once; a
    // running fade, even a Hide, is turned toward 1.
    if (!gameObject().activeSelf() || showAlpha.Processing()) {
        gameObject().SetActive(true);
        Fade(1, true);
    } else if (VisibilityChangeFinished) {
        VisibilityChangeFinished();
    }
}

void AtlasSurface::Hide() {
    // Already hidden with no fade running: the end is reported without an animation.
    if (!gameObject().activeSelf() && !showAlpha.Processing()) {
        OnHideDone();
        return;
    }
    Fade(0, false);
}

void AtlasSurface::Update() { alpha = showAlpha.Update(Engine::Time::deltaTime()); }

void AtlasSurface::OnEnable() {
    SubscribeFont();
    // Rebuilds of the font texture go unheard while the surface is disabled, so the coordinates
    // are taken as stale.
    shouldUpdateUV = true;
}

void AtlasSurface::OnDisable() { _rebuilt.reset(); }

void AtlasSurface::MarkUVForRebuild(Engine::Font& rebuiltFont) {
    if (&rebuiltFont == font.get()) shouldUpdateUV = true;
}

float AtlasSurface::Foreshortening(const Atlas::FeatureData& feature, const Engine::Vector3& sight) const {
    constexpr double deg = std::numbers::pi / 180;
    const double lat = feature.lat * deg, lon = feature.lon * deg;
    // d/dlat of (cos lon cos lat, sin lat, sin lon cos lat): the label's up, in the body's frame.
    const Engine::Vector3 north(static_cast<float>(-std::cos(lon) * std::sin(lat)), static_cast<float>(std::cos(lat)),
                                static_cast<float>(-std::sin(lon) * std::sin(lat)));
    const Engine::Vector3 up = UnitOrZero(transform().TransformDirection(north));
    const float along = Engine::Vector3::Dot(up, sight);
    // The sine of the angle between up and sight: along = 0.5, or 60 degrees, gives about 0.87.
    // The max keeps rounding just above 1 from putting a negative number under the root.
    return std::sqrt(std::max(0.0f, 1 - along * along));
}

void AtlasSurface::UpdateUVS() {
    // Cleared before the work, so a rebuild signalled during the loop raises it again for the next
    // pass.
    shouldUpdateUV = false;
    if (!font) return;
    for (size_t i = 0; i < poiMeshes.size(); ++i)
        if (poiMeshes[i]) POIMeshBuilder::Instance().UpdateTextMeshUV(*poiMeshes[i], fdata[i].name, *font, fontSize);
}

void AtlasSurface::UpdateTransformation() {
    if (!gameObject().activeInHierarchy()) return;
    // Must come first: the label positions below go through the transform this call updates.
    Bodies::BaseSurface::UpdateTransformation();
    if (shouldUpdateUV) UpdateUVS();
    const Engine::Vector3 p = transform().position();
    // Without a body the size is 0, every label measures 0 on screen and none counts as readable.
    const float pixelSize = baseBody && baseBody->bodyObject ? baseBody->bodyObject->PixelSize() : 0;
    // A pixel size of 640 on a screen 1280 wide gives 0.25; a feature with drawSize 0.8 then
    // measures 0.2, within the readable range.
    const float pss = pixelSize / (2.0f * static_cast<float>(std::max(Engine::Screen::width(), Engine::Screen::height())));
    if (Engine::Material* m = OwnMaterial()) {
        m->SetFloat("PSS", pss);
        m->SetFloat("_Alpha", alpha);
        m->SetColor("_Color", mainColor);
        if (font) m->SetTexture("_MainTex", font->texture());
    }
    const IViewer* viewer = SkyCoreBase::Viewer();
    const Engine::Vector3 eye = viewer ? static_cast<Engine::Vector3>(viewer->Position()) : Engine::Vector3(0, 0, 0);
    const Engine::Vector3 forward = viewer ? UnitOrZero(static_cast<Engine::Vector3>(viewer->Forward())) : Engine::Vector3(0, 0, 0);
    const Engine::Vector3 c = UnitOrZero(p - eye);
    // The labels worth showing, largest features first.
    std::vector<size_t> candidates;
    std::vector<bool> onNearSide(fdata.size(), false);
    for (size_t i = 0; i < fdata.size(); ++i) {
        const Atlas::FeatureData& feature = fdata[i];
        // A null mesh keeps the entry out of the merge, while emptyMesh keeps it in without
        // drawing anything. Features that pass get their real mesh further down.
        combineMeshes[i].mesh = nullptr;
        if (feature.kind == 0 && feature.name.starts_with("Scene")) continue;
        combineMeshes[i].mesh = &emptyMesh;
        const Engine::Vector3 w = transform().TransformPoint(feature.loc);
        const Engine::Vector3 n = UnitOrZero(w - p);
        const Engine::Vector3 d = UnitOrZero(w - eye);
        const float size = pss * feature.drawSize;
        const bool readable = size >= MinLabelScreenSize && size <= MaxLabelScreenSize;
        // A cosine of 0.5 allows 60 degrees, both between the label and the view's forward
        // direction and between the label's outward direction and the line back to the eye.
        const bool facing = Engine::Vector3::Dot(d, forward) >= FacingCosine && -Engine::Vector3::Dot(n, c) >= FacingCosine;
        const double radius = 1.015 + 0.01 * feature.drawSize;
        // The text's height as drawn: its letters stand along the local north, which the view
        // foreshortens by the sine of its angle to the line of sight, so that a label squashed
        // toward the limb counts at the height it shows.
        const bool tallEnough = 2 * labelHalfHeights[i] * radius * pixelSize * Foreshortening(feature, d) >= MinTextPixels;
        // The outward direction points against the line of sight on the side turned to the eye.
        onNearSide[i] = Engine::Vector3::Dot(n, d) < 0;
        if (readable && tallEnough && (pss < FacingPlanetScreenSize || facing) && poiMeshes[i]) candidates.push_back(i);
    }
    // Stable, so features of equal size keep the atlas's order and the winner of an overlap does
    // not depend on the sort.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [this](size_t a, size_t b) { return fdata[a].drawSize > fdata[b].drawSize; });
    // Their boxes on screen (pixels from the centre); a box that overlaps one kept before is dropped.
    // Labels on the far side, behind the globe, take no part.
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> kept;
    for (size_t i : candidates) {
        const Engine::Bounds b = poiMeshes[i]->bounds();
        // Starts inside out, so the first corner sets all four sides.
        Box box{1e30f, 1e30f, -1e30f, -1e30f};
        bool inFront = viewer != nullptr && onNearSide[i];
        for (int k = 0; k < 8 && inFront; ++k) {
            // The bits of k choose the corner: k = 5 takes the largest x, the smallest y and the
            // largest z.
            const Engine::Vector3 corner(k & 1 ? b.max().x : b.min().x, k & 2 ? b.max().y : b.min().y,
                                         k & 4 ? b.max().z : b.min().z);
            const MathLib::Vector3D s = viewer->WorldToScreenCenteredPoint(
                MathLib::Vector3D(transform().TransformPoint(corner)) - viewer->Position());
            // One corner not in front of the viewer ends the projection; such a label is merged
            // without being tested and blocks no other.
            inFront = s.z > 0;
            box = {std::min(box.x0, static_cast<float>(s.x)), std::min(box.y0, static_cast<float>(s.y)),
                   std::max(box.x1, static_cast<float>(s.x)), std::max(box.y1, static_cast<float>(s.y))};
        }
        // Only kept boxes count, so a dropped label blocks nobody. The comparisons are strict:
        // boxes that merely share an edge both stay.
        if (inFront && std::any_of(kept.begin(), kept.end(), [&](const Box& o) {
                return box.x0 < o.x1 && o.x0 < box.x1 && box.y0 < o.y1 && o.y0 < box.y1;
            }))
            continue;
        if (inFront) kept.push_back(box);
        combineMeshes[i].mesh = poiMeshes[i].get();
        // The vertices are already in the body's frame, so the merge must not move them.
        combineMeshes[i].transform = Engine::Matrix4x4::identity();
    }
    std::vector<Engine::CombineInstance> merged;
    for (const Engine::CombineInstance& entry : combineMeshes)
        if (entry.mesh != nullptr) merged.push_back(entry);
    _mesh.CombineMeshes(merged, true, true);
}

}  // namespace Tarq::Sky
