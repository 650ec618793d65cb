#pragma once
// The sky object of one artificial Earth satellite, built from a two-line element set: one orbit
// segment around the Earth over the propagator's body model, read through its orbit cache. It
// answers the visual magnitude, entry into the Earth's shadow, whether the clock is near enough to
// the present to trust the elements, titles, search words and info values. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ephemeris/SatelliteBodyMath.h"
#include "missions/MissionSolarObject.h"
#include "sky/catalogue/MissionData.h"

namespace Tarq::Sky {

class Satellite : public MissionSolarObject {
public:
    static constexpr float DEFAULT_STD_MAGNITUDE = 99.9f;
    static constexpr float DEFAULT_MAGNITUDE = 5.0f;
    static constexpr double VALID_TIME_INTERVAL = 7;  // days either side of the present
    static constexpr double VALID_SPEED = 0.003;
    static constexpr double VALID_TOP_SPEED = 0.5;   // of an orbit period per frame
    static inline bool UseOrbitTrajectory = true;
    static constexpr double SurfaceRadius = 1e-4;    // Earth radii

    // Element lines the propagator's reader rejects throw Sgp4::TleError.
    Satellite(const MissionData& missionData, std::string tle1, std::string tle2, SolarObject* earth,
              double validPeriod);
    Satellite(int noradID, const std::string& name, std::string tle1, std::string tle2, SolarObject* earth,
              double validPeriod);
    Satellite(int id, int noradID, const std::string& name, std::string tle1, std::string tle2, SolarObject* earth,
              double validPeriod);

    // One segment around the Earth over the element set; accuracy 1 caches positions, 0 propagates
    // every position directly.
    static std::unique_ptr<BaseSolarObject> CreateBaseSolarObject(const std::string& name, const std::string& tle1,
                                                                  const std::string& tle2, SolarObject* earth,
                                                                  double validPeriod, double accuracy = 1.0);
    // "19xx" or "20xx" from columns 10-11 of line 1 (below 40 is this century); throws
    // std::invalid_argument when they are not a number.
    static std::string ParseLaunchDate(const std::string& tle1);

    void UpdateData(const std::string& name, const std::string& tle1, const std::string& tle2, SolarObject* earth,
                    double validPeriod);
    void UpdateData(const Satellite& other, SolarObject* earth, double validPeriod);

    float StdMagnitude = DEFAULT_STD_MAGNITUDE;
    std::string ModelId;
    int NoradId = 0;
    std::string Tle1, Tle2;
    std::string LaunchDate;
    std::string Name, FullName;
    float PixelSize() const { return pixelSize; }
    // The size on screen its presentation last chose (point or model).
    void SetPixelSize(float size) { pixelSize = size; }

    // The body model of the segment in force at JD, or null.
    Astronomy::SatelliteBodyMath* BodyMathAt(double JD) const;

    bool IsValidTime() const;
    double TopSpeed() const;
    bool CheckInEarthShadow(double JD) const;
    bool CheckIntervalInEarthShadow(double fromJD, double toJD) const;

    MathLib::Vector3D GetPosition(double JD, const MathLib::Vector3D& zeroPoint) override;
    double TargetFov(const MathLib::Vector3D& from, double JD) override;
    float GetMagnitude(const SkyObject* sun, double JD, const INavigator& navigator) override;

    std::string LocalizeTitle(const std::string& language) const;
    std::string Title() const override;
    std::string EnglishTitle() const override;
    std::string tag() const override { return idString(); }
    std::string galleryTag() const override { return "sat" + tag(); }
    std::optional<std::string> TypeIdentifier() const override { return "Satellites"; }
    std::optional<std::string> GetFiguresKind() const override { return "satellite"; }
    std::optional<std::string> Comment() const override;
    const std::vector<std::string>& Search() const override;
    // "Satellites/" + the icon name the objects database stores for the object id (the model tag
    // of its satellite row; the catalogue's object id is the NORAD id); the default icon when it
    // stores none.
    std::string IconName() const override;
    std::string DefaultIconName() const override { return "Satellites/Default"; }
    // The search icon of that name, or of the default satellite without one (the texture comes
    // from the resource folders).
    std::string IconResource() const override;
    std::string DefaultIconResource() const override;
    std::string GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                               const INavigator& navigator) const override;

private:
    static MissionData FindRecord(int id, int noradID, const std::string& name, bool matchId);
    void MakeTrajectory();
    // The Earth's heliocentric position and the satellite's Earth-centred one.
    MathLib::Vector3D EarthPosition(double JD) const;
    MathLib::Vector3D SatellitePosition(double JD) const;

    SolarObject* _earth;
    float pixelSize;
    // The icon name of the NORAD id, looked up once.
    const std::optional<std::string>& SatelliteIcon() const;
    mutable std::optional<std::optional<std::string>> _icon;
    mutable std::string _title;
    mutable std::string _titleLanguage;
};

}  // namespace Tarq::Sky
