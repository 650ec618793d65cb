/*
 * Keeps the user's tracked satellites in two forms: the identifiers, which are saved to a file,
 * and the satellite objects, which arrive later from the loader. The constructor reads the
 * identifiers and passes them to the loader, whose answers come back through
 * OnTrackedSatellitesUpdated. Track, Untrack and those answers change both forms and then raise
 * the full object list to listeners. The encoding and decoding functions define the file's layout,
 * and a damaged file is moved aside before the identifiers are saved again.
 */
#include "app/core/ZandrelObjects.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/core/States.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DamagedFile.h"

namespace Tarq::Zandrel {

namespace fs = std::filesystem;
using Sky::SkyObjectType;

namespace {

constexpr unsigned char ArrayTag = 1;
constexpr unsigned char NumberTag = 4;

std::string PersistentFile(const char* name) {
    return (fs::path(Engine::Application::persistentDataPath()) / name).string();
}

// The caller must ensure that at + size stays within bytes. Going through unsigned char stops a
// byte of 0x80 or more from sign-extending over the higher bits.
uint64_t ReadLittleEndian(std::string_view bytes, size_t at, size_t size) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= uint64_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// Low byte first on any platform: 300 in four bytes is 2C 01 00 00.
void WriteLittleEndian(std::string& out, uint64_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

ZandrelObjects::ZandrelObjects() : ZandrelObjects(States::StatesProvider()) {}

ZandrelObjects::ZandrelObjects(std::shared_ptr<Service::Core::IServiceStates> states)
    : _trackedIdentifiersFilePath(PersistentFile(TrackedIdentifiersFileName)) {
    // Uses the file path set in the initializer list, and must precede the loader, which is given
    // these identifiers.
    _trackedIdentifiers = LoadTrackedIdentifiers();
    auto loader = std::make_unique<ZandrelSatelliteLoader>(std::move(states), _trackedIdentifiers);
    // The raw pointer is taken before ownership moves to SetSatellitesLoader below; the
    // subscription is made before that handover too.
    _loader = loader.get();
    _satellitesUpdated = _loader->SatellitesUpdated().Subscribe(
        [this](const SatelliteList& satellites, bool tracked, const std::set<int>& asked) {
            OnTrackedSatellitesUpdated(satellites, tracked, asked);
        });
    SetSatellitesLoader(std::move(loader));
}

// The callback captures this, so the subscription is released before the tables it writes to are
// destroyed.
ZandrelObjects::~ZandrelObjects() { _satellitesUpdated.reset(); }

bool ZandrelObjects::IsAllowToFillObjects(SkyObjectType type) {
    // The packaged missions too, drawn as points about their bodies, and the packaged small
    // planets (asteroids and dwarf planets), drawn as points in the sky.
    return type == SkyObjectType::Star || type == SkyObjectType::Planet || type == SkyObjectType::Asteroid ||
           type == SkyObjectType::Dwarf || type == SkyObjectType::Satellite || type == SkyObjectType::Mission;
}

// Narrows what the base filled in: non-moons with an id up to 6, plus 31, the Moon. So 5 stays,
// while 7 and any other moon go. Entries that aren't a SolarObject are dropped as well.
void ZandrelObjects::FillPlanets() {
    SolarBaseObjects::FillPlanets();
    // A new table is filled instead of erasing from the one being iterated.
    auto kept = std::make_shared<Sky::ObjectTable>();
    for (const auto& [id, object] : *Table(SkyObjectType::Planet)) {
        auto* body = dynamic_cast<Sky::SolarObject*>(object.get());
        if (body != nullptr && ((!body->IsMoon && id <= 6) || id == 31)) kept->Set(id, object);
    }
    Table(SkyObjectType::Planet) = kept;
    UpdateAllSolarObjects();
    for (const auto& body : SolarObjects()) {
        body->currentRadiusScale = 1;
        const int id = body->id();
        // The Sun, the Earth and the Moon are drawn as bodies, every other one as a point.
        body->IsPointCustom = [id] { return id != 0 && id != 3 && id != 31; };
    }
}

// Asks the object table, not the identifiers: an id read from the file counts as tracked here only
// once its satellite has arrived.
bool ZandrelObjects::IsTracked(const Sky::SkyObject* obj) const {
    return obj != nullptr && obj->type() == SkyObjectType::Satellite && _trackedSatellites.Contains(obj->id());
}

// Tracking a satellite again replaces the stored object and leaves a single id, but still saves
// and raises.
void ZandrelObjects::Track(const std::shared_ptr<Sky::Satellite>& satellite) {
    if (!satellite) return;
    _trackedSatellites.Set(satellite->id(), satellite);
    _trackedIdentifiers.insert(satellite->id());
    SaveTrackedIdentifiers();
    RaiseTracked();
}

void ZandrelObjects::Untrack(const std::shared_ptr<Sky::Satellite>& satellite) {
    if (!satellite) return;
    _trackedSatellites.Remove(satellite->id());
    _trackedIdentifiers.erase(satellite->id());
    SaveTrackedIdentifiers();
    RaiseTracked();
}

// Takes over the loader's answer. With tracked set, ids that were asked for but not delivered are
// dropped: asked {1, 2, 3} and delivered {1, 3} removes 2. An id tracked after the request went
// out isn't in asked, so it stays.
void ZandrelObjects::OnTrackedSatellitesUpdated(const SatelliteList& satellites, bool tracked, const std::set<int>& asked) {
    std::set<int> delivered;
    for (const auto& satellite : satellites) {
        if (!satellite) continue;
        delivered.insert(satellite->id());
        // A satellite untracked while its request was under way must not come back with the
        // answer.
        if (_trackedIdentifiers.count(satellite->id())) _trackedSatellites.Set(satellite->id(), satellite);
    }
    if (tracked) {
        // Only what was asked can be missing from the answer.
        for (int id : asked)
            if (!delivered.count(id) && _trackedIdentifiers.erase(id)) _trackedSatellites.Remove(id);
        SaveTrackedIdentifiers();
    }
    RaiseTracked();
}

// Sends the whole current list, not the change, so an empty list is raised once the last satellite
// is gone.
void ZandrelObjects::RaiseTracked() {
    Sky::SkyObjectList objects;
    for (const auto& satellite : _trackedSatellites.Values()) objects.push_back(satellite);
    ObjectsUpdatedHandler(SkyObjectType::Satellite, objects);
}

// ---- The file -------------------------------------------------------------------------------

std::string ZandrelObjects::EncodeTrackedIdentifiers(const std::set<int>& ids) {
    std::string bytes;
    // One tag byte and a four-byte count, then nine bytes per id (a tag and a double): two ids
    // take 23 bytes.
    bytes.reserve(5 + 9 * ids.size());
    bytes.push_back(static_cast<char>(ArrayTag));
    WriteLittleEndian(bytes, static_cast<uint32_t>(ids.size()), 4);
    for (int id : ids) {
        bytes.push_back(static_cast<char>(NumberTag));
        // A double holds every 32-bit int exactly, so ids survive the round trip.
        const double value = id;
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        WriteLittleEndian(bytes, bits, 8);
    }
    return bytes;
}

// Has three outcomes: ids with why untouched for a sound file, ids with why set when only part
// could be read, and nullopt with why set when nothing could. Callers must therefore look at why
// even when ids are returned.
std::optional<std::set<int>> ZandrelObjects::DecodeTrackedIdentifiers(std::string_view bytes, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<std::set<int>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (bytes.size() < 5) return refuse("the file holds " + std::to_string(bytes.size()) + " bytes, no array");
    const auto root = static_cast<unsigned char>(bytes[0]);
    if (root == NumberTag) return refuse("the root is not an array");
    if (root != ArrayTag) return refuse("unknown tag " + std::to_string(root) + " at byte 0");
    const auto count = static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(bytes, 1, 4)));
    // Integer division drops a cut last entry: three ids take 32 bytes, and with four lost, 23 / 9
    // leaves 2 whole entries.
    const size_t whole = (bytes.size() - 5) / 9;
    // A cut or damaged file keeps the whole entries before the damage: four lost bytes must not
    // lose the user's list. The caller learns of the damage through why.
    std::string damage;
    // A count that is negative or too large isn't used as a limit; the whole entries present are
    // read instead. Bytes beyond a valid count are ignored.
    size_t readable = whole;
    if (count < 0)
        damage = "the count " + std::to_string(count) + " is negative";
    else if (static_cast<uint64_t>(count) > whole)
        damage = "the count " + std::to_string(count) + " is beyond the file's " + std::to_string(bytes.size()) + " bytes";
    else
        readable = static_cast<size_t>(count);
    std::set<int> ids;
    size_t read = 0;
    for (; read < readable; ++read) {
        const size_t at = 5 + 9 * read;
        const auto tag = static_cast<unsigned char>(bytes[at]);
        if (tag != NumberTag) {
            damage = "unknown tag " + std::to_string(tag) + " at byte " + std::to_string(at);
            // Entry boundaries can't be relied on after an unknown tag, so reading stops but keeps
            // the ids found so far.
            break;
        }
        const uint64_t bits = ReadLittleEndian(bytes, at + 1, 8);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Not an id: skipped, never cast.
        if (!std::isfinite(value) || value <= double(INT_MIN) - 1 || value >= double(INT_MAX) + 1) continue;
        // Truncation goes toward zero, which is why the bounds above lie one beyond the int range:
        // 2147483647.5 still fits as 2147483647, while 2147483648 is skipped.
        ids.insert(static_cast<int>(std::trunc(value)));
    }
    // A count of zero without damage gives an empty set, which is a valid list and not a failure.
    if (damage.empty()) return ids;
    if (read == 0) return refuse(damage + "; no whole entry");
    if (why) *why = damage + "; " + std::to_string(read) + " whole entries were read";
    return ids;
}

void ZandrelObjects::CopyTrackedIdentifiersFromTemp() {
    std::error_code ignored;
    // An existing persistent file wins, so an older temporary copy never overwrites it. Errors are
    // ignored throughout; if the copy fails, loading falls back to the ISS.
    if (fs::exists(_trackedIdentifiersFilePath, ignored)) return;
    const fs::path old = fs::path(Engine::Application::temporaryCachePath()) / TrackedIdentifiersFileName;
    if (!fs::exists(old, ignored)) return;
    fs::create_directories(fs::path(_trackedIdentifiersFilePath).parent_path(), ignored);
    fs::copy_file(old, _trackedIdentifiersFilePath, ignored);
}

std::set<int> ZandrelObjects::LoadTrackedIdentifiers() {
    CopyTrackedIdentifiersFromTemp();
    const std::set<int> fallback{States::IssId};
    std::ifstream in(_trackedIdentifiersFilePath, std::ios::binary);
    if (!in) return fallback;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Engine::Log::Error("ZandrelObjects.LoadTrackedIdentifiers: can't read " + _trackedIdentifiersFilePath);
        return fallback;
    }
    std::string why;
    auto ids = DecodeTrackedIdentifiers(bytes, &why);
    // Tests why and not ids, because a partly read file returns ids too.
    if (!why.empty()) {
        // Kept aside before any save replaces it, so that what could not be read is not lost.
        std::string error;
        const bool kept = Engine::DamagedFile::MoveAside(_trackedIdentifiersFilePath, &error);
        Engine::Log::Error("ZandrelObjects.LoadTrackedIdentifiers: " + _trackedIdentifiersFilePath + " is damaged (" +
                           why + ")" + (ids ? "; the rest is dropped" : "; the ISS is tracked") +
                           (kept ? "; it is kept as " + Engine::DamagedFile::AsideName(_trackedIdentifiersFilePath)
                                 : "; it could not be kept aside: " + error));
    }
    // The fallback replaces only an unreadable list; a user who untracked everything keeps an
    // empty one.
    return ids ? *ids : fallback;
}

// Rewrites the whole file each time. A failed write is only logged, and the identifiers in memory
// stay as they are.
void ZandrelObjects::SaveTrackedIdentifiers() {
    std::string error;
    if (!Engine::AtomicFile::Write(_trackedIdentifiersFilePath, EncodeTrackedIdentifiers(_trackedIdentifiers), &error))
        Engine::Log::Error("ZandrelObjects.SaveTrackedIdentifiers: can't save " + _trackedIdentifiersFilePath + ": " + error);
}

}  // namespace Tarq::Zandrel
