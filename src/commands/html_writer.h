// Pages of the command line as HTML that stands alone: its style and its
// charts (inline SVG) inside it, no script, nothing fetched from elsewhere.
// The writer hands the page on a piece at a time, so a long page never sits
// whole in memory.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wheel/outcome.h"

namespace CLI {
class App;
}

// The text with & < > " and ' as character references, so that it stands in
// an element or a quoted attribute as text and never as markup.
[[nodiscard]] std::string HtmlEscaped(std::string_view text);

// A number for an SVG coordinate: at most one decimal, no exponent.
[[nodiscard]] std::string SvgNumber(double value);

class HtmlWriter {
 public:
  // Takes each finished piece of the page; false when it could not.
  using Drain = std::function<bool(std::string_view)>;
  explicit HtmlWriter(Drain drain) : drain_(std::move(drain)) {}

  // Markup as it stands.
  HtmlWriter& Markup(std::string_view markup);
  // Text, escaped.
  HtmlWriter& Text(std::string_view text);
  // <tag attributes>text</tag>, the text escaped; the attributes are markup.
  HtmlWriter& Element(std::string_view tag, std::string_view text,
                      std::string_view attributes = {});
  // Hands on what is left; false when any piece could not be handed on.
  [[nodiscard]] bool Finish();

 private:
  void DrainWhenFull();
  Drain drain_;
  std::string pending_;
  bool ok_ = true;
};

// The doctype, the head with the title and the style, and the opening of the
// body; PageEnd closes them.
void PageStart(HtmlWriter& html, std::string_view title, std::string_view style);
void PageEnd(HtmlWriter& html);

// A table cell: its text and, when given, a class that styles it.
struct HtmlCell {
  std::string text;
  std::string cssClass;
};

// A table with a caption and a row of column headings; the first cell of
// each row heads its row.
void TableStart(HtmlWriter& html, std::string_view caption,
                const std::vector<std::string>& headings, std::string_view cssClass = {});
void TableRow(HtmlWriter& html, const std::vector<HtmlCell>& cells);
void TableEnd(HtmlWriter& html);

// One chart as an <svg> element with its title and a description, which a
// screen reader reads in its place; End closes it.
class SvgChart {
 public:
  SvgChart(HtmlWriter& html, int width, int height, std::string_view title,
           std::string_view description);
  SvgChart(const SvgChart&) = delete;
  SvgChart& operator=(const SvgChart&) = delete;

  // A rectangle; with a tip, the tip is its own title. `attributes` are
  // markup added to the element (data-* for a reader of the page).
  void Rect(double x, double y, double width, double height, std::string_view cssClass,
            std::string_view tip = {}, std::string_view attributes = {});
  void Line(double x1, double y1, double x2, double y2, std::string_view cssClass);
  // Text whose x is its start, middle or end as `anchor` says.
  void Label(double x, double y, std::string_view text, std::string_view cssClass,
             std::string_view anchor = "start");
  void End();

 private:
  HtmlWriter& html_;
};

// Writes the page that `write` makes to the file, through its atomic
// replacement: the old file stays whole unless the whole page was written.
// A failure with the reason when anything failed.
[[nodiscard]] Completion WriteHtmlFile(const std::filesystem::path& file,
                                       const std::function<void(HtmlWriter&)>& write);

// Adds --html FILE to a subcommand: the page is written to FILE in place of
// the text; `what` says what the page shows.
void AddHtmlOption(CLI::App& command, std::optional<std::string>& file, const std::string& what);
