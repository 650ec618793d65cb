/*
 * Supplies the texts shown for a meteor shower and the words it is found by. The shower's days are
 * stored as offsets from 1 January and become dates only here, against the year of the clock. The
 * active period and the search words are built on the first request and then returned from stored
 * fields, so later changes to the days or the title do not alter a text already built.
 */
#include "sky/catalogue/Meteor.h"

#include "engine/text/CultureInfo.h"
#include "math/AstroConstants.h"
#include "math/AstroDate.h"
#include "math/TimeUtils.h"
#include "sky/FormatUtils.h"
#include "sky/SkyText.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/CatalogueText.h"

namespace Tarq::Sky {

std::string Meteor::IconResource() const {
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Other/MeteorShower");
}

// Keys that CommonValue answers win over those below; an unknown key gives an empty string.
std::string Meteor::GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                                   const INavigator& navigator) const {
    if (auto v = CommonValue(key, JD, navigator)) return *v;
    if (key == "METEOR_BEGIN") return FormatUtils::FormatDay(startDay);
    if (key == "METEOR_END") return FormatUtils::FormatDay(finishDay);
    if (key == "METEOR_PEAK") return FormatUtils::FormatDay(peakDay);
    if (key == "METEOR_SPEED") return FormatUtils::FormatSpeed(speed);
    // A rating of 3 asks for the text "MeteorRating3".
    if (key == "METEOR_RATING") return SkyText::Localize("MeteorRating" + std::to_string(rating));
    return {};
}

std::optional<std::string> Meteor::Comment() const {
    if (!comment) {
        // 1 January 0 h UT of the clock's current year, then the local dates of the two days.
        const int year = Astronomy::AstroDate(TimeManager::Instance().NowJD(), 0.0f).year;
        const double newYear = Astronomy::AstroConstants::YearToJD(year);
        // Day 0 is 1 January itself, so 31 gives 1 February.
        auto text = [&](int day) {
            Engine::DateTime local = TimeUtils::LocalDate(newYear + day);
            Engine::DateTimeFields f;
            f.year = local.Year();
            f.month = local.Month();
            f.day = local.Day();
            return Engine::CultureInfo::InvariantCulture().Format(f, "d MMMM");
        };
        comment = text(startDay) + " - " + text(finishDay);
    }
    return comment;
}

const std::vector<std::string>& Meteor::Search() const {
    if (!search) {
        // In "a-Capricornids" the hyphen is at index 1 and "Capricornids" remains; a hyphen
        // further on keeps the title whole. The index counts bytes, so the prefix must be a
        // one-byte letter.
        const std::string t = Title();
        // A one-letter prefix and a hyphen ("a-Capricornids") are not searched for.
        if (t.find('-') == 1) search = std::vector<std::string>{t.substr(2)};
        else search = std::vector<std::string>{t};
    }
    return *search;
}

}  // namespace Tarq::Sky
