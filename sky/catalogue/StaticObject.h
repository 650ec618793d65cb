#pragma once
// A sky object with a fixed direction given by right ascension and declination (J2000): stars,
// constellations, deep-sky objects and meteor showers.
#include <optional>
#include <string>

#include "math/Vector3D.h"
#include "sky/SkyObject.h"

namespace Tarq::Sky {

class StaticObject : public SkyObject {
public:
    virtual float magnitude() const { return magnitude_; }
    virtual void SetMagnitude(float value) { magnitude_ = value; }
    virtual const MathLib::Vector3D& direction() const { return direction_; }
    virtual void SetDirection(const MathLib::Vector3D& value) { direction_ = value; }
    // Hours.
    virtual float ra() const { return _ra; }
    virtual void SetRa(float value);
    // Degrees.
    virtual float dec() const { return _dec; }
    virtual void SetDec(float value);
    virtual float distance() const { return _distance; }
    virtual void SetDistance(float value);
    // How far away the object is placed in the scene.
    virtual double fakeDistance() const { return 5e7; }
    // Degrees.
    virtual double targetFov() const { return 1; }

    float GetRa(const MathLib::Vector3D& from) const override { return ra(); }
    float GetDec(const MathLib::Vector3D& from) const override { return dec(); }
    double TargetFov(const MathLib::Vector3D& from, double JD) override { return targetFov(); }
    double GetAzimuth(double JD, const INavigator& navigator) override;
    double GetAltitude(double JD, const INavigator& navigator) override;
    double GetLongitude(double JD, const INavigator& navigator) override;
    float GetMagnitude(const SkyObject* sun, double JD, const INavigator& navigator) override { return magnitude(); }

    // Tag of the constellation the object lies in; may be none.
    std::optional<std::string> constellation;

protected:
    // The information values every static kind answers alike: "RA", "DEC", "AZM", "ALT",
    // "VISUAL_MAGNITUDE" and "CONSTELLATION"; none for any other key.
    std::optional<std::string> CommonValue(const std::string& key, double JD, const INavigator& navigator) const;
    // A float as its shortest text that reads back as the same float ("1.5", "-0.72").
    static std::string FloatText(float v);

    // The direction and the scene position from ra, dec and fakeDistance, read through their
    // accessors so that kinds that override them are followed.
    void Recompute();

    float magnitude_ = 0;
    MathLib::Vector3D direction_;
    float _ra = 0;
    float _dec = 0;
    float _distance = 1;
};

// One line of a constellation figure between two stars.
struct StarsPair {
    int constellationID = 0;
    int star1 = 0;
    int star2 = 0;
    std::string ToString() const;
};

}  // namespace Tarq::Sky
