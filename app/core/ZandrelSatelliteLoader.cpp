/*
 * Loads the satellite lists at start and folds them into two category objects that live as long as
 * the loader. InitialLoad sends each request twice, to the cache and then to the server, and the
 * satellites of both pass through UpdateSatellites, which raises the signal the registry listens
 * to. OnBrightestPage merges a page and decides whether to ask for the next, so paging is a chain
 * with one request per page. Only the tracked handler in CreateInitialRequest ever lets an answer
 * untrack ids; the other paths pass tracked as false.
 */
#include "app/core/ZandrelSatelliteLoader.h"

#include "engine/core/Log.h"
#include "framework/Dispatcher.h"
#include "satellites/catalogue/Category.h"
#include "satellites/catalogue/PackagedCatalogue.h"
#include "satellites/catalogue/Request.h"

namespace Tarq::Zandrel {


using Sky::Satellites::CategoryList;
using Sky::Satellites::PackagedCatalogue;
using Sky::Satellites::Request;

ZandrelSatelliteLoader::ZandrelSatelliteLoader(std::shared_ptr<Service::Core::IServiceStates> states,
                                               const std::set<int>& trackedIdentifiers)
    : SatelliteLoader(std::move(states)),
      _mainCategory(std::make_shared<Sky::Satellites::Category>(MainCategoryIdentifier)),
      _brightestCategory(std::make_shared<Sky::Satellites::Category>(BrightestCategoryIdentifier)) {
    // Copied once as text, the form the request takes. Ids tracked later do not enter this set.
    for (int id : trackedIdentifiers) _trackedIdentifiers.insert(std::to_string(id));
}

void ZandrelSatelliteLoader::InitialLoad() {
    // A fresh installation replays the packaged catalogue until a server has answered.
    PackagedCatalogue::SeedCache();
    // The cache is read first so that there are satellites to show at once, and the server's
    // answer is merged over them later. Seeding has to come before this.
    CreateInitialRequest(true)->Local();
    CreateInitialRequest(false)->Post(true);
    CreateBrightestRequest(true, std::nullopt)->Local();
    CreateBrightestRequest(false, std::nullopt)->Post(true);
}

std::shared_ptr<Request> ZandrelSatelliteLoader::CreateInitialRequest(bool local) {
    auto request = NewRequest();
    request->Categories(Guarded<const std::optional<CategoryList>&>(
        [this](const std::optional<CategoryList>& categories) { OnCategoriesLoaded(categories); }));
    request->CategorySatellites(
        MainCategoryIdentifier,
        Guarded<const CategoryPtr&, const std::optional<SatelliteList>&>(
            [this](const CategoryPtr& page, const std::optional<SatelliteList>& satellites) {
                MergeCategory(page, *_mainCategory, satellites, true);
            }));
    std::set<int> asked;
    std::vector<std::string> ids;
    // The request takes the ids as text and the registry as ints. stoi cannot fail here, since the
    // text was made by to_string.
    for (const auto& id : _trackedIdentifiers) {
        ids.push_back(id);
        asked.insert(std::stoi(id));
    }
    request->SatellitesAnswered(ids, Request::SatellitesAnsweredHandler(Guarded<const std::optional<SatelliteList>&, int>(
                                 [this, local, asked](const std::optional<SatelliteList>& satellites, int refused) {
                                     // A refused entry may be one of the tracked ids, and its
                                     // absence from the list would look like the server lacking
                                     // it. With 25544 and 20580 asked and one refused, the list is
                                     // still delivered but both ids stay.
                                     if (!local && satellites && refused > 0) {
                                         Engine::Log::Info("ZandrelSatelliteLoader.CreateInitialRequest: " +
                                                           std::to_string(refused) +
                                                           " tracked satellites refused; no tracked id is removed");
                                         UpdateSatellites(satellites, false);
                                         return;
                                     }
                                     UpdateSatellites(satellites, !local, local ? std::set<int>{} : asked);
                                 })));
    return request;
}

std::shared_ptr<Request> ZandrelSatelliteLoader::CreateBrightestRequest(bool local, const std::optional<std::string>& cursor) {
    auto request = NewRequest();
    request->CategorySatellites(BrightestCategoryIdentifier, cursor,
                                Guarded<const CategoryPtr&, const std::optional<SatelliteList>&>(
                                    [this, local, cursor](const CategoryPtr& page, const std::optional<SatelliteList>& satellites) {
                                        OnBrightestPage(local, cursor, page, satellites);
                                    }));
    return request;
}

void ZandrelSatelliteLoader::OnBrightestPage(bool local, const std::optional<std::string>& cursor, const CategoryPtr& page,
                                             const std::optional<SatelliteList>& satellites) {
    // No cursor means the first page, which replaces the category instead of adding to it.
    const bool clean = !cursor;
    int added = 0;
    // Counted before the merge, because afterwards the category contains every satellite of the
    // page and nothing would look new.
    if (satellites && page)
        for (const auto& satellite : page->Satellites())
            if (clean || !_brightestCategory->Contains(satellite->id())) ++added;
    MergeCategory(page, *_brightestCategory, satellites, clean);
    // A replay of the cache never asks for more pages, and a failed page ends the chain without a
    // log line.
    if (local || !satellites || _brightestCategory->IsLoaded()) return;
    if (clean) _brightestCursors.clear();
    const std::optional<std::string> next = _brightestCategory->Cursor;
    std::string stop;
    // The order matters: the cursor is read only once it is known to exist, and insert both
    // records and tests it. With cursors A, B, A the third insert fails and paging stops.
    if (added == 0)
        stop = "a page added no new satellite";
    else if (!next || next->empty())
        stop = "a page has no cursor";
    else if (!_brightestCursors.insert(*next).second)
        stop = "a page repeats the cursor " + *next;
    if (!stop.empty()) {
        Engine::Log::Info(std::string("ZandrelSatelliteLoader.CreateBrightestRequest: paging ends, ") + stop + " (" +
                          std::to_string(_brightestCategory->Count()) + " of " +
                          std::to_string(_brightestCategory->TotalCount - _brightestCategory->InvalidCount) + ")");
        return;
    }
    // The next page one dispatcher step later, never from inside this completion.
    std::weak_ptr<bool> alive = Alive();
    // The loader may be gone before this runs, so the token is checked before this is touched. The
    // cursor is captured by value.
    Dispatcher::Add(std::function<void()>([this, alive, next] {
        if (!alive.expired()) CreateBrightestRequest(false, next)->Post(true);
    }));
}

void ZandrelSatelliteLoader::MergeCategory(const CategoryPtr& source, Sky::Satellites::Category& destination,
                                           const std::optional<SatelliteList>& satellites, bool clean) {
    // Checked before the category is emptied, so a failed answer leaves the old contents standing.
    if (!satellites || !source) return;
    if (clean) destination.RemoveAll();
    MergeCategories(*source, destination);
    // Satellites are delivered before the category is announced, so its listeners find them in the
    // registry.
    UpdateSatellites(satellites, false);
    for (const auto& category : {_mainCategory, _brightestCategory})
        if (category.get() == &destination) OnCategoryUpdated(category);
}

void ZandrelSatelliteLoader::UpdateSatellites(const std::optional<SatelliteList>& satellites, bool tracked,
                                              const std::set<int>& asked) {
    // None is a failure and raises nothing. An empty list is still raised, since with tracked set
    // it means that the server has none of the asked ids.
    if (!satellites) return;
    SatelliteList merged;
    merged.reserve(satellites->size());
    for (const auto& satellite : *satellites)
        if (satellite) merged.push_back(MergeSatellite(satellite));
    _satellitesUpdated.Raise(merged, tracked, asked);
}

}  // namespace Tarq::Zandrel
