#pragma once
// A window of items along a curve that a subclass gives (CurveOffset, CurveSize, in points from
// the roll's lower-left corner, for progress 0 to 1 along VisibleCount items). Item k lies at
// progress (k + 0.5 − scrollPosition) / VisibleCount; items are made as they come into view and
// handed back as they leave it. A drag moves the items with the finger along the curve; a release
// glides with friction 5 per second onto a whole item. Main thread.
#include <cmath>
#include <map>

#include "ui/core/Control.h"

namespace Tarq::Interface {

class ICurveRoll {
public:
    virtual ~ICurveRoll() = default;
    virtual Control* CreateItem(int index) = 0;
    virtual bool WillItemDestroy(Control* ctrl, int index) = 0;
    virtual void OnItemClick(int index) = 0;
    virtual Engine::Vector2 CurveOffset(float progress) = 0;
    virtual Engine::Vector2 CurveSize(float progress) = 0;
};

class ICurveRollItem {
public:
    virtual ~ICurveRollItem() = default;
    virtual void VisualProgressDidChanged(float visualProgress) = 0;
};

class CurveRoll : public Control, public ICurveRoll {
public:
    static constexpr float scrollFriction = 5;

    std::map<int, Control*> visibleItems;
    int VisibleCount = 5;
    float ColliderMargin = 20;
    float scrollPosition = 0;
    float scrollSpeed = 0;
    float releasePosition = 0, releaseSpeed = 0;
    float scrollTime = -1;

    Control* CreateItem(int) override { return nullptr; }
    bool WillItemDestroy(Control*, int) override { return true; }
    void OnItemClick(int) override {}
    Engine::Vector2 CurveOffset(float) override { return {}; }
    Engine::Vector2 CurveSize(float) override { return {}; }

    Control* GetItem(int index) const;
    void ResetContent();
    void ScrollToItem(int index, bool animated);
    void StopScrolling();
    // The item the current glide ends on.
    float TargetPos() const { return std::floor(scrollPosition + scrollSpeed / scrollFriction + 0.5f); }
    // The progress of the curve point nearest to pos (screen pixels from the bottom-left corner),
    // searched in [−0.5, 1.5].
    float NearestProgress(Engine::Vector2 pos);

    void OnClick(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    bool IsScrollable() override { return true; }
    bool HasVerticalRespond() override { return true; }
    bool HasHorizontalRespond() override { return true; }
    void OnLayout() override;
    bool HitTest(Engine::Vector2 pos) override;
    void OnDisableImplTarq() override { StopScrolling(); }

protected:
    void Update() override;

private:
    // The curve point at progress t, screen pixels from the bottom-left corner.
    Engine::Vector2 CurvePoint(float t);
    void StartGlide();
};

}  // namespace Tarq::Interface
