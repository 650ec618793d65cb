/*
 * Funnels the end of a show or hide into Finished, which notifies the listener: at once from Show
 * and Hide, or through OnShowDone and OnHideDone when a fade ends. Shader state takes two routes:
 * the matrix and fade colour go to the renderer's own material, the keyword lists to the shared
 * one. Enabling or disabling a keyword only edits the lists; UpdateMaterial or SwitchFakeDistance
 * then applies them.
 */
#include "render/bodies/BaseSurface.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "render/bodies/BaseBody.h"
#include "resources/helpers/Helper.h"

namespace Tarq::Sky::Bodies {

void BaseSurface::Init(BaseBody* body) {
    baseBody = body;
    ConfigureLoader();
}

// The hooks run before the visibility changes, so OnEnableSurface comes ahead of activation and
// OnDisableSurface runs while a shown object is still active.
void BaseSurface::Launch(bool open) {
    if (open) {
        OnEnableSurface();
        Show();
    } else {
        OnDisableSurface();
        Hide();
    }
}

void BaseSurface::Show() {
    gameObject().SetActive(true);
    Finished();
}

void BaseSurface::Hide() {
    gameObject().SetActive(false);
    Finished();
}

void BaseSurface::OnShowDone() { Finished(); }

void BaseSurface::OnHideDone() {
    gameObject().SetActive(false);
    Finished();
}

void BaseSurface::FadeShow(MathLib::AnimatedFloat& fade, float seconds) {
    if (gameObject().activeSelf() && !fade.Processing()) {
        OnShowDone();
        return;
    }
    gameObject().SetActive(true);
    // Replaces the callback of a fade-out still running, so a reversed fade ends in OnShowDone
    // alone. Starting from the current value avoids a jump: a hide turned round at 0.4 runs from
    // 0.4 to 1.
    fade.OnFinish = [this] { OnShowDone(); };
    fade.StartAnimation(1.0f, fade.Current(), MathLib::Curve::NonLinear, seconds);
}

void BaseSurface::FadeHide(MathLib::AnimatedFloat& fade, float seconds) {
    if (!gameObject().activeSelf() && !fade.Processing()) {
        OnHideDone();
        return;
    }
    // The object stays active while it fades, or nothing would be seen of it; OnHideDone
    // deactivates it at the end.
    fade.OnFinish = [this] { OnHideDone(); };
    fade.StartAnimation(0.0f, fade.Current(), MathLib::Curve::NonLinear, seconds);
}

void BaseSurface::SwitchFakeDistance(float verticalScreenSize, Engine::Material* material) {
    if (baseBody == nullptr || !baseBody->bodyObject || !baseBody->bodyObject->UseFakeDistance()) return;
    if (verticalScreenSize < FakeDistanceSize) {
        EnableKeyword(FakeDistanceKeyword);
        // The factor grows as the layer shrinks: a size of 0.003 gives 0.015 / 0.003 = 5, while
        // one just under the limit gives barely more than 1.
        if (material != nullptr) material->SetFloat("_FakeDistance", FakeDistanceSize / verticalScreenSize);
    } else {
        DisableKeyword(FakeDistanceKeyword);
    }
    Helper::SetKeywords(material, keywordsOn, keywordsOff);
}

void BaseSurface::Finished() {
    // A copy: the listener may destroy this surface (a closed surface of the base mode).
    if (auto done = VisibilityChangeFinished) done();
}

void BaseSurface::UpdateMaterial() { Helper::SetKeywords(SharedMaterial(), keywordsOn, keywordsOff); }

void BaseSurface::UpdateTransformation(const Engine::Matrix4x4& matrix) {
    mvp1 = matrix;
    UpdateTransformation();
}

void BaseSurface::UpdateTransformation() {
    if (auto* material = OwnMaterial()) material->SetMatrix("mvp1", mvp1);
}

bool BaseSurface::EnabledFadeColor() const {
    return std::find(keywordsOn.begin(), keywordsOn.end(), FadeColorKeyword) != keywordsOn.end();
}

void BaseSurface::SetEnabledFadeColor(bool enabled) {
    if (enabled)
        EnableKeyword(FadeColorKeyword);
    else
        DisableKeyword(FadeColorKeyword);
}

void BaseSurface::UpdateFadeColor(Engine::Color color) {
    if (auto* material = OwnMaterial()) material->SetColor("_FadeColor", color);
}

void BaseSurface::EnableKeyword(const std::string& keyword) {
    if (std::find(keywordsOn.begin(), keywordsOn.end(), keyword) != keywordsOn.end()) return;
    keywordsOn.push_back(keyword);
    std::erase(keywordsOff, keyword);
}

void BaseSurface::DisableKeyword(const std::string& keyword) {
    if (std::find(keywordsOn.begin(), keywordsOn.end(), keyword) == keywordsOn.end()) return;
    keywordsOff.push_back(keyword);
    std::erase(keywordsOn, keyword);
}

SolarObject* BaseSurface::solarObject() const { return baseBody ? baseBody->solarObject : nullptr; }

Engine::Material* BaseSurface::OwnMaterial() const { return meshRenderer ? meshRenderer->material() : nullptr; }

Engine::Material* BaseSurface::SharedMaterial() const { return meshRenderer ? meshRenderer->sharedMaterial() : nullptr; }

}  // namespace Tarq::Sky::Bodies
