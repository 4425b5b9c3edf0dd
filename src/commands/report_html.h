// The report of a list as one page to look at and to print: the list in
// words, its chances beside as many random tickets, the sets that hold each
// number of the pool, the guarantee and its holes, and in a game with tiers
// each tier beside random tickets and what the tickets are worth. Every
// figure on it is the one the text report prints.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/html_writer.h"
#include "commands/report_text.h"

// sets[n - 1]: how many sets of the list hold the number n, for 1..pool.
[[nodiscard]] std::vector<uint64_t> SetsHoldingEachNumber(const ListReport& report);

void WriteReportPage(const ListReport& report, HtmlWriter& html);
