// picture_probe: the picture checks of the program's own tests (see PictureProbe.h).
#include <cstdio>
#include <string>
#include <vector>

#include "app/testdata/PictureProbe.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string report;
    const int code = ZandrelTest::PictureProbe::Run(args, report);
    std::fputs((report + "\n").c_str(), code == 0 ? stdout : stderr);
    return code;
}
