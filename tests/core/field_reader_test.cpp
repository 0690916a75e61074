// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace halverin {
namespace {

using Fields = std::vector<std::string>;

// Every field the data hold, in order.
Fields AllFields(std::string_view data) {
  // NextField gives an optional, so an empty field still counts as a field and the loop ends only
  // when there is none left.
  FieldReader reader(data);
  Fields fields;
  while (auto field = reader.NextField()) fields.push_back(*field);
  return fields;
}

struct Case {
  std::string_view rule;
  // A view keeps its own length, so a case with NUL bytes needs the sv suffix; a plain literal
  // would end at the first NUL.
  std::string_view data;
  Fields fields;
};

TEST(FieldReader, ReadingRules) {
  using namespace std::string_view_literals;
  // A comma promises another field and a line end does not: "a," gives two fields, "a\r\n" one. A
  // closing quote ends its field even without a comma, so "\"a\"b,c" gives a, b and c. Unlike a
  // line end in plain text, one inside quotes belongs to the field, and a quote never closed takes
  // all the rest.
  const Case cases[] = {
      {"comma separates", "a,b,c", {"a", "b", "c"}},
      {"blanks before and after dropped", "  a  ,   b ", {"a", "b"}},
      {"blanks inside kept", " DX  window ,x", {"DX  window", "x"}},
      {"one blank reads as empty", "0, ,05", {"0", "", "05"}},
      {"empty fields between commas", ",,", {"", "", ""}},
      {"CR LF ends a field like a comma", "a\r\nb,c\r\n", {"a", "b", "c"}},
      {"CR alone is a line end", "a\rb", {"a", "b"}},
      {"LF alone is a line end", "a\nb,c\n", {"a", "b", "c"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"line ends mixed", "a\nb\r\nc\rd\n", {"a", "b", "c", "d"}},
      {"empty line is an empty field", "a\r\n\r\nb", {"a", "", "b"}},
      {"empty Unix line is an empty field", "a\n\nb", {"a", "", "b"}},
      {"blanks before a line end dropped", "a  \nb", {"a", "b"}},
      {"quoted field keeps commas and line ends", "\"a, b\r\nc\",d", {"a, b\r\nc", "d"}},
      {"quoted field keeps its blanks", "\"  a  \",b", {"  a  ", "b"}},
      {"blanks after closing quote skipped", "\"a\"   ,b", {"a", "b"}},
      {"line end after closing quote consumed", "\"a\"  \r\nb", {"a", "b"}},
      {"LF after closing quote consumed", "\"a\"\nb", {"a", "b"}},
      {"quoted field keeps a lone LF", "\"a\nb\",c", {"a\nb", "c"}},
      {"text after closing quote starts next field", "\"a\"b,c", {"a", "b", "c"}},
      {"quote inside a plain field is kept", "a\"b,c", {"a\"b", "c"}},
      {"quote after blanks opens a quoted field", "  \"a,b\"", {"a,b"}},
      {"unclosed quote runs to the end", "\"a,b\r\nc", {"a,b\r\nc"}},
      {"empty quoted field", "\"\",x", {"", "x"}},
      {"NUL bytes ignored", "a\0b,\0c\0"sv, {"ab", "c"}},
      {"1Ah ends the data", "a,b\x1A,c,d", {"a", "b"}},
      {"1Ah inside quotes ends the data", "\"a\x1A b\",c", {"a"}},
      {"last field without line end", "a,b", {"a", "b"}},
      {"comma at the end promises an empty field", "a,", {"a", ""}},
      {"blanks at the end are an empty field", "a,   ", {"a", ""}},
      {"blanks alone are an empty field", "   ", {""}},
      {"line end at the end promises nothing", "a\r\n", {"a"}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(AllFields(c.data), c.fields) << c.rule;
}

// The field after the long one shows that reading goes on at the right place and that no remainder
// of the x's turns up as a field of its own.
TEST(FieldReader, AFieldLongerThan255CharactersIsReadWhole) {
  const std::string long_field(1000, 'x');
  EXPECT_EQ(AllFields(long_field + ",y"), (Fields{long_field, "y"}));
}

TEST(FieldReader, DataRemainUntilTheEndOrA1AhByte) {
  struct Remain {
    std::string_view data;
    // What DataRemain says before any reading and again after a single NextField.
    bool before, after_one_field;
  };
  using namespace std::string_view_literals;
  // Line ends already consumed, NUL bytes and whatever stands behind a 1Ah do not count as
  // remaining data, but a blank does. The literals are split after \x1A because a, b and c are
  // hexadecimal digits and would be read as part of the escape.
  const Remain cases[] = {
      {"", false, false},
      {"\x1A"
       "abc",
       false, false},
      {"a\r\n", true, false},
      {"a\r\nb", true, true},
      {"a\r\n\x1A"
       "b",
       true, false},
      {"a\r\n\0\0"sv, true, false},
      {"a\r\n ", true, true},  // a blank is data; a record read from it is cut short
  };
  for (const Remain& c : cases) {
    FieldReader reader(c.data);
    EXPECT_EQ(reader.DataRemain(), c.before) << c.data;
    // The field itself does not matter here. On empty data there is none, and DataRemain must
    // still be false afterwards.
    reader.NextField();
    EXPECT_EQ(reader.DataRemain(), c.after_one_field) << c.data;
  }
}

TEST(FieldReader, ReadingPastTheEndGivesNothingAgainAndAgain) {
  FieldReader reader("a");
  EXPECT_EQ(reader.NextField(), "a");
  // Asked twice, because the end must be a lasting state: a further call neither starts over nor
  // gives an empty field.
  EXPECT_EQ(reader.NextField(), std::nullopt);
  EXPECT_EQ(reader.NextField(), std::nullopt);
}

TEST(ReadTypedField, OneFieldOrTheQuestionAgain) {
  struct Typed {
    std::string_view line, text;
    // Set only when something other than blanks is left after the first field. "a," and "a,  "
    // therefore count as one field here, although NextField would give an empty second one.
    bool more_follows;
  };
  // Commas inside quotes belong to the field, so "\"a,b\"" has nothing following. In "\"a\"b" the
  // b stands outside the quotes and is reported, though no comma separates it.
  const Typed cases[] = {
      {"", "", false},
      {"   ", "", false},
      {"  myfile  ", "myfile", false},
      {"my file", "my file", false},
      {"a,b", "a", true},
      {"a , b", "a", true},
      {"a,", "a", false},
      {"a,  ", "a", false},
      {"\"a,b\"", "a,b", false},
      {"\"  a\"", "  a", false},
      {"\"a\" ,b", "a", true},
      {"\"a\"b", "a", true},  // nothing typed is dropped unseen
      {"\"abc", "abc", false},
  };
  // The line is put between quotes in the messages so that an empty or blank one can still be
  // seen.
  for (const Typed& c : cases) {
    const TypedField typed = ReadTypedField(c.line);
    EXPECT_EQ(typed.text, c.text) << "'" << c.line << "'";
    EXPECT_EQ(typed.more_follows, c.more_follows) << "'" << c.line << "'";
  }
}

}  // namespace
}  // namespace halverin
