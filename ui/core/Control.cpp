/*
 * Turns anchors, borders and sizes in points into pixel rectangles, in one recursive pass from
 * parent to children. Layout reads the parent's _size, _position, finalAlpha and scale kind, so
 * the parent has to be laid out first; expected_size, ratio and PixelScale supply the numbers on
 * the way. What the pass stores is then read by size, ratio and HitTest until the next pass
 * replaces it. Enabling enters a mouse-controlled control in MouseManager, and disabling takes it
 * out.
 */
#include "ui/core/Control.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "framework/Device.h"
#include "framework/Utils.h"
#include "ui/core/MouseManager.h"

namespace Tarq::Interface {
namespace {

constexpr float Tiny = 1e-10f;

float& At(Engine::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

Engine::Vector2 ScreenSize() {
    return {static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
}

}  // namespace

float Control::ClickLimit() {
    // At the default sensitivity 160 dpi gives 20 * 1.6 = 32 pixels; a dpi of 0 uses the
    // framework's big scale instead, as the limit would otherwise be 0.
    float dpi = Device::dpi();
    return _moveSensitivity * (dpi != 0 ? dpi / 100.0f : Utils::PixelScale(1));
}

Engine::Vector2 Control::size(bool in_points) { return in_points ? _size / PixelScale() : _size; }

int Control::ScaleType() {
    // small gives -1 + 1 = 0 and big 1 + 1 = 2, clamped to 1; the parent has no say in either.
    if (relativeScale != as_parent) return std::clamp(static_cast<int>(relativeScale) + 1, 0, 1);
    // Before the first Layout the kind is taken from the ancestors and kept; with no parent it is
    // 1.
    if (finalScaleType == -1) {
        Control* p = parent();
        finalScaleType = std::clamp((p ? p->ScaleType() : 1) + static_cast<int>(relativeScale), 0, 1);
    }
    return finalScaleType;
}

float Control::PixelScale() { return forcedScale != 0 ? forcedScale : Utils::PixelScale(ScaleType()); }

void Control::SetMouseControl(bool on) {
    if (mouseControl == on) return;
    mouseControl = on;
    if (!gameObject().activeInHierarchy()) return;
    if (on)
        MouseManager::Register(this);
    else
        MouseManager::Unregister(this);
}

Control* Control::GetComponent(Engine::GameObject* node) {
    if (!node) return nullptr;
    auto it = components.find(node);
    // A node that has gone may have left its address to a new one.
    if (it == components.end() || it->second.node.expired()) {
        // A missing control is stored too, so one added to the node later is not found while this
        // entry lasts.
        CachedControl entry{node->AliveToken(), Engine::Ref<Control>(node->GetComponent<Control>())};
        it = components.insert_or_assign(node, std::move(entry)).first;
    }
    return it->second.control.get();
}

Control* Control::parent() {
    Engine::GameObject* p = gameObject().parent();
    return p ? GetComponent(p) : nullptr;
}

void Control::Register() { MouseManager::Register(this); }
void Control::Unregister() { MouseManager::Unregister(this); }

void Control::SetActive(bool active) {
    if (gameObject().activeSelf() == active) return;
    gameObject().SetActive(active);
    if (active) Layout(parent());
}

Engine::Vector2 Control::expected_size(Control* p, bool in_points) {
    if (!p) return size(in_points);
    return expected_size(p->size(false), p->ratio(), in_points);
}

Engine::Vector2 Control::expected_size(Engine::Vector2 parent_size, Engine::Vector2 parent_ratio, bool in_points) {
    float ps = PixelScale();
    Engine::Vector2 s;
    for (int i = 0; i < 2; ++i) {
        switch (Anchor[static_cast<size_t>(i)]) {
            case BOTH_SIDE:
                At(s, i) = At(parent_size, i) - (At(BorderMin, i) + At(BorderMax, i)) * ps;
                break;
            case RATIO:
                At(s, i) = At(parent_ratio, i) * At(DesignSize, i) * ps;
                break;
            default:
                At(s, i) = At(DesignSize, i) * ps;
        }
    }
    if (keepProportions && InitialSize.sqrMagnitude() >= Tiny) {
        float c = InitialSize.x, d = InitialSize.y;
        float k = 0;
        // The smaller factor wins, so the shape fits both axes: (2, 1) in 300 x 300 takes min(150,
        // 300) and becomes 300 x 150. An axis whose initial length is 0 sets no limit.
        if (c > 0) {
            k = s.x / c;
            if (d > 0) k = std::min(k, s.y / d);
        } else {
            k = s.y / d;
        }
        s = {c * k, d * k};
    }
    return in_points ? s / ps : s;
}

Engine::Vector2 Control::sufficient_size(bool self_include, bool in_points) {
    float ps = PixelScale();
    Engine::Vector2 result = self_include ? DesignSize * ps : Engine::Vector2();
    for (Engine::GameObject* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        Control* c = GetComponent(child);
        if (!c) continue;
        // The child measures itself at its own scale, but its borders are converted at this
        // control's. Per axis the largest need counts, not the sum.
        Engine::Vector2 need = c->sufficient_size(true, false) + (c->BorderMin + c->BorderMax) * ps;
        result = {std::max(result.x, need.x), std::max(result.y, need.y)};
    }
    return in_points ? result / ps : result;
}

Engine::Vector2 Control::ratio() {
    Engine::Vector2 points = size(true);
    return {InitialSize.x != 0 ? points.x / InitialSize.x : 1.0f, InitialSize.y != 0 ? points.y / InitialSize.y : 1.0f};
}

void Control::SetForcedScaleRecursive(float scale) {
    std::vector<Engine::GameObject*> pending{&gameObject()};
    while (!pending.empty()) {
        Engine::GameObject* node = pending.back();
        pending.pop_back();
        for (Control* c : node->GetComponents<Control>()) c->forcedScale = scale;
        for (Engine::GameObject* child : node->children()) pending.push_back(child);
    }
}

bool Control::InRect(Engine::Vector2 position, Engine::Vector2 size, Engine::Vector2 screenPos) {
    Engine::Vector2 p = screenPos - ScreenSize() * 0.5f;
    return position.x - size.x / 2 <= p.x && p.x < position.x + size.x / 2 && position.y - size.y / 2 <= p.y &&
           p.y < position.y + size.y / 2;
}

bool Control::HitTest(Engine::Vector2 pos) { return InRect(_position, _size, pos); }

float Control::WholePixel(double x) {
    double ps = PixelScale();
    double a = ps * x;
    // Whole already: returned as it came. Otherwise 10.25 at scale 2 is 20.5 pixels, goes up to 21
    // and returns 10.5.
    if (a == std::floor(a)) return static_cast<float>(x);
    return static_cast<float>(std::floor(a + 0.5) / ps);
}

// Half the length is rounded and then doubled, so the result covers an even number of pixels: at
// scale 1, 9 gives 10 and 10 gives 12.
float Control::EvenSize(double x) { return 2 * WholePixel(x * 0.5 + 0.5); }

void Control::Layout(Control* p) {
    // 1. Opacity: a subtree transparent now and at the last pass is not laid out at all.
    float a = p ? p->finalAlpha * alpha : alpha;
    // finalAlpha starts at 1, so even a subtree created transparent gets one pass, which hands the
    // 0 on to its children.
    if (a == 0 && finalAlpha == 0) return;
    finalAlpha = a;

    // 2. The parent's frame (the screen for the root).
    Engine::Vector2 parentSize = ScreenSize(), parentRatio{1, 1}, parentPosition{};
    int parentKind = 1;
    if (p) {
        parentKind = p->ScaleType();
        // The parent's stored size: a scaling parent lays its children out at its initial size.
        parentSize = p->_size;
        parentPosition = p->_position;
        if (Anchor[0] == RATIO || Anchor[1] == RATIO) parentRatio = p->ratio();
    }
    // Has to come before PixelScale, which reads it for as_parent controls without a forced scale.
    finalScaleType = std::clamp(parentKind + static_cast<int>(relativeScale), 0, 1);
    float ps = PixelScale();

    // 3. Size, 4. the centre's offset from the parent's centre.
    _size = expected_size(parentSize, parentRatio, false);
    Engine::Vector2 offset;
    for (int i = 0; i < 2; ++i) {
        float half = At(parentSize, i) / 2;
        switch (Anchor[static_cast<size_t>(i)]) {
            case MIN_SIDE:
                At(offset, i) = At(_size, i) / 2 - half + At(BorderMin, i) * ps;
                break;
            case MAX_SIDE:
                At(offset, i) = half - At(_size, i) / 2 - At(BorderMax, i) * ps;
                break;
            case RATIO:
                // Ratio 2, scale 2, 50 points wide, border 10, parent 400 pixels: 2 * 35 * 2 - 200
                // = -60.
                At(offset, i) = At(parentRatio, i) * ((At(DesignSize, i) / 2 + At(BorderMin, i)) * ps) - half;
                break;
            default:
                At(offset, i) = ps * (At(BorderMin, i) / 2 - At(BorderMax, i) / 2);
        }
    }
    _position = parentPosition + offset;

    // 5. Right and top edges on whole pixels.
    if (roundPixel) {
        Engine::Vector2 screen = ScreenSize(), own = size(false);
        // The edge is moved to screen coordinates, rounded and moved back: on a 1000-pixel screen,
        // width 101 at 0.15 has its edge at 550.65, which goes to 551, so x becomes 0.5.
        _position.x = std::floor(_position.x + screen.x / 2 + own.x / 2 + 0.5f) - screen.x / 2 - own.x / 2;
        _position.y = std::floor(_position.y + screen.y / 2 + own.y / 2 + 0.5f) - screen.y / 2 - own.y / 2;
    }

    // 6. The node moves only when its place changed.
    Engine::Transform& t = transform();
    Engine::Vector3 local{_position.x, _position.y, t.localPosition().z};
    if (Engine::Transform* up = t.parent()) {
        // The parent was placed earlier in this pass, so its world position is current; the
        // subtraction assumes ancestors without rotation or scale.
        Engine::Vector3 world = up->position();
        local.x -= world.x;
        local.y -= world.y;
    }
    // Compared with the last value written here, not with the node's own. The infinite start value
    // makes the first pass write.
    if ((local - local_position).sqrMagnitude() >= Tiny) {
        t.SetLocalPosition(local);
        local_position = local;
    }

    // 7, 8. Own step, then the children (OnLayout may add some: they are laid out in this pass).
    OnLayout();
    const auto& children = gameObject().children();
    for (size_t i = 0; i < children.size(); ++i) {
        Engine::GameObject* child = children[i];
        if (!child->activeSelf()) continue;
        if (Control* c = GetComponent(child)) c->Layout(this);
    }
}

void Control::OnEnable() {
    if (InitialSize.sqrMagnitude() < Tiny) InitialSize = DesignSize;
    if (mouseControl) MouseManager::Register(this);
    OnEnableImplTarq();
}

void Control::OnDisable() {
    // Not tied to mouseControl, because Register can enter a control without it.
    MouseManager::Unregister(this);
    OnDisableImplTarq();
}

}  // namespace Tarq::Interface
