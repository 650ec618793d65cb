/*
 * Turns a wheel of text cells by touch and redraws it as it turns. The touch handlers choose a
 * target in degrees and hand it to StartMotion, which notes the starting turn and the time; Update
 * then lets Advance work out the turn from the clock before Draw shows it. The speed does not move
 * the wheel: it picks the item a fling aims at, and a nonzero value marks the drum as scrolling.
 * Sizes are read afresh at each use, so a change of radius or item height alters the span of every
 * item.
 */
#include "menus/alerts/TextDrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "framework/Styles.h"
#include "math/MathEx.h"
#include "menus/alerts/AlertShaders.h"
#include "resources/helpers/POIMeshBuilder.h"

namespace Tarq::Interface::Alerts {

namespace {

constexpr double Pi = std::numbers::pi;
// Halves go up for negative values too, so -1.5 gives -1 and the items keep equal catchment on
// both sides of zero.
double Nearest(double x) { return std::floor(x + 0.5); }

}  // namespace

// A radius of 75 with items 20 high gives 23.56, so 24 cells of 15 degrees. The negated test below
// also catches the NaN that zero over zero gives.
int TextDrum::ItemCount() {
    const double n = std::floor(2 * Pi * Radius() / ItemHeight() + 0.5);
    // A rim too small for one item (or no sizes yet) still has one cell: the angles divide by N.
    if (!(n >= 1)) {
        // The count is asked for several times a frame, so the message is logged once per drum.
        if (!_toldTooFewCells)
            Engine::Log::Info("TextDrum.ItemCount: radius " + std::to_string(Radius()) + " holds no item of height " +
                              std::to_string(ItemHeight()) + "; one cell");
        _toldTooFewCells = true;
        return 1;
    }
    return static_cast<int>(n);
}

float TextDrum::ItemSpan() { return 360.0f / static_cast<float>(ItemCount()); }

int TextDrum::CurrentIndex() {
    return static_cast<int>(Nearest(static_cast<double>(scrollPosition) * ItemCount() / 360.0));
}

// Clearing the release time ends any running motion, so Advance raises no event for this change.
// The stored index becomes the previous index of the next event.
void TextDrum::SetCurrentIndex(int index) {
    index = std::clamp(index, MinIndex, MaxIndex);
    cachedIndex = index;
    scrollPosition = targetPosition = releasePosition = static_cast<float>(index) * ItemSpan();
    scrollSpeed = 0;
    _releaseTime.reset();
}

float TextDrum::Clamp(float position) {
    const double s = ItemSpan();
    return static_cast<float>(std::clamp(static_cast<double>(position), s * MinIndex, s * MaxIndex));
}

// Looks half a second ahead at the current speed. With 30 degree cells, a turn of 10 and a speed
// of 58, the aim is 39 degrees or 1.3 cells; that is more than a tenth past item 1, so a moving
// drum goes on to item 2, at 60 degrees. At rest the nearest item wins.
float TextDrum::TargetPos() {
    const double s = ItemSpan();
    const double k = (scrollPosition + scrollSpeed * 0.5) / s;
    double item = Nearest(k);
    if (scrollSpeed != 0 && std::abs(k - item) > 0.1) item = scrollSpeed < 0 ? std::floor(k) : std::ceil(k);
    return static_cast<float>(item * s);
}

// Callers work out the speed themselves. A target equal to the present turn still counts as a
// motion: the next Advance ends it and may raise the event with an unchanged index.
void TextDrum::StartMotion(float target) {
    targetPosition = target;
    releasePosition = scrollPosition;
    _releaseTime = Engine::Time::timeAsDouble();
}

void TextDrum::ScrollToIndex(int index) {
    const float target = Clamp(static_cast<float>(index) * ItemSpan());
    scrollSpeed = (target - scrollPosition) * 2;
    StartMotion(target);
}

// The speed is zeroed first so that TargetPos takes the nearest item and not the next one along.
// IsScrolling is false during this settling.
void TextDrum::StopScrolling() {
    scrollSpeed = 0;
    StartMotion(Clamp(TargetPos()));
}

bool TextDrum::IsScrolling() const { return gameObject().activeInHierarchy() && scrollSpeed != 0; }

// Pixels become design units, then an arc of the rim: at scale 2 and radius 100, 35 pixels are
// 17.5 units, about 10 degrees.
float TextDrum::DegreesOf(float pixels) {
    return static_cast<float>(pixels / PixelScale() * 180.0 / (Pi * Radius()));
}

void TextDrum::OnBegin(Engine::Vector2) {
    _isMoving = true;
    // Must be read before StopScrolling zeroes the speed; OnClick uses it to ignore a tap that
    // merely caught a turning drum.
    zeroSpeedAtBegin = scrollSpeed == 0;
    StopScrolling();
}

void TextDrum::OnMove(Engine::Vector2, Engine::Vector2 deltaPos) {
    float delta = DegreesOf(deltaPos.y);
    const double s = ItemSpan();
    const double low = s * MinIndex, high = s * MaxIndex;
    const double overshoot = scrollPosition < low ? low - scrollPosition : scrollPosition > high ? scrollPosition - high : 0;
    // Past an end the finger's pull weakens: 6 degrees beyond, the factor is 0.5 - 0.2 = 0.3, and
    // from 15 degrees on it is 0.
    if (overshoot > 0) delta *= static_cast<float>(std::max(0.0, 0.5 - overshoot / 30));
    scrollPosition += delta;
    // The settling begun in OnBegin may still be running. Making the three equal leaves it no
    // distance, so Advance ends it where the finger holds the drum.
    targetPosition = releasePosition = scrollPosition;
    _isMoving = true;
}

void TextDrum::OnSlide(Engine::Vector2, Engine::Vector2 deltaPos, float deltaTime) {
    const float delta = DegreesOf(deltaPos.y);
    if (deltaTime != 0 && delta != 0) scrollSpeed = delta / deltaTime;
    const float target = Clamp(TargetPos());
    // The friction of 2 matches the half second in TargetPos: from 0 to a target of 60 the speed
    // is 120, which projects to 60 again.
    scrollSpeed = (target - scrollPosition) * scrollFriction;
    StartMotion(target);
}

void TextDrum::OnEnd() {
    _isMoving = false;
    // A nonzero speed means OnSlide has already started a motion, which is left to run.
    if (scrollSpeed != 0) return;
    const float target = Clamp(TargetPos());
    scrollSpeed = (target - scrollPosition) * 2;
    StartMotion(target);
}

double TextDrum::TapAngle(double t, double R, double d) {
    // Putting the sight line into the rim's circle gives a quadratic in depth, and e is its
    // reduced discriminant. For R 100, d 500 and t 0.1, e is 7600, the near hit lies 40.9 above
    // the axis and the angle is about 24 degrees.
    const double e = R * R + t * t * (R * R - d * d);
    constexpr double Degrees = 180 / Pi;
    if (e > 0) {
        const double x = std::clamp(t * (d - std::sqrt(e)) / (t * t + 1) / R, -1.0, 1.0);
        return std::asin(x) * Degrees;
    }
    // The line misses the rim or just touches it, so the answer is the direction in which it
    // passes closest to the axis: for t 0.3, 90 - 16.7 = 73.3 degrees.
    return (t > 0 ? 90.0 : t < 0 ? -90.0 : 0.0) - std::atan(t) * Degrees;
}

Engine::Camera* TextDrum::SeeingCamera() {
    const int layer = gameObject().layer();
    for (Engine::Camera* c : Engine::Camera::allCameras())
        if (c && (c->cullingMask & (1 << layer))) return c;
    return nullptr;
}

void TextDrum::OnClick(Engine::Vector2 pos) {
    if (!zeroSpeedAtBegin) return;
    Engine::Camera* camera = SeeingCamera();
    if (!camera) return;
    const double R = Radius() * PixelScale();
    double a = 0;
    if (camera->orthographic) {
        // Parallel sight lines: the tapped height on the rim gives the angle.
        const double centre = position().y + Engine::Screen::height() / 2.0;
        a = std::asin(std::clamp((pos.y + 0.5 - centre) / R, -1.0, 1.0)) * 180 / Pi;
    } else {
        const Engine::Rect r = camera->pixelRect();
        // Half the field of view scaled by the tap's offset from the middle: with 60 degrees and a
        // tap a quarter of the height above it, t is 0.577 * 0.5 = 0.289.
        const double t = std::tan(camera->fieldOfView * Pi / 360) * (pos.y + 0.5 - (r.y + r.height / 2)) * 2 / r.height;
        const double d = -transform().InverseTransformPoint(camera->transform().position()).z;
        a = TapAngle(t, R, d);
    }
    const double s = ItemSpan();
    // Higher items lie lower on the rim, hence the minus: with spans of 30, a turn of 60 and a tap
    // at 28 degrees, 32 / 30 rounds to item 1.
    const float target = Clamp(static_cast<float>(s * Nearest((scrollPosition - a) / s)));
    scrollSpeed = (target - scrollPosition) * 2;
    StartMotion(target);
}

void TextDrum::Advance(double now) {
    if (!_releaseTime) return;
    const double t = now - *_releaseTime;
    const double D = static_cast<double>(targetPosition) - releasePosition;
    bool ended = false;
    if (D != 0) {
        // b is the moment when 10 degrees remain. For 90 degrees that is 0.55 s, and the tangent
        // then covers the rest in 0.25 s. Below 10 degrees b is negative, and a distance under
        // about 3.7 degrees is finished at the first step.
        const double b = std::log(std::abs(D) / 10) / 4;
        const double c = t <= b ? std::exp(-4 * t) : std::exp(-4 * b) * (1 - 4 * (t - b));
        if (c <= 0.00001) {
            scrollPosition = targetPosition;
            ended = true;
        } else {
            scrollPosition = static_cast<float>(targetPosition - D * c);
        }
    }
    if (scrollPosition == targetPosition) ended = true;
    if (!ended) return;
    scrollSpeed = 0;
    // The motion is closed and the index stored before the callback runs, so a handler may start a
    // new scroll without it being wiped here.
    _releaseTime.reset();
    // With a finger down the stored index stays, so the next event reports the index from before
    // the touch as previous.
    if (_isMoving) return;
    const int index = CurrentIndex();
    const int previous = cachedIndex;
    cachedIndex = index;
    if (OnIndexChanged) OnIndexChanged(index, previous);
}

void TextDrum::Awake() {
    Colored::Awake();
    if (!fontSizeTag.empty()) fontSize = Styles::Instance().FontSizeByKey(fontSizeTag);
    Engine::GameObject* wheel = nullptr;
    for (Engine::GameObject* child : gameObject().children())
        if (child->name() == "Wheel") wheel = child;
    if (!wheel) {
        wheel = &Engine::GameObject::Create("Wheel", &gameObject());
        wheel->SetLayer(gameObject().layer());
    }
    meshFilter = wheel->GetComponent<Engine::MeshFilter>();
    if (!meshFilter) meshFilter = &wheel->AddComponent<Engine::MeshFilter>();
    meshRenderer = wheel->GetComponent<Engine::MeshRenderer>();
    if (!meshRenderer) meshRenderer = &wheel->AddComponent<Engine::MeshRenderer>();
    if (!material) {
        AlertShaders::Register();
        material = std::make_shared<Engine::Material>(Engine::Shader::Find("Interface/Drum"));
    }
    // The renderer and filter receive plain pointers to what the drum holds, so a custom material
    // has to be in place before Awake.
    meshRenderer->SetSharedMaterial(material.get());
    meshFilter->SetSharedMesh(&_mesh);
}

void TextDrum::OnEnableImplTarq() {
    Colored::OnEnableImplTarq();
    DropCells();
}

void TextDrum::OnDisableImplTarq() {
    DropCells();
    Colored::OnDisableImplTarq();
}

void TextDrum::OnApplicationPause(bool) { DropCells(); }

void TextDrum::Invalidate() {
    // Texts are kept once made, so a new GetString shows only after this.
    strings.clear();
    DropCells();
}

void TextDrum::ResetMesh() {
    _mesh.Clear();
    DropCells();
}

void TextDrum::MarkUVForRebuild(const Engine::Font& rebuilt) {
    if (font.get() == &rebuilt) ResetMesh();
}

// The emptied list no longer matches the cell count, which is at least 1, so the next Draw with a
// font sizes and fills the cells anew.
void TextDrum::DropCells() {
    poiMeshes.clear();
    cellIndices.clear();
    _shown.clear();
}

const std::string& TextDrum::Text(int index) {
    auto it = strings.find(index);
    if (it == strings.end()) it = strings.emplace(index, GetString ? GetString(index) : std::to_string(index)).first;
    return it->second;
}

std::vector<int> TextDrum::ShownIndices() const { return _shown; }

void TextDrum::Update() {
    Colored::Update();
    Advance(Engine::Time::timeAsDouble());
    Draw();
}

void TextDrum::Draw() {
    if (!meshFilter) return;
    const float turn = static_cast<float>(MathLib::MathEx::Remainder(static_cast<double>(scrollPosition), 360.0));
    meshFilter->transform().SetLocalRotation(Engine::Quaternion::Euler(turn, 0, 0));
    if (!font) return;
    if (_watchedFont != font.get()) {
        _watchedFont = font.get();
        _fontRebuilt = font->textureRebuilt().Subscribe([this](Engine::Font& rebuilt) { MarkUVForRebuild(rebuilt); });
        DropCells();
    }
    const int n = ItemCount();
    if (static_cast<int>(poiMeshes.size()) != n) {
        poiMeshes.clear();
        poiMeshes.resize(static_cast<size_t>(n));
        cellIndices.assign(static_cast<size_t>(n), std::nullopt);
    }
    const int i = CurrentIndex(), c = n / 4;
    std::vector<int> shown;
    const float ps = PixelScale();
    bool changed = false;
    for (int index = i - c - 1; index <= i + c + 1; ++index) {
        if (index < MinIndex || index > MaxIndex) continue;  // nothing beyond the ends
        // With 31 cells, index 33 falls in cell 2, the place item 2 had; cellIndices tells whose
        // text the cell holds.
        const auto cell = static_cast<size_t>(MathLib::MathEx::Remainder(index, n));
        shown.push_back(index);
        if (poiMeshes[cell] && cellIndices[cell] == index) continue;
        auto mesh = POIMeshBuilder::Instance().BuildPlainTextMesh(Text(index), *font,
                                                                   static_cast<int>(std::lround(fontSize * ps)));
        // The angle depends on the cell alone. Scrolling turns the wheel's transform, so a built
        // cell stays valid until another index takes its place.
        POIMeshBuilder::Instance().MakeCylindricalMesh(-static_cast<float>(cell) * 360.0f / static_cast<float>(n),
                                                       Radius() * ps, *mesh);
        poiMeshes[cell] = std::move(mesh);
        cellIndices[cell] = index;
        changed = true;
    }
    if (!changed && shown == _shown) return;
    _shown = shown;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    for (int index : shown) {
        const Engine::Mesh& m = *poiMeshes[static_cast<size_t>(MathLib::MathEx::Remainder(index, n))];
        const int base = static_cast<int>(vertices.size());
        for (int v = 0; v < m.vertexCount(); ++v) {
            vertices.push_back(m.vertices[static_cast<size_t>(v)]);
            uv.push_back(m.uv[static_cast<size_t>(v)]);
        }
        // Each cell's triangles count from its own first vertex: after a cell of 8 vertices, the
        // next one's 0, 1, 2 become 8, 9, 10.
        for (int t : m.GetIndices(0)) triangles.push_back(base + t);
    }
    _mesh.Clear();
    _mesh.vertices.edit() = std::move(vertices);
    _mesh.uv.edit() = std::move(uv);
    _mesh.SetTriangles(std::move(triangles), 0);
    _mesh.RecalculateBounds();
    ++_builtCount;
    if (material) material->SetMainTexture(font->texture());
}

void TextDrum::OnLayout() {
    Colored::OnLayout();
    Engine::Color c = color;
    c.a *= FinalAlpha();
    finalColor = c;
    if (material) {
        material->SetColor("_Color", finalColor);
        material->SetFloat("_Central", ItemHeight() * 0.5f * PixelScale());
    }
}

}  // namespace Tarq::Interface::Alerts
