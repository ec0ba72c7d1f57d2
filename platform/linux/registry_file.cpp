/*
 * Turns a registry tree into the text of the settings file and back again. Writing goes through
 * the tree key by key, escapes names and picks for each value the most readable form that keeps
 * its bytes exactly. Reading takes the text line by line: a key line selects the record that the
 * value lines after it fill, and one line that is not understood refuses the whole text, so a
 * caller gets a full tree or none. Both directions are pure functions without shared state, and
 * the name folding and path limits defined here also serve the registry itself.
 */
#include "platform/linux/registry_file.h"

#include <charconv>

#include "platform/registry.h"
#include "platform/text_codec.h"

namespace platform {
namespace {

// The writer uses this header only; with it the reader insists on the closing line, while the
// header below makes that line optional.
constexpr std::string_view kHeader = "zentaro-poker registry 2";
constexpr std::string_view kHeaderWithoutClosing = "zentaro-poker registry 1";
constexpr std::string_view kClosing = "end of zentaro-poker registry";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kHexDigits[] = "0123456789abcdef";

// The quote must be escaped because TakeQuoted ends a text at the first '"' it meets, and '%'
// because Unescape reads it as the start of a code. Escaping control characters keeps a line break
// inside a name from splitting its line.
bool NeedsEscape(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '%' || c == '"' || c == '[' || c == ']';
}

std::string Escape(std::u16string_view text) {
  std::string out;
  for (char raw : Utf16ToUtf8(text)) {
    // Where char is signed, the bytes of a non-ASCII letter are negative and would pass the test
    // for control characters; the cast prevents that, so they are written as they are. A '%' is
    // 0x25 and becomes "%25".
    auto c = static_cast<unsigned char>(raw);
    if (NeedsEscape(c)) {
      out += '%';
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 15];
    } else {
      out += raw;
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes into bytes first and converts to UTF-16 only at the end, since several %XX codes may
// together form one UTF-8 character.
std::optional<std::u16string> Unescape(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      bytes += text[i];
      continue;
    }
    // Both digits must be present: in "%4" the index i + 2 is 2, equal to the size, and the text
    // is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    int high = HexValue(text[i + 1]);
    int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return Utf8ToUtf16(bytes);
}

std::string Hex(const std::vector<std::uint8_t>& data) {
  std::string out;
  out.reserve(data.size() * 2);
  for (std::uint8_t b : data) {
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 15];
  }
  return out;
}

// Hex digits, blanks between them allowed.
std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view text) {
  std::vector<std::uint8_t> out;
  // Holds the first digit of a byte until its second arrives; -1 means none is waiting. Thus "0 a"
  // gives the one byte 0x0A, and "0af" is refused for its leftover digit. An empty text gives an
  // empty value.
  int pending = -1;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    int v = HexValue(c);
    if (v < 0) return std::nullopt;
    if (pending < 0) {
      pending = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(pending * 16 + v));
      pending = -1;
    }
  }
  if (pending >= 0) return std::nullopt;
  return out;
}

// Needs at least four bytes, which ValueText checks first. The bytes 5a 00 00 00 give 90. The top
// byte is widened to unsigned before the shift so that it cannot run into the sign bit of an int.
std::uint32_t LoadLe32(const std::vector<std::uint8_t>& data) {
  return data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

std::vector<std::uint8_t> StoreLe32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// The text of a string value when its bytes survive the trip through UTF-8 unchanged.
std::optional<std::u16string> AsText(const std::vector<std::uint8_t>& data) {
  if (data.size() < 2 || data.size() % 2 != 0) return std::nullopt;
  // The last unit is the terminator and stays out of the text: 41 00 00 00 gives "A", and two zero
  // bytes alone give an empty text.
  std::u16string text(data.size() / 2 - 1, u'\0');
  for (std::size_t i = 0; i + 1 < data.size() / 2; ++i) {
    text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    if (text[i] == 0) return std::nullopt;
  }
  if (data[data.size() - 2] != 0 || data[data.size() - 1] != 0) return std::nullopt;
  if (Utf8ToUtf16(Utf16ToUtf8(text)) != text) return std::nullopt;
  return text;
}

// The inverse of AsText: it adds the two-byte terminator that AsText took off, so "A" becomes 41
// 00 00 00.
std::vector<std::uint8_t> TextBytes(std::u16string_view text) {
  std::vector<std::uint8_t> data;
  data.reserve(text.size() * 2 + 2);
  for (char16_t c : text) {
    data.push_back(static_cast<std::uint8_t>(c));
    data.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  data.push_back(0);
  data.push_back(0);
  return data;
}

// The order of the tests matters: a REG_DWORD that is not four bytes long, or a REG_SZ that AsText
// rejects, falls through to "raw", which records the type number as well and so loses nothing.
std::string ValueText(const RegistryValue& value) {
  if (value.type == REG_DWORD && value.data.size() == 4) {
    return "number " + std::to_string(LoadLe32(value.data));
  }
  if (value.type == REG_SZ) {
    if (auto text = AsText(value.data)) return "string \"" + Escape(*text) + "\"";
  }
  if (value.type == REG_BINARY) return "binary " + Hex(value.data);
  return "raw " + std::to_string(value.type) + " " + Hex(value.data);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // A carriage return is dropped at the end only, which is what lets files with CR LF line ends be
  // read.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// Cuts the next blank-separated word off text.
std::string_view TakeWord(std::string_view& text) {
  text = Trim(text);
  std::size_t end = text.find_first_of(" \t");
  std::string_view word = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end);
  return word;
}

// Cuts a "quoted" text off the front of text.
std::optional<std::u16string> TakeQuoted(std::string_view& text) {
  text = Trim(text);
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::size_t close = text.find('"', 1);
  if (close == std::string_view::npos) return std::nullopt;
  // For "DNS" in quotes the closing quote is at 4, so three characters are taken from position 1.
  // What follows the quote stays in text for the caller to judge.
  auto result = Unescape(text.substr(1, close - 1));
  text.remove_prefix(close + 1);
  return result;
}

// Takes decimal, or hex after "0x". A sign, a value above 32 bits or an empty word is refused.
std::optional<std::uint32_t> ParseNumber(std::string_view word) {
  int base = 10;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    word.remove_prefix(2);
  }
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  // The end must be reached as well, because from_chars stops without an error at the first
  // character it cannot use, as in "12x".
  if (error != std::errc() || end != word.data() + word.size() || word.empty()) {
    return std::nullopt;
  }
  return value;
}

// Each branch must use up its part of line, because whatever is left at the end refuses the value.
std::optional<RegistryValue> ParseValueLine(std::string_view line) {
  RegistryValue value;
  auto name = TakeQuoted(line);
  if (!name || name->size() > kRegistryMaxNameUnits) return std::nullopt;
  value.name = *name;
  line = Trim(line);
  if (line.empty() || line.front() != '=') return std::nullopt;
  line.remove_prefix(1);
  std::string_view kind = TakeWord(line);
  if (kind == "number") {
    auto number = ParseNumber(TakeWord(line));
    if (!number) return std::nullopt;
    value.type = REG_DWORD;
    value.data = StoreLe32(*number);
  } else if (kind == "string") {
    auto text = TakeQuoted(line);
    // The size counts the terminator that TextBytes adds: 32767 units make exactly 65536 bytes and
    // still fit.
    if (!text || text->size() * 2 + 2 > kRegistryMaxValueBytes) return std::nullopt;
    value.type = REG_SZ;
    value.data = TextBytes(*text);
  } else if (kind == "binary" || kind == "raw") {
    if (kind == "raw") {
      auto type = ParseNumber(TakeWord(line));
      if (!type) return std::nullopt;
      value.type = *type;
    } else {
      value.type = REG_BINARY;
    }
    // A byte takes two digits and perhaps a blank: a longer text is too much in any case.
    line = Trim(line);
    if (line.size() > kRegistryMaxValueBytes * 3) return std::nullopt;
    auto bytes = ParseHex(line);
    if (!bytes || bytes->size() > kRegistryMaxValueBytes) return std::nullopt;
    value.data = std::move(*bytes);
    line = {};
  } else {
    return std::nullopt;
  }
  if (!Trim(line).empty()) return std::nullopt;
  return value;
}

bool IsRootName(std::u16string_view folded) { return folded == u"hklm" || folded == u"hkcu"; }

std::optional<std::u16string> ParseKeyLine(std::string_view line) {
  if (line.size() < 2 || line.back() != ']') return std::nullopt;
  auto path = Unescape(line.substr(1, line.size() - 2));
  if (!path || !IsKeyPathWithinLimits(*path)) return std::nullopt;
  std::u16string folded = FoldRegistryName(*path);
  // The root is four letters long, so the fifth character must be a '\' if there is one; "HKLMX"
  // is refused.
  if (!IsRootName(std::u16string_view(folded).substr(0, 4)) ||
      (folded.size() > 4 && folded[4] != u'\\')) {
    return std::nullopt;
  }
  return path;
}

}  // namespace

// Changes only A to Z, so other letters still differ by case. The length stays the same. Tree and
// value maps are keyed by this result, so a lookup with an unfolded name can miss.
std::u16string FoldRegistryName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return folded;
}

bool IsKeyPathWithinLimits(std::u16string_view path) {
  std::size_t depth = 0;
  for (std::size_t start = 0;;) {
    const std::size_t end = path.find(u'\\', start);
    const std::size_t length = (end == std::u16string_view::npos ? path.size() : end) - start;
    if (length > kRegistryMaxNameUnits) return false;
    if (end == std::u16string_view::npos) break;
    // Counts separators, which equals the names below the root: "HKLM\A\B" has depth 2.
    if (++depth > kRegistryMaxKeyDepth) return false;
    start = end + 1;
  }
  return true;
}

// The maps are sorted by folded name, so equal trees with equal spellings give equal text. Only
// the first spelling is written, as the reader folds it again. A key without values still gets its
// line and so survives.
std::string WriteRegistryText(const RegistryTree& tree) {
  std::string out(kHeader);
  out += "\n# Rewritten by the program on every change.\n";
  for (const auto& [folded, key] : tree) {
    out += "\n[" + Escape(key.path) + "]\n";
    for (const auto& [foldedName, value] : key.values) {
      out += "\"" + Escape(value.name) + "\" = " + ValueText(value) + "\n";
    }
  }
  out += "\n";
  out += kClosing;
  out += "\n";
  return out;
}

std::optional<RegistryTree> ReadRegistryText(std::string_view text, std::string* problem) {
  auto refuse = [problem](std::string why) -> std::optional<RegistryTree> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  if (text.size() > kRegistryMaxFileBytes) return refuse("it is larger than 1 MB");
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  RegistryTree tree;
  RegistryKeyData* current = nullptr;
  bool headerSeen = false;
  bool closingWanted = true;
  bool closingSeen = false;
  // Blank and comment lines are counted too, so that the number in a message matches what an
  // editor shows.
  for (std::size_t number = 1; !text.empty(); ++number) {
    std::size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "line " + std::to_string(number);
    if (closingSeen) return refuse(where + " follows the end of the file");
    if (!headerSeen) {
      if (line != kHeader && line != kHeaderWithoutClosing) {
        return refuse("it is not a settings file of this game");
      }
      headerSeen = true;
      closingWanted = line == kHeader;
    } else if (line == kClosing) {
      closingSeen = true;
    } else if (line.front() == '[') {
      auto path = ParseKeyLine(line);
      if (!path) return refuse(where + " names a key that is not understood");
      // A key listed twice is one record: its values are merged and the first spelling stays. The
      // pointer kept in current remains valid because adding to a std::map does not move its
      // elements.
      RegistryKeyData& key = tree[FoldRegistryName(*path)];
      if (key.path.empty()) key.path = *path;
      current = &key;
    } else {
      auto value = ParseValueLine(line);
      if (!value || !current) return refuse(where + " holds a value that is not understood");
      // When a name occurs twice in a key, the later line wins.
      current->values[FoldRegistryName(value->name)] = std::move(*value);
    }
  }
  if (!headerSeen) return refuse("it is empty or not a settings file of this game");
  if (closingWanted && !closingSeen) return refuse("it is cut short");
  return tree;
}

}  // namespace platform
