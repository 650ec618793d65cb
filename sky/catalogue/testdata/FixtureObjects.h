#pragma once
// Small sky objects for the catalogue tests: a body of a given type and id.
#include "sky/SkyObject.h"

namespace CatalogueTest {

class Body : public Tarq::Sky::SkyObject {
public:
    Body(Tarq::Sky::SkyObjectType type, int id) : _type(type) { SetId(id); }
    Tarq::Sky::SkyObjectType type() const override { return _type; }
    float GetMagnitude(const Tarq::Sky::SkyObject*, double, const Tarq::Sky::INavigator&) override { return 0; }

private:
    Tarq::Sky::SkyObjectType _type;
};

}  // namespace CatalogueTest
