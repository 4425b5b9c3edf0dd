#include "main/lottery_size.h"
#include "main/save_settings.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/field_input.h"
#include "text/text_forms.h"

namespace {
void DrawPoolSizeDialog(Console& console, const ColorScheme& scheme) {
  scheme.Use(console, style::kLightGreyOnBlackMonoReverse);
  console.Cls();
  scheme.Use(console, style::kShadow);
  DrawFrame(console, {.top = 8, .left = 10, .bottom = 15, .right = 70});
  for (int row = 9; row <= 14; ++row) console.PrintAt(row, 11, Blanks(59));
  scheme.Use(console, style::kPanelHighlight);
  console.PrintAt(9, 12, "What is the highest number which can be drawn in this");
  console.PrintAt(10, 12, "Lottery.  This can be any number from 30 to 80.      ");
  console.PrintAt(12, 38, "__");
}

enum class Step { FirstDigit, SecondKey, Answer, Done };
}  // namespace

void AskPoolSize(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  DrawPoolSizeDialog(console, ColorScheme(state.colorOn));

  std::string firstDigit;
  int number = 0;
  Step step = Step::FirstDigit;
  while (step != Step::Done) {
    const std::string key = machine.keyboard.WaitKey();
    switch (step) {
      case Step::FirstDigit:
        if (key == keys::kEsc) {
          step = Step::Done;
        } else if (IsDigitKey(key, '3', '8')) {
          firstDigit = key;
          console.PrintAt(12, 38, firstDigit);  // the second underline stays beside it
          step = Step::SecondKey;
        } else {
          console.Beep();
        }
        break;
      case Step::SecondKey:
        if (key == keys::kEsc) {
          step = Step::Done;
        } else if (key == keys::kBackspace) {
          console.PrintAt(12, 38, "__");
          step = Step::FirstDigit;
        } else {
          // A key that is not a digit leaves the first digit alone, which is too small.
          const int value = IsDigitKey(key) ? static_cast<int>(NumericValue(firstDigit + key))
                                            : static_cast<int>(NumericValue(firstDigit));
          if (value < 30 || value > 80) {
            console.Beep();
          } else {
            number = value;
            console.PrintAt(12, 38, firstDigit + key);
            console.PrintAt(14, 28, "Is this correct? (y/n)");
            step = Step::Answer;
          }
        }
        break;
      case Step::Answer:
        if (key == "Y" || key == "y") {
          state.poolSize = static_cast<int16_t>(number);
          step = Step::Done;
        } else if (key == "N" || key == "n") {
          console.PrintAt(12, 38, "__");
          console.PrintAt(14, 28, Blanks(22));
          step = Step::FirstDigit;
        } else {
          console.Beep();
        }
        break;
      case Step::Done:
        break;
    }
  }
  SaveSettings(state, machine);
}
