#pragma once
// A constellation: its figure, image and texts.
#include <optional>
#include <string>
#include <vector>

#include "sky/IInfoObject.h"
#include "sky/catalogue/StaticObject.h"

namespace Tarq::Sky {

class Constellation : public StaticObject, public IInfoObject {
public:
    static constexpr float MagicDistance = 40;
    // Scene radius of a figure per unit of scale (the figure renderer's multiplier).
    static constexpr double FigureScaleMultiplier = 10;

    std::string latinName;  // a localisation key
    int numberOfStars = 0;
    float scale = 0;
    float imageRa = 0;   // hours
    float imageDec = 0;  // degrees
    float angle = 0;
    std::string model;
    float brightness = 0;

    SkyObjectType type() const override { return SkyObjectType::Constellation; }
    // Always 10; writes are ignored.
    float magnitude() const override { return 10; }
    void SetMagnitude(float) override {}
    // 2 atan2(RadiusInScene x 1.5 x max(w, h) / min(w, h), MagicDistance) in degrees, for the screen.
    double targetFov() const override;

    std::string galleryTag() const override { return tag(); }
    bool Allowed3D() const override { return true; }
    bool AtlasAvailability() const override { return false; }
    std::optional<std::vector<std::string>> Missions() const override { return std::nullopt; }
    std::vector<std::string> GetFactsIdentifiers() const override { return {tag()}; }
    std::optional<std::string> GetFiguresKind() const override { return "constellation"; }
    std::string GetInfographicsKind() const override { return {}; }
    std::string GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                               const INavigator& navigator) const override;
    std::string tag() const override { return SkyObject::tag(); }
    std::string Title() const override { return SkyObject::Title(); }
    std::string ShortTitle() const override { return SkyObject::ShortTitle(); }
    std::string IconName() const override { return "Constellations/" + tag(); }
    std::string IconResource() const override;

    MathLib::Vector3D imageDirection() const;
    double RadiusInScene() const { return scale * FigureScaleMultiplier; }
    float ScaleBrightness(double currentUniversalFov) const;
    std::optional<std::string> Comment() const override;
    const std::vector<std::string>& Search() const override;
};

}  // namespace Tarq::Sky
