#pragma once
// The hand-written string table: UTF-8 lines "id<TAB>text"; '#' starts a comment line;
// \n \r \t and \\ are escapes.
#include <map>
#include <string>
#include <string_view>

namespace resgen {

struct StringTableSource {
  std::map<int, std::u16string> strings;
  std::string error;  // empty when the whole source was read
};

StringTableSource ParseStringTable(std::string_view text);

}  // namespace resgen
