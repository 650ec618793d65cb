/*
 * Asks the satellite catalogue service for what the caller has put together: each building call
 * sets query variables, adds a block of query text under a tag and keeps a completion. Post sends
 * the blocks as one query, and Dispatch brings each tag's answer to its parser; blocks still open
 * when the whole query fails are given a failure. Local feeds the same parsers from files in the
 * cache folder, so a replay reaches the completions in the same form as an answer. The parsers
 * leave out entries they can't read and, after Post(true), write some raw answers to those files.
 */
#include "satellites/catalogue/Request.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/LogText.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "framework/Dispatcher.h"
#include "framework/StringExtensions.h"
#include "satellites/catalogue/Category.h"
#include "services/Query.h"
#include "services/QueryPool.h"

namespace Tarq::Sky::Satellites {

namespace fs = std::filesystem;
using Service::Core::GraphQL::QueryPool;
using Service::Core::GraphQL::QueryRequest;

namespace {


// Null when the node is no object or has no such member, so lookups can be chained without
// exceptions. A member that is JSON null is still found. The pointer goes into the node and is
// good only while the node lives unchanged.
const Json* Member(const Json& node, const char* name) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(name);
    return it == node.end() ? nullptr : &*it;
}

// The text of a member; none when absent or not a string.
std::optional<std::string> TextOf(const Json* node) {
    if (!node || !node->is_string()) return std::nullopt;
    return node->get<std::string>();
}

std::optional<std::string> ContentName(const Json& node, const char* name = "name") {
    const Json* content = Member(node, "content");
    return content ? TextOf(Member(*content, name)) : std::nullopt;
}

// A decimal integer, optionally signed and surrounded by blanks.
int DecimalInteger(const std::string& text) {
    // Blank or empty text leaves begin at npos and fails. " -42 " starts at the sign, gathers 42
    // and is negated at the end. A sign alone fails, since i has then passed end.
    std::size_t begin = text.find_first_not_of(" \t\r\n"), end = text.find_last_not_of(" \t\r\n");
    bool ok = begin != std::string::npos;
    long long value = 0;
    if (ok) {
        std::size_t i = begin;
        const bool negative = text[i] == '-';
        if (text[i] == '-' || text[i] == '+') ++i;
        ok = i <= end;
        for (; ok && i <= end; ++i) {
            // Tested before the digit is added: value is then at most 2147483648, and ten times
            // that plus 9 fits a long long, so a long row of digits can't overflow. One above
            // INT_MAX has to pass here because -2147483648 is a valid int; the range check after
            // the sign settles it.
            if (text[i] < '0' || text[i] > '9' || value > INT_MAX + 1LL) {
                ok = false;
                break;
            }
            value = value * 10 + (text[i] - '0');
        }
        if (negative) value = -value;
        ok = ok && value >= INT_MIN && value <= INT_MAX;
    }
    if (!ok) throw std::invalid_argument("not a decimal integer: \"" + text + "\"");
    return static_cast<int>(value);
}

// A failure and the value it concerns, bounded and escaped for the log: an answer or a cache file
// may hold megabytes.
std::string Bounded(const std::exception& e, const char* label, const Json& value) {
    return Engine::LogText::Excerpt(e.what()) + " " + label + ": " + Engine::JsonText::Excerpt(value);
}

bool PlainNameCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

// Capital digits only: CategoryIdentifier takes a name just in the form CategoryFileName writes,
// so "%2e" is refused and "%2E" accepted.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// ---- Operation texts ------------------------------------------------------------------------

const std::string QueryDetails::SatelliteDataDetails =
    "\n\t\t\tcontent(langCode: $langCode) {\n\t\t\t\tname\n\t\t\t\tfullname\n\t\t\t}\n\t\t\tid\n\t\t\tnoradId\n\t\t\ttle1"
    "\n\t\t\ttle2\n\t\t\tintrinsicMagnitude\n\t\t\tmodelId\n\t\t";
// Two levels are asked for, and the inner one alone asks for totalCount, so a master category
// parsed from this answer has a total of 0.
const std::string QueryDetails::CategoriesDetails =
    "\n\t\t\tsatelliteMasterCategories {\n\t\t\t\tid\n\t\t\t\tcontent(langCode: $langCode) {\n\t\t\t\t\tname\n\t\t\t\t}"
    "\n\t\t\t\tcategories {\n\t\t\t\t\tid\n\t\t\t\t\tcontent(langCode: $langCode) {\n\t\t\t\t\t\tname\n\t\t\t\t\t}"
    "\n\t\t\t\t\tsatellites {\n\t\t\t\t\t\ttotalCount\n\t\t\t\t\t}\n\t\t\t\t}\n\t\t\t}\n\t\t";

namespace {
// Puts the shared field list in place of the word satelliteData. A field added to that list
// reaches the four operations below, and ParseSatellite has to read it.
std::string WithSatelliteData(const char* text) {
    return StringExtensions::ReplaceAll(text, "satelliteData", QueryDetails::SatelliteDataDetails);
}
}  // namespace

const std::string& QueryDetails::SatelliteDetails() {
    static const std::string text = WithSatelliteData("\n\t\t\tsatellite(id: $id) {\n\t\t\t\tsatelliteData\n\t\t\t}\n\t\t");
    return text;
}

const std::string& QueryDetails::SatellitesDetails() {
    static const std::string text =
        WithSatelliteData("\n\t\t\tsatellites(ids: $ids) {\n\t\t\t\tsatelliteData\n\t\t\t}\n\t\t");
    return text;
}

const std::string& QueryDetails::CategoryDetails() {
    static const std::string text = WithSatelliteData(
        "\n\t\t\tsatelliteCategory(id: $categoryId) {\n\t\t\t\tcontent(langCode: $langCode) {\n\t\t\t\t\tname\n\t\t\t\t}"
        "\n\t\t\t\tid\n\t\t\t\tsatellites (after: $satelliteInCategoryAfter) {\n\t\t\t\t\ttotalCount\n\t\t\t\t\tedges {"
        "\n\t\t\t\t\t\tcursor\n\t\t\t\t\t\tnode {\n\t\t\t\t\t\t\tsatelliteData\n\t\t\t\t\t\t}\n\t\t\t\t\t}\n\t\t\t\t}"
        "\n\t\t\t}\n\t\t");
    return text;
}

const std::string& QueryDetails::SearchDetails() {
    static const std::string text = WithSatelliteData(
        "\n\t\t\tsearchSatellite(key: $searchKey, bookmark: $searchBookmark) {\n\t\t\t\tbookmark\n\t\t\t\tsatellites {"
        "\n\t\t\t\t\tsatelliteData\n\t\t\t\t}\n\t\t\t}\n\t\t");
    return text;
}

// ---- Building -------------------------------------------------------------------------------

std::shared_ptr<Request> Request::Create(std::shared_ptr<Service::Core::IServiceStates> states, SolarObject* parent,
                                         double validPeriod) {
    // Post calls shared_from_this, which needs a shared_ptr owner, so a request is made here and
    // not on the stack.
    return std::shared_ptr<Request>(new Request(std::move(states), parent, validPeriod));
}

// The file paths are settled here, from the cache folder at construction. The parent is a plain
// pointer handed to the satellites parsed, so it has to outlive the request.
Request::Request(std::shared_ptr<Service::Core::IServiceStates> states, SolarObject* parent, double validPeriod)
    : _states(std::move(states)),
      _parentObject(parent),
      _validPeriod(validPeriod),
      _categoriesFilePath((fs::path(CacheFolder()) / CategoriesFileName).string()),
      _listOfSatellites((fs::path(CacheFolder()) / ListFileName).string()) {}

void Request::SetVariable(const std::string& name, Json value) { _queryData[name] = std::move(value); }

// Each tag has one block; asking again for the same tag swaps the text in place. Answers are
// matched and marked by tag, so a second block under it could get no answer of its own.
void Request::AddBlock(const std::string& tag, const std::string& text) {
    for (auto& block : _querySchemas)
        if (block.first == tag) {
            block.second = text;
            return;
        }
    _querySchemas.emplace_back(tag, text);
}

Request& Request::Categories(CategoriesLoadedCompletionHandler completion) {
    SetVariable(LangCodeParam, _states->Language());
    AddBlock(QueryDetails::CategoriesTag, QueryDetails::CategoriesDetails);
    _categoriesLoadedCompletion = std::move(completion);
    return *this;
}

Request& Request::Satellite(const std::string& identifier, SatelliteLoadedCompletionHandler completion) {
    SetVariable(LangCodeParam, _states->Language());
    SetVariable(IdParam, identifier);
    AddBlock(QueryDetails::SatelliteTag, QueryDetails::SatelliteDetails());
    _satelliteLoadedCompletion = std::move(completion);
    return *this;
}

Request& Request::Satellites(const std::vector<std::string>& identifiers, SatellitesLoadedCompletionHandler completion) {
    SetVariable(LangCodeParam, _states->Language());
    Json ids = Json::array();
    for (const auto& id : identifiers) ids.push_back(id);
    SetVariable(IdsParam, std::move(ids));
    AddBlock(QueryDetails::SatellitesTag, QueryDetails::SatellitesDetails());
    _satellitesLoadedCompletion = std::move(completion);
    return *this;
}

// The same query as Satellites, but the completion also hears how many entries were refused. The
// empty handler passed on drops a completion set earlier through Satellites.
Request& Request::SatellitesAnswered(const std::vector<std::string>& identifiers, SatellitesAnsweredHandler completion) {
    Satellites(identifiers, SatellitesLoadedCompletionHandler());
    _satellitesAnsweredCompletion = std::move(completion);
    return *this;
}

Request& Request::CategorySatellites(const std::string& categoryIdentifier, const std::optional<std::string>& cursor,
                                     CategoryLoadedCompletionHandler completion) {
    SetVariable(LangCodeParam, _states->Language());
    SetVariable(CategoryIdParam, categoryIdentifier);
    // No cursor and an empty one both become null, which asks for the first page. TextVariable
    // reads that null back as none, and this is how ParseCategoryResponse knows a first page.
    SetVariable(SatelliteInCategoryAfterParam, cursor && !cursor->empty() ? Json(*cursor) : Json(nullptr));
    AddBlock(QueryDetails::CategoryTag, QueryDetails::CategoryDetails());
    _categoryLoadedCompletion = std::move(completion);
    return *this;
}

Request& Request::CategorySatellites(const std::string& categoryIdentifier, CategoryLoadedCompletionHandler completion) {
    return CategorySatellites(categoryIdentifier, std::nullopt, std::move(completion));
}

Request& Request::Search(const std::string& key, const std::optional<std::string>& bookmark,
                         SearchEndedCompletionHandler completion) {
    SetVariable(LangCodeParam, _states->Language());
    SetVariable(SearchKeyParam, key);
    SetVariable(SearchBookmarkParam, bookmark && !bookmark->empty() ? Json(*bookmark) : Json(nullptr));
    AddBlock(QueryDetails::SearchTag, QueryDetails::SearchDetails());
    _searchEndedCompletion = std::move(completion);
    return *this;
}

// A new query variable needs an entry here, or Schema throws and Post with it. In GraphQL a type
// without "!" may be null, as the cursor and the bookmark need.
std::string Request::ParamToType(const std::string& param) {
    static const std::vector<std::pair<std::string, std::string>> types = {
        {LangCodeParam, "LangCode"},
        {IdParam, "SatelliteID!"},
        {IdsParam, "[SatelliteID!]!"},
        {CategoryIdParam, "SatelliteCategoryID!"},
        {SatelliteInCategoryAfterParam, "SatelliteCursor"},
        {SearchKeyParam, "String!"},
        {SearchBookmarkParam, "String"},
    };
    for (const auto& [name, type] : types)
        if (name == param) return type;
    throw std::out_of_range("Key param doesn't exist: " + param);
}

std::string Request::Schema() const {
    std::string declarations;
    for (const auto& [name, value] : _queryData.items()) declarations += "$" + name + ": " + ParamToType(name) + ", ";
    // Cuts the ", " after the last declaration. Without variables there is nothing to cut, and
    // size minus 2 would wrap round.
    if (!declarations.empty()) declarations.resize(declarations.size() - 2);
    std::string blocks;
    for (const auto& [tag, text] : _querySchemas) blocks += text + "\n";
    return "query satelliteRequest(" + declarations + ") { " + blocks + " }";
}

std::vector<std::string> Request::Tags() const {
    std::vector<std::string> tags;
    for (const auto& block : _querySchemas) tags.push_back(block.first);
    return tags;
}

// ---- Sending and replaying ------------------------------------------------------------------

void Request::Post(bool saveToCache) {
    _saveToCache = saveToCache;
    // The callbacks below hold this pointer, so the request lives until its answer comes even when
    // the caller has let go of it.
    std::shared_ptr<Request> self = shared_from_this();
    if (_states->ServerUrl().empty()) {
        // A build or run without a server: nothing to ask, and the callers hear a failure as from
        // an unreachable server, later, as a posted request's answer comes.
        Engine::Log::Info(std::string("SatelliteRequest.Post: no server configured; ") + QueryRequestName + " not sent");
        Dispatcher::Add(std::function<void()>([self] { self->FailUnanswered(QueryStatus::ConnectionError); }));
        return;
    }
    auto query = std::make_shared<QueryRequest>(QueryRequestName, Schema(),
                                                [self](const std::string& tag, QueryStatus status, const Json* value) {
                                                    self->Dispatch(tag, status, value);
                                                });
    query->Tags = Tags();
    QueryPool::Post(query, _queryData, *_states, false);
}

// Answers from the cache before it returns. A missing or unreadable file leaves its completion
// uncalled; one that loads but has the wrong shape calls it with a failure. Nothing is marked as
// answered, so the same request can still be posted. The category replay passes no cursor, because
// its file holds a first page.
void Request::Local() {
    if (_categoriesLoadedCompletion && fs::exists(_categoriesFilePath))
        if (auto value = Load("LoadCategories", _categoriesFilePath)) ParseCategoriesResponse(QueryStatus::Complete, &*value);
    if (_categoryLoadedCompletion) {
        const std::string identifier = TextVariable(CategoryIdParam).value_or("");
        auto path = CategoryFilePath(identifier);
        if (path && fs::exists(*path))
            if (auto value = Load("LoadCategory", *path))
                ParseCategoryResponse(identifier, std::nullopt, QueryStatus::Complete, &*value);
    }
    if ((_satellitesLoadedCompletion || _satellitesAnsweredCompletion) && fs::exists(_listOfSatellites))
        if (auto value = Load("LoadSatellites", _listOfSatellites)) ParseSatellitesResponse(QueryStatus::Complete, &*value);
}

// None for a variable that is not set, is null or is no text, such as the array of ids.
std::optional<std::string> Request::TextVariable(const char* name) const {
    auto it = _queryData.find(name);
    if (it == _queryData.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The request's own name as tag stands for the whole query and ends the blocks still open;
// otherwise the tag names one block.
void Request::Dispatch(const std::string& tag, QueryStatus status, const Json* value) {
    if (tag == QueryRequestName) {
        FailUnanswered(status);
        return;
    }
    auto block = std::find_if(_querySchemas.begin(), _querySchemas.end(), [&](const auto& b) { return b.first == tag; });
    // An unknown tag, or a second answer to the same tag, is dropped. The tag is marked before
    // parsing, so a completion that leads back here can't be answered twice.
    if (block == _querySchemas.end() || std::find(_answered.begin(), _answered.end(), tag) != _answered.end()) return;
    _answered.push_back(tag);
    Parse(tag, status, value);
    // An error the server attributes to one block is the whole answer: no other block follows.
    if (status == QueryStatus::DataError && value) FailUnanswered(status);
}

// Gives each block without an answer a failure, so its caller is not left waiting. With three
// blocks, one of them answered, two completions hear the failure.
void Request::FailUnanswered(QueryStatus status) {
    // Goes over a copy: a completion run by Parse may add a block, which could invalidate
    // iterators into the member.
    for (const auto& [tag, text] : std::vector(_querySchemas)) {
        if (std::find(_answered.begin(), _answered.end(), tag) != _answered.end()) continue;
        _answered.push_back(tag);
        Parse(tag, status, nullptr);
    }
}

void Request::Parse(const std::string& tag, QueryStatus status, const Json* value) {
    if (tag == QueryDetails::SatelliteTag)
        ParseSatelliteResponse(status, value);
    else if (tag == QueryDetails::SatellitesTag)
        ParseSatellitesResponse(status, value);
    else if (tag == QueryDetails::CategoryTag)
        ParseCategoryResponse(TextVariable(CategoryIdParam).value_or(""), TextVariable(SatelliteInCategoryAfterParam),
                              status, value);
    else if (tag == QueryDetails::SearchTag)
        ParseSearchResponse(TextVariable(SearchKeyParam).value_or(""), status, value);
    else if (tag == QueryDetails::CategoriesTag)
        ParseCategoriesResponse(status, value);
}

// ---- Parsers --------------------------------------------------------------------------------

SatellitePtr Request::ParseSatellite(const Json& node) const {
    try {
        const Json* idNode = Member(node, "id");
        if (!idNode || !idNode->is_string()) throw std::invalid_argument("\"id\" is not a string");
        const int id = DecimalInteger(idNode->get<std::string>());
        const std::optional<std::string> noradText = TextOf(Member(node, "noradId"));
        // Without a noradId text the id serves as the number. A text that is no decimal integer
        // throws, and the satellite is refused.
        const int noradId = noradText ? DecimalInteger(*noradText) : id;
        const std::optional<std::string> tle1 = TextOf(Member(node, "tle1")), tle2 = TextOf(Member(node, "tle2"));
        const std::optional<std::string> name = ContentName(node), fullName = ContentName(node, "fullname");
        const std::optional<std::string> modelId = TextOf(Member(node, "modelId"));
        // Absent and null keep the default magnitude; another value that is no number refuses the
        // satellite.
        float magnitude = Sky::Satellite::DEFAULT_STD_MAGNITUDE;
        if (const Json* m = Member(node, "intrinsicMagnitude"); m && !m->is_null()) {
            if (!m->is_number()) throw std::invalid_argument("\"intrinsicMagnitude\" is not a number");
            magnitude = m->get<float>();
        }
        auto satellite = std::make_shared<Sky::Satellite>(id, noradId, noradText.value_or(""), tle1.value_or(""),
                                                          tle2.value_or(""), _parentObject, _validPeriod);
        satellite->Name = name.value_or("");
        satellite->FullName = fullName.value_or("");
        satellite->StdMagnitude = magnitude;
        satellite->ModelId = modelId.value_or("");
        satellite->NoradId = noradId;
        return satellite;
    } catch (const std::exception& e) {
        Engine::Log::Error("SatelliteRequest.ParseSatellite: can't parse: " + Bounded(e, "json", node));
        return nullptr;
    }
}

// No array gives none and an empty array an empty list, so callers can tell a malformed answer
// from one without satellites. Of four elements with one unreadable, three are returned and
// refused is 1.
std::optional<SatelliteList> Request::ParseSatellites(const Json& node, int* refused) const {
    if (refused) *refused = 0;
    if (!node.is_array()) return std::nullopt;
    SatelliteList satellites;
    for (const Json& element : node)
        if (auto satellite = ParseSatellite(element))
            satellites.push_back(std::move(satellite));
        else if (refused)
            ++*refused;
    return satellites;
}

int Request::TotalCount(const Json& node) {
    const Json* satellites = Member(node, "satellites");
    const Json* total = satellites ? Member(*satellites, "totalCount") : nullptr;
    if (!total || !total->is_number()) return 0;
    const double count = total->get<double>();
    // Compared as a double first, since converting a double outside int's range is undefined: 1e12
    // gives INT_MAX, 12.7 gives 12.
    return count <= INT_MIN ? INT_MIN : count >= INT_MAX ? INT_MAX : static_cast<int>(count);
}

// Calls itself for the sub-categories. Each call catches its own exceptions, so a broken
// sub-category is left out and counted while its parent stays: three elements, one a bare number,
// give two sub-categories and an invalid count of 1.
CategoryPtr Request::ParseCategory(const Json& node) const {
    try {
        if (!node.is_object()) throw std::invalid_argument("a category is not an object");
        const std::string identifier = TextOf(Member(node, "id")).value_or("");
        CategoryList subCategories;
        int elements = 0;
        if (const Json* categories = Member(node, "categories")) {
            if (!categories->is_array()) throw std::invalid_argument("\"categories\" is not an array");
            for (const Json& element : *categories) {
                ++elements;
                if (auto sub = ParseCategory(element)) subCategories.push_back(std::move(sub));
            }
        }
        const int invalid = elements - static_cast<int>(subCategories.size());
        return std::make_shared<Category>(identifier, ContentName(node), TotalCount(node), invalid,
                                          std::optional<CategoryList>(std::move(subCategories)));
    } catch (const std::exception& e) {
        Engine::Log::Error("SatelliteRequest.ParseCategory: can't parse: " + Bounded(e, "json", node));
        return nullptr;
    }
}

void Request::ParseCategoriesResponse(QueryStatus status, const Json* value) {
    std::optional<CategoryList> categories;
    if (status == QueryStatus::Complete && value) {
        try {
            if (!value->is_array()) throw std::invalid_argument("the master categories are not an array");
            CategoryList parsed;
            for (const Json& element : *value)
                if (auto category = ParseCategory(element)) parsed.push_back(std::move(category));
            // Writes the answer as it came, refused categories included, once it has proved to be
            // an array. SaveCategories catches its own failures, so a full disk doesn't turn a
            // good answer into a failed one.
            if (_saveToCache) SaveCategories(*value);
            categories = std::move(parsed);
        } catch (const std::exception& e) {
            Engine::Log::Error("SatelliteRequest.ParseCategoriesResponse: can't parse: " + Bounded(e, "json", *value));
        }
    }
    if (_categoriesLoadedCompletion) _categoriesLoadedCompletion(categories);
}

void Request::ParseCategoryResponse(const std::string& identifier, const std::optional<std::string>& cursor,
                                    QueryStatus status, const Json* value) {
    // A failed page is told by the missing list; the category carries just the identifier, with
    // TotalCount still -1.
    auto failure = [&] {
        if (_categoryLoadedCompletion) _categoryLoadedCompletion(std::make_shared<Category>(identifier), std::nullopt);
    };
    if (status != QueryStatus::Complete || !value) return failure();
    CategoryPtr result;
    SatelliteList kept;
    try {
        const Json* satellites = Member(*value, "satellites");
        const Json* edges = satellites ? Member(*satellites, "edges") : nullptr;
        if (!edges || !edges->is_array()) throw std::invalid_argument("no \"edges\" array");
        const std::optional<std::string> name = ContentName(*value);
        // An empty page gives total 0, so IsLoaded holds at once, and an empty list, which is not
        // a failure. It is not written, so a page cached earlier stays.
        if (edges->empty()) {
            result = std::make_shared<Category>(identifier, name, 0, 0);
        } else {
            std::optional<std::string> runningCursor;
            for (const Json& edge : *edges) {
                // Taken before the node is parsed, so paging moves on past an unreadable entry.
                // Edges with cursors c1, c2 and c3, the second unreadable, give two satellites,
                // one invalid entry and the cursor c3.
                runningCursor = TextOf(Member(edge, "cursor"));
                const Json* node = Member(edge, "node");
                if (auto satellite = node ? ParseSatellite(*node) : nullptr) kept.push_back(std::move(satellite));
            }
            // First pages only: a later page goes by the same file name and would overwrite the
            // first, and Local would then start in the middle.
            if (!cursor && _saveToCache) SaveCategory(identifier, *value);
            result = std::make_shared<Category>(identifier, name, TotalCount(*value),
                                                static_cast<int>(edges->size() - kept.size()), runningCursor);
            for (const auto& satellite : kept) result->AddOrReplace(satellite);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error("SatelliteRequest.ParseCategoryResponse: can't parse: " + Bounded(e, "json", *value));
        return failure();
    }
    // Outside the try, so that an exception from the completion is not logged as a parse failure
    // and answered with a second call.
    if (_categoryLoadedCompletion) _categoryLoadedCompletion(result, kept);
}

void Request::ParseSatelliteResponse(QueryStatus status, const Json* value) {
    if (!_satelliteLoadedCompletion) return;
    _satelliteLoadedCompletion(status == QueryStatus::Complete && value ? ParseSatellite(*value) : nullptr);
}

// Parses once for both kinds of completion. An answer that is no array is not saved and gives
// none, with refused at 0.
void Request::ParseSatellitesResponse(QueryStatus status, const Json* value) {
    std::optional<SatelliteList> satellites;
    int refused = 0;
    if (status == QueryStatus::Complete && value) {
        satellites = ParseSatellites(*value, &refused);
        if (satellites && _saveToCache) SaveSatellites(*value);
    }
    if (_satellitesLoadedCompletion) _satellitesLoadedCompletion(satellites);
    if (_satellitesAnsweredCompletion) _satellitesAnsweredCompletion(satellites, refused);
}

// The key goes back with each outcome, so a caller can match an answer to its search. An answer
// without "satellites" gives none, though its bookmark is still read.
void Request::ParseSearchResponse(const std::string& key, QueryStatus status, const Json* value) {
    std::optional<std::string> bookmark;
    std::optional<SatelliteList> satellites;
    if (status == QueryStatus::Complete && value) {
        try {
            if (!value->is_object()) throw std::invalid_argument("the search answer is not an object");
            const Json* list = Member(*value, "satellites");
            if (list) satellites = ParseSatellites(*list);
            bookmark = TextOf(Member(*value, "bookmark"));
        } catch (const std::exception& e) {
            Engine::Log::Error("SatelliteRequest.ParseSearchResponse: can't parse: " + Bounded(e, "json", *value));
            bookmark.reset();
            satellites.reset();
        }
    }
    if (_searchEndedCompletion) _searchEndedCompletion(key, bookmark, satellites);
}

// ---- Cache files ----------------------------------------------------------------------------

std::string Request::CacheFolder() { return (fs::path(Engine::Application::temporaryCachePath()) / "satellites").string(); }

// Gives a file name that CategoryIdentifier can turn back. "zl-v-2" stays as it is; "a/b" becomes
// "a%2Fb" and names no subfolder; "Categories.json" becomes "Categories%2Ejson" and leaves the
// master categories' file alone.
std::optional<std::string> Request::CategoryFileName(const std::string& identifier) {
    if (identifier.empty()) return std::nullopt;
    // A leading dot is not plain, since "." and ".." name folders: ".x" becomes "%2Ex".
    const bool plain = identifier[0] != '.' && identifier != CategoriesFileName && identifier != ListFileName &&
                       std::all_of(identifier.begin(), identifier.end(),
                                   [](unsigned char c) { return PlainNameCharacter(c); });
    if (plain) return identifier;
    // Percent-encoding leaves "." and "~" as they are; here they are encoded too, so that every
    // encoded name holds a "%" and no encoded name is a dot name or one of the other files.
    std::string name = Service::Core::GraphQL::Query::EscapeDataString(identifier);
    name = StringExtensions::ReplaceAll(std::move(name), ".", "%2E");
    name = StringExtensions::ReplaceAll(std::move(name), "~", "%7E");
    return name;
}

// The inverse of CategoryFileName: none for a name that function would not write, such as the
// master categories' file.
std::optional<std::string> Request::CategoryIdentifier(const std::string& fileName) {
    if (fileName.find('%') == std::string::npos) {
        // Only plain identifiers are stored under their own name.
        auto same = CategoryFileName(fileName);
        return same && *same == fileName ? std::optional(fileName) : std::nullopt;
    }
    std::string identifier;
    for (std::size_t i = 0; i < fileName.size(); ++i) {
        if (fileName[i] != '%') {
            identifier += fileName[i];
            continue;
        }
        // Both digits must lie inside the name, so a "%4" at the end refuses it. For "%2E", 2 * 16
        // + 14 is 46, the dot.
        const int high = i + 2 < fileName.size() ? HexValue(fileName[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(fileName[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        identifier += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Encoding back and comparing leaves one spelling for each identifier: "a%2Eb" decodes to
    // "a.b", which is stored under its plain name, so the encoded form is refused.
    auto back = CategoryFileName(identifier);
    return back && *back == fileName ? std::optional(identifier) : std::nullopt;
}

std::optional<std::string> Request::CategoryFilePath(const std::string& identifier) {
    auto name = CategoryFileName(identifier);
    if (!name) return std::nullopt;
    return (fs::path(CacheFolder()) / *name).string();
}

// The content is CBOR, although the master categories' file is named .json. Throws when the file
// can't be opened, read or decoded; Load turns that into a log line.
Json Request::ReadCacheFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("can't open " + path + ": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("can't read " + path);
    return Engine::JsonText::FromCbor<Json>(bytes, false);
}

void Request::WriteCacheFile(const std::string& path, const Json& value) {
    const std::vector<std::uint8_t> bytes = Json::to_cbor(value);
    // Cleared so that the message can't name an error left over from an earlier call.
    errno = 0;
    if (!Engine::AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        throw std::runtime_error("can't write " + path + (errno ? std::string(": ") + std::strerror(errno) : ""));
}

std::optional<Json> Request::Load(const char* method, const std::string& path) {
    try {
        return ReadCacheFile(path);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SatelliteRequest.") + method + ": can't load: " + Engine::LogText::Excerpt(e.what()));
        return std::nullopt;
    }
}

// Logs a failure and returns, so the answer in hand is still delivered. The same holds for the two
// methods below.
void Request::SaveCategories(const Json& value) const {
    try {
        WriteCacheFile(_categoriesFilePath, value);
    } catch (const std::exception& e) {
        Engine::Log::Error("SatelliteRequest.SaveCategories: can't save: " + Bounded(e, "data", value));
    }
}

void Request::SaveCategory(const std::string& identifier, const Json& value) const {
    try {
        auto path = CategoryFilePath(identifier);
        // Caught just below, so an empty identifier is logged like a failed write and leaves no
        // file.
        if (!path) throw std::invalid_argument("an empty category identifier names no file");
        WriteCacheFile(*path, value);
    } catch (const std::exception& e) {
        Engine::Log::Error("SatelliteRequest.SaveCategory: can't save: " + Bounded(e, "data", value));
    }
}

void Request::SaveSatellites(const Json& value) const {
    try {
        WriteCacheFile(_listOfSatellites, value);
    } catch (const std::exception& e) {
        Engine::Log::Error("SatelliteRequest.SaveSatellites: can't save: " + Bounded(e, "data", value));
    }
}

}  // namespace Tarq::Sky::Satellites
