/*
 * Creates four hidden compass letters once and, at each layout pass, projects their directions to
 * the screen, where each letter is placed, turned, faded and shown or hidden. Awake fills the
 * label array and OnLayout reads it without a null check, so Awake has to run first.
 */
#include "app/views/CardinalLabelsScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/core/SkyCore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/LayerMask.h"
#include "engine/text/Font.h"
#include "framework/Localization.h"
#include "math/MathEx.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Zandrel {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;

// With the identity rotation an up of (0, 1, 0) gives 0 and an up of (-1, 0, 0) gives asin(-1),
// which is -90 degrees. up is normalised here, so its length does not matter.
double CardinalLabelsScript::ZAngleForCaptions(const Vector3D& up, const QuaternionD& rotation) {
    const double d = std::clamp(Vector3D::Dot(up.normalized(), rotation * Vector3D(1, 0, 0)), -1.0, 1.0);
    return MathEx::toPI(std::asin(d)) * 180 / std::numbers::pi;
}

void CardinalLabelsScript::Awake() {
    static const char* const names[] = {"North", "East", "South", "West"};
    static const char* const keys[] = {"COMMON_NORTH_LETTER", "COMMON_EAST_LETTER", "COMMON_SOUTH_LETTER",
                                       "COMMON_WEST_LETTER"};
    static auto font = Interface::SpriteFontDefinition::Of(Engine::Font::DejaVuSans());
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject& node = Engine::GameObject::Create(std::string("label") + names[i], &gameObject());
        node.SetLayer(std::max(0, Engine::LayerMask::NameToLayer("UI")));
        auto& label = node.AddComponent<Interface::SpriteText>();
        label.font = font;
        label.characterSize = label._realCharacterSize = 20;
        label.DesignSize = {40, 28};
        label.truncateMode = Interface::TruncateMode::DoNothing;
        label.horizontalAlignment = Interface::HorizontalAlignment::Center;
        label.Anchor = {MIN_SIDE, MIN_SIDE};
        // The letter of the language, or the English one where the language has none.
        const std::string letter = Localization::Localize(keys[i]);
        // Getting the key itself back counts as having no translation. The order N, E, S, W has to
        // match the quarter turns in OnLayout.
        label.SetText(letter != keys[i] ? letter : std::string(1, "NESW"[i]));
        node.SetActive(false);
        labels[static_cast<size_t>(i)] = &label;
    }
}

void CardinalLabelsScript::OnLayout() {
    const Sky::IViewer* viewer = Sky::SkyCoreBase::Viewer();
    // Without a viewer or a navigator the labels stay as the last pass left them.
    if (viewer == nullptr || !SkyCore::navigator) return;
    const auto& nav = *SkyCore::navigator;
    const Vector3D P = nav.Position(), F = nav.Forward(), U = nav.Up();
    const auto rotation = Engine::Quaternion::Euler(0, 0, -static_cast<float>(ZAngleForCaptions(U, viewer->Rotation())));
    const float ps = PixelScale();
    const float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    const float hx = labels[0]->DesignSize.x * ps / 2, hy = labels[0]->DesignSize.y * ps / 2;
    const float scale = viewer->Scale();
    for (size_t i = 0; i < labels.size(); ++i) {
        // Index 0 is the navigator's forward itself, and each further index turns it 90 degrees
        // about the local up.
        const Vector3D d = QuaternionD::AngleAxis(static_cast<double>(i) * std::numbers::pi / 2, U) * F;
        const Vector3D v = (P + d - viewer->Position()).normalized();
        const Vector3D s = MathEx::WorldToScreenPoint(v, viewer->Rotation(), viewer->Tan());
        // The margin of half a label keeps a letter until it has wholly left the screen: at pixel
        // scale 1 and W = 1000, x may run from -20 to 1020.
        const bool visible = s.z > 0 && std::abs(s.x - W / 2) < W / 2 + hx && std::abs(s.y - H / 2) < H / 2 + hy;
        Interface::SpriteText* label = labels[i];
        if (visible) {
            // A scale of 0.1 leaves 0.88 of the fade and 0.2 leaves 0.04; from about 0.203 on the
            // max holds it at 0.
            label->alpha = Sky::InfoState::infoFade * std::max(0.0f, 1 - 120 * scale * scale * scale);
            // The corner goes back from pixels to design units: at pixel scale 2, x = 400 gives
            // (400 - 40) / 2 = 180.
            label->BorderMin = {static_cast<float>(s.x - hx) / ps, static_cast<float>(s.y - hy) / ps};
            label->transform().SetRotation(rotation);
        }
        if (label->gameObject().activeSelf() != visible) label->SetActive(visible);
    }
}

}  // namespace Tarq::Zandrel
