#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "math/Vector3D.h"
#include "sky/ISearchObject.h"
#include "sky/ITrajectoryObject.h"
#include "sky/SkyObjectType.h"

namespace Tarq::Sky {

class IViewer;
class INavigator;
class BaseSolarObject;

// The common base of everything the sky shows and the user can find or select. Positions are in
// Earth radii in the world frame (J2000 ecliptic, left-handed, y up).
class SkyObject : public ISearchObject {
public:
    struct AstronomicalEvent {
        enum class Type : int { Rise = 0, Set = 1, MaxRise = 2 };
        AstronomicalEvent(double jd, Type t) : JD(jd), type(t) {}
        double JD;
        Type type;
    };

    SkyObject() = default;
    SkyObject(const SkyObject&) = delete;
    SkyObject& operator=(const SkyObject&) = delete;
    ~SkyObject() override = default;

    virtual int id() const { return id_; }
    virtual void SetId(int value) { id_ = value; }
    const std::string& name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }

    // Moving bodies: heliocentric, unscaled, written by the application each frame.
    MathLib::Vector3D realPosition;
    // Moving bodies: scaled heliocentric minus the Earth's realPosition (the Earth's centre is the origin).
    MathLib::Vector3D position;

    // The base answers the stored position whatever the date and zero point.
    virtual MathLib::Vector3D GetPosition(double JD, const MathLib::Vector3D& zeroPoint);
    virtual MathLib::Vector3D GetDirection(const MathLib::Vector3D& from) const;
    virtual MathLib::Vector3D GetRealDirection(const MathLib::Vector3D& from) const;
    virtual MathLib::Vector3D GetDirection(const IViewer& viewer) const;
    // Right ascension in hours and declination in degrees of the true direction from a point.
    virtual float GetRa(const MathLib::Vector3D& from) const;
    virtual float GetDec(const MathLib::Vector3D& from) const;
    virtual SkyObjectType type() const = 0;
    virtual bool IsElliptical() const;
    // The field of view in degrees that frames the object when the camera flies to it.
    virtual double TargetFov(const MathLib::Vector3D& from, double JD);
    virtual ITrajectoryObject* TrajectoryObject() const { return trajectoryObject_.get(); }
    virtual void SetTrajectoryObject(std::unique_ptr<ITrajectoryObject> value) { trajectoryObject_ = std::move(value); }
    virtual double GetAzimuth(double JD, const INavigator& navigator);
    virtual double GetAltitude(double JD, const INavigator& navigator);
    // Altitude plus the rise-and-set correction: the rise and set searches follow its sign.
    virtual double GetCorrectedAltitude(double JD, const INavigator& navigator);
    virtual double GetLongitude(double JD, const INavigator& navigator);
    virtual float GetMagnitude(const SkyObject* sun, double JD, const INavigator& navigator) = 0;
    virtual double GetRiseSetCorrection(double JD, const INavigator& navigator);

    std::string tag() const override;
    std::string Title() const override;
    virtual std::string EnglishTitle() const;
    virtual std::string ShortTitle() const;
    std::optional<std::string> Comment() const override;
    const std::vector<std::string>& Search() const override;
    // The texture of IconResource from the packaged resources folder, else of
    // DefaultIconResource; null when the folder has neither (nothing is logged).
    const Engine::Texture2D* Icon() const override;
    // The resource path of the object's search icon, and of its kind's when that is missing
    // ("" for none).
    virtual std::string IconResource() const { return ""; }
    virtual std::string DefaultIconResource() const { return ""; }
    std::string IconName() const override;
    std::string DefaultIconName() const override;

    // The body model of a moving solar-system object; null for every other kind. Lets the shared
    // state tell solar objects apart without knowing their class.
    virtual BaseSolarObject* SolarBody() const { return nullptr; }

    // A texture of the packaged resources folder by its path; null for "" or a missing one.
    static const Engine::Texture2D* LoadIcon(const std::string& resource);

    // Same reference (both null included), else o1's IsEqualTo(o2).
    static bool AreObjectsEqual(const SkyObject* o1, const SkyObject* o2);
    // Same id and type.
    bool IsEqualTo(const SkyObject* obj) const;

protected:
    // Caches of the texts, filled on first read and never cleared.
    mutable std::optional<std::string> title;
    mutable std::optional<std::string> shortTitle;
    mutable std::optional<std::string> englishTitle;
    mutable std::optional<std::string> comment;
    mutable std::optional<std::vector<std::string>> search;

private:
    int id_ = 0;
    std::string name_;
    std::unique_ptr<ITrajectoryObject> trajectoryObject_;
};

}  // namespace Tarq::Sky
