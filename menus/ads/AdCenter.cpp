/*
 * Reads the advert rules from the remote configuration into a map of blocks and answers from that
 * map whether an advert must wait or be skipped. Construction loads the rules once and then
 * subscribes, so each completed fetch runs LoadRules again. An id without a block is neither
 * delayed nor ignored. The quota counters live in the blocks, so a reload that finds a list starts
 * every window afresh.
 */
#include "menus/ads/AdCenter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "menus/services/RemoteConfig.h"

namespace Tarq::Service::Ads {

std::function<double()> AdCenter::Clock = [] { return Engine::Application::realtimeSinceStartup(); };

AdCenter::AdCenter(float mediumSessionLength) : mediumSessionLength(mediumSessionLength) {
    Engine::Log::Info("Create AdCenter");
    LoadRules();
    _fetchConnection = RemoteConfig::Instance()->OnFetchComplete().Subscribe([this] { LoadRules(); });
    _following = true;
}

AdCenter::~AdCenter() { Destroy(); }

void AdCenter::SetRules(std::optional<Configs::ConfigJson> rules) {
    _rules = std::move(rules);
    // In LoadRules this runs before the blocks are rebuilt, so a listener still finds the previous
    // ones in the map.
    if (_rules) _onRulesUpdated.Raise();
}

void AdCenter::LoadRules() {
    Engine::Log::Info("Getting rules");
    std::optional<Configs::ConfigJson> list;
    if (auto value = RemoteConfig::Instance()->GetValue<std::optional<Configs::JsonList>>("ads_config_json"))
        list = value->value;
    SetRules(list);
    if (!_rules) {
        Engine::Log::Info("AdCenter.LoadAds: No ad rules found");
        return;
    }
    ads.clear();
    try {
        for (const auto& element : *_rules) {
            if (!element.is_object()) throw std::invalid_argument("an ad rule is not an object");
            auto id = element.find("adID");
            if (id == element.end() || !id->is_string()) throw std::invalid_argument("an ad rule has no adID");
            AdBlock block;
            block.adId = id->get<std::string>();
            if (ads.count(block.adId)) throw std::invalid_argument("the ad id " + block.adId + " is repeated");
            // A number that is not finite would pass the clamp (NaN) and reach a cast to int: the
            // rule goes, the others stay.
            bool finite = true;
            // Returns whether the key is present, even for a refused number; the field keeps its
            // default when the key is absent.
            auto number = [&](const char* name, float& to) {
                auto it = element.find(name);
                if (it == element.end()) return false;
                const float value = Configs::ToSingle(*it);
                if (!std::isfinite(value)) finite = false;
                else to = value;
                return true;
            };
            if (number("adProbability", block.adProbability))
                block.adProbability = std::clamp(block.adProbability, 0.0f, 1.0f);
            number("adDelayInSeconds", block.adDelayInSeconds);
            number("adDelayInPercents", block.adDelayInPercents);
            // The mere presence of the key selects quota mode, even with the neutral value 1.
            if (number("coef", block.coef)) block.simpleIgnore = false;
            if (!finite) {
                PrintError("LoadAds", "a number that is not finite; the rule is refused: " +
                                          Engine::JsonText::Excerpt(element));
                continue;
            }
            ads.emplace(block.adId, block);
        }
    } catch (const std::exception& e) {
        // Blocks added before the faulty element stay in the map; those after it are not read.
        PrintError("LoadAds", e.what());
        return;
    }
    Engine::Log::Info("AdCenter: Rules loaded. " + std::to_string(ads.size()) + " adBlocks found.");
}

bool AdCenter::ShouldDelayAd(const std::string& adId) const {
    auto it = ads.find(adId);
    if (it == ads.end()) return false;
    const AdBlock& block = it->second;
    double t = Clock();
    // -1 switches a delay off. With both set, the longer one decides: 20 seconds and a share of
    // 0.5 of a 60 second session mean waiting 30 seconds.
    if (block.adDelayInSeconds != -1 && t < block.adDelayInSeconds) return true;
    if (block.adDelayInPercents != -1 && t < block.adDelayInPercents * mediumSessionLength) return true;
    return false;
}

bool AdCenter::ShouldIgnoreAd(const std::string& adId) {
    auto it = ads.find(adId);
    if (it == ads.end()) return false;
    AdBlock& block = it->second;
    if (block.simpleIgnore) return Engine::Random::value() > block.adProbability;
    // Adding 0.5 before the cast rounds to the nearest count: probability 0.75 gives 2.5 + 0.5 = 3
    // ignored chances out of 10.
    int target = static_cast<int>(std::clamp(1.0f - block.adProbability, 0.0f, 1.0f) * length + 0.5f);
    int needed = target - block.blocks;
    int left = length - block.tries;
    // The plain share still to be ignored among the chances left, 3 / 10 at the start for a target
    // of 3.
    double a = static_cast<double>(needed) / left;
    // With coef 3 that 0.3 becomes 0.3 × 27 = 8.1, clamped to 1; with coef 0.3 it falls to about
    // 0.008. Once every remaining chance is needed the share is 1 and stays unweighted, so a small
    // coef cannot make the window miss its target.
    if (a < 1) a *= std::pow(static_cast<double>(block.coef), needed);
    ++block.tries;
    double p = std::clamp(a, 0.0, 1.0);
    bool ignored = Engine::Random::value() < p;
    if (ignored) ++block.blocks;
    // Restarting here also keeps the divisor above from reaching zero.
    if (block.tries >= length) block.tries = block.blocks = 0;
    return ignored;
}

void AdCenter::Destroy() {
    // Makes a second call harmless, as when the destructor follows an explicit Destroy.
    if (!_following) return;
    _following = false;
    Engine::Log::Info("ads : Destroy adcenter");
    _fetchConnection.reset();
}

void AdCenter::PrintError(const std::string& name, const std::string& message) {
    Engine::Log::Error("AdCenter." + name + ": " + message);
}

}  // namespace Tarq::Service::Ads
