// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A loopback TCP port nobody listens on at the moment, for a server started
// by a test or a benchmark.
namespace halverin::e2e {

int FreePort();

}  // namespace halverin::e2e
