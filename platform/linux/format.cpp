/*
 * Formats UTF-16 text in the manner of printf, with arguments that carry their own type. Run
 * copies plain text, has ParseSpec read each conversion into a Spec, and passes it with the next
 * argument to PutConversion, which picks the routine for text, integers or reals. Everything goes
 * out through a Writer, which fills either a fixed buffer or a growing string. Missing or
 * unsuitable arguments print nothing.
 */
#include "platform/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

// An unsigned value keeps its bits and is only read differently: the largest 64-bit number becomes
// -1. AsUnsigned does the reverse.
std::int64_t FormatArg::AsSigned() const {
  return kind_ == Kind::Unsigned ? static_cast<std::int64_t>(unsigned_) : signed_;
}

std::uint64_t FormatArg::AsUnsigned() const {
  return kind_ == Kind::Signed ? static_cast<std::uint64_t>(signed_) : unsigned_;
}

namespace {

struct Spec {
  bool left = false;
  bool zero = false;
  bool plus = false;
  bool space = false;
  int width = 0;
  // -1 means that no precision was given, which differs from 0: "%.0d" prints nothing for zero,
  // while "%d" prints "0".
  int precision = -1;
  char16_t conversion = 0;
};

// Reads one conversion after the '%'; returns the position after it.
std::size_t ParseSpec(std::u16string_view f, std::size_t i, Spec& spec) {
  // Zeros are taken as flags only before the width starts, so "-08" means left, zero and width 8,
  // while the 0 in "10" belongs to the width.
  for (; i < f.size(); ++i) {
    const char16_t c = f[i];
    if (c == u'-') spec.left = true;
    else if (c == u'0') spec.zero = true;
    else if (c == u'+') spec.plus = true;
    else if (c == u' ') spec.space = true;
    else break;
  }
  while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
    // The cap in each step prevents integer overflow on long digit runs and bounds the padding:
    // "99999" ends as 1000.
    spec.width = std::min(spec.width * 10 + (f[i] - u'0'), 1000);
    ++i;
  }
  if (i < f.size() && f[i] == u'.') {
    ++i;
    // A point without digits means precision 0.
    spec.precision = 0;
    while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
      spec.precision = std::min(spec.precision * 10 + (f[i] - u'0'), 100);
      ++i;
    }
  }
  // Length modifiers carry no meaning here: arguments know their own size.
  while (i < f.size() && (f[i] == u'l' || f[i] == u'h' || f[i] == u'L' || f[i] == u'w')) ++i;
  // If the format ends too early the conversion stays 0, which tells Run to stop.
  if (i < f.size()) spec.conversion = f[i++];
  return i;
}

// Conversion results are built in small fixed buffers: formatting sits on hot paths
// (every history line) and must not allocate.
std::size_t IntegerDigits(char* out, std::size_t capacity, std::uint64_t value, int base,
                          bool upper) {
  // The longest 64-bit number has 20 decimal digits, so the caller's 24 characters are enough.
  const auto result = std::to_chars(out, out + capacity, value, base);
  const std::size_t length = static_cast<std::size_t>(result.ptr - out);
  if (upper) {
    // to_chars writes hex digits in lower case only, so capitals are made afterwards.
    for (std::size_t k = 0; k < length; ++k) {
      if (out[k] >= 'a' && out[k] <= 'f') out[k] = static_cast<char>(out[k] - 'a' + 'A');
    }
  }
  return length;
}

std::size_t FixedDigits(char* out, std::size_t capacity, double value, int precision) {
  if (std::isnan(value)) return std::string_view("nan").copy(out, capacity);
  if (std::isinf(value)) return std::string_view("inf").copy(out, capacity);
  const auto result =
      std::to_chars(out, out + capacity, value, std::chars_format::fixed, precision);
  // When the digits do not fit, the buffer holds no usable text, so a plain "0" is given instead.
  if (result.ec != std::errc()) return std::string_view("0").copy(out, capacity);
  return static_cast<std::size_t>(result.ptr - out);
}

// Has two modes: with text_ set it appends to that string without limit, otherwise it fills out_
// and silently drops what does not fit. In a buffer of nonzero capacity count_ stays below
// capacity_, so there is always a place for the terminator.
class Writer {
 public:
  Writer(char16_t* out, std::size_t capacity) : out_(out), capacity_(capacity) {}
  explicit Writer(std::u16string* text) : text_(text) {}

  void Put(char16_t c) {
    if (text_) {
      text_->push_back(c);
    } else if (count_ + 1 < capacity_) {
      out_[count_++] = c;
    }
  }
  void Put(std::u16string_view s) {
    if (text_) {
      text_->append(s);
      return;
    }
    // One unit is set aside for the terminator: capacity 8 with 5 written leaves room for 2. The
    // comparison comes first so that a capacity of 0 does not wrap to a huge room.
    const std::size_t room = capacity_ > count_ + 1 ? capacity_ - count_ - 1 : 0;
    const std::size_t n = std::min(room, s.size());
    std::copy_n(s.data(), n, out_ + count_);
    count_ += n;
  }
  // Widens each character by a cast, which is right for ASCII only; the callers pass digits, signs
  // and words such as "nan".
  void Put(std::string_view ascii) {
    for (char c : ascii) Put(static_cast<char16_t>(c));
  }
  void Repeat(char16_t c, int n) {
    for (int k = 0; k < n; ++k) Put(c);
  }
  void Finish() {
    // A buffer of capacity 0 has no place even for the terminator and is left untouched.
    if (!text_ && capacity_ > 0) out_[count_] = 0;
  }
  // For a buffer this is the number of units kept, without the terminator, not the length the full
  // text would have had.
  std::size_t count() const { return text_ ? text_->size() : count_; }

 private:
  char16_t* out_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t count_ = 0;
  std::u16string* text_ = nullptr;
};

// Writes sign, zero padding and body within the field width.
void PutNumber(Writer& w, const Spec& spec, std::u16string_view sign, std::string_view body,
               bool zeroPadAllowed) {
  // For -42 in width 6, zero padding goes between sign and digits, "-00042", while spaces go
  // before the sign, "   -42". The left flag is tested first and so overrides the zero flag.
  const int length = static_cast<int>(sign.size() + body.size());
  const int pad = std::max(0, spec.width - length);
  if (spec.left) {
    w.Put(sign);
    w.Put(body);
    w.Repeat(u' ', pad);
  } else if (spec.zero && zeroPadAllowed) {
    w.Put(sign);
    w.Repeat(u'0', pad);
    w.Put(body);
  } else {
    w.Repeat(u' ', pad);
    w.Put(sign);
    w.Put(body);
  }
}

void PutText(Writer& w, const Spec& spec, std::u16string_view text) {
  // Precision limits the text before the width is applied: "%5.2s" with "abc" gives three spaces
  // and "ab".
  if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < text.size()) {
    text = text.substr(0, static_cast<std::size_t>(spec.precision));
  }
  const int pad = std::max(0, spec.width - static_cast<int>(text.size()));
  if (!spec.left) w.Repeat(u' ', pad);
  w.Put(text);
  if (spec.left) w.Repeat(u' ', pad);
}

std::u16string_view SignOf(bool negative, const Spec& spec) {
  if (negative) return u"-";
  if (spec.plus) return u"+";
  if (spec.space) return u" ";
  return u"";
}

void PutInteger(Writer& w, const Spec& spec, const FormatArg& arg) {
  bool negative = false;
  std::uint64_t magnitude = 0;
  const bool isSigned = spec.conversion == u'd' || spec.conversion == u'i';
  if (isSigned) {
    const std::int64_t v = arg.AsSigned();
    negative = v < 0;
    // Negating as unsigned is defined for the smallest 64-bit value too, where negating the signed
    // number would overflow.
    magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  } else {
    magnitude = arg.AsUnsigned();
    // A negative int printed with %u or %x shows its 32-bit pattern, as on the handheld.
    if (arg.kind() == FormatArg::Kind::Signed && arg.AsSigned() < 0 &&
        arg.AsSigned() >= INT32_MIN) {
      // -1 with "%x" thus gives "ffffffff" and not sixteen digits. Values below the 32-bit range
      // keep all 64 bits.
      magnitude &= 0xFFFFFFFFu;
    }
  }
  const int base = (spec.conversion == u'x' || spec.conversion == u'X') ? 16 : 10;
  char digits[24];
  std::size_t length = IntegerDigits(digits, sizeof digits, magnitude, base,
                                     spec.conversion == u'X');
  if (spec.precision == 0 && magnitude == 0) length = 0;
  // Precision pads with zeros: they go in front of the digits, in a buffer of their own.
  char padded[128];
  const std::size_t wanted = spec.precision > 0 ? static_cast<std::size_t>(spec.precision) : 0;
  // "%.5d" with 42 needs 5 - 2 = 3 zeros and gives "00042". The minimum keeps zeros and digits
  // together within the buffer.
  std::size_t zeros = wanted > length ? std::min(wanted - length, sizeof padded - length) : 0;
  std::fill_n(padded, zeros, '0');
  std::copy_n(digits, length, padded + zeros);
  // A given precision turns the zero flag off, so the rest of the width is filled with spaces:
  // "%08.5d" with 42 gives "   00042".
  PutNumber(w, spec, isSigned ? SignOf(negative, spec) : u"",
            std::string_view(padded, zeros + length), spec.precision < 0);
}

void PutReal(Writer& w, const Spec& spec, double value) {
  // signbit also sees the sign of -0.0, which a comparison with zero would miss. The digits are
  // made from the absolute value because PutNumber places the sign itself.
  const bool negative = std::signbit(value) && !std::isnan(value);
  // The largest double has 309 digits before the point, so with the default six decimals it takes
  // 316 characters and fits.
  char digits[400];
  const std::size_t length = FixedDigits(digits, sizeof digits, std::fabs(value),
                                         spec.precision < 0 ? 6 : spec.precision);
  // Infinity and "nan" are padded with spaces even when the zero flag is set.
  PutNumber(w, spec, SignOf(negative, spec), std::string_view(digits, length),
            std::isfinite(value));
}

void PutConversion(Writer& w, const Spec& spec, const FormatArg* arg) {
  if (!arg) return;
  using Kind = FormatArg::Kind;
  const Kind kind = arg->kind();
  // Each conversion accepts only the argument kinds it can show, so text given to "%d" is skipped,
  // not read as a number.
  switch (spec.conversion) {
    case u's':
      if (kind == Kind::Text) PutText(w, spec, arg->AsText());
      break;
    case u'c':
      if (kind == Kind::Char || kind == Kind::Signed || kind == Kind::Unsigned) {
        const char16_t c = kind == Kind::Char ? arg->AsChar()
                                              : static_cast<char16_t>(arg->AsUnsigned());
        // The spec is rebuilt without a precision because PutText would otherwise cut the
        // character away for "%.0c".
        PutText(w, Spec{spec.left, false, false, false, spec.width, -1, u'c'},
                std::u16string_view(&c, 1));
      }
      break;
    case u'd':
    case u'i':
    case u'u':
    case u'x':
    case u'X':
      if (kind == Kind::Signed || kind == Kind::Unsigned || kind == Kind::Char) {
        // A character is passed on as an unsigned number, so 'A' with "%d" prints 65.
        PutInteger(w, spec, kind == Kind::Char ? FormatArg(static_cast<unsigned>(arg->AsChar()))
                                               : *arg);
      }
      break;
    case u'f':
    case u'F':
      if (kind == Kind::Real) PutReal(w, spec, arg->AsReal());
      break;
    default:
      break;
  }
}

void Run(Writer& w, std::u16string_view format, std::initializer_list<FormatArg> args) {
  const FormatArg* next = args.begin();
  std::size_t i = 0;
  while (i < format.size()) {
    // Text up to the next conversion goes out in one piece.
    const std::size_t percent = std::min(format.find(u'%', i), format.size());
    w.Put(format.substr(i, percent - i));
    if (percent == format.size()) break;
    i = percent + 1;
    if (i < format.size() && format[i] == u'%') {
      // "%%" prints one sign and uses up no argument.
      w.Put(u'%');
      ++i;
      continue;
    }
    Spec spec;
    i = ParseSpec(format, i, spec);
    if (spec.conversion == 0) break;
    // An argument is used up even by a conversion that prints nothing, so the ones after it stay
    // matched to their places.
    const FormatArg* arg = next != args.end() ? next++ : nullptr;
    PutConversion(w, spec, arg);
  }
  w.Finish();
}

}  // namespace

// Returns the units written without the terminator. Text that is too long is cut, and the result
// does not show that it was.
std::size_t FormatInto(char16_t* out, std::size_t capacity, std::u16string_view format,
                       std::initializer_list<FormatArg> args) {
  Writer w(out, capacity);
  Run(w, format, args);
  return w.count();
}

std::u16string FormatList(std::u16string_view format, std::initializer_list<FormatArg> args) {
  std::u16string text;
  Writer w(&text);
  Run(w, format, args);
  return text;
}

}  // namespace platform
