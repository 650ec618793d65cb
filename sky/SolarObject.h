#pragma once
// The sky object of a moving solar-system body: the Sun, planets and moons, small bodies and,
// through their own kinds, spacecraft and satellites. The body model (baseObject) answers where
// the object is and how it turns; this adds its identity strings, the enlarged sizes and orbit
// scales of the orrery view, the point-or-disc decision, angular size, the rise and set
// correction, the near and far planes for drawing, brightness and phase, and the texts and values
// of the search lists and the information panel. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "math/CacheEx.h"
#include "sky/BaseSolarObject.h"
#include "sky/IInfoObject.h"
#include "sky/SkyObject.h"

namespace Tarq::Sky {

enum class ModelType : int { None = -1, Default = 0, Custom = 1 };

class SolarObject : public SkyObject, public IInfoObject {
public:
    using IsPointCustomizedDelegate = std::function<bool()>;
    using ExternalAlphaDelegate = std::function<float(const SolarObject&)>;

    // One astronomical unit in Earth radii.
    static constexpr double MaxCometTailDistance = 23481.065876628472;
    // The orrery target scale of the planets.
    static inline float MainFakeGlobalScale = 1;
    // When set, answers ExternalAlpha for every solar object.
    static inline ExternalAlphaDelegate ExternalAlphaFunction;

    SolarObject(int id, SkyObjectType type, std::string name, std::unique_ptr<BaseSolarObject> baseObject,
                bool isMoon);

    BaseSolarObject* baseObject() const { return _baseObject.get(); }
    BaseSolarObject* SolarBody() const override { return _baseObject.get(); }
    const std::string& idString() const { return _idString; }
    const std::string& typeString() const { return _typeString; }
    // "type-id", the key in mission data and links ("2-3" for the Earth).
    const std::string& objString() const { return _objString; }
    // The catalogue's Earth: the planet with id 3.
    static constexpr int EarthId = 3;
    bool IsEarth() const { return _type == SkyObjectType::Planet && id() == EarthId; }

    bool IsSelectable = true;
    bool HasMissions = false;
    ModelType ObjectModelType = ModelType::Default;
    float modelRadius = 1;
    float currentRadiusScale = 1;
    float currentOrbitScale = 1;
    bool canBeShown = true;
    double Albedo = 0;  // Bond albedo
    IsPointCustomizedDelegate IsPointCustom;
    // At or below this apparent radius in pixels the object is drawn as a point.
    float MinAllowablePixelSize;
    bool IsMoon;

    // --- Orrery view.
    float FakeSizeProgress() const { return _fakeSizeProgress; }
    // Clamped to [0, 1]; sets the radius and orbit scales now in force and the global multiplier.
    void SetFakeSizeProgress(float progress);
    void UpdateGlobalMultiplier(float progress);
    // Prepares the next animation of the global scale; only the moons of the selected system keep
    // their orbits when the orrery turns on.
    void ResetGlobalMultiplier(bool orreryOn);
    void SetHideInOrrery(bool hide);
    float FakeGlobalScale() const { return _fakeGlobalScale; }
    float FakeOrbitScale() const { return _fakeOrbitScale; }

    // --- Drawing decisions.
    float ExternalAlpha() const;
    bool IsPoint() const;
    double SurfaceRadiusAtMaximalZoom() const;
    // skyObject is a mission resting on this body at the clock's date.
    bool HasLandingMission(const SkyObject* skyObject) const;
    void GetLocalNearFar(double JD, const IViewer& viewer, double& near, double& farmnear, bool withNeighbors);

    // --- Positions and sizes (Earth radii, radians unless said).
    MathLib::Vector3D GetPosition(double JD, const MathLib::Vector3D& zeroPoint) override;
    using SkyObject::GetDirection;
    // Once per viewer and frame.
    MathLib::Vector3D GetDirection(const IViewer& viewer) const override;
    SkyObjectType type() const override { return _type; }
    double TargetFov(const MathLib::Vector3D& from, double JD) override;
    // The apparent diameter for the application's observer now.
    virtual double AngularSize();
    virtual double AngularSize(double JD, const INavigator& navigator);
    // The apparent radius for the application's observer now.
    double SpheroidAngularSize();
    // Degrees: the apparent radius (the upper limb rises first).
    double GetRiseSetCorrection(double JD, const INavigator& navigator) override;
    // Degrees of refraction at the upper limb (1013 hPa, 15 degrees C).
    virtual double GetRefractionCorrection(double JD, const INavigator& navigator);
    // Those two for a disc `size` radians across seen at `altitude` degrees.
    static double ApparentRadius(double size);
    static double LimbRefraction(double altitude, double size);

    // --- Brightness and phase.
    // Sun-body-planet centre angle in [0, pi]; sun is not used.
    double UnsignedPhaseAngle(const SkyObject* sun, double JD, const INavigator& navigator);
    // Signed by the side of the Sun-body line the observer stands on (seen along the world's y).
    double PhaseAngle(const SkyObject* sun, double JD, const INavigator& navigator);
    static double IlluminatedFraction(double angle);
    double Illumination(const SkyObject* sun, double JD, const INavigator& navigator);
    double PhaseAngleAtTransitTime(const SkyObject* sun, double JD, const INavigator& navigator);
    // A diffusely scattering sphere of Bond albedo Albedo; +infinity for albedo 0.
    float GetMagnitude(const SkyObject* sun, double JD, const INavigator& navigator) override;

    // --- Texts and information values.
    std::string tag() const override;
    std::string Title() const override;
    std::string ShortTitle() const override { return SkyObject::ShortTitle(); }
    const std::vector<std::string>& Search() const override;
    std::string galleryTag() const override { return tag(); }
    bool Allowed3D() const override { return true; }
    std::vector<std::string> GetFactsIdentifiers() const override;
    std::optional<std::string> GetFiguresKind() const override { return std::nullopt; }
    std::string GetInfographicsKind() const override { return tag(); }
    bool AtlasAvailability() const override { return false; }
    virtual std::optional<std::string> TypeIdentifier() const { return std::nullopt; }
    virtual bool IsStationaryMission() const { return false; }
    std::optional<std::vector<std::string>> Missions() const override;
    // The value of one information key, "-" where a value is missing, "" for an unknown key.
    std::string GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                               const INavigator& navigator) const override;

protected:
    // The point decision of a mission object (the missions layer overrides it); false for the
    // natural bodies.
    virtual bool IsPointAsMission() const { return false; }
    // The values that a kind may replace; the base answers of GetValueForKey.
    std::optional<std::string> BaseValueForKey(const std::string& key, double JD, const SkyObject* sun,
                                               const INavigator& navigator);
    // Apparent diameter from the observer at (center + position) at JD; the base computation.
    double DiscAngularSize(double JD, const MathLib::Vector3D& center, const MathLib::Vector3D& position) const;
    // The generic sphere magnitude's phase function.
    static double PhaseFunction(double phi);

    float _fakeRadiusScale = 1;
    float _fakeOrbitScale = 1;
    float _fakeGlobalScale = 1;
    float _sourceFakeGlobalScale = 1;
    float _targetFakeGlobalScale = 1;
    float _fakeSizeProgress = 0;

private:
    double CosChi(const SkyObject* sun, double JD, const INavigator& navigator);

    std::string _idString;
    std::string _typeString;
    std::string _objString;
    std::unique_ptr<BaseSolarObject> _baseObject;
    SkyObjectType _type;
    mutable std::optional<std::string> _tag;
    mutable MathLib::CacheEx<const IViewer*, int, MathLib::Vector3D> directionCached;
};

}  // namespace Tarq::Sky
