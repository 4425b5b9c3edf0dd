// Text from elsewhere (a file's line, an argument) as a message shows it, and
// text for an 80-column terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The length of the valid UTF-8 sequence at the start of the text (1 for
// any ASCII byte), or 0 when it does not start with one.
[[nodiscard]] std::size_t Utf8Length(std::string_view text);

// Whether every byte is a printable ASCII character: text that every way of
// showing it shows as it is.
[[nodiscard]] bool IsPrintableAscii(std::string_view text);

// The text with every control byte and every byte that is not part of valid
// UTF-8 written as \xNN, so that nothing in it can act on the terminal.
std::string EscapedText(std::string_view text);

// At most `most` characters of the text, escaped, with "..." for the rest:
// a long line of junk is named, not echoed whole.
inline constexpr std::size_t kMostQuoted = 60;
std::string Excerpt(std::string_view text, std::size_t most = kMostQuoted);
// The excerpt in double quotes.
std::string Quoted(std::string_view text);

// The text with every line longer than `width` columns broken at blanks; a
// line's continuations start under the column where its words start after
// its leading blanks and, when it begins with blanks, after its first gap of
// two blanks or more (the description of an option beside its name). A word
// longer than a line is left whole.
std::string WrapAtWords(std::string_view text, std::size_t width = 80);
