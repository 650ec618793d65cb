#pragma once
// The application's satellite catalogue client: the catalogue loader with the start-up load. At
// start (InitialLoad) it seeds an empty cache from the packaged catalogue, then asks, first of the
// cache files and then of the server, for the master categories, the application's main category
// "zl-v-2" and the tracked satellites by id, and then page by page for the category
// "100-or-so-brightest". Every list of satellites it merges goes to the registry through
// SatellitesUpdated. Main thread.
//
// The tracked answer is "tracked" (its lack of an id untracks that id) only when it came from the
// server and parsed whole; it names the ids it was asked for, so that an id tracked after the
// question went out is never taken for one the server lacks. The paging of the brightest
// category ends when the category is loaded, a page fails, or a page adds no new satellite,
// repeats a cursor or has none (the last three logged): pages that never add up end too.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Signal.h"
#include "satellites/catalogue/SatelliteLoader.h"

namespace Tarq::Zandrel {

using Sky::Satellites::CategoryPtr;
using Sky::Satellites::SatelliteList;

class ZandrelSatelliteLoader : public Sky::Satellites::SatelliteLoader {
public:
    static constexpr const char* MainCategoryIdentifier = "zl-v-2";
    static constexpr const char* BrightestCategoryIdentifier = "100-or-so-brightest";

    // (satellites, tracked, the ids the tracked answer was asked for: empty unless tracked).
    using SatellitesUpdatedEvent = Engine::Signal<const SatelliteList&, bool, const std::set<int>&>;

    ZandrelSatelliteLoader(std::shared_ptr<Service::Core::IServiceStates> states, const std::set<int>& trackedIdentifiers);

    void InitialLoad() override;
    std::shared_ptr<Sky::Satellites::Request> CreateInitialRequest(bool local);
    std::shared_ptr<Sky::Satellites::Request> CreateBrightestRequest(bool local, const std::optional<std::string>& cursor);
    // Nothing when satellites is none (a failed answer).
    void MergeCategory(const CategoryPtr& source, Sky::Satellites::Category& destination,
                       const std::optional<SatelliteList>& satellites, bool clean);
    void UpdateSatellites(const std::optional<SatelliteList>& satellites, bool tracked, const std::set<int>& asked = {});

    const CategoryPtr& MainCategory() const { return _mainCategory; }
    const CategoryPtr& BrightestCategory() const { return _brightestCategory; }
    SatellitesUpdatedEvent& SatellitesUpdated() { return _satellitesUpdated; }
    // The tracked ids as decimal text, as at construction.
    const std::set<std::string>& TrackedIdentifiers() const { return _trackedIdentifiers; }

private:
    // The completion of one brightest page; asks for the next one when it should.
    void OnBrightestPage(bool local, const std::optional<std::string>& cursor, const CategoryPtr& page,
                         const std::optional<SatelliteList>& satellites);

    std::set<std::string> _trackedIdentifiers;
    SatellitesUpdatedEvent _satellitesUpdated;
    CategoryPtr _mainCategory;
    CategoryPtr _brightestCategory;
    std::set<std::string> _brightestCursors;
};

}  // namespace Tarq::Zandrel
