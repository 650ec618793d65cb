/*
 * Turns a list of satellites into sorted rows in two phases: the provider is asked for pass times,
 * then its callback filters, sorts and fills the section.
 */
#include "app_interface/search/Tab.h"

#include <algorithm>

#include "satellites/Satellite.h"

namespace Tarq::Zandrel::Search {

void Tab::ListByTimeLeft(Interface::SearchSection& section, Provider::SatelliteList satellites, bool visibleOnly) {
    const int generation = ++_generation;
    _provider.UpdateTimes(satellites, [this, &section, generation, visibleOnly, satellites]() mutable {
        // With calls 1 and 2 both pending, the counter stands at 2, so the callback that captured
        // 1 leaves the section untouched.
        if (generation != _generation) return;
        if (visibleOnly)
            std::erase_if(satellites, [this](const auto& satellite) { return !_provider.TimeLeft(*satellite); });
        auto compare = _provider.TimeLeftComparision();
        std::stable_sort(satellites.begin(), satellites.end(),
                         [&](const auto& x, const auto& y) { return compare(*x, *y) < 0; });
        section.Clear();
        AddItems(section, satellites);
        OnLoaded();
    });
}

}  // namespace Tarq::Zandrel::Search
