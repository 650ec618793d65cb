#pragma once
// A catalogue star.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "sky/IInfoObject.h"
#include "sky/catalogue/StaticObject.h"

namespace Tarq::Sky {

class Star : public StaticObject, public IInfoObject {
public:
    float bv = 0;              // B-V colour index
    std::string spectralType;  // MK class, e.g. G2V
    int HR = 0;                // Bright Star number, valid 1 to 9999
    int HIP = 0;               // Hipparcos number, valid when positive
    int HD = 0;                // Henry Draper number, valid when positive

    SkyObjectType type() const override { return SkyObjectType::Star; }
    double targetFov() const override { return 4; }
    // Parsecs to scene units, capped at 1e12.
    double fakeDistance() const override;

    // "hr" + the Bright Star number; a star without one (every star of the packaged catalogue,
    // whose source has no HR numbers) is tagged by its Hipparcos number, "hip" + HIP, so that
    // tags stay unique and the name table can key its proper name.
    std::string tag() const override {
        return ValidHR() ? "hr" + std::to_string(HR) : "hip" + std::to_string(HIP);
    }
    std::string galleryTag() const override { return tag(); }
    bool Allowed3D() const override { return true; }
    bool AtlasAvailability() const override { return false; }
    std::optional<std::vector<std::string>> Missions() const override { return std::nullopt; }
    std::vector<std::string> GetFactsIdentifiers() const override { return {"Star"}; }
    std::optional<std::string> GetFiguresKind() const override { return "star"; }
    std::string GetInfographicsKind() const override { return {}; }
    std::string GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                               const INavigator& navigator) const override;
    std::string ShortTitle() const override { return SkyObject::ShortTitle(); }

    std::string IconName() const override;
    std::string DefaultIconName() const override { return "Stars/Star"; }
    // The icon's texture resource name ("@2x" at double pixel scale).
    std::string IconResource() const override;

    Engine::Color color() const;
    // 50 x 10^(-magnitude/5), clamped to 2 ... 32.
    float MagnitudeIndex() const;

    // Sets the sort key, the title and, for a star without a name, its designation as name.
    void UpdateDerivedFields();
    std::string Title() const override;
    const std::string& priorityString() const;
    static int Compare(Star& a, Star& b);
    int CompareTo(const Star* other) const;
    std::optional<std::string> Comment() const override;
    const std::vector<std::string>& Search() const override;
    std::string ToString() const;

private:
    bool ValidHR() const { return HR > 0 && HR <= 9999; }
    mutable std::optional<std::string> priorityString_;
    mutable bool commentComputed_ = false;
};

}  // namespace Tarq::Sky
