/*
 * Holds the data of one shower and answers the questions that search and information views ask of
 * a sky object. Most answers are constants or come straight from the fields; the dated texts and
 * the search words are worked out in the source file.
 */
#pragma once
// A meteor shower.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "sky/IInfoObject.h"
#include "sky/catalogue/StaticObject.h"

namespace Tarq::Sky {

class Meteor : public StaticObject, public IInfoObject {
public:
    struct Light {
        Engine::Vector3 tailPosition, headPosition, startPosition, finishPosition, headToTargetDelta,
            tailToTargetDelta;
        float alpha = 0, time = 0, speed = 0;
    };

    float speed = 0;  // km/s
    // Forms the end of the localisation key "MeteorRating<n>", so each value in use needs a text
    // under that key.
    int rating = 0;
    // The offset ignores leap years: day 59 is 1 March in a common year and 29 February in a leap
    // year.
    int startDay = 0, finishDay = 0, peakDay = 0;  // days from 1 January (day 0)
    bool visible = false;
    // The text methods of this class do not read the lights.
    std::vector<Light> lights;

    SkyObjectType type() const override { return SkyObjectType::MeteorShower; }
    double targetFov() const override { return 45; }
    std::string galleryTag() const override { return tag(); }
    bool Allowed3D() const override { return false; }
    bool AtlasAvailability() const override { return false; }
    std::optional<std::vector<std::string>> Missions() const override { return std::nullopt; }
    // The shower's own tag comes first, then the identifier that all showers share.
    std::vector<std::string> GetFactsIdentifiers() const override { return {tag(), "Meteors"}; }
    std::optional<std::string> GetFiguresKind() const override { return "meteor"; }
    std::string GetInfographicsKind() const override { return {}; }
    std::string GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                               const INavigator& navigator) const override;
    // The qualified call matters: a plain tag() would call this override again without end. The
    // same holds for the two titles below.
    std::string tag() const override { return SkyObject::tag(); }
    std::string Title() const override { return SkyObject::Title(); }
    std::string ShortTitle() const override { return SkyObject::ShortTitle(); }
    std::string IconName() const override { return "Other/MeteorShower"; }
    std::string IconResource() const override;

    // The shower's active period this year, "d MMMM - d MMMM".
    std::optional<std::string> Comment() const override;
    // Refers to a list stored in the object, so the reference must not outlive it.
    const std::vector<std::string>& Search() const override;
};

}  // namespace Tarq::Sky
