#pragma once
// Texts of the layout count characters in UTF-16 code units, as the text measurer does, so the
// layout keeps its working strings in UTF-16 and converts at the measurer and the text mesh.
#include <string>
#include <string_view>

namespace Tarq::Interface {

// Malformed UTF-8 bytes become U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

}  // namespace Tarq::Interface
