/*
 * Fetches categories, category pages, single satellites and search pages through requests, and
 * funnels arriving satellites through MergeSatellite, which keeps one shared object per id in the
 * table. Each load builds a new request and hands it a guarded callback, which does nothing once
 * the loader is destroyed. Search state lives in the key, the bookmark and the ended flag, which
 * together decide whether an answer still counts and where the next page starts.
 */
#include "satellites/catalogue/SatelliteLoader.h"

namespace Tarq::Sky::Satellites {

SatelliteLoader::SatelliteLoader(std::shared_ptr<Service::Core::IServiceStates> states) : States(std::move(states)) {}

SatelliteLoader::~SatelliteLoader() { *_alive = false; }

std::shared_ptr<Request> SatelliteLoader::NewRequest() const { return Request::Create(States, _parentObject, ValidPeriod()); }

namespace {

// A category is tested before its subcategories and the first match wins, so with duplicate
// identifiers a parent hides its descendants. Null entries are skipped; no match gives nullptr.
CategoryPtr FindDepthFirst(const CategoryList& categories, const std::string& identifier) {
    for (const auto& category : categories) {
        if (!category) continue;
        if (category->Identifier() == identifier) return category;
        if (category->SubCategories)
            if (auto found = FindDepthFirst(*category->SubCategories, identifier)) return found;
    }
    return nullptr;
}

}  // namespace

CategoryPtr SatelliteLoader::Category(const std::string& identifier) const { return FindDepthFirst(_categories, identifier); }

// Returns a copy made under the lock, so later merges cannot change it; an unknown id gives an
// empty value.
RawData SatelliteLoader::RawData(int noradId) const {
    std::lock_guard lock(_rawDataLock);
    auto it = _rawData.find(noradId);
    return it == _rawData.end() ? ::Tarq::Sky::Satellites::RawData{} : it->second;
}

void SatelliteLoader::LoadCategories() {
    auto completion = Guarded<const std::optional<CategoryList>&>(
        [this](const std::optional<CategoryList>& categories) { OnCategoriesLoaded(categories); });
    // Both requests share one completion, so listeners may be notified twice. If the second fails,
    // the categories from the first stay.
    NewRequest()->Categories(completion).Local();
    NewRequest()->Categories(completion).Post(true);
}

void SatelliteLoader::OnCategoriesLoaded(const std::optional<CategoryList>& categories) {
    if (!categories) return;
    // Stored before the signal is raised, so a handler calling Categories() sees the new list.
    _categories = *categories;
    _categoriesUpdated.Raise(_categories);
}

void SatelliteLoader::LoadCategory(const CategoryPtr& category, CategoryUpdatedCompletionHandler completion) {
    if (category->IsLoaded()) {
        if (completion) completion(category);
        return;
    }
    auto answered = Guarded<const CategoryPtr&, const std::optional<SatelliteList>&>(
        [this, category, completion](const CategoryPtr& page, const std::optional<SatelliteList>& satellites) {
            // On failure the completion still runs, with the category unchanged, but the update
            // signal is not raised.
            if (satellites) MergeCategories(*page, *category);
            if (completion) completion(category);
            if (satellites) _categoryUpdated.Raise(category);
        });
    NewRequest()->CategorySatellites(category->Identifier(), category->Cursor, answered).Post(false);
}

void SatelliteLoader::LoadSatellite(int id, SatelliteLoadedCompletionHandler completion) {
    // A satellite already in the table is answered at once, before this call returns, without a
    // request.
    if (auto held = _satellites->Find(id)) {
        if (completion) completion(std::dynamic_pointer_cast<Sky::Satellite>(held));
        return;
    }
    auto answered = Guarded<const SatellitePtr&>([this, completion](const SatellitePtr& satellite) {
        SatellitePtr merged = satellite ? MergeSatellite(satellite) : nullptr;
        if (completion) completion(merged);
    });
    NewRequest()->Satellite(std::to_string(id), answered).Post(false);
}

void SatelliteLoader::Search(const std::string& key, SearchEndedCompletionHandler completion) {
    // A cancelled search has no key, so this also holds after CancelSearch: searching the same
    // text again starts at the first page.
    if (_currentSearchKey != key) {
        _currentSearchKey = key;
        _currentSearchBookmark.reset();
    }
    _isSearchEnded = false;
    auto answered = Guarded<const std::string&, const std::optional<std::string>&, const std::optional<SatelliteList>&>(
        [this, completion](const std::string& answerKey, const std::optional<std::string>& bookmark,
                           const std::optional<SatelliteList>& satellites) {
            // Drops answers to a replaced or cancelled search, which would otherwise overwrite the
            // current bookmark.
            if (_currentSearchKey != answerKey) return;
            if (!satellites) {
                _isSearchEnded = true;
                if (completion) completion(answerKey, bookmark, SatelliteList{});
                return;
            }
            _currentSearchBookmark = bookmark;
            // Judged on the raw page, not on the filtered result: a page of 20 already known
            // satellites reports none, yet the search goes on.
            _isSearchEnded = satellites->empty();
            SatelliteList found;
            for (const auto& satellite : *satellites) {
                // Must come before the merge, which puts the id in the table.
                if (_satellites->Contains(satellite->id())) continue;
                found.push_back(MergeSatellite(satellite));
            }
            if (completion) completion(answerKey, bookmark, found);
        });
    NewRequest()->Search(*_currentSearchKey, _currentSearchBookmark, answered).Post(false);
}

void SatelliteLoader::CancelSearch() {
    _currentSearchKey.reset();
    _isSearchEnded = true;
}

void SatelliteLoader::MergeCategories(const Sky::Satellites::Category& source, Sky::Satellites::Category& destination) {
    destination.Fill(source);
    for (const auto& satellite : source.Satellites()) {
        // Merged first, so that the category receives the table's shared object and not the page's
        // own copy.
        SatellitePtr merged = MergeSatellite(satellite);
        if (!destination.Contains(merged->id())) destination.AddOrReplace(merged);
    }
}

SatellitePtr SatelliteLoader::MergeSatellite(const SatellitePtr& newSatellite) {
    SatellitePtr result;
    if (auto existing = std::dynamic_pointer_cast<Sky::Satellite>(_satellites->Find(newSatellite->id()))) {
        // An object already in the table under its id must not be updated from itself.
        if (existing != newSatellite) existing->UpdateData(*newSatellite, _parentObject, ValidPeriod());
        result = existing;
    } else {
        _satellites->Set(newSatellite->id(), newSatellite);
        result = newSatellite;
    }
    std::lock_guard lock(_rawDataLock);
    // Taken from the result after the update, so the kept lines match the live satellite.
    _rawData[newSatellite->id()] = {result->id(), result->Tle1, result->Tle2};
    return result;
}

}  // namespace Tarq::Sky::Satellites
