#pragma once
// The row of one satellite sub-category in the all-satellites tab; it opens the category's tab.
#include "satellites/catalogue/Category.h"
#include "ui/search/SearchItem.h"

namespace Tarq::Zandrel::Search {

class CategorySearchItem : public Interface::SearchItem {
public:
    explicit CategorySearchItem(Sky::Satellites::CategoryPtr category);
    const Sky::Satellites::CategoryPtr& Category() const { return _category; }
    std::string name() const override { return _category->Name.value_or(""); }
    // The name localised in the table "name".
    std::string displayName() const override;

private:
    Sky::Satellites::CategoryPtr _category;
};

}  // namespace Tarq::Zandrel::Search
