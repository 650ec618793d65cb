/*
 * Gives sky objects text captions and decides each frame where each one stands and whether it
 * shows. CreateCaption makes a caption and files it in `sorted`, the list that the other methods
 * walk, in the order Before defines. Tracked satellites get theirs at Awake and at each satellite
 * update; CreateCaptions rebuilds the list for solar objects and the brightest stars.
 * UpdateCaptions then places the captions, sets each target alpha to 0 or 1, lets the earlier of
 * two overlapping captions win and fades towards the targets. FindCaptionedObject goes by those
 * targets, so its answers match the last update.
 */
#include "app/views/CaptionsScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/core/SkyCore.h"
#include "app/core/ZandrelObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/LayerMask.h"
#include "engine/text/Font.h"
#include "framework/Styles.h"
#include "framework/UtilsDisplay.h"
#include "math/MathEx.h"
#include "satellites/Satellite.h"
#include "sky/IViewer.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyObject.h"
#include "sky/SolarObject.h"
#include "sky/catalogue/StaticObject.h"

namespace Tarq::Zandrel {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using Sky::SkyObjectType;

namespace {

constexpr double RadToDeg = 180 / std::numbers::pi;

// Made at the first call and shared by every caption created after it.
std::shared_ptr<Interface::SpriteFontDefinition> CaptionFont() {
    static auto font = Interface::SpriteFontDefinition::Of(Engine::Font::DejaVuSans());
    return font;
}

bool IsStar(const Sky::SkyObject& obj) { return obj.type() == SkyObjectType::Star; }

float Magnitude(const Sky::SkyObject& obj) {
    const auto* s = dynamic_cast<const Sky::StaticObject*>(&obj);
    return s ? s->magnitude() : 0;
}

// A caption without an object goes behind those that have one, and two without are equal, which
// keeps this a strict ordering as upper_bound needs.
bool InPriorityOrder(const Caption* x, const Caption* y) {
    if (x->captionedObject == nullptr || y->captionedObject == nullptr) return x->captionedObject != nullptr;
    return CaptionsScript::Before(*x->captionedObject, *y->captionedObject);
}

// At least 1, so a screen reporting a size of 0 still gives a usable extent.
float Screen(int axis) {
    return static_cast<float>(std::max(1, axis == 0 ? Engine::Screen::width() : Engine::Screen::height()));
}

}  // namespace

bool Caption::Contains(Engine::Vector2 pos) {
    // Tests the target, not the current alpha: a caption still fading in can be hit, one fading
    // out cannot. The exact comparison holds because UpdateCaptions sets only 0 or 1.
    if (dstAlpha != 1) return false;
    const float margin = 5 * PixelScale();
    const Engine::Vector2 half = size() / 2, c = position();
    const bool hit = pos.x >= c.x - half.x - margin && pos.x < c.x + half.x + margin && pos.y >= c.y - half.y - margin &&
                     pos.y < c.y + half.y + margin;
    if (hit) Engine::Log::Info(Text() + " hit");
    return hit;
}

// ---- Set-up -------------------------------------------------------------------------------------

void CaptionsScript::Awake() {
    _objects = dynamic_cast<ZandrelObjects*>(SkyCore::Objects);
    if (_objects != nullptr)
        _updated = _objects->ObjectsUpdated().Subscribe(
            [this](Sky::SkyObjectType type, const Sky::SkyObjectList&) { OnObjectsUpdated(type); });
    CreateSatellitesCaptions();
}

// The handler captures `this`, so the subscription must not outlive the script.
void CaptionsScript::OnDestroy() { _updated.reset(); }

void CaptionsScript::OnObjectsUpdated(Sky::SkyObjectType type) {
    if (type == SkyObjectType::Satellite) CreateSatellitesCaptions();
}

Caption* CaptionsScript::CreateCaption(Sky::SkyObject& obj) {
    Engine::GameObject& node = Engine::GameObject::Create("CaptionText", &gameObject());
    // A negative layer number, for a name not found, becomes layer 0.
    node.SetLayer(std::max(0, Engine::LayerMask::NameToLayer("UI")));
    auto& caption = node.AddComponent<Caption>();
    caption.font = CaptionFont();
    caption.characterSize = caption._realCharacterSize = 13;
    caption.DesignSize = {120, 16};
    caption.horizontalAlignment = Interface::HorizontalAlignment::Center;
    caption.Anchor = {MIN_SIDE, MIN_SIDE};
    caption.colorTag = "infoCaption";
    caption.ColorizeByTag([](const std::string& key) {
        // White stays if ColorByKey leaves the colour untouched.
        Engine::Color c(1, 1, 1, 1);
        Styles::Instance().ColorByKey(key, c);
        return c;
    });
    caption.SetText(obj.Title());
    // Starts invisible; UpdateCaptions fades it in once it has a place.
    caption.SetAlpha(0);
    // A bare pointer, so the object must outlive its caption. It has to be set before the
    // insertion below, whose ordering reads it.
    caption.captionedObject = &obj;
    // Kept in priority order as captions come: an object's place in it never changes.
    sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), &caption, InPriorityOrder), &caption);
    return &caption;
}

void CaptionsScript::Remove(Caption* caption) {
    // Out of the list first, so that no later walk over `sorted` meets a destroyed caption.
    std::erase(sorted, caption);
    Engine::GameObject::Destroy(&caption->gameObject());
}

void CaptionsScript::CreateSatellitesCaptions() {
    if (_objects == nullptr) return;
    const SkyCore* core = SkyCore::Instance;
    // Collected first and removed afterwards, since Remove erases from `sorted` and would break
    // the loop walking it.
    std::vector<Caption*> gone;
    for (Caption* c : sorted) {
        // Null for planets and stars, whose captions are left alone here.
        auto* sat = dynamic_cast<Sky::Satellite*>(c->captionedObject);
        if (sat != nullptr && !(core && core->IsSatelliteVisible(sat->id()))) gone.push_back(c);
    }
    for (Caption* c : gone) Remove(c);
    for (const auto& sat : _objects->Tracked()) {
        // Matched by object identity, so repeated updates don't give a satellite a second caption.
        const bool has = std::any_of(sorted.begin(), sorted.end(), [&](Caption* c) { return c->captionedObject == sat.get(); });
        if (!has) CreateCaption(*sat);
    }
}

void CaptionsScript::CreateCaptions() {
    // Clears satellite captions too; this method makes none of those again,
    // CreateSatellitesCaptions does.
    for (Caption* c : sorted) Engine::GameObject::Destroy(&c->gameObject());
    sorted.clear();
    if (_objects == nullptr) return;
    for (const auto& solar : _objects->SolarObjects())
        if (solar && solar.get() != _objects->Earth()) CreateCaption(*solar);
    std::vector<Sky::SkyObject*> stars;
    if (auto table = _objects->SkyObjects(SkyObjectType::Star))
        for (const auto& entry : table->Values()) stars.push_back(entry.get());
    if (stars.empty()) return;
    // Smallest magnitude first, which is the brightest: 1.2, -1.4 and 0.4 become -1.4, 0.4 and
    // 1.2, and the loop below takes from the front.
    std::sort(stars.begin(), stars.end(), [](auto* a, auto* b) { return IsBrighter(*a, *b) < 0; });
    for (size_t i = 0; i < std::min<size_t>(StarCount, stars.size()); ++i) CreateCaption(*stars[i]);
    // Sets places and target alphas at once, with a fade step of 0.
    UpdateCaptions(0);
}

Sky::SkyObject* CaptionsScript::FindCaptionedObject(Engine::Vector2 pos) {
    // Where the margins of two neighbours overlap, the caption earlier in priority order gets the
    // hit.
    for (Caption* c : sorted)
        if (c->Contains(pos)) return c->captionedObject;
    return nullptr;
}

// ---- Order and placement ------------------------------------------------------------------------

int CaptionsScript::IsBrighter(const Sky::SkyObject& a, const Sky::SkyObject& b) {
    // A larger magnitude is a fainter star, so 1 means that `a` is the fainter: 2.0 against 0.5
    // gives 1.
    const float d = Magnitude(a) - Magnitude(b);
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

bool CaptionsScript::Before(const Sky::SkyObject& a, const Sky::SkyObject& b) {
    // Comparing stars by magnitude and anything else by id can go round in a circle (a star before
    // a fainter one, that one before a satellite by id, the satellite before the first star by
    // id), and sorting with such a rule is undefined. One key per object instead: the others by
    // id, then the stars, the fainter first.
    const bool sa = IsStar(a), sb = IsStar(b);
    if (sa != sb) return !sa;
    if (sa) return Magnitude(a) > Magnitude(b);
    return a.id() < b.id();
}

float CaptionsScript::Offset(const Sky::SkyObject& obj) const {
    const Sky::SkyObject* sun = _objects ? _objects->Sun() : nullptr;
    const Sky::SkyObject* moon = _objects ? _objects->Moon() : nullptr;
    // Pixels: at a PixelScale of 2, 60 for the Sun and Moon and 24 for the rest. With no registry
    // both pointers are null and 12 applies.
    return (&obj == sun || &obj == moon ? 30.0f : 12.0f) * const_cast<CaptionsScript*>(this)->PixelScale();
}

Vector3D CaptionsScript::CalculateCaptionCenter(const Sky::SkyObject& obj) {
    const Sky::IViewer* viewer = Sky::SkyCoreBase::Viewer();
    // The negative z makes UpdateCaptions hide the caption.
    if (viewer == nullptr) return Vector3D(0, 0, -1);
    // A fixed object's direction is the same from anywhere near the Earth (the registry's stars
    // carry no scene position).
    const auto* fixed = dynamic_cast<const Sky::StaticObject*>(&obj);
    // A stored direction of zero length counts as none, and the object is asked instead.
    const Vector3D direction = fixed && fixed->direction().magnitude() > 0 ? fixed->direction() : obj.GetDirection(*viewer);
    const Vector3D p = viewer->WorldToScreenCenteredPoint(direction);
    // Moves the origin from the screen's centre to its corner: on 1920 by 1080, (100, -40) becomes
    // (1060, 500). z is kept, as its sign tells front from behind.
    return p + Vector3D(Screen(0) / 2, Screen(1) / 2, 0);
}

float CaptionsScript::ZAngle() {
    const SkyCore* core = SkyCore::Instance;
    const Sky::IViewer* viewer = Sky::SkyCoreBase::Viewer();
    if (core == nullptr || viewer == nullptr || !SkyCore::navigator || core->ViewerMode() != SkyCore::Mode::Glintor)
        return 0;
    // The view's rotation relative to the navigator's look rotation; the angle returned is the
    // lean of that frame's y axis on the screen.
    const QuaternionD q = SkyCore::navigator->LookRotation().Inverse() * viewer->Rotation();
    Vector3D v = q * Vector3D(0, 0, 1);
    v = v - (q * Vector3D(0, 1, 0)) * v.y;
    const Vector3D p1 = MathEx::WorldToScreenCenteredPoint(v, q, viewer->Tan());
    // A tiny step along y, projected: straight up the screen gives 0 degrees, equally right and up
    // gives 45. Both points must lie in front of the viewer for the projection to mean anything,
    // hence the test below.
    const Vector3D p2 = MathEx::WorldToScreenCenteredPoint(v + Vector3D(0, 1e-4, 0), q, viewer->Tan());
    if (p1.z > 0 && p2.z > 0) return static_cast<float>(std::atan2(p2.x - p1.x, p2.y - p1.y) * RadToDeg);
    // The z Euler angle of q.
    const double z = std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.x * q.x + q.z * q.z));
    return static_cast<float>(z * RadToDeg);
}

// ---- Each frame ---------------------------------------------------------------------------------

void CaptionsScript::Update() { UpdateCaptions(Engine::Time::deltaTime()); }

void CaptionsScript::UpdateCaptions(float dt) {
    const float a = ZAngle();
    const float rad = a / static_cast<float>(RadToDeg);
    const float s = std::sin(rad), c = std::cos(rad);
    const auto R = Engine::Quaternion::Euler(0, 0, -a);
    const float ps = PixelScale(), W = Screen(0), H = Screen(1);
    const SkyCore* core = SkyCore::Instance;
    for (Caption* cap : sorted) {
        Sky::SkyObject* obj = cap->captionedObject;
        if (obj == nullptr) continue;
        const Vector3D p = CalculateCaptionCenter(*obj);
        const float o = Offset(*obj);
        // (s, c) is the tilted up direction, and the caption sits `o` pixels against it. At 0
        // degrees that is straight below the object, at 90 degrees to its left.
        cap->center = Engine::Vector3(static_cast<float>(p.x) - s * o, static_cast<float>(p.y) - c * o, static_cast<float>(p.z));
        cap->dstAlpha = cap->center.z < 0 ? 0.0f : 1.0f;
        const float w = cap->DesignSize.x * ps / 2, h = cap->DesignSize.y * ps / 2;
        // The whole untilted box must fit: 120 by 16 at scale 1 needs a centre at least 60 from
        // the sides and 8 from the top and bottom.
        if (cap->center.x < w || cap->center.x > W - w || cap->center.y < h || cap->center.y > H - h) cap->dstAlpha = 0;
        // The satellite currently selected by satelliteID goes without a caption.
        if (core != nullptr && obj->type() == SkyObjectType::Satellite && obj->id() == core->satelliteID) cap->dstAlpha = 0;
        // Back from pixels to design units: at scale 2 a centre of (400, 300) gives (140, 142).
        cap->BorderMin = {cap->center.x / ps - cap->DesignSize.x / 2, cap->center.y / ps - cap->DesignSize.y / 2};
        cap->transform().SetLocalRotation(R);
    }
    // A caption overlapping one earlier in the order (and shown) gives way.
    for (size_t i = 1; i < sorted.size(); ++i) {
        Caption* ci = sorted[i];
        if (ci->dstAlpha == 0) continue;
        for (size_t j = 0; j < i; ++j) {
            Caption* cj = sorted[j];
            // Already settled, as `i` only grows. A caption that gave way blocks nobody: if A
            // hides B, a C that overlaps only B still shows.
            if (cj->dstAlpha == 0) continue;
            // Boxes touch at 0.5 of the summed sizes; 0.6 keeps a gap. Two 120 by 16 captions
            // clash within 144 units across and 19.2 up.
            if (std::abs(ci->center.y - cj->center.y) / ps <= 0.6f * (ci->DesignSize.y + cj->DesignSize.y) &&
                std::abs(ci->center.x - cj->center.x) / ps <= 0.6f * (ci->DesignSize.x + cj->DesignSize.x)) {
                ci->dstAlpha = 0;
                break;
            }
        }
    }
    // Runs after the overlap pass, so a caption that gives way never starts towards 1 in that
    // frame.
    for (Caption* cap : sorted) MathEx::go_to(cap->alpha, cap->dstAlpha, 2 * dt);
}

}  // namespace Tarq::Zandrel
