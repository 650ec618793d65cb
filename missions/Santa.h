#pragma once
// The seasonal sleigh of the December sky: a sky object of type UFO that circles the observer on a
// tilted ellipse 40 Earth radii out (the constellation sphere), its lower half five times deeper,
// nose along its path; selected, it speeds up for half a second, rolls over once and slows down
// over five. Whoever holds it calls Update once per frame. Main thread.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "sky/IInfoObject.h"
#include "sky/SkyObject.h"

namespace Tarq::Sky {

class IViewer;

class Santa : public SkyObject, public IInfoObject {
public:
    static constexpr float ACCELERATION_TIME = 0.5f;
    static constexpr float DECELERATION_TIME = 5;
    static constexpr float BOOST_AMPLITUDE = 10;

    // The ellipse's heading about the up axis is drawn from Engine::Random (0 ... 360 degrees).
    Santa();
    // The same with a chosen heading in degrees.
    explicit Santa(float headingDegrees);

    SkyObjectType type() const override { return SkyObjectType::UFO; }
    float boost() const { return _boost; }
    float BoostTime() const { return boostTime; }
    float SantaTime() const { return _santaTime; }
    const Engine::Quaternion& rotation() const { return _rotation; }
    const Engine::Vector3& scale() const { return _scale; }
    float SurfaceRadius() const { return _surfaceRadius; }

    // Moves the sleigh for this frame from the observer's position and orientation and the camera
    // (whose rotation the sleigh blends into while the sky fades out for the info view); the
    // frame time is the engine's unless given.
    void Update(const MathLib::Vector3D& navigatorPosition, const MathLib::QuaternionD& navigatorRotation,
                const IViewer* viewer);
    void Update(const MathLib::Vector3D& navigatorPosition, const MathLib::QuaternionD& navigatorRotation,
                const IViewer* viewer, float frameTime);
    // Starts a boost when none runs.
    void Accelerate();
    // The boost at that many seconds left of a boost: rising over the first half second, falling
    // back over five.
    static float BoostAt(float boostTime);

    MathLib::Vector3D GetDirection(const MathLib::Vector3D& from) const override;
    float GetMagnitude(const SkyObject* sun, double JD, const INavigator& navigator) override { return 0; }
    // The field of view that frames the sleigh on the screen, degrees.
    double TargetFov(const MathLib::Vector3D& from, double JD) override;

    std::string tag() const override { return "Santa"; }
    std::string galleryTag() const override { return tag(); }
    bool Allowed3D() const override { return true; }
    std::string Title() const override { return SkyObject::Title(); }
    std::string ShortTitle() const override { return SkyObject::ShortTitle(); }
    std::vector<std::string> GetFactsIdentifiers() const override { return {tag()}; }
    std::optional<std::string> GetFiguresKind() const override { return "Santa"; }
    std::string GetInfographicsKind() const override { return "Santa"; }
    std::string GetValueForKey(const std::string&, double, const SkyObject*, const INavigator&) const override {
        return "";
    }
    bool AtlasAvailability() const override { return false; }
    std::optional<std::vector<std::string>> Missions() const override { return std::nullopt; }

    // The ellipse's heading, the model's fixed turn, the half-axes and the offset.
    const Engine::Quaternion ellipseRotation;
    const Engine::Quaternion modelRotation = Engine::Quaternion::Euler(-90, 180, 0);
    const Engine::Vector2 semiAxes = Engine::Vector2(5, 0.5f);
    const Engine::Vector3 ellipseShift = Engine::Vector3(0, 0, 0.2f);

private:
    Engine::Quaternion _rotation = Engine::Quaternion::identity();
    Engine::Vector3 _scale = Engine::Vector3(1, 1, 1);
    float _surfaceRadius;
    float boostTime = 0;
    float _boost = 0;
    MathLib::Vector3D direction;
    float _santaTime = 0;
};

}  // namespace Tarq::Sky
