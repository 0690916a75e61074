// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/show_date_time.h"
#include "screens/main_frame.h"
#include "support/display_bench.h"
#include "support/scenario.h"
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

constexpr int kBlack = 0, kBlue = 1, kGrey = 7;
const std::string kLegend = "KENWOOD HF TRANSCEIVER TS-450S";

struct ModelCase {
  std::vector<std::string> ids;  // answers, in order, after an IF answer
  std::string row10;             // row 10, columns 26 to 56
  int name_length;               // cells from column 49 written black on grey
};

TEST(ShowModel, WritesTheNameOverTheModelPartOfTheLegend) {
  const std::vector<ModelCase> cases{
      {{"ID009;"}, "KENWOOD HF TRANSCEIVER TS-850S ", 8},
      {{"ID001;"}, "KENWOOD HF TRANSCEIVER TS-940S ", 8},
      {{"ID002;"}, "KENWOOD HF TRANSCEIVER TS-811S ", 7},
      {{"ID003;"}, "KENWOOD HF TRANSCEIVER TS-711S ", 7},
      // Seven characters: the grey blank at column 56 stays from before.
      {{"ID009;", "ID004;"}, "KENWOOD HF TRANSCEIVER TS-440S ", 7},
      // No name found yet: nothing to show.
      {{"ID077;"}, "KENWOOD HF TRANSCEIVER TS-450S ", 0},
      {{"ID123;"}, "KENWOOD HF TRANSCEIVER TS-450S ", 0},
      {{"ID;"}, "KENWOOD HF TRANSCEIVER TS-450S ", 0},
      // A code outside the table keeps the last name.
      {{"ID002;", "ID123;"}, "KENWOOD HF TRANSCEIVER TS-811S ", 7},
  };
  for (const ModelCase& c : cases) {
    DisplayBench b;
    b.Feed(IfAnswer(IfParts{}));
    for (const std::string& id : c.ids) b.Feed(id);
    SCOPED_TRACE(c.ids.back());
    EXPECT_EQ(b.screen.Text(10, 26, 31), c.row10);
    EXPECT_TRUE(Shows(b.screen, {10, 26, kLegend.substr(0, 23), kBlue, kGrey}));
    for (int col = 49; col < 49 + c.name_length; ++col) EXPECT_EQ(b.screen.At(10, col).fg, kBlack);
    for (int col = 49 + c.name_length; col <= 55; ++col) EXPECT_EQ(b.screen.At(10, col).fg, kBlue);
    EXPECT_EQ(b.screen.At(10, 56).bg, kGrey);
  }
}

TEST(ShowModel, KeepsTheNameForALaterCodeOutsideTheTable) {
  DisplayBench b;
  b.Feed(IfAnswer(IfParts{}) + "ID009;");
  ShowDateTime(b.p);  // puts the frame's legend back
  ASSERT_EQ(b.screen.Text(10, 49, 7), "TS-450S");
  b.Feed("ID077;");
  EXPECT_TRUE(Shows(b.screen, {10, 49, "TS-850S ", kBlack, kGrey}));
  EXPECT_EQ(b.p.state.readouts.IdCode, "077");
  EXPECT_EQ(b.p.state.readouts.ModelName, "TS-850S ");
}

TEST(ShowModel, OtherAnswersNeverWriteOnRow10) {
  DisplayBench b;
  b.Feed(IfAnswer(IfParts{}) + "ID009;");
  const std::string before = b.screen.Text(10, 1, 80);
  b.Feed(IfAnswer(IfParts{.mode = '4', .function = '1'}) +
         "FL009003;PT06;SL00;SH07;SM0015;RM10009;MR0000000000000000000120;?;");
  EXPECT_EQ(b.screen.Text(10, 1, 80), before);
}

}  // namespace
}  // namespace halverin::test
