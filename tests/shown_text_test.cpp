#include "text/shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_test.h"

namespace {

using TextCase = TestCase<std::string, std::string>;

TEST(ShownText, ControlBytesAndBrokenUtf8AreEscaped) {
  const TextCase cases[] = {
      {"3 7 12", "3 7 12"},
      {"\x1b[2J", "\\x1b[2J"},
      {"a\tb\rc\n\x7f", "a\\x09b\\x0dc\\x0a\\x7f"},
      {"Lotto \xc3\xa9t\xc3\xa9 \xe2\x82\xac", "Lotto \xc3\xa9t\xc3\xa9 \xe2\x82\xac"},  // é, €
      {"\xc3", "\\xc3"},                    // cut short
      {"\xc0\xaf", "\\xc0\\xaf"},           // overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},                              // the one-byte CSI of C1
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xff\xfe", "\\xff\\xfe"},
  };
  ExpectEachCase<std::string, std::string>(cases, EscapedText);
}

TEST(ShownText, AQuoteHoldsAtMostSixtyCharacters) {
  EXPECT_EQ(Quoted("x"), "\"x\"");
  EXPECT_EQ(Quoted(std::string(60, 'a')), "\"" + std::string(60, 'a') + "\"");
  EXPECT_EQ(Quoted(std::string(128 * 1024, 'a')), "\"" + std::string(60, 'a') + "...\"");
  // An escape counts as one character and is never split; nor is a UTF-8 one.
  EXPECT_EQ(Excerpt(std::string(59, 'a') + "\x1b\x1b"), std::string(59, 'a') + "\\x1b...");
  EXPECT_EQ(Excerpt(std::string(59, 'a') + "\xc3\xa9\xc3\xa9"),
            std::string(59, 'a') + "\xc3\xa9...");
}

TEST(ShownText, LongLinesBreakAtWordsUnderTheirStart) {
  const TextCase cases[] = {
      {"short line\n", "short line\n"},
      {"one two three four five six seven eight", "one two three four five six\nseven eight"},
      // An option's description goes on under itself.
      {"  --pool N    the highest number of the lottery and more words",
       "  --pool N    the highest\n              number of the\n              lottery and more\n"
       "              words"},
      // A word longer than the line stays whole.
      {"a " + std::string(40, 'x') + " b", "a\n" + std::string(40, 'x') + "\nb"},
      {std::string(30, '=') + "\nnext", std::string(30, '=') + "\nnext"},
  };
  ExpectEachCase<std::string, std::string>(
      cases, [](const std::string& text) { return WrapAtWords(text, 30); });
}

}  // namespace
