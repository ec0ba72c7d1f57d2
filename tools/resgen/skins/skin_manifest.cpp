/*
 * Turns the layout text into a flat list of entries, one for each name a line expands to.
 * ParseManifest cuts a line into tokens, checks the eight fixed fields, expands the name and fills
 * "$1" to "$9" in the arguments from the choices made. For example, the name "btn{1,2}" with the
 * argument "$1" gives btn1 with argument 1 and btn2 with argument 2. LoadManifest reads the file
 * and prints the parse error.
 */
#include "tools/resgen/skins/skin_manifest.h"

#include <charconv>
#include <iostream>

#include "tools/resgen/source_text.h"

namespace skins {
namespace {

// Splits at blanks, except inside {...}, so that a list may hold names with blanks.
std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::string current;
  int depth = 0;
  for (char c : line) {
    // Braces stay in the token, because Expand needs them later: "a{x y,z} 3" gives "a{x y,z}" and
    // "3".
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if ((c == ' ' || c == '\t') && depth == 0) {
      if (!current.empty()) tokens.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) tokens.push_back(std::move(current));
  return tokens;
}

// The whole text must be a number. A minus sign is accepted, but "+5", "12px", an empty text and a
// value too large for int all fail.
bool ToInt(const std::string& text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// A name under construction, with the choice taken from each brace group in order; picks[0] is
// what "$1" refers to.
struct Expansion {
  std::string name;
  std::vector<std::string> picks;
};

// "a{1,2}b{x,y}" -> a1bx, a1by, a2bx, a2by with their picks.
bool Expand(const std::string& pattern, std::vector<Expansion>& out) {
  // Starting from one empty name lets a pattern without braces yield itself, with no picks.
  out = {Expansion{}};
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t open = pattern.find('{', at);
    const std::string literal = pattern.substr(at, open == std::string::npos ? std::string::npos : open - at);
    for (Expansion& e : out) e.name += literal;
    if (open == std::string::npos) break;
    const std::size_t close = pattern.find('}', open);
    if (close == std::string::npos) return false;
    std::vector<std::string> choices;
    std::string choice;
    for (std::size_t i = open + 1; i <= close; ++i) {
      // The closing brace ends the last choice just as a comma would, so "{a,}" offers "a" and an
      // empty text.
      if (i == close || pattern[i] == ',') {
        choices.push_back(choice);
        choice.clear();
      } else {
        choice += pattern[i];
      }
    }
    std::vector<Expansion> next;
    // Each group multiplies the list: two choices and then three give six names, with the later
    // group changing fastest.
    for (const Expansion& e : out) {
      for (const std::string& c : choices) {
        Expansion grown = e;
        grown.name += c;
        grown.picks.push_back(c);
        next.push_back(std::move(grown));
      }
    }
    out = std::move(next);
    at = close + 1;
  }
  return true;
}

std::string Substitute(const std::string& arg, const std::vector<std::string>& picks) {
  // Replacement needs the whole argument to be "$" and one digit, so "x$1" and "$10" pass through
  // unchanged. A number beyond the picks gives an empty text, which FirstArg treats as absent.
  if (arg.size() == 2 && arg[0] == '$' && arg[1] >= '1' && arg[1] <= '9') {
    const std::size_t k = static_cast<std::size_t>(arg[1] - '1');
    return k < picks.size() ? picks[k] : std::string();
  }
  return arg;
}

bool ParseKey(const std::string& word, KeyMode& key) {
  if (word == "keyed") key = KeyMode::kKeyed;
  else if (word == "solid") key = KeyMode::kSolid;
  else if (word == "mask") key = KeyMode::kMask;
  else return false;
  return true;
}

}  // namespace

// Entries are appended without clearing the list, and those from lines before a bad one remain in
// it on failure.
bool ParseManifest(std::string_view text, std::vector<EntrySpec>& entries, std::string& error) {
  resgen::SourceLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    const int line_number = lines.Number();
    // The cut comes before the split into tokens, so '#' cannot be used in a name or argument.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string> t = Tokens(line);
    if (t.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(line_number) + ": " + why;
      return false;
    };
    if (t.size() < 8) return fail("expected bank name width height x y key painter");
    EntrySpec base;
    base.line = line_number;
    if (!ToInt(t[0], base.bank) || !ToInt(t[2], base.width) || !ToInt(t[3], base.height) ||
        !ToInt(t[4], base.x) || !ToInt(t[5], base.y)) {
      return fail("bad number");
    }
    // Either both sides are zero, leaving the size to the painter, or neither is.
    if (base.width < 0 || base.height < 0 || (base.width == 0) != (base.height == 0)) {
      return fail("bad size");
    }
    if (!ParseKey(t[6], base.key)) return fail("unknown key mode " + t[6]);
    base.painter = t[7];
    std::vector<Expansion> names;
    if (!Expand(t[1], names)) return fail("unclosed { in " + t[1]);
    for (const Expansion& e : names) {
      EntrySpec entry = base;
      entry.name = e.name;
      // Tokens from the ninth on are the painter's arguments.
      for (std::size_t i = 8; i < t.size(); ++i) entry.args.push_back(Substitute(t[i], e.picks));
      entries.push_back(std::move(entry));
    }
  }
  return true;
}

bool LoadManifest(const std::filesystem::path& sources, std::vector<EntrySpec>& entries) {
  std::string text, error;
  if (!resgen::ReadSourceText(sources / "skins" / "layout.txt", text)) return false;
  if (!ParseManifest(text, entries, error)) {
    std::cerr << "resgen: skins/layout.txt " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace skins
