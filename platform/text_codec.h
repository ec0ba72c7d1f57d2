#pragma once
// Conversions between the program's UTF-16 text, UTF-8 (files of ours, tests) and the
// device's narrow code page, Windows-1252.
#include <string>
#include <string_view>

namespace platform {

// Invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Characters that Windows-1252 cannot hold become '?'.
std::string Utf16ToCodePage(std::u16string_view text);
std::u16string CodePageToUtf16(std::string_view narrow);

}  // namespace platform
