/*
 * Joins a deep-sky object's catalogue data to the info-object interface: infoType decides whether
 * a 3D view is offered, objectType selects the kind's text, and dimension sets both the framing
 * and the visibility factor.
 */
#pragma once
// A deep-sky object: nebula, cluster or galaxy.
#include <optional>
#include <string>
#include <vector>

#include "sky/IInfoObject.h"
#include "sky/catalogue/StaticObject.h"

namespace Tarq::Sky {

class DeepSpaceObject : public StaticObject, public IInfoObject {
public:
    enum class InfoType : int { NoModel = 0, Tomography = 1, Globular = 2, Galaxy = 3 };

    DeepSpaceObject();

    int objectType = 0;  // the catalogue's kind number ("Mtype" + number)
    // Until this is set, Allowed3D answers false.
    InfoType infoType = InfoType::NoModel;
    float dimension = 0;  // apparent size
    float axisX = 0, axisY = 0, axisZ = 0;
    float angle = 0;

    SkyObjectType type() const override { return SkyObjectType::DeepSpace; }
    // Twice the apparent size, so the object spans half of the view: 1.5 gives 3.
    double targetFov() const override { return dimension * 2.0; }
    std::string galleryTag() const override { return tag(); }
    bool Allowed3D() const override { return infoType != InfoType::NoModel; }
    bool AtlasAvailability() const override { return false; }
    std::optional<std::vector<std::string>> Missions() const override { return std::nullopt; }
    std::vector<std::string> GetFactsIdentifiers() const override {
        // The second identifier gives facts shared by the whole kind; kind 4 yields "Mtype4", the
        // same key that Comment localises.
        return {tag(), "Mtype" + std::to_string(objectType)};
    }
    std::optional<std::string> GetFiguresKind() const override { return "dso"; }
    std::string GetInfographicsKind() const override { return {}; }
    std::string GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                               const INavigator& navigator) const override;
    // The qualified call is needed: a plain tag() would call this override again without end.
    std::string tag() const override { return SkyObject::tag(); }
    std::string ShortTitle() const override { return SkyObject::ShortTitle(); }
    std::string IconName() const override { return "DSO/" + tag(); }
    std::string IconResource() const override;

    float MinPixelSize() const { return _minPixelSize; }
    float MinVisibleKoef() const;
    std::string Title() const override;
    std::optional<std::string> Comment() const override;
    const std::vector<std::string>& Search() const override;

private:
    float _minPixelSize = 0;
    // 0 until MinVisibleKoef first runs; mutable because that const method stores its result here.
    // A later change of dimension does not refresh it.
    mutable float _minVisibleKoef = 0;
};

}  // namespace Tarq::Sky
