#pragma once
// Fresh osculating elements of the asteroids, dwarf planets and comets from the document-database
// server: two views of its "tarq-horizons" database (the elements of the clock's day, and the
// objects' descriptions) are downloaded into cache files with their ETags, paired by the server's
// object id into EllipticalObject rows, merged into the objects database, and reported per type
// (or for one object) to the subscriber, the registry, which rebuilds its small bodies.
//
// An answer the server reports as not modified is current: the cached file is read as if it had
// just arrived. The elements' ETag belongs to the address it was fetched from (each day has its
// own address), so it is only sent again for that address. Nothing that failed or could not be
// read reaches the database; a list the server really sent empty still removes the server rows.
//
// One request at a time: a new one is started only after the previous one has reported. Main
// thread (the downloads report there).
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sky/IObjects.h"
#include "sky/catalogue/EllipticalObject.h"

namespace Tarq::Sky {

class EllipticalObjectsLoader : public IObjectsLoader {
public:
    static constexpr const char* RequestEphemerisUrlPattern =
        "{0}/tarq-horizons/_design/ephemeris/_view/by_jd?start_key=[{1}]&end_key=[{1},{{}}]";
    static constexpr const char* RequestInfoUrlPattern = "{0}/tarq-horizons/_design/objects/_view/by_name";
    static constexpr int NoId = INT_MIN;

    EllipticalObjectsLoader();
    ~EllipticalObjectsLoader() override;

    // The elements of the day of the clock's now (the whole part of NowJD): keys [N] to [N,{}].
    static std::string RequestEphemerisUrl();
    static std::string RequestInfoUrl();
    // "server_objects_elements" and "server_objects_info" in the temporary cache folder; each
    // has its ETag beside it in path + ".etag", and the elements the address they came from in
    // path + ".address".
    static std::string FileEphemerisPath();
    static std::string FileInfoPath();

    void RequestUpdate() override;
    void RequestUpdate(SkyObjectType type) override;
    void RequestUpdate(const SkyObject& skyObject) override;
    ObjectUpdatedEvent& ObjectUpdated() override { return _objectUpdated; }
    ObjectsUpdatedEvent& ObjectsUpdated() override { return _objectsUpdated; }

    SkyObjectType RequestedType() const { return _requestedType; }
    int RequestedId() const { return _requestedId; }

    // The rows of the two answers (texts of view results), in the order of the info rows; the
    // database's rows by id lend hasModel and hasTexture. Malformed data, a missing member or a
    // value that is not a number throws std::runtime_error (a "No orbit ephemeris" entry and one
    // of another subtype or without "elements" are skipped).
    static std::vector<EllipticalObject> ParseRows(const std::string& ephemerisText, const std::string& infoText,
                                                   const std::vector<EllipticalObject>& databaseRows);

private:
    void LoadEphemeris();
    void LoadInfo();
    // Reads both files, merges their rows and reports.
    void ParseData();
    // None: the request failed.
    void Complete(const std::optional<std::vector<EllipticalObject>>& rows);

    ObjectUpdatedEvent _objectUpdated;
    ObjectsUpdatedEvent _objectsUpdated;
    SkyObjectType _requestedType = SkyObjectType::None;
    int _requestedId = NoId;
    std::string _ephemerisUrl;
    // Download reports that arrive after the loader is gone are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tarq::Sky
