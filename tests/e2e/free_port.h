// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loopback TCP ports for a server started by a test or a benchmark.
namespace halverin::e2e {

// A port nobody listens on at the moment.
int FreePort();
// A connection to the server on `port`, without Nagle's delay, so each
// request leaves at once; -1 when nobody listens there.
int ConnectLoopback(int port);

}  // namespace halverin::e2e
