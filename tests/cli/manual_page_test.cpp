// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page and --help describe the same options.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "cli/options.h"
#include "simulator/sim_options.h"

namespace halverin {
namespace {

// Options as words of their own: "-serial" in "USB-serial" is none.
std::set<std::string> OptionsIn(const std::string& text) {
  // Group 1 demands the start of the text, white space or one of [ ( | , before the dash, and only
  // group 2, the option itself, is kept. The name ends at the first character that is no
  // lower-case letter or hyphen, so "[--port=4" yields "--port".
  static const std::regex option(R"((^|[\s\[(|,])(--?[a-z][a-z-]*))");
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
    found.insert((*it)[2].str());
  return found;
}

// The tags of the OPTIONS section: the line after each ".TP", "\-" read as "-".
std::set<std::string> ManualOptions(const std::string& page) {
  // The heading must be there, for substr throws when start is npos; the tests assert it before
  // they call this. The search for the end begins at start + 1 so as not to find the same heading
  // again, and if no section follows, the length is large enough to reach the end of the page.
  const std::size_t start = page.find("\n.SH OPTIONS\n");
  const std::size_t end = page.find("\n.SH ", start + 1);
  std::istringstream section(page.substr(start, end - start));
  std::set<std::string> found;
  bool tag = false;
  // The step of the loop also runs after continue, so tag tells whether the line before the
  // current one began with ".TP".
  for (std::string line; std::getline(section, line); tag = line.rfind(".TP", 0) == 0) {
    if (!tag) continue;
    // This must come before OptionsIn, which finds nothing in "\-\-port": a backslash may not
    // stand before an option there.
    line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
    for (const std::string& o : OptionsIn(line)) found.insert(o);
  }
  return found;
}

std::string ManualPage(const std::string& name = "halverin.1") {
  // A page that cannot be opened gives an empty string, which then fails the checks for its
  // headings.
  std::ifstream in(HALVERIN_SOURCE_DIR "/man/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ManualPage, ListsTheOptionsThatHelpLists) {
  const std::string page = ManualPage();
  ASSERT_NE(page.find("\n.SH OPTIONS\n"), std::string::npos) << "no OPTIONS section";
  const std::set<std::string> help = OptionsIn(UsageText());
  // Guards the comparison below: two empty sets would be equal and prove nothing.
  EXPECT_GE(help.size(), 5u) << "the --help text was not read";
  EXPECT_EQ(ManualOptions(page), help);
}

TEST(ManualPage, TheSimulatorsPageListsTheOptionsItsHelpLists) {
  const std::string page = ManualPage("halverin-sim.1");
  ASSERT_NE(page.find("\n.SH OPTIONS\n"), std::string::npos) << "no OPTIONS section";
  const std::set<std::string> help = OptionsIn(sim::SimUsage());
  EXPECT_GE(help.size(), 9u) << "the --help text was not read";
  EXPECT_EQ(ManualOptions(page), help);
}

TEST(ManualPage, HasTheSectionsOfAProgramsPage) {
  const std::string page = ManualPage();
  // With a newline on both sides a name must fill its whole heading line, so a longer heading that
  // merely begins with it does not count.
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES",
                              "ENVIRONMENT", "EXIT STATUS"})
    EXPECT_NE(page.find("\n.SH " + std::string(section) + "\n"), std::string::npos) << section;
}

}  // namespace
}  // namespace halverin
