#pragma once
// A wheel of text cells turned by touch, with inertia and snapping: the picker drums. The drum
// has N = round(2 pi drumRadius / itemHeight) cells round its rim, each spanning 360 / N
// degrees; item indices are unbounded integers (cell = index mod N), and the turn (degrees) is
// kept between the spans of MinIndex and MaxIndex. A finger drags the rim; a fling runs on to
// the item it aims at and settles there (an exponential approach that ends in its tangent once
// 10 degrees remain); a tap on a still drum brings the tapped item to the centre. OnIndexChanged
// is raised when a motion ends with no finger on the drum.
//
// Drawing: the cells about the current index, a quarter turn either way, are text meshes of
// their item's text (GetString, the index in decimal by default) bent round the cylinder and
// combined into the drum's one mesh, drawn with the drum shader ("_Color" the control's final
// colour, "_Central" half an item in pixels). Cells are rebuilt when enabled or disabled, on a
// pause or resume, and when the font's atlas was rebuilt. Main thread.
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/text/Font.h"
#include "ui/core/Colored.h"

namespace Engine {
class Camera;
}

namespace Tarq::Interface::Alerts {

class TextDrum : public Colored {
public:
    using GetStringDelegate = std::function<std::string(int index)>;
    using OnIndexChangedDelegate = std::function<void(int index, int previousIndex)>;

    static constexpr float scrollFriction = 2;

    std::shared_ptr<Engine::Font> font;
    int fontSize = 20;
    std::string fontSizeTag;
    float itemHeight = 0;    // 0: fontSize
    std::shared_ptr<Engine::Material> material;
    float drumRadius = 0;    // 0: half the design height
    int MinIndex = INT_MIN;
    int MaxIndex = INT_MAX;
    GetStringDelegate GetString;
    OnIndexChangedDelegate OnIndexChanged;

    int ItemCount();
    // Degrees per item.
    float ItemSpan();
    float Radius() const { return drumRadius > 0 ? drumRadius : DesignSize.y / 2; }
    float ItemHeight() const { return itemHeight > 0 ? itemHeight : static_cast<float>(fontSize); }
    int CurrentIndex();
    // Clamped to the range; sets the turn at once, without an event.
    void SetCurrentIndex(int index);
    void ScrollToIndex(int index);
    void Stop() { _releaseTime.reset(); }
    // Settles on the nearest allowed item.
    void StopScrolling();
    bool IsScrolling() const;
    bool IsMoving() const { return _isMoving; }
    void Invalidate();
    // A fresh mesh: every cell is built again on the next frames.
    void ResetMesh();
    // ResetMesh when the rebuilt atlas is the drum's font's.
    void MarkUVForRebuild(const Engine::Font& rebuilt);
    float ScrollPosition() const { return scrollPosition; }
    float ScrollSpeed() const { return scrollSpeed; }
    float TargetPosition() const { return targetPosition; }
    // The text shown for an index (kept once made).
    const std::string& Text(int index);
    // The cells drawn now, by index.
    std::vector<int> ShownIndices() const;
    const Engine::Mesh& DrumMesh() const { return _mesh; }

    // The angle (degrees, up positive) at which a sight line hits the rim: the tangent t of its
    // slope in the camera, the rim radius R and the camera's distance d from the axis, both in
    // pixels; the arcsine's argument is kept in [-1, 1], so rounding never makes it NaN.
    static double TapAngle(double t, double R, double d);

    bool IsScrollable() override { return true; }
    void OnBegin(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    void OnEnd() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnLayout() override;

protected:
    void Awake() override;
    void OnEnableImplTarq() override;
    void OnDisableImplTarq() override;
    void OnApplicationPause(bool paused) override;
    void Update() override;

private:
    float Clamp(float position);
    // Where a fling at the current speed comes to rest, on an item.
    float TargetPos();
    void StartMotion(float target);
    void Advance(double now);
    void Draw();
    void DropCells();
    Engine::Camera* SeeingCamera();
    float DegreesOf(float pixels);

    std::vector<std::unique_ptr<Engine::Mesh>> poiMeshes;
    std::vector<std::optional<int>> cellIndices;
    std::map<int, std::string> strings;
    Engine::MeshFilter* meshFilter = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    Engine::Mesh _mesh;
    std::vector<int> _shown;
    float scrollPosition = 0;
    float scrollSpeed = 0;
    float targetPosition = 0;
    float releasePosition = 0;
    std::optional<double> _releaseTime;
    bool zeroSpeedAtBegin = true;
    bool _isMoving = false;
    int cachedIndex = 0;
    int _builtCount = 0;
    Engine::Connection _fontRebuilt;
    Engine::Font* _watchedFont = nullptr;
    bool _toldTooFewCells = false;
};

}  // namespace Tarq::Interface::Alerts
