#pragma once
// Digests of texts.
#include <string>
#include <string_view>

namespace Tarq::MathLib {

class Cryptography {
public:
    // MD5 of the ASCII form of a UTF-8 text (each character outside ASCII becomes '?'), as 32
    // lower-case hexadecimal digits.
    static std::string MD5Hash(std::string_view input);
};

}  // namespace Tarq::MathLib
