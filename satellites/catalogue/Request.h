#pragma once
// One question to the satellite catalogue service, built from result blocks (master categories,
// one satellite, satellites by ids, a page of a category, a page of a search), then either posted
// as one GraphQL operation "satelliteRequest" or replayed from the cache files. Every block's
// answer goes through the same parser, which builds categories and satellites, hands them to the
// block's completion and (for a posted request with saving) writes the cache files: the answer
// trees in the JSON library's compact binary form (CBOR) in the folder "satellites" of the
// temporary cache folder.
//
// Failures have forms of their own: the categories arrive as none, never as an empty list; and a
// failure of the whole answer (no connection, an unreadable answer, errors that name no block or
// that end the answer) reaches every block not answered yet, so every caller hears back.
//
// A category's cache file is named by its identifier, which comes from the server: a plain name
// ([A-Za-z0-9._-], not beginning with "." and not a name of the other two files) is kept; any
// other identifier is percent-encoded byte by byte outside [A-Za-z0-9_-], so the name never leaves
// the folder and decodes back (an empty identifier names no file). Used once; main thread.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/IBaseServiceStates.h"
#include "services/QueryRequest.h"
#include "sky/ISatellitesLoader.h"

namespace Tarq::Sky::Satellites {

using Json = Service::Core::GraphQL::Json;
using QueryStatus = Service::Core::GraphQL::QueryRequest::Status;

struct QueryDetails {
    static constexpr const char* SatelliteTag = "satellite";
    static constexpr const char* SatellitesTag = "satellites";
    static constexpr const char* CategoriesTag = "satelliteMasterCategories";
    static constexpr const char* CategoryTag = "satelliteCategory";
    static constexpr const char* SearchTag = "searchSatellite";
    static const std::string SatelliteDataDetails;
    static const std::string CategoriesDetails;
    // With the placeholder "satelliteData" replaced by SatelliteDataDetails at first use.
    static const std::string& SatelliteDetails();
    static const std::string& SatellitesDetails();
    static const std::string& CategoryDetails();
    static const std::string& SearchDetails();
};

class Request : public std::enable_shared_from_this<Request> {
public:
    static constexpr const char* LangCodeParam = "langCode";
    static constexpr const char* IdParam = "id";
    static constexpr const char* IdsParam = "ids";
    static constexpr const char* SearchKeyParam = "searchKey";
    static constexpr const char* SearchBookmarkParam = "searchBookmark";
    static constexpr const char* CategoryIdParam = "categoryId";
    static constexpr const char* SatelliteInCategoryAfterParam = "satelliteInCategoryAfter";
    static constexpr const char* QueryRequestName = "satelliteRequest";
    static constexpr const char* CategoriesFileName = "Categories.json";
    static constexpr const char* ListFileName = "list.json";

    // parent: the Earth (not owned); validPeriod in days.
    static std::shared_ptr<Request> Create(std::shared_ptr<Service::Core::IServiceStates> states, SolarObject* parent,
                                           double validPeriod);

    // Builders: each sets "langCode" first, then its own variables, and adds its block.
    Request& Categories(CategoriesLoadedCompletionHandler completion);
    Request& Satellite(const std::string& identifier, SatelliteLoadedCompletionHandler completion);
    Request& Satellites(const std::vector<std::string>& identifiers, SatellitesLoadedCompletionHandler completion);
    // The same block, told also how many entries of the answer were refused (logged and left out
    // of the list): a caller that acts on what is missing acts only on an answer parsed whole.
    using SatellitesAnsweredHandler = std::function<void(const std::optional<SatelliteList>& satellites, int refused)>;
    Request& SatellitesAnswered(const std::vector<std::string>& identifiers, SatellitesAnsweredHandler completion);
    Request& CategorySatellites(const std::string& categoryIdentifier, const std::optional<std::string>& cursor,
                                CategoryLoadedCompletionHandler completion);
    Request& CategorySatellites(const std::string& categoryIdentifier, CategoryLoadedCompletionHandler completion);
    Request& Search(const std::string& key, const std::optional<std::string>& bookmark,
                    SearchEndedCompletionHandler completion);

    // Sends the operation; answers arrive later on the main thread. With no server configured
    // nothing is sent: one information line, and every block fails on the next dispatcher step.
    void Post(bool saveToCache);
    // Replays the cached master categories, category page and satellite list, at once.
    void Local();

    // The operation text.
    std::string Schema() const;
    const Json& QueryData() const { return _queryData; }
    std::vector<std::string> Tags() const;
    // A variable's GraphQL type; any other name throws std::out_of_range("Key param doesn't exist: " + name).
    static std::string ParamToType(const std::string& param);

    // The GraphQL client's report of one block (or, under the operation's name, of the answer).
    void Dispatch(const std::string& tag, QueryStatus status, const Json* value);

    // --- Cache files.
    static std::string CacheFolder();
    const std::string& CategoriesFilePath() const { return _categoriesFilePath; }
    const std::string& ListFilePath() const { return _listOfSatellites; }
    // None for an empty identifier.
    static std::optional<std::string> CategoryFilePath(const std::string& identifier);
    static std::optional<std::string> CategoryFileName(const std::string& identifier);
    // The identifier a category file name stands for; none for a name no identifier gives.
    static std::optional<std::string> CategoryIdentifier(const std::string& fileName);
    // The tree at the start of a cache file; throws when it cannot be read.
    static Json ReadCacheFile(const std::string& path);
    // Throws std::runtime_error with the reason when it cannot be written.
    static void WriteCacheFile(const std::string& path, const Json& value);

    // --- Parsers (the satellites orbit the request's parent).
    Sky::Satellites::SatellitePtr ParseSatellite(const Json& node) const;
    // None when the node is not an array; the entries that fail to parse are logged, left out
    // and counted in *refused when given.
    std::optional<SatelliteList> ParseSatellites(const Json& node, int* refused = nullptr) const;
    CategoryPtr ParseCategory(const Json& node) const;
    static int TotalCount(const Json& node);

private:
    Request(std::shared_ptr<Service::Core::IServiceStates> states, SolarObject* parent, double validPeriod);
    void SetVariable(const std::string& name, Json value);
    void AddBlock(const std::string& tag, const std::string& text);
    std::optional<std::string> TextVariable(const char* name) const;
    // The parser of one block.
    void Parse(const std::string& tag, QueryStatus status, const Json* value);
    void FailUnanswered(QueryStatus status);

    void ParseCategoriesResponse(QueryStatus status, const Json* value);
    void ParseCategoryResponse(const std::string& identifier, const std::optional<std::string>& cursor,
                               QueryStatus status, const Json* value);
    void ParseSatelliteResponse(QueryStatus status, const Json* value);
    void ParseSatellitesResponse(QueryStatus status, const Json* value);
    void ParseSearchResponse(const std::string& key, QueryStatus status, const Json* value);

    void SaveCategories(const Json& value) const;
    void SaveCategory(const std::string& identifier, const Json& value) const;
    void SaveSatellites(const Json& value) const;
    static std::optional<Json> Load(const char* method, const std::string& path);

    std::shared_ptr<Service::Core::IServiceStates> _states;
    SolarObject* _parentObject;
    CategoriesLoadedCompletionHandler _categoriesLoadedCompletion;
    SatelliteLoadedCompletionHandler _satelliteLoadedCompletion;
    SatellitesLoadedCompletionHandler _satellitesLoadedCompletion;
    SatellitesAnsweredHandler _satellitesAnsweredCompletion;
    CategoryLoadedCompletionHandler _categoryLoadedCompletion;
    SearchEndedCompletionHandler _searchEndedCompletion;
    Json _queryData = Json::object();
    std::vector<std::pair<std::string, std::string>> _querySchemas;
    std::vector<std::string> _answered;
    bool _saveToCache = false;
    double _validPeriod;
    std::string _categoriesFilePath;
    std::string _listOfSatellites;
};

}  // namespace Tarq::Sky::Satellites
