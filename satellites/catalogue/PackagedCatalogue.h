#pragma once
// The first-start satellite catalogue that comes with the application (generated at build time
// from a snapshot of bright satellites, in the cache's own form): a fresh installation with no
// server answer yet copies it into the catalogue's cache folder, so that the cache's replay finds
// satellites before, or without, any server. Main thread.
#include <string>

namespace Tarq::Sky::Satellites {

class PackagedCatalogue {
public:
    // The packaged files' folder inside the packaged data.
    static constexpr const char* Folder = "satellites";

    // When the cache folder holds no master categories yet, copies the packaged master categories
    // and the packaged first page of each of their categories there; a file the cache already
    // holds is never replaced. True when it seeded.
    static bool SeedCache();
};

}  // namespace Tarq::Sky::Satellites
