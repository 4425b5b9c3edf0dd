// The report of a list as a user reads it, and as one JSON object.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "commands/list_source.h"
#include "wheel/guarantee_holes.h"
#include "wheel/list_odds.h"

// The holes of one guarantee "t if m", as asked with --holes T:M.
struct HolesOfGuarantee {
  int t = 0;
  int m = 0;
  GuaranteeHoles holes;
};

struct ListReport {
  std::string listName;  // as the user named it, or DRW-SIX.DAT
  CurrentList list;
  ListOdds odds;
  std::vector<double> expected;       // by t, exactly t
  std::vector<double> randomAtLeast;  // by t, t or more
  std::optional<HolesOfGuarantee> holes;
};

std::string ReportText(const ListReport& report);
void WriteReportJson(const ListReport& report, std::ostream& out);

// Shares and chances as the report prints them; exposed for their tests.
std::string GroupedCount(uint64_t count);  // 3,176,716,400
// The count and the word for one or for many: "1 set", "12 sets".
std::string Plural(uint64_t count, const std::string& one, const std::string& many);
std::string OneIn(double chance);                    // "1 in 2,796,763", "never"
std::string Percent(uint64_t part, uint64_t whole);  // exact: "100%" only when all
std::string Percent(double share);
std::string Decimal(double value);  // three significant digits, no exponent
