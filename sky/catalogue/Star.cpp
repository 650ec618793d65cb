/*
 * Derives a star's title, sort key, comment, search words, icon name and information values from
 * its catalogue fields. Search builds on Title, and Title on UpdateDerivedFields, each result
 * being kept after its first request. Nothing here clears the kept texts, so name, constellation
 * and catalogue numbers have to be set before the first read.
 */
#include "sky/catalogue/Star.h"

#include <algorithm>
#include <cmath>

#include "sky/FormatUtils.h"
#include "sky/SkyText.h"
#include "sky/SkyUtils.h"
#include "sky/catalogue/CatalogueText.h"
#include "sky/catalogue/TextCompare.h"

namespace Tarq::Sky {

// The cap takes hold at 20000 pc, since 20000 x 5e7 = 1e12.
double Star::fakeDistance() const { return std::min(static_cast<double>(distance()) * 5e7, 1e12); }

std::string Star::IconName() const {
    return spectralType.empty() ? "Stars/Star_" : "Stars/Star_" + spectralType.substr(0, 1);
}

std::string Star::IconResource() const { return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Stars/Star"); }

Engine::Color Star::color() const { return SkyUtils::ColorFromBV(bv); }

float Star::MagnitudeIndex() const {
    // Brighter stars get larger values: magnitude 5 gives 5, magnitude 0 gives 50 and is cut to
    // 32, magnitude 15 gives 0.05 and is raised to 2.
    return std::clamp(50.0f * std::pow(10.0f, -magnitude() / 5.0f), 2.0f, 32.0f);
}

void Star::UpdateDerivedFields() {
    const std::string key = "name_" + tag();
    const std::string translation = SkyText::Localize(key, "name");
    // Localize hands back the key when it has no translation, so a difference means a proper name
    // exists. Leading spaces in the sort key mark the group: two for a proper name, one for a name
    // within a constellation, none for a bare designation.
    if (translation != key) {
        priorityString_ = "  " + translation;
        title = translation;
    } else if (!name().empty()) {
        const std::string c = SkyText::Localize("name_" + constellation.value_or(""), "name");
        // 58 is the code after '9', so "58" joins the constellation directly and "Alp" gets a
        // space. Without the unsigned cast, the bytes of a Greek letter could be negative and pass
        // as digits.
        const bool digitOrSign = static_cast<unsigned char>(name()[0]) < 58;
        priorityString_ = " " + c + (digitOrSign ? "" : " ") + name();
        title = name() + " " + c;
    } else {
        std::string designation = ValidHR() ? "HR " + std::to_string(HR) : "HIP " + std::to_string(HIP);
        SetName(designation);
        priorityString_ = designation;
        title = designation;
    }
}

std::string Star::Title() const {
    // The derived texts are computed on first use; the object is logically unchanged by it.
    if (!title) const_cast<Star*>(this)->UpdateDerivedFields();
    return *title;
}

const std::string& Star::priorityString() const {
    if (!priorityString_) const_cast<Star*>(this)->UpdateDerivedFields();
    return *priorityString_;
}

int Star::Compare(Star& a, Star& b) { return TextCompare::Culture(a.priorityString(), b.priorityString()); }

int Star::CompareTo(const Star* other) const {
    if (!other) return 1;
    return id() < other->id() ? -1 : (id() > other->id() ? 1 : 0);
}

std::optional<std::string> Star::Comment() const {
    // The flag is needed because a star without catalogue numbers has no comment, which an empty
    // optional alone could not tell from one not yet computed.
    if (!commentComputed_) {
        std::string text;
        auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
        if (HIP > 0) add("HIP " + std::to_string(HIP));
        if (ValidHR()) add("HR " + std::to_string(HR));
        if (HD > 0) add("HD " + std::to_string(HD));
        if (!text.empty()) comment = text;
        commentComputed_ = true;
    }
    return comment;
}

const std::vector<std::string>& Star::Search() const {
    if (!search) {
        std::vector<std::string> words{Title()};
        std::string greek = CatalogueText::LocalizeGreekAndSuperscript(Title());
        if (greek != Title()) words.push_back(greek);
        auto add = [&](const char* prefix, int number) {
            words.push_back(std::to_string(number));
            words.push_back(prefix + std::to_string(number));
        };
        if (HIP > 0) add("HIP ", HIP);
        if (ValidHR()) add("HR ", HR);
        if (HD > 0) add("HD ", HD);
        search = std::move(words);
    }
    return *search;
}

std::string Star::GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                                 const INavigator& navigator) const {
    // An empty text is still an answer and ends the lookup; only nullopt leads on to the star's
    // own keys.
    if (auto v = CommonValue(key, JD, navigator)) return *v;
    if (key == "DISTANCE_FROM_SUN") return FormatUtils::FormatDistanceLY(FormatUtils::PC2LY * distance());
    if (key == "OTHER_CATALOG") return Comment().value_or("");
    if (key == "SPECTRAL_CLASS") return spectralType;
    return {};
}

std::string Star::ToString() const {
    return "[Star: id=" + std::to_string(id()) + ", constellation=" + constellation.value_or("") +
           ", HR=" + std::to_string(HR) + ", HIP=" + std::to_string(HIP) + "]";
}

}  // namespace Tarq::Sky
