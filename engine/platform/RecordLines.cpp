/*
 * Reads a stream line by line, strips comments and hands the remaining fields to a callback.
 */
#include "engine/platform/RecordLines.h"

#include <sstream>
#include <string>

namespace Engine {

bool ForEachRecordLine(std::istream& in, const std::function<bool(int number, std::istream& fields)>& take) {
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        // Skipping white space reaches the end on a blank line, even one holding only "\r".
        if ((fields >> std::ws).eof()) continue;
        if (!take(number, fields)) return false;
    }
    return true;
}

}  // namespace Engine
