// Build tool: the star field's packaged data from the packaged objects database.
//
//   star_field_generator <objects.sqlite> <data folder>
//
// (what it writes: render/stars/StarFieldBuilder.h).
#include <exception>
#include <iostream>

#include "render/stars/StarFieldBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: star_field_generator <objects.sqlite> <data folder>\n";
        return 2;
    }
    try {
        Tarq::Sky::Stars::StarFieldBuilder::Generate(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "star_field_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
