#include "commands/html_writer.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>

#include "files/plain_file.h"

namespace {

// Pieces are handed on once this much is pending.
constexpr std::size_t kPieceSize = 64 * 1024;

}  // namespace

std::string HtmlEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string SvgNumber(double value) {
  if (!std::isfinite(value)) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string number = text;
  if (number.ends_with(".0")) number.resize(number.size() - 2);
  return number == "-0" ? "0" : number;
}

HtmlWriter& HtmlWriter::Markup(std::string_view markup) {
  pending_ += markup;
  DrainWhenFull();
  return *this;
}

HtmlWriter& HtmlWriter::Text(std::string_view text) { return Markup(HtmlEscaped(text)); }

HtmlWriter& HtmlWriter::Element(std::string_view tag, std::string_view text,
                                std::string_view attributes) {
  pending_ += '<';
  pending_ += tag;
  if (!attributes.empty()) {
    pending_ += ' ';
    pending_ += attributes;
  }
  pending_ += '>';
  pending_ += HtmlEscaped(text);
  pending_ += "</";
  pending_ += tag;
  pending_ += ">";
  DrainWhenFull();
  return *this;
}

void HtmlWriter::DrainWhenFull() {
  if (pending_.size() < kPieceSize) return;
  // After a failure the rest is dropped: the page is lost anyway.
  if (ok_) ok_ = drain_(pending_);
  pending_.clear();
}

bool HtmlWriter::Finish() {
  if (ok_ && !pending_.empty()) ok_ = drain_(pending_);
  pending_.clear();
  return ok_;
}

void PageStart(HtmlWriter& html, std::string_view title, std::string_view style) {
  html.Markup("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n")
      .Markup("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n")
      .Element("title", title)
      .Markup("\n<style>\n")
      .Markup(style)
      .Markup("</style>\n</head>\n<body>\n");
}

void PageEnd(HtmlWriter& html) { html.Markup("</body>\n</html>\n"); }

void TableStart(HtmlWriter& html, std::string_view caption,
                const std::vector<std::string>& headings, std::string_view cssClass) {
  html.Markup(cssClass.empty() ? "<table>" : "<table class=\"" + HtmlEscaped(cssClass) + "\">")
      .Element("caption", caption)
      .Markup("\n<thead><tr>");
  for (const std::string& heading : headings) html.Element("th", heading, "scope=\"col\"");
  html.Markup("</tr></thead>\n<tbody>\n");
}

void TableRow(HtmlWriter& html, const std::vector<HtmlCell>& cells) {
  html.Markup("<tr>");
  for (std::size_t c = 0; c < cells.size(); ++c) {
    std::string attributes = c == 0 ? "scope=\"row\"" : "";
    if (!cells[c].cssClass.empty()) {
      attributes += (attributes.empty() ? "" : " ") + std::string("class=\"") +
                    HtmlEscaped(cells[c].cssClass) + "\"";
    }
    html.Element(c == 0 ? "th" : "td", cells[c].text, attributes);
  }
  html.Markup("</tr>\n");
}

void TableEnd(HtmlWriter& html) { html.Markup("</tbody>\n</table>\n"); }

SvgChart::SvgChart(HtmlWriter& html, int width, int height, std::string_view title,
                   std::string_view description)
    : html_(html) {
  const std::string size = std::to_string(width) + " " + std::to_string(height);
  html_.Markup("<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"")
      .Markup(std::to_string(width))
      .Markup("\" height=\"")
      .Markup(std::to_string(height))
      .Markup("\" viewBox=\"0 0 " + size + "\" aria-label=\"")
      .Text(title)
      .Markup("\">\n")
      .Element("title", title)
      .Markup("\n")
      .Element("desc", description)
      .Markup("\n");
}

void SvgChart::Rect(double x, double y, double width, double height, std::string_view cssClass,
                    std::string_view tip, std::string_view attributes) {
  html_.Markup("<rect class=\"")
      .Text(cssClass)
      .Markup("\" x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" width=\"" +
              SvgNumber(width) + "\" height=\"" + SvgNumber(height) + "\"");
  if (!attributes.empty()) html_.Markup(" ").Markup(attributes);
  if (tip.empty()) {
    html_.Markup("/>\n");
  } else {
    html_.Markup(">").Element("title", tip).Markup("</rect>\n");
  }
}

void SvgChart::Line(double x1, double y1, double x2, double y2, std::string_view cssClass) {
  html_.Markup("<line class=\"")
      .Text(cssClass)
      .Markup("\" x1=\"" + SvgNumber(x1) + "\" y1=\"" + SvgNumber(y1) + "\" x2=\"" + SvgNumber(x2) +
              "\" y2=\"" + SvgNumber(y2) + "\"/>\n");
}

void SvgChart::Label(double x, double y, std::string_view text, std::string_view cssClass,
                     std::string_view anchor) {
  std::string attributes = "class=\"" + HtmlEscaped(cssClass) + "\" x=\"" + SvgNumber(x) +
                           "\" y=\"" + SvgNumber(y) + "\"";
  if (anchor != "start") attributes += " text-anchor=\"" + HtmlEscaped(anchor) + "\"";
  html_.Element("text", text, attributes).Markup("\n");
}

void SvgChart::End() { html_.Markup("</svg>\n"); }

Completion WriteHtmlFile(const std::filesystem::path& file,
                         const std::function<void(HtmlWriter&)>& write) {
  FileReplacement replacement(file);
  HtmlWriter html([&](std::string_view piece) { return replacement.Write(piece); });
  write(html);
  if (!html.Finish() || !replacement.Commit()) {
    return Failure{replacement.Error().empty() ? "cannot write " + file.string()
                                               : replacement.Error()};
  }
  return Success();
}

void AddHtmlOption(CLI::App& command, std::optional<std::string>& file, const std::string& what) {
  command
      .add_option("--html", file,
                  "write one HTML page to FILE instead of printing the text: " + what)
      ->type_name("FILE");
}
