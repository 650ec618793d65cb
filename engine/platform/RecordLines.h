#pragma once
// The recorded files a person writes by hand (a sensor trace, a list of location fixes) are lines
// of fields: a '#' starts a comment to the end of its line, and a line of nothing else is passed
// over. Line numbers count every line, for the messages that point at one.
#include <functional>
#include <istream>

namespace Engine {

// Calls take(number, fields) for each line that holds fields, the line without its comment in
// fields; a false from take ends the walk, and is returned.
bool ForEachRecordLine(std::istream& in, const std::function<bool(int number, std::istream& fields)>& take);

}  // namespace Engine
