// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The protocol's result codes ("RPRT n") that this server gives.
namespace halverin::rig {

inline constexpr int kOk = 0;
inline constexpr int kInvalid = -1;        // a malformed request or a value out of range
inline constexpr int kTimeout = -5;        // the radio did not report a set in time
inline constexpr int kNotAvailable = -11;  // no such command here, or not now

}  // namespace halverin::rig
