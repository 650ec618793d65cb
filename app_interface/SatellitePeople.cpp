/*
 * Answers a crew request at once for another satellite, without an address or from the file of an
 * earlier successful download, and otherwise when the running download ends. Requests made
 * meanwhile are queued with their own dates, and the file is read anew for each of them. Parsing
 * goes from the root object to the missions and their crews: a wrong outer shape gives none, while
 * a bad mission or person is just left out. The flag and the queue at file level are the state
 * that requests share.
 */
#include "app_interface/SatellitePeople.h"

#include <unicode/uloc.h>

#include <cctype>
#include <memory>

#include "app/core/SkyCore.h"
#include "engine/core/Config.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "framework/DownloadFile.h"
#include "framework/Utils.h"
#include "sky/catalogue/JsonValues.h"

namespace Tarq::Zandrel {

namespace {

// True once a download ended as Complete or NotModified; from then on requests read the file
// without using the network. A failure leaves it false, so a later request downloads again.
bool _isIssUpdated = false;
// The completions waiting for the running download; none while nothing runs.
std::unique_ptr<std::vector<std::pair<SatellitePeople::Completion, Engine::DateTime>>> _waiting;

// Takes JSON integers only: 3 is read, while 3.0 and "3" give none.
std::optional<int64_t> GetLong(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

// 00:00 of the calendar day of the fields, none when a field is missing or the date does not exist.
std::optional<Engine::DateTime> ReadDay(const nlohmann::json& mission, const char* day, const char* month, const char* year) {
    auto d = GetLong(mission, day), m = GetLong(mission, month), y = GetLong(mission, year);
    if (!d || !m || !y) return std::nullopt;
    // Year and month are checked before DaysInMonth is asked, and the ranges make the casts to int
    // lossless. 30 February 2024 passes here and fails the next check, as that month has 29 days.
    if (*y < 1 || *y > 9999 || *m < 1 || *m > 12 || *d < 1) return std::nullopt;
    const int yy = static_cast<int>(*y), mm = static_cast<int>(*m);
    if (*d > Engine::DateTime::DaysInMonth(yy, mm)) return std::nullopt;
    return Engine::DateTime(yy, mm, static_cast<int>(*d));
}

}  // namespace

// A mission whose start or finish cannot be read never counts as under way. With a finish of 1
// June, 31 May 23:59 is still in and 1 June 00:00 is out.
bool SatellitePeople::ParseAndCheckMisson(const nlohmann::json& mission, const Engine::DateTime& dt) {
    // Whole days at 00:00 UTC against the instant: start <= dt < finish.
    const auto start = ReadDay(mission, "startDay", "startMonth", "startYear");
    if (!start || *start > dt) return false;
    const auto finish = ReadDay(mission, "finishDay", "finishMonth", "finishYear");
    return finish && dt < *finish;
}

// None means that the value is no array; an empty list means an array without a usable person.
SatellitePeople::People SatellitePeople::ParseISSCrewObj(const nlohmann::json& crew) {
    if (!crew.is_array()) return std::nullopt;
    std::vector<Person> people;
    for (const auto& member : crew) {
        if (!member.is_object()) continue;
        auto name = Sky::JsonValues::Text(member, "name");
        auto country = Sky::JsonValues::Text(member, "country");
        if (!name || name->empty() || !country || country->size() < 2) continue;
        people.push_back({*name, CountryCode(*country)});
    }
    return people;
}

SatellitePeople::People SatellitePeople::ParseISSDataObj(const nlohmann::json& root, const Engine::DateTime& dt) {
    if (!root.is_object()) return std::nullopt;
    auto missions = root.find("missions");
    if (missions == root.end() || !missions->is_array()) return std::nullopt;
    std::vector<Person> people;
    for (const auto& mission : *missions) {
        if (!mission.is_object() || !ParseAndCheckMisson(mission, dt)) continue;
        auto crew = mission.find("crew");
        if (crew == mission.end()) continue;
        // A crew that is no array adds nobody and leaves the other missions untouched. Nothing is
        // merged, so a person listed in two current missions appears twice.
        if (auto members = ParseISSCrewObj(*crew)) people.insert(people.end(), members->begin(), members->end());
    }
    return people;
}

SatellitePeople::People SatellitePeople::LoadISSPeopleLocal(const std::string& path, const Engine::DateTime& dt) {
    std::string text;
    try {
        text = Utils::ReadAllText(path);
    } catch (const std::exception& e) {
        Engine::Log::Error("SatellitePeople.LoadISSPeopleLocal: Failed to read file " + path + " ; " + e.what());
        return std::nullopt;
    }
    const auto root = Engine::JsonText::TryParse(text);
    if (root.is_discarded()) {
        Engine::Log::Error("SatellitePeople.LoadISSPeopleLocal: Failed to parse JSON. ");
        return std::nullopt;
    }
    return ParseISSDataObj(root, dt);
}

std::string SatellitePeople::CountryCode(std::string_view country) {
    if (country.size() == 3) {
        std::string upper;
        for (char c : country) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // ICU's table of regions: the alpha-2 code whose alpha-3 is this one.
        for (const char* const* code = uloc_getISOCountries(); code && *code; ++code) {
            // ICU expects a locale here, not a bare region, so US is asked for as "_US".
            const std::string locale = std::string("_") + *code;
            if (upper == uloc_getISO3Country(locale.c_str())) return *code;
        }
    }
    // Reached by texts of another length and by unknown codes of three: "ESA-de" gives "de" and
    // "xyz" gives "yz", in the case they came in. A single character comes back whole.
    return std::string(country.substr(country.size() >= 2 ? country.size() - 2 : 0));
}

std::optional<std::string> SatellitePeople::FlagName(std::string_view country) {
    if (country.size() != 2) return std::nullopt;
    std::string name;
    for (char c : country) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are refused before isalpha, whose answer for them depends on the C
        // locale.
        if (u >= 0x80 || !std::isalpha(u)) return std::nullopt;
        name += static_cast<char>(std::tolower(u));
    }
    return name;
}

void SatellitePeople::GetPeople(int satelliteId, const Engine::DateTime& dt, Completion completion) {
    if (satelliteId != SkyCore::IssId) {
        completion(std::vector<Person>{}, true);
        return;
    }
    const std::string path = DownloadFile::TemporaryFolder() + "/" + FileName;
    if (_isIssUpdated) {
        completion(LoadISSPeopleLocal(path, dt), true);
        return;
    }
    const std::string url = Engine::Config::Get(UrlSetting);
    if (url.empty()) {
        Engine::Log::Info(std::string("SatellitePeople.GetPeople: no crew list address is set (") + UrlSetting + ")");
        completion(std::nullopt, true);
        return;
    }
    // One download writes the file and its ETag; later requests wait for it.
    if (_waiting) {
        _waiting->emplace_back(std::move(completion), dt);
        return;
    }
    _waiting = std::make_unique<std::vector<std::pair<Completion, Engine::DateTime>>>();
    // Queued before the download starts, so that even a callback made during the call would find
    // this request.
    _waiting->emplace_back(std::move(completion), dt);
    DownloadFile::LoadWithEtag(url, path, [path](DownloadFile::DownloadStatus status) {
        // The queue is taken out before any completion runs. A completion that calls GetPeople
        // again therefore meets no old queue: after a success it reads the file, after a failure
        // it starts a new download.
        auto waiting = std::move(_waiting);
        if (!waiting) return;  // reset meanwhile (tests)
        const bool ok = status == DownloadFile::DownloadStatus::Complete || status == DownloadFile::DownloadStatus::NotModified;
        if (ok)
            _isIssUpdated = true;
        else
            Engine::Log::Error(std::string("SatellitePeople.GetPeople: completion: Failed to download. ") + ToString(status));
        for (auto& [done, at] : *waiting) done(ok ? LoadISSPeopleLocal(path, at) : std::nullopt, false);
    });
}

void SatellitePeople::ResetForTesting() {
    _isIssUpdated = false;
    _waiting.reset();
}

}  // namespace Tarq::Zandrel
