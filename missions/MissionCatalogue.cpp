/*
 * Matches mission records to the sky's bodies, one body per call, and keeps a tally of the records
 * that gave no mission. Build filters the list by parent id, has MissionSolarObject make each
 * match and passes the result to the store callback. The ids tried and the labels left out gather
 * in one static State that later calls share. Report turns that tally into a single warning and
 * clears it, so it belongs after the last body: called earlier, it would name missions whose
 * parent is still to come.
 */
#include "missions/MissionCatalogue.h"

#include <map>

#include "engine/core/Log.h"
#include "missions/MissionSolarObject.h"
#include "missions/OrbitBuilder.h"
#include "sky/IObjects.h"
#include "sky/SolarObject.h"
#include "sky/catalogue/MissionDataProvider.h"

namespace Tarq::Sky {

namespace {

using Reason = MissionBuildError::Reason;

struct State {
    std::set<int> attempted;  // record ids built or left out
    // The names of the missions left out for what the build does not carry, by reason.
    std::map<Reason, std::vector<std::string>> leftOut;
};

State& Current() {
    static State state;
    return state;
}

bool Quiet(Reason reason) {
    return reason == Reason::MissingTable || reason == Reason::NoBuilder || reason == Reason::MissingBody;
}

std::string Label(const MissionData& record) { return record.name.value_or("") + " (" + std::to_string(record.id) + ")"; }

// A body other than parent that comes first with parent's id: the records belong to that one.
bool FirstWithId(IObjects& objects, const SolarObject& parent) {
    // Only the first body with the id decides. When no body in the registry has it yet, parent
    // counts as the first and its missions are built.
    for (const auto& body : objects.SolarObjects())
        if (body && body->id() == parent.id()) return body.get() == &parent;
    return true;
}

}  // namespace

MissionCatalogue::Records& MissionCatalogue::Source() {
    // The explicit return type keeps this a reference to the provider's list; a deduced one would
    // return a copy, and Records would hand out a reference to a dead temporary.
    static Records source = []() -> const std::vector<MissionData>& {
        return MissionDataProvider::Instance().AllMissions();
    };
    return source;
}

void MissionCatalogue::Build(IObjects& objects, SolarObject& parent, const SolarConstructor::MissionSink& store) {
    if (!FirstWithId(objects, parent)) return;
    State& state = Current();
    for (const MissionData& record : Source()()) {
        if (!record.OrbitData || record.OrbitData->ParentID != parent.id()) continue;
        // The id is marked before the build, so a record that throws is not tried again until
        // Reset, and a second record with the same id is skipped.
        if (!state.attempted.insert(record.id).second) continue;
        try {
            store(MissionSolarObject::CreateFromMissionData(record, objects));
        } catch (const MissionBuildError& e) {
            if (Quiet(e.reason))
                state.leftOut[e.reason].push_back(Label(record));
            else
                Engine::Log::Error("MissionCatalogue.Build: " + Label(record) + " left out: " + e.what());
        } catch (const std::exception& e) {
            Engine::Log::Error("MissionCatalogue.Build: " + Label(record) + " left out: " + e.what());
        }
    }
}

std::string MissionCatalogue::LeftOutText() {
    State& state = Current();
    // Works on a copy, because the untried records added below must not stay in the shared tally;
    // asking twice gives the same text.
    auto leftOut = state.leftOut;
    for (const MissionData& record : Source()())
        if (record.OrbitData && !state.attempted.count(record.id))
            leftOut[Reason::MissingBody].push_back(Label(record));
    static const std::pair<Reason, const char*> kReasons[] = {
        {Reason::MissingTable, "without their trajectory tables"},
        {Reason::NoBuilder, "of kinds without a builder in this build"},
        {Reason::MissingBody, "without a body or carrier they need in the sky"},
    };
    std::string text;
    std::size_t count = 0;
    for (const auto& [reason, words] : kReasons) {
        auto it = leftOut.find(reason);
        if (it == leftOut.end() || it->second.empty()) continue;
        count += it->second.size();
        // Groups are parted by "; " and names by ", ": two missing tables and one missing body
        // give "3 missions left out, without their trajectory tables: A (1), B (2); without a body
        // or carrier they need in the sky: C (3)".
        text += std::string(text.empty() ? "" : "; ") + words + ": ";
        for (std::size_t i = 0; i < it->second.size(); ++i) text += (i ? ", " : "") + it->second[i];
    }
    if (count == 0) return {};
    return std::to_string(count) + " missions left out, " + text;
}

void MissionCatalogue::Report() {
    const std::string text = LeftOutText();
    if (!text.empty()) Engine::Log::Warning("MissionCatalogue.Report: " + text);
    Reset();
}

void MissionCatalogue::Reset() { Current() = State{}; }

}  // namespace Tarq::Sky
