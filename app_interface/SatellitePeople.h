#pragma once
// Who is on board the International Space Station on a date: the crew file (a JSON list of
// missions with their dates and crews) is downloaded into the temporary cache folder with its
// ETag, once per run after a success, and the crews of the missions under way (start <= date <
// finish, whole UTC days) are answered. Its address is the setting "ISSCrewURL"; without one
// nothing is requested and the answer is none. Requests made while a download runs join it.
// Main thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/DateTime.h"

namespace Tarq::Zandrel {

class SatellitePeople {
public:
    struct Person {
        std::string Name;
        std::string Country;  // two letters, as delivered (an alpha-3 code becomes its alpha-2)
        bool operator==(const Person&) const = default;
    };
    using People = std::optional<std::vector<Person>>;
    // The people, and whether the answer came before GetPeople returned.
    using Completion = std::function<void(People people, bool immediately)>;

    static constexpr const char* UrlSetting = "ISSCrewURL";
    static constexpr const char* FileName = "ISSCrew.json";

    // dt is compared as it is (the caller passes UTC). The completion is called exactly once.
    static void GetPeople(int satelliteId, const Engine::DateTime& dt, Completion completion);

    static People LoadISSPeopleLocal(const std::string& path, const Engine::DateTime& dt);
    static People ParseISSDataObj(const nlohmann::json& root, const Engine::DateTime& dt);
    static People ParseISSCrewObj(const nlohmann::json& crew);
    // The code a country field stands for: an ISO alpha-3 code's alpha-2, else the last two characters.
    static std::string CountryCode(std::string_view country);
    // The flag picture's name for a code: two ASCII letters in lower case, else none.
    static std::optional<std::string> FlagName(std::string_view country);

    static void ResetForTesting();

private:
    static bool ParseAndCheckMisson(const nlohmann::json& mission, const Engine::DateTime& dt);
};

}  // namespace Tarq::Zandrel
