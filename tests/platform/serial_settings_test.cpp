// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/serial_settings.h"

#include <gtest/gtest.h>

namespace halverin {
namespace {

TEST(SerialSettings, RadioLineIs4800Baud8N2WithHandshake) {
  const std::optional<termios> t = TermiosFor(kRadioLine);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(cfgetispeed(&*t), B4800);
  EXPECT_EQ(cfgetospeed(&*t), B4800);
  // CSIZE masks a field of several bits, so the masked value is compared whole; testing it as a
  // flag would accept other widths.
  EXPECT_EQ(t->c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(t->c_cflag & PARENB);
  EXPECT_TRUE(t->c_cflag & CSTOPB);
  EXPECT_TRUE(t->c_cflag & CRTSCTS);
  EXPECT_TRUE(t->c_cflag & CLOCAL) << "carrier detect must be ignored";
  EXPECT_TRUE(t->c_cflag & CREAD);
}

TEST(SerialSettings, RadioLineIsRawAndDoesNotBlock) {
  const std::optional<termios> t = TermiosFor(kRadioLine);
  ASSERT_TRUE(t.has_value());
  EXPECT_FALSE(t->c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN));
  EXPECT_FALSE(t->c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF));
  EXPECT_FALSE(t->c_oflag & OPOST) << "no line ends may be added to what is sent";
  // With VMIN and VTIME both zero, read() returns at once with what has come, or with 0 when
  // nothing has.
  EXPECT_EQ(t->c_cc[VMIN], 0);
  EXPECT_EQ(t->c_cc[VTIME], 0);
}

TEST(SerialSettings, OtherShapesOfLine) {
  SerialSettings s;
  s.bits_per_second = 9600;
  s.parity = Parity::Odd;
  s.data_bits = 7;
  s.stop_bits = 1;
  s.rts_cts = false;
  const std::optional<termios> t = TermiosFor(s);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(cfgetospeed(&*t), B9600);
  EXPECT_EQ(t->c_cflag & CSIZE, static_cast<tcflag_t>(CS7));
  // Odd parity takes both bits: PARENB alone means even parity, and PARODD has no effect without
  // PARENB.
  EXPECT_EQ(t->c_cflag & (PARENB | PARODD), static_cast<tcflag_t>(PARENB | PARODD));
  EXPECT_FALSE(t->c_cflag & CSTOPB);
  EXPECT_FALSE(t->c_cflag & CRTSCTS);
}

TEST(SerialSettings, UnsupportedValuesGiveNothing) {
  // Changes one field of a default SerialSettings and tells whether TermiosFor gives a result, so
  // each case departs from the defaults in a single value.
  const auto with = [](auto change) {
    SerialSettings s;
    change(s);
    return TermiosFor(s).has_value();
  };
  // One away from the 4800 accepted above: a rate must match exactly and is not rounded to a near
  // one.
  EXPECT_FALSE(with([](SerialSettings& s) { s.bits_per_second = 4801; }));
  EXPECT_FALSE(with([](SerialSettings& s) { s.data_bits = 9; }));
  EXPECT_FALSE(with([](SerialSettings& s) { s.stop_bits = 3; }));
}

}  // namespace
}  // namespace halverin
