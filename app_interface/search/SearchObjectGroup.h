#pragma once
// A sky object that stands for a whole group of objects in search lists: its title is the
// localised group name, its icon the packaged icon of the objects' type, and it is fainter than
// any real object so that it never wins a brightness order.
#include <optional>
#include <string>

#include "sky/SkyObject.h"

namespace Tarq::Zandrel {

class SearchObjectGroup : public Sky::SkyObject {
public:
    SearchObjectGroup(std::string name, Sky::SkyObjectType type);

    Sky::SkyObjectType type() const override { return _type; }
    std::string tag() const override { return name(); }
    // The tag in the table "name", read once.
    std::string Title() const override;
    float GetMagnitude(const Sky::SkyObject* sun, double JD, const Sky::INavigator& navigator) override;
    // By type, with "@2x" where the type has one and the big elements' scale is 2 or more; ""
    // for a type without a group icon.
    std::string IconResource() const override;
    static std::string GroupIconResource(Sky::SkyObjectType type);

private:
    Sky::SkyObjectType _type;
    mutable std::optional<std::string> _title;
};

}  // namespace Tarq::Zandrel
