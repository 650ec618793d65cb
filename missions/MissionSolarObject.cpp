#include "missions/MissionSolarObject.h"

#include <algorithm>

#include "ephemeris/BaseBodyMath.h"
#include "sky/FormatUtils.h"
#include "sky/SkyText.h"
#include "sky/catalogue/CatalogueText.h"

namespace Tarq::Sky {

MissionSolarObject::MissionSolarObject(int id, std::string name, std::unique_ptr<BaseSolarObject> baseObject, bool)
    : SolarObject(id, SkyObjectType::Mission, std::move(name), std::move(baseObject), false) {
    MinAllowablePixelSize = 8 * CatalogueText::PixelScale();
}

MissionSolarObject::MissionSolarObject(int id, std::string name, std::unique_ptr<BaseSolarObject> obj,
                                       int launchSiteID, double launchTimeJD)
    : MissionSolarObject(id, SkyObjectType::Mission, std::move(name), std::move(obj), launchSiteID, launchTimeJD) {}

MissionSolarObject::MissionSolarObject(int id, std::string name, std::unique_ptr<BaseSolarObject> obj,
                                       const ILaunched& launched)
    : MissionSolarObject(id, std::move(name), std::move(obj), launched.launchSiteID(), launched.launchTime()) {}

MissionSolarObject::MissionSolarObject(int id, SkyObjectType type, std::string name,
                                       std::unique_ptr<BaseSolarObject> obj, int launchSiteID, double launchTimeJD)
    : SolarObject(id, type, std::move(name), std::move(obj), false),
      LaunchSiteID(launchSiteID),
      LaunchTimeJD(launchTimeJD) {}

bool MissionSolarObject::IsStationaryMission() const { return _stationaryOrbit && tag() != "199600801"; }

double MissionSolarObject::LaunchJD() const {
    const auto& first = baseObject()->orbits.front();
    return std::max(first->startJD, first->bodyMath->MinValidDate());
}

void MissionSolarObject::SetLaunchJD(double value) {
    auto& first = baseObject()->orbits.front();
    first->startJD = std::max(first->startJD, value);
}

double MissionSolarObject::StopJD() const {
    const auto& last = baseObject()->orbits.back();
    return std::min(last->finishJD, last->bodyMath->MaxValidDate());
}

void MissionSolarObject::SetStopJD(double value) {
    auto& last = baseObject()->orbits.back();
    last->finishJD = std::min(last->finishJD, value);
}

std::string MissionSolarObject::tag() const {
    if (!_tag) _tag = id() == 0 ? std::string("Santa") : idString();
    return *_tag;
}

std::optional<std::string> MissionSolarObject::Comment() const {
    return SkyText::Localize("MISSION_TYPE_TAG_VALUE_" + tag(), "comment");
}

const std::vector<std::string>& MissionSolarObject::Search() const {
    if (!search) {
        std::vector<std::string> words;
        const std::string title = Title();
        words.push_back(title);
        const std::string shortTitle = ShortTitle();
        if (shortTitle != title) words.push_back(shortTitle);
        if (auto c = Comment()) words.push_back(*c);
        search = std::move(words);
    }
    return *search;
}

std::string MissionSolarObject::GetValueForKey(const std::string& key, double JD, const SkyObject*,
                                               const INavigator&) const {
    const std::string s = key + "_TAG_VALUE_" + tag();
    const std::string t = SkyText::Localize(s, "info");
    if (t != s) return t;
    BaseSolarObject* body = baseObject();
    // A landed point's latitude and longitude come from its surface leg, which the mission
    // builders own; no such leg exists here, so they have no value.
    if (key == "PERIOD") return FormatUtils::FormatPeriod(body->Period(JD));
    if (key == "ELEV") {
        BaseSolarObject* parent = body->Parent(JD);
        const double d = body->GetEclipticPosition(JD).magnitude() - (parent ? parent->Radius() : 0.0);
        return FormatUtils::FormatKM(d / Astronomy::BaseBodyMath::KilometersToEarthRadii);
    }
    return "";
}

}  // namespace Tarq::Sky
