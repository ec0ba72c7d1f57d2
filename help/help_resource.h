#pragma once
// The help document linked into the program: resource "XML" 107, UTF-16LE units after a
// byte-order mark, which the reader skips like any text outside tags.
#include <string>

namespace help {

// Empty when the program carries no help document.
std::u16string LinkedHelpDocument();

}  // namespace help
