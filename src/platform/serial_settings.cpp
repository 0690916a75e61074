// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/serial_settings.h"

namespace halverin {
namespace {

std::optional<speed_t> SpeedFor(int bits_per_second) {
  switch (bits_per_second) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return std::nullopt;
  }
}

std::optional<tcflag_t> DataBitsFlag(int data_bits) {
  switch (data_bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: return std::nullopt;
  }
}

tcflag_t ParityFlags(Parity parity) {
  switch (parity) {
    case Parity::Even: return PARENB;
    // PARODD only selects the kind of parity; without PARENB no parity bit is used at all.
    case Parity::Odd: return PARENB | PARODD;
    case Parity::None: break;
  }
  return 0;
}

}  // namespace

std::optional<termios> TermiosFor(const SerialSettings& settings) {
  const std::optional<speed_t> speed = SpeedFor(settings.bits_per_second);
  const std::optional<tcflag_t> size = DataBitsFlag(settings.data_bits);
  // Checked before any flag is built, so an unsupported value yields nothing rather than a nearby
  // setting.
  if (!speed || !size || (settings.stop_bits != 1 && settings.stop_bits != 2)) return std::nullopt;

  termios t{};
  cfmakeraw(&t);
  // The size is a field of several bits and cfmakeraw() has set it to CS8, so it must be cleared
  // first: on Linux CS7 (0x20) ORed onto CS8 (0x30) would remain CS8.
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  // HUPCL: the handshake lines drop when the port closes, as they rose on open.
  t.c_cflag |= *size | ParityFlags(settings.parity) | CREAD | CLOCAL | HUPCL;
  if (settings.stop_bits == 2) t.c_cflag |= CSTOPB;
  if (settings.rts_cts) t.c_cflag |= CRTSCTS;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  // With both at 0, read() returns at once with whatever has arrived, or 0 bytes when nothing has.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, *speed);
  cfsetospeed(&t, *speed);
  return t;
}

}  // namespace halverin
