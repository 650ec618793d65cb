#include "app_interface/search/Tab.h"

#include <algorithm>

#include "satellites/Satellite.h"

namespace Tarq::Zandrel::Search {

void Tab::SortByTimeLeft(Provider::SatelliteList& satellites) {
    auto compare = _provider.TimeLeftComparision();
    std::stable_sort(satellites.begin(), satellites.end(),
                     [&](const auto& x, const auto& y) { return compare(*x, *y) < 0; });
}

}  // namespace Tarq::Zandrel::Search
