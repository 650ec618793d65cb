#pragma once
// Random (version 4) GUIDs in their 36-character text form: 32 lower-case hexadecimal digits in
// groups 8-4-4-4-12 joined by hyphens.
#include <string>

namespace Tarq {

class Guid {
public:
    static std::string NewGuid();
};

}  // namespace Tarq
