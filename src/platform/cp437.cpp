#include "platform/cp437.h"

#include <array>

namespace {

// Codes 0 to 31 and 127 to 255; 32 to 126 are ASCII.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr char32_t kHouse = 0x2302;  // 127

constexpr std::array<char32_t, 128> kUpperGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Look-alikes, sixteen codes to a line.
constexpr char kControlLookAlikes[] = " oO****.#o#mfdd*><|!PS-|^v><L-^v";
constexpr char kUpperLookAlikes[] =
    "CueaaaaceeeiiiAA"   // 128
    "EaAooouuyOUcLYPf"   // 144
    "aiounNao?--//!<>"   // 160
    "###|++++++|+++++"   // 176
    "++++-++++++++=++"   // 192
    "+++++++++++#####"   // 208
    "aBGpSsutFOOd8fen"   // 224
    "=+><||/~o..vn2# ";  // 240
static_assert(sizeof kControlLookAlikes == 33 && sizeof kUpperLookAlikes == 129);

}  // namespace

char32_t Cp437Unicode(uint8_t code) {
  if (code < 32) return kControlGlyphs[code];
  if (code < 127) return code;
  if (code == 127) return kHouse;
  return kUpperGlyphs[code - 128];
}

char Cp437LookAlike(uint8_t code) {
  if (code < 32) return kControlLookAlikes[code];
  if (code < 127) return static_cast<char>(code);
  if (code == 127) return '^';
  return kUpperLookAlikes[code - 128];
}

char Cp437LineDrawing(uint8_t code) {
  switch (code) {
    // Single, double and mixed frames all become the one line set a
    // terminal has.
    case 218:
    case 201:
    case 213:
    case 214:
      return 'l';
    case 191:
    case 187:
    case 184:
    case 183:
      return 'k';
    case 192:
    case 200:
    case 212:
    case 211:
      return 'm';
    case 217:
    case 188:
    case 190:
    case 189:
      return 'j';
    case 196:
    case 205:
      return 'q';
    case 179:
    case 186:
      return 'x';
    case 195:
    case 204:
    case 198:
    case 199:
      return 't';
    case 180:
    case 185:
    case 181:
    case 182:
      return 'u';
    case 194:
    case 203:
    case 209:
    case 210:
      return 'w';
    case 193:
    case 202:
    case 207:
    case 208:
      return 'v';
    case 197:
    case 206:
    case 216:
    case 215:
      return 'n';
    case 176:
      return 'h';
    case 177:
    case 178:
      return 'a';
    case 219:
      return '0';
    case 4:
      return '`';
    case 7:
    case 249:
    case 250:
      return '~';
    case 16:
    case 26:
      return '+';
    case 17:
    case 27:
      return ',';
    case 24:
    case 30:
      return '-';
    case 25:
    case 31:
      return '.';
    case 156:
      return '}';
    case 227:
      return '{';
    case 241:
      return 'g';
    case 242:
      return 'z';
    case 243:
      return 'y';
    case 248:
      return 'f';
    default:
      return 0;
  }
}
