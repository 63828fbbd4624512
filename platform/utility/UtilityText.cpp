// Composite formatting for Utility::Text and the text forms of numbers.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/utility/Utility.h"

namespace platform {

namespace {

// Starts null on every thread, so one thread's formatting cannot touch another's buffer.
// CheckCachedStringBuilder points it at that thread's own string.
thread_local std::string* s_CachedStringBuilder = nullptr;

// The check must come before the dereference, because the pointer is null until the thread's first
// use.
std::string& CachedBuilder() {
  Utility::Text::CheckCachedStringBuilder();
  return *s_CachedStringBuilder;
}

// "1e+20" reads "1E+20", as the general number form writes exponents.
std::string UpperExponent(std::string text) {
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

template <class T>
std::string ShortestText(T value) {
  // NaN and the infinities are answered first because to_chars would spell them "nan" and "inf".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return UpperExponent(std::string(buffer, result.ptr));
}

// A comma follows a digit when the count of integer digits still to come is a nonzero multiple of
// three. For "-1234567.50" that count is 6 after the 1 and 3 after the 4, giving "-1,234,567.50";
// sign and fraction are copied untouched.
std::string GroupThousands(const std::string& digits) {
  // digits: optional '-', integer part, optional fraction.
  size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
  size_t dot = digits.find('.');
  size_t intEnd = dot == std::string::npos ? digits.size() : dot;
  std::string out = digits.substr(0, start);
  for (size_t i = start; i < intEnd; ++i) {
    out += digits[i];
    size_t left = intEnd - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  out += digits.substr(intEnd);
  return out;
}

// The buffer holds the longest result: a double has at most 309 integer digits, and ParsePrecision
// caps the decimals at 99, so sign, point and digits stay under 512.
std::string Fixed(double value, int32_t decimals) {
  char buffer[512];
  std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, value);
  return buffer;
}

// Reads the digits after the specifier letter: "F2" gives 2, and a lone "F" gives -1, which lets
// each specifier choose its own default. A non-digit or a value above 99, as in "F100", returns
// false.
bool ParsePrecision(std::string_view spec, int32_t& precision) {
  precision = -1;
  if (spec.size() <= 1) return true;
  int32_t value = 0;
  for (size_t i = 1; i < spec.size(); ++i) {
    if (spec[i] < '0' || spec[i] > '9') return false;
    value = value * 10 + (spec[i] - '0');
    if (value > 99) return false;
  }
  precision = value;
  return true;
}

[[noreturn]] void BadSpecifier(std::string_view spec) {
  throw FormatException("Format specifier '" + std::string(spec) + "' is not known.");
}

size_t CodePointCount(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter such
    // as "é" counts once.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

// Null is tested first because a std::string must not be assigned from a null pointer; kind then
// keeps its initial value.
FormatArg::FormatArg(const char* value) {
  if (value) {
    kind = Kind::Text;
    text = value;
  }
}

std::string FormatArg::ToString(std::string_view spec) const {
  // Null, text and bool return here, so a specifier on them is ignored rather than rejected.
  switch (kind) {
    case Kind::Null: return {};
    case Kind::Text: return text;
    case Kind::Bool: return integer ? "True" : "False";
    default: break;
  }
  const bool isInteger = kind == Kind::Signed || kind == Kind::Unsigned;
  const double asReal = kind == Kind::Signed ? static_cast<double>(integer)
                        : kind == Kind::Unsigned ? static_cast<double>(unsignedInteger)
                                                 : real;
  std::string integerText = kind == Kind::Signed ? std::to_string(integer) : std::to_string(unsignedInteger);
  if (spec.empty()) {
    if (isInteger) return integerText;
    // A Single is narrowed back to float before the shortest form is sought; as a double, 0.1f
    // would read 0.10000000149011612.
    return kind == Kind::Single ? ShortestText(static_cast<float>(real)) : ShortestText(real);
  }
  int32_t precision = -1;
  if (!ParsePrecision(spec, precision)) BadSpecifier(spec);
  switch (spec[0]) {
    case 'D':
    case 'd': {
      if (!isInteger) BadSpecifier(spec);
      // The sign is set aside so that the zeros go between it and the digits and do not count it:
      // -42 with "D5" becomes "-00042".
      bool negative = !integerText.empty() && integerText[0] == '-';
      std::string digits = negative ? integerText.substr(1) : integerText;
      if (precision > 0 && static_cast<int32_t>(digits.size()) < precision) {
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      }
      return negative ? "-" + digits : digits;
    }
    case 'X':
    case 'x': {
      if (!isInteger) BadSpecifier(spec);
      // A negative value shows its 64-bit two's complement pattern, so -1 with "X" gives sixteen F
      // digits. Padding works as for D: 255 with "X4" is "00FF".
      uint64_t bits = kind == Kind::Signed ? static_cast<uint64_t>(integer) : unsignedInteger;
      char buffer[32];
      std::snprintf(buffer, sizeof(buffer), spec[0] == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
      std::string digits = buffer;
      if (precision > 0 && static_cast<int32_t>(digits.size()) < precision) {
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      }
      return digits;
    }
    case 'F':
    case 'f':
      return Fixed(asReal, precision < 0 ? 2 : precision);
    case 'N':
    case 'n':
      return GroupThousands(Fixed(asReal, precision < 0 ? 2 : precision));
    case 'G':
    case 'g': {
      // "G" and "G0" mean the shortest form. The call with an empty specifier ends in the
      // spec.empty() branch, so it recurses only once.
      if (precision <= 0) return isInteger ? integerText : ToString({});
      char buffer[512];
      std::snprintf(buffer, sizeof(buffer), "%.*G", precision, asReal);
      return buffer;
    }
    default:
      BadSpecifier(spec);
  }
}

void Utility::Text::CheckCachedStringBuilder() {
  if (!s_CachedStringBuilder) {
    // One per thread, kept for the thread's life.
    thread_local std::string builder;
    builder.reserve(1024);
    s_CachedStringBuilder = &builder;
  }
}

std::string Utility::Text::FormatArray(std::string_view format, std::span<const FormatArg> args) {
  std::string& out = CachedBuilder();
  // Clearing at the start also drops partial text left by an earlier call that threw.
  out.clear();
  const size_t n = format.size();
  size_t i = 0;
  // A placeholder fault reports the position of its opening brace; a stray '}' reports its own.
  auto malformed = [&](size_t at) -> FormatException {
    return FormatException("Format text is malformed at position " + std::to_string(at) + ".");
  };
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      throw malformed(i);
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    const size_t open = i;
    ++i;
    size_t index = 0;
    size_t digits = 0;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      index = index * 10 + static_cast<size_t>(format[i] - '0');
      // Checked at each digit, so a long run of digits is refused before the number can overflow.
      if (index > 1000000) throw malformed(open);
      ++i;
      ++digits;
    }
    if (digits == 0) throw malformed(open);
    while (i < n && format[i] == ' ') ++i;
    int32_t width = 0;
    bool leftAlign = false;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      // A minus sign means left alignment: with "abc", "{0,5}" gives two spaces then the text, and
      // "{0,-5}" puts them after it.
      if (i < n && format[i] == '-') {
        leftAlign = true;
        ++i;
      }
      size_t widthDigits = 0;
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        width = width * 10 + (format[i] - '0');
        if (width > 1000000) throw malformed(open);
        ++i;
        ++widthDigits;
      }
      if (widthDigits == 0) throw malformed(open);
      while (i < n && format[i] == ' ') ++i;
    }
    std::string_view spec;
    if (i < n && format[i] == ':') {
      // The specifier runs to the next brace of either kind. A '{' inside it therefore fails the
      // closing check below, and "{0:}" passes an empty specifier.
      size_t specStart = ++i;
      while (i < n && format[i] != '}' && format[i] != '{') ++i;
      spec = format.substr(specStart, i - specStart);
    }
    if (i >= n || format[i] != '}') throw malformed(open);
    ++i;
    // Tested after the whole placeholder has parsed, so bad syntax is reported ahead of a missing
    // argument.
    if (index >= args.size()) {
      throw FormatException("Format index " + std::to_string(index) + " is out of range for " +
                            std::to_string(args.size()) + " argument(s).");
    }
    std::string text = args[index].ToString(spec);
    size_t length = CodePointCount(text);
    // Width is a minimum in code points: longer text is never cut.
    if (static_cast<size_t>(width) > length) {
      std::string pad(static_cast<size_t>(width) - length, ' ');
      text = leftAlign ? text + pad : pad + text;
    }
    out += text;
  }
  // Returns a copy, leaving the builder with this thread for its next call.
  return out;
}

}  // namespace platform
