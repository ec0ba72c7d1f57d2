#pragma once
// Texts from and for the network are kept to a number of characters or bytes; the cut never
// splits a character in two.
#include <cstddef>
#include <string>
#include <string_view>

namespace online {

// At most maxUnits UTF-16 code units, without a lone half of a surrogate pair at the end.
std::u16string CutText(std::u16string_view text, std::size_t maxUnits);
// At most maxBytes bytes of UTF-8, ending at a character boundary.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace online
