#pragma once
// A row that stands for an action (load more, no more) rather than an object; never indexed.
#include <string>

#include "ui/search/SearchItem.h"

namespace Tarq::Zandrel::Search {

class FakeSearchItem : public Interface::SearchItem {
public:
    explicit FakeSearchItem(std::string name) {
        set_name(std::move(name));
        set_isAccessible(true);
        set_isSelectable(true);
        set_isSearchable(false);
    }
};

}  // namespace Tarq::Zandrel::Search
