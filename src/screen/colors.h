// The two colour schemes: attribute bytes, the named styles of the screens and
// the scheme a screen draws them in.
#pragma once

#include <cstdint>

#include "platform/console.h"

// (fg AND 15) + 128 when fg has bit 4 (blinking) + bg * 16.
uint8_t TextAttr(int fg, int bg);

// The sixteen colours of the PC; a foreground with kBlink added blinks.
namespace pc {
enum Color : int {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
  kBlink = 16,
};
}  // namespace pc

// A pair of colours in the colour scheme and the pair the monochrome scheme
// shows instead: light grey on black, or black on light grey ("MonoReverse").
struct Style {
  int fg;
  int bg;
  int monoFg;
  int monoBg;
};

namespace style {
// The sets every screen shares.
inline constexpr Style kBar{pc::kBlue, pc::kLightGrey, pc::kBlack, pc::kLightGrey};
inline constexpr Style kCaption{pc::kBlue, pc::kGreen, pc::kBlack, pc::kLightGrey};
inline constexpr Style kLogo{pc::kBrown, pc::kRed, pc::kLightGrey, pc::kBlack};
inline constexpr Style kMore{pc::kYellow + pc::kBlink, pc::kBlue, pc::kLightGrey, pc::kBlack};
inline constexpr Style kNormal{pc::kLightGrey, pc::kBlue, pc::kLightGrey, pc::kBlack};
inline constexpr Style kPanel{pc::kWhite, pc::kRed, pc::kLightGrey, pc::kBlack};
inline constexpr Style kPanelHighlight{pc::kYellow, pc::kRed, pc::kLightGrey, pc::kBlack};
inline constexpr Style kPlain{pc::kLightGrey, pc::kBlack, pc::kLightGrey, pc::kBlack};
inline constexpr Style kShadow{pc::kDarkGrey, pc::kRed, pc::kLightGrey, pc::kBlack};

// The others, named for their colours.
inline constexpr Style kBlackOnBlackMonoReverse{pc::kBlack, pc::kBlack, pc::kBlack, pc::kLightGrey};
inline constexpr Style kBlackOnLightGrey{pc::kBlack, pc::kLightGrey, pc::kLightGrey, pc::kBlack};
inline constexpr Style kBlackOnLightGreyMonoReverse{pc::kBlack, pc::kLightGrey, pc::kBlack,
                                                    pc::kLightGrey};
inline constexpr Style kBlackOnRed{pc::kBlack, pc::kRed, pc::kLightGrey, pc::kBlack};
inline constexpr Style kBlackOnRedMonoReverse{pc::kBlack, pc::kRed, pc::kBlack, pc::kLightGrey};
inline constexpr Style kBlinkingLightGreyOnRed{pc::kLightGrey + pc::kBlink, pc::kRed,
                                               pc::kLightGrey, pc::kBlack};
inline constexpr Style kBlinkingYellowOnBlack{pc::kYellow + pc::kBlink, pc::kBlack, pc::kLightGrey,
                                              pc::kBlack};
inline constexpr Style kBlinkingYellowOnRed{pc::kYellow + pc::kBlink, pc::kRed, pc::kLightGrey,
                                            pc::kBlack};
inline constexpr Style kDarkGreyOnBlack{pc::kDarkGrey, pc::kBlack, pc::kLightGrey, pc::kBlack};
inline constexpr Style kDarkGreyOnBlue{pc::kDarkGrey, pc::kBlue, pc::kLightGrey, pc::kBlack};
inline constexpr Style kDarkGreyOnRedMonoReverse{pc::kDarkGrey, pc::kRed, pc::kBlack,
                                                 pc::kLightGrey};
inline constexpr Style kGreenOnBlack{pc::kGreen, pc::kBlack, pc::kLightGrey, pc::kBlack};
inline constexpr Style kGreenOnBlackMonoReverse{pc::kGreen, pc::kBlack, pc::kBlack, pc::kLightGrey};
inline constexpr Style kGreenOnRed{pc::kGreen, pc::kRed, pc::kLightGrey, pc::kBlack};
inline constexpr Style kLightBlueOnBlack{pc::kLightBlue, pc::kBlack, pc::kLightGrey, pc::kBlack};
inline constexpr Style kLightBlueOnRed{pc::kLightBlue, pc::kRed, pc::kLightGrey, pc::kBlack};
inline constexpr Style kLightGreenOnBlack{pc::kLightGreen, pc::kBlack, pc::kLightGrey, pc::kBlack};
inline constexpr Style kLightGreenOnBlackMonoReverse{pc::kLightGreen, pc::kBlack, pc::kBlack,
                                                     pc::kLightGrey};
inline constexpr Style kLightCyanOnRed{pc::kLightCyan, pc::kRed, pc::kLightGrey, pc::kBlack};
inline constexpr Style kLightGreyOnBlackMonoReverse{pc::kLightGrey, pc::kBlack, pc::kBlack,
                                                    pc::kLightGrey};
inline constexpr Style kLightGreyOnBlueMonoReverse{pc::kLightGrey, pc::kBlue, pc::kBlack,
                                                   pc::kLightGrey};
inline constexpr Style kLightGreyOnRed{pc::kLightGrey, pc::kRed, pc::kLightGrey, pc::kBlack};
inline constexpr Style kLightGreyOnRedMonoReverse{pc::kLightGrey, pc::kRed, pc::kBlack,
                                                  pc::kLightGrey};
inline constexpr Style kRedOnBlack{pc::kRed, pc::kBlack, pc::kLightGrey, pc::kBlack};
inline constexpr Style kRedOnBlackMonoReverse{pc::kRed, pc::kBlack, pc::kBlack, pc::kLightGrey};
inline constexpr Style kRedOnRed{pc::kRed, pc::kRed, pc::kLightGrey, pc::kBlack};
inline constexpr Style kRedOnRedMonoReverse{pc::kRed, pc::kRed, pc::kBlack, pc::kLightGrey};
inline constexpr Style kWhiteOnBlack{pc::kWhite, pc::kBlack, pc::kLightGrey, pc::kBlack};
inline constexpr Style kWhiteOnBlue{pc::kWhite, pc::kBlue, pc::kLightGrey, pc::kBlack};
inline constexpr Style kWhiteOnRedMonoReverse{pc::kWhite, pc::kRed, pc::kBlack, pc::kLightGrey};
inline constexpr Style kYellowOnBlack{pc::kYellow, pc::kBlack, pc::kLightGrey, pc::kBlack};
inline constexpr Style kYellowOnBlackMonoReverse{pc::kYellow, pc::kBlack, pc::kBlack,
                                                 pc::kLightGrey};
inline constexpr Style kYellowOnBlue{pc::kYellow, pc::kBlue, pc::kLightGrey, pc::kBlack};
inline constexpr Style kYellowOnBlueMonoReverse{pc::kYellow, pc::kBlue, pc::kBlack, pc::kLightGrey};
inline constexpr Style kYellowOnBrown{pc::kYellow, pc::kBrown, pc::kLightGrey, pc::kBlack};
inline constexpr Style kYellowOnLightGreyMonoReverse{pc::kYellow, pc::kLightGrey, pc::kBlack,
                                                     pc::kLightGrey};
inline constexpr Style kYellowOnRedMonoReverse{pc::kYellow, pc::kRed, pc::kBlack, pc::kLightGrey};
}  // namespace style

// The scheme a screen draws in, chosen by colorOn when the screen starts.
class ColorScheme {
 public:
  // colorOn 1 is the colour scheme; any other value the monochrome one.
  explicit constexpr ColorScheme(int colorOn) : colour_(colorOn == 1) {}

  bool InColour() const { return colour_; }

  // The console's colours become the style's pair in this scheme; the border
  // is always black.
  void Use(Console& console, const Style& style) const;
  // The attribute byte of the style's pair in this scheme.
  constexpr uint8_t Attr(const Style& style) const {
    return colour_ ? MakeAttribute(style.fg, style.bg) : MakeAttribute(style.monoFg, style.monoBg);
  }

 private:
  bool colour_;
};

// For what is shown in monochrome whatever the scheme.
inline constexpr ColorScheme kMonochrome{0};
