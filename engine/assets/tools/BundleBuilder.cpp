// Builds an asset bundle from a folder at build time:
//   engine3d_bundle_builder <bundle.engine3d> <folder>
// Every file below the folder whose extension names an asset type becomes an asset named by its
// path below the folder without extension (AssetBundleWriter::AddFolder).
#include <cstdio>
#include <string>

#include "engine/assets/AssetBundleWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <bundle.engine3d> <folder>\n", argv[0]);
        return 2;
    }
    Engine::AssetBundleWriter writer;
    std::string error;
    if (!writer.AddFolder(argv[2], &error) || !writer.WriteTo(argv[1], &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (writer.count() == 0) {
        std::fprintf(stderr, "%s: the folder %s holds no asset\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
