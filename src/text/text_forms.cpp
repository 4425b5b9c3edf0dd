#include "text/text_forms.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

std::string NumberText(long long value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<unsigned long long>(value)
                                                : static_cast<unsigned long long>(value));
  return (value < 0 ? "-" : " ") + digits;
}

std::string NumberText(double value) {
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    return NumberText(static_cast<long long>(value));
  }
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", std::fabs(value));
  std::string body = text;
  if (body.rfind("0.", 0) == 0) body.erase(0, 1);  // the PC writes .5, not 0.5
  return (value < 0 ? "-" : " ") + body;
}

std::string NumericForm(double value) { return NumberText(value) + " "; }
std::string NumericForm(long long value) { return NumberText(value) + " "; }

double NumericValue(std::string_view text) {
  std::string number;
  bool seenDigit = false;
  bool seenPoint = false;
  bool seenExponent = false;
  for (char ch : text) {
    if (ch == ' ' || ch == '\t') continue;
    if (number.empty() && (ch == '-' || ch == '+')) {
      number.push_back(ch);
    } else if (std::isdigit(static_cast<unsigned char>(ch))) {
      number.push_back(ch);
      seenDigit = true;
    } else if (ch == '.' && !seenPoint && !seenExponent) {
      number.push_back(ch);
      seenPoint = true;
    } else if ((ch == 'e' || ch == 'E' || ch == 'd' || ch == 'D') && seenDigit && !seenExponent) {
      number.push_back('e');
      seenExponent = true;
    } else if ((ch == '-' || ch == '+') && !number.empty() && number.back() == 'e') {
      number.push_back(ch);
    } else {
      break;
    }
  }
  if (!seenDigit) return 0.0;
  // strtod stops by itself at a dangling exponent mark.
  return std::strtod(number.c_str(), nullptr);
}

long long RoundToWhole(double value) {
  // A value typed or read as 1E400 is far beyond any count: it is held to the
  // largest whole number rather than converted into nonsense.
  const double whole = std::nearbyint(value);
  if (std::isnan(whole)) return 0;
  if (whole >= 0x1p63) return std::numeric_limits<long long>::max();
  if (whole < -0x1p63) return std::numeric_limits<long long>::min();
  return static_cast<long long>(whole);
}

std::string PrintUsing(std::string_view picture, double value) {
  std::size_t point = picture.find('.');
  int decimals = point == std::string_view::npos ? 0 : static_cast<int>(picture.size() - point - 1);
  // Halves round away from zero, as PRINT USING rounds them.
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
  std::string body = text;
  if (body == "-0" ||
      (body.rfind("-0.", 0) == 0 && body.find_first_not_of("-0.") == std::string::npos)) {
    body.erase(0, 1);  // a negative value that rounds to zero prints as zero
  }
  if (body.size() > picture.size()) return "%" + body;
  return Blanks(picture.size() - body.size()) + body;
}

std::string FormatCount(uint64_t count) {
  std::string text = std::to_string(count);
  if (text.size() > 3) text.insert(text.size() - 3, ",");
  if (text.size() > 7) text.insert(text.size() - 7, ",");
  return text;
}

std::string GroupedCount(uint64_t count) {
  std::string digits = std::to_string(count);
  for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
  return digits;
}

std::string Plural(uint64_t count, std::string_view one, std::string_view many) {
  return GroupedCount(count) + " " + std::string(count == 1 ? one : many);
}

std::string UpperKey(std::string key) {
  if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return key;
}

std::string_view TrimBlanksView(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TrimBlanks(std::string_view text) { return std::string(TrimBlanksView(text)); }

std::string TrimLeadingBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string PadTo(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

std::string Blanks(std::size_t count) { return std::string(count, ' '); }
