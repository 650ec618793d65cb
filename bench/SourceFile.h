#pragma once
// A file of the checkout, by its path from the checkout's root, wherever the benchmark is run
// from: the root is the build's own (ZANDREL_BENCH_SOURCE_DIR), since __FILE__ is relative when
// the compiler cache rewrites paths below its base folder.
#include <string>

namespace Bench {

inline std::string SourceFile(const std::string& fromRoot) { return std::string(ZANDREL_BENCH_SOURCE_DIR) + "/" + fromRoot; }

}  // namespace Bench
