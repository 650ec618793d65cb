#pragma once
// The application's object registry: the sky engine's solar-system registry narrowed to stars,
// planets (the Sun, Mercury, Venus, the Earth, Mars, Jupiter, Saturn and the Moon), satellites and
// the packaged missions, with the user's tracked satellites. Their ids live in "TrackedSatellites.json" of the persistent
// data folder, their delivered Satellite objects in TrackedSatellites (in the order they were
// first delivered or tracked). It creates and owns the application's satellite loader. Main thread.
//
// The file is the JSON library's compact byte form of an array of numbers, little-endian: tag 1
// (array), int32 N, then N times tag 4 (number) and an IEEE-754 double, 5 + 9N bytes; {25544} is
// 01 01 00 00 00 04 00 00 00 00 00 F2 D8 40. It is replaced whole (written beside and renamed), so
// a torn write leaves the old file. A missing file, or one that cannot be read (a count beyond the
// file's length, an unknown tag, a root that is not an array), gives {25544}; numbers that are not
// finite or not within the range of an id are skipped; bytes after the N-th element are ignored.
// A failed save is logged and the set in memory stays.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ZandrelSatelliteLoader.h"
#include "satellites/Satellite.h"
#include "sky/SolarBaseObjects.h"

namespace Tarq::Zandrel {

class ZandrelObjects : public Sky::SolarBaseObjects {
public:
    static constexpr const char* TrackedIdentifiersFileName = "TrackedSatellites.json";
    using TrackedTable = Sky::IdTable<Sky::Satellite>;

    // Reads the file and creates the loader (over the application's states provider).
    ZandrelObjects();
    // The same over the given states (tests).
    explicit ZandrelObjects(std::shared_ptr<Service::Core::IServiceStates> states);
    ~ZandrelObjects() override;

    const TrackedTable& TrackedSatellites() const { return _trackedSatellites; }
    std::vector<std::shared_ptr<Sky::Satellite>> Tracked() const { return _trackedSatellites.Values(); }
    // A satellite whose id the map holds; an id of the set not yet delivered answers false.
    bool IsTracked(const Sky::SkyObject* obj) const;
    // Both save the file and raise ObjectsUpdated (Satellite, the tracked satellites).
    void Track(const std::shared_ptr<Sky::Satellite>& satellite);
    void Untrack(const std::shared_ptr<Sky::Satellite>& satellite);
    // The loader's deliveries: tracked ones are mapped; a tracked answer (tracked, naming the ids
    // it was asked) untracks the asked ids it lacks and saves the file.
    void OnTrackedSatellitesUpdated(const SatelliteList& satellites, bool tracked, const std::set<int>& asked);

    const std::set<int>& TrackedIdentifiers() const { return _trackedIdentifiers; }
    const std::string& TrackedIdentifiersFilePath() const { return _trackedIdentifiersFilePath; }
    ZandrelSatelliteLoader* Loader() const { return _loader; }

    // The file's byte form of a set, and back: none when no whole entry can be read; a damaged
    // file (cut, a wrong count or tag) gives the whole entries before the damage. Either way the
    // damage is described in *why, which stays untouched for a sound file.
    static std::string EncodeTrackedIdentifiers(const std::set<int>& ids);
    static std::optional<std::set<int>> DecodeTrackedIdentifiers(std::string_view bytes, std::string* why = nullptr);

protected:
    bool IsAllowToFillObjects(Sky::SkyObjectType type) override;
    void FillPlanets() override;

private:
    void CopyTrackedIdentifiersFromTemp();
    std::set<int> LoadTrackedIdentifiers();
    void SaveTrackedIdentifiers();
    void RaiseTracked();

    std::set<int> _trackedIdentifiers;
    TrackedTable _trackedSatellites;
    std::string _trackedIdentifiersFilePath;
    ZandrelSatelliteLoader* _loader = nullptr;
    Engine::Connection _satellitesUpdated;
};

}  // namespace Tarq::Zandrel
