#pragma once
// The build's version facts from the packaged "/versions.json" ({"version", "gitHash",
// "bundleId"}), read on first use, and whether this launch is the first of a new version
// (compared with the "Version" setting of the previous launch, which is then rewritten).
#include <optional>
#include <string>

#include "framework/Version.h"

namespace Tarq {

class Versions {
public:
    static const std::string& FilePath();
    static const Tarq::Version& Version();
    static const std::string& GitHash();
    static const std::string& BundleId();
    static bool IsInited();
    // The version the previous launch stored ("0.0" on the first launch); set by the first
    // IsNewVersionLaunch of the run.
    static const Tarq::Version& PreviousVersion();
    // Computed on the first call of the run, then cached. A stored text that is not a version
    // fails the call (std::invalid_argument).
    static bool IsNewVersionLaunch();
    // Reads the file (again); returns IsInited.
    static bool Init();
    // Tests: forgets everything, as at the start of a new run.
    static void ResetForTesting();
};

}  // namespace Tarq
