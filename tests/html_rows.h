// The rows of a table on a page and of a table in a text report, each as
// its cells' text joined by single blanks, so that a page and the text can be
// compared figure by figure; and how often a part stands in a text.
#pragma once

#include <sstream>
#include <string>
#include <vector>

inline std::string HtmlUnescaped(std::string text) {
  const std::pair<const char*, const char*> references[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [reference, character] : references) {
    for (std::size_t at = text.find(reference); at != std::string::npos;
         at = text.find(reference, at + 1)) {
      text.replace(at, std::string(reference).size(), character);
    }
  }
  return text;
}

// The rows of the body of the table of that class.
inline std::vector<std::string> PageTableRows(const std::string& html,
                                              const std::string& tableClass) {
  std::vector<std::string> rows;
  const std::size_t table = html.find("<table class=\"" + tableClass + "\"");
  if (table == std::string::npos) return rows;
  const std::size_t body = html.find("<tbody>", table);
  const std::size_t end = html.find("</table>", table);
  for (std::size_t row = html.find("<tr>", body); row < end; row = html.find("<tr>", row + 1)) {
    const std::size_t rowEnd = html.find("</tr>", row);
    std::string cells;
    for (std::size_t cell = html.find("<t", row + 4); cell < rowEnd;
         cell = html.find("<t", cell + 1)) {
      const std::size_t start = html.find('>', cell) + 1;
      const std::size_t stop = html.find("</t", start);
      cells += (cells.empty() ? "" : " ") + HtmlUnescaped(html.substr(start, stop - start));
      cell = stop;
    }
    rows.push_back(cells);
  }
  return rows;
}

// The lines after the one that starts with the heading, up to a blank line,
// their runs of blanks made one.
inline std::vector<std::string> TextTableRows(const std::string& text, const std::string& heading) {
  std::vector<std::string> rows;
  std::istringstream lines(text);
  std::string line;
  bool inTable = false;
  while (std::getline(lines, line)) {
    if (!inTable) {
      inTable = line.starts_with(heading);
      continue;
    }
    std::istringstream words(line);
    std::string word, row;
    while (words >> word) row += (row.empty() ? "" : " ") + word;
    if (row.empty()) break;
    rows.push_back(row);
  }
  return rows;
}

inline int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}
