// The text forms of numbers every screen, file and print-out relies on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text of a number (STR$): a minus sign or a blank, then the digits, no
// trailing blank. Whole numbers have no decimal point; 0.5 gives " .5".
std::string NumberText(double value);
std::string NumberText(long long value);
inline std::string NumberText(int value) { return NumberText(static_cast<long long>(value)); }

// The standard numeric form (PRINT of a number): the text of the number and one
// trailing blank.
std::string NumericForm(double value);
std::string NumericForm(long long value);
inline std::string NumericForm(int value) { return NumericForm(static_cast<long long>(value)); }

// The numeric value of a text (VAL): the leading decimal number, blanks
// ignored; 0 when the text does not begin with one.
double NumericValue(std::string_view text);

// Rounds to the nearest whole number, a half to the even one, as the PC's
// integer conversion does (0.5 gives 0, 1.5 and 2.5 give 2). A value beyond
// the range of a long long is held to its nearest end; NaN gives 0.
long long RoundToWhole(double value);

// PRINT USING with a picture of '#' places and at most one '.': the value
// rounded to the picture's decimals (a half away from zero) and right-aligned
// in it; a value that rounds to zero has no minus sign, and one that does not
// fit is printed whole with a "%" in front.
std::string PrintUsing(std::string_view picture, double value);

// A count with at most two commas: 28, 38,760, 3176,716,400.
std::string FormatCount(uint64_t count);

// A count with a comma between every three digits, as the command line
// writes it: 999, 1,000,000, 3,176,716,400.
std::string GroupedCount(uint64_t count);
// The grouped count and the word for one or for many: "1 set", "1,000 sets".
std::string Plural(uint64_t count, std::string_view one, std::string_view many);

// Letters of a key in upper case (an extended key is left as it is).
std::string UpperKey(std::string key);

std::string TrimBlanks(std::string_view text);
// The same as a view into the text.
std::string_view TrimBlanksView(std::string_view text);
std::string TrimLeadingBlanks(std::string_view text);
// The text followed by blanks up to the width (a longer text stays as it is).
std::string PadTo(std::string_view text, std::size_t width);
std::string Blanks(std::size_t count);
