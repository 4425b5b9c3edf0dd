#include "platform/cell_look.h"

#include <array>
#include <cstdint>

namespace {

// The PC's sixteen colours as red, green and blue.
constexpr std::array<uint32_t, 16> kPcRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Entries 16-231 of the palette are a 6x6x6 cube of these levels, 232-255
// a ramp of greys from 8 in steps of 10.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

constexpr uint32_t PaletteRgb(int entry) {
  if (entry >= 232) {
    const auto grey = static_cast<uint32_t>(8 + 10 * (entry - 232));
    return grey << 16 | grey << 8 | grey;
  }
  const int cube = entry - 16;
  return static_cast<uint32_t>(kCubeLevels[static_cast<std::size_t>(cube / 36)] << 16 |
                               kCubeLevels[static_cast<std::size_t>(cube / 6 % 6)] << 8 |
                               kCubeLevels[static_cast<std::size_t>(cube % 6)]);
}

// Red, green and blue weighted as given.
constexpr int Distance(uint32_t a, uint32_t b, std::array<int, 3> weights = {1, 1, 1}) {
  int sum = 0;
  for (std::size_t part = 0; part < weights.size(); ++part) {
    const auto shift = static_cast<uint32_t>(16 - 8 * part);
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    sum += weights[part] * d * d;
  }
  return sum;
}

constexpr std::array<int, 16> kPalette256 = [] {
  std::array<int, 16> nearest{};
  for (std::size_t pc = 0; pc < nearest.size(); ++pc) {
    int best = 16;
    for (int entry = 17; entry < 256; ++entry) {
      if (Distance(PaletteRgb(entry), kPcRgb[pc]) < Distance(PaletteRgb(best), kPcRgb[pc])) {
        best = entry;
      }
    }
    nearest[pc] = best;
  }
  return nearest;
}();

// Green counts most and blue least, as in how bright each looks, so that
// yellow is nearer white than green or red.
constexpr std::array<int, 3> kLookedWeights = {3, 6, 1};

// Eight colours show a bright colour as its dark one in bold, so a bright
// colour on its own dark one (yellow on brown) would be one colour on the
// same, and nothing of it shows where bold is not brightened: it takes the
// nearest of the other seven instead, still in bold.
int EightColorsApart(int pcForeground, int pcBackground) {
  const uint32_t wanted = kPcRgb[static_cast<std::size_t>(pcForeground)];
  int best = -1;
  int bestDistance = 0;
  for (int color = 0; color < 8; ++color) {
    if (color == pcBackground) continue;
    const auto shown = static_cast<std::size_t>(color | (pcForeground & 8));
    const int distance = Distance(kPcRgb[shown], wanted, kLookedWeights);
    if (best < 0 || distance < bestDistance) {
      best = color;
      bestDistance = distance;
    }
  }
  return TerminalColor(best);
}

// The terminal colour a PC colour shows in, on a terminal with colours.
int ShownColor(int pcColor, ColorDepth depth) {
  const auto pc = static_cast<std::size_t>(pcColor);
  if (depth == ColorDepth::kPalette256) return kPalette256[pc];
  if (depth == ColorDepth::kDirect) return static_cast<int>(kPcRgb[pc]);
  return TerminalColor(pcColor);
}

}  // namespace

CellLook LookOf(uint8_t attribute, ColorDepth depth) {
  const int fg = attribute & 15;
  const int bg = (attribute >> 4) & 7;
  CellLook look;
  look.blink = (attribute & 128) != 0;
  look.blank = fg == bg;
  switch (depth) {
    case ColorDepth::kDirect:
    case ColorDepth::kPalette256:
    case ColorDepth::kSixteen:
      look.foreground = ShownColor(fg, depth);
      look.background = ShownColor(bg, depth);
      break;
    case ColorDepth::kEight:
      look.foreground = TerminalColor(fg & 7);
      look.background = TerminalColor(bg);
      look.bold = (fg & 8) != 0;
      // Dark grey on black would need one pair more than the 63 such a
      // terminal has: light grey, dimmed, looks the same.
      if (fg == 8 && bg == 0) {
        look.foreground = 7;
        look.bold = false;
        look.dim = true;
      } else if (!look.blank && look.foreground == look.background) {
        look.foreground = EightColorsApart(fg, bg);
      }
      break;
    case ColorDepth::kMonochrome:
      // Light grey backgrounds are the PC's inverse video. Dark grey is the
      // one bright colour darker than normal text, so it gets no bold.
      look.reverse = bg == 7;
      look.bold = fg > 8;
      break;
  }
  if (look.blank) {
    // Any glyph colour shows the same; one that differs from the background
    // keeps the colour pairs an eight-colour terminal needs within its 63.
    look.bold = false;
    if (depth != ColorDepth::kMonochrome) look.foreground = ShownColor(bg == 0 ? 7 : 0, depth);
  }
  return look;
}
