// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The handlers behind the command table, one group per file.
#include "simulator/command_table.h"

namespace halverin::sim {

// Frequencies, functions and the tuning controls (commands_frequency.cpp).
CommandResult SetOrReadVfoA(TransceiverState& state, std::string_view parameters);
// Reached by "FB". Handlers share one signature because the table keeps them as plain function
// pointers of a single type.
CommandResult SetOrReadVfoB(TransceiverState& state, std::string_view parameters);
// Reached by "FR", while "FT" leads to TransmitFunction, so the two functions are chosen by
// separate commands.
CommandResult ReceiveFunction(TransceiverState& state, std::string_view parameters);
CommandResult TransmitFunction(TransceiverState& state, std::string_view parameters);
// Reached by "UP"; its counterpart StepDown is "DN".
CommandResult StepUp(TransceiverState& state, std::string_view parameters);
CommandResult StepDown(TransceiverState& state, std::string_view parameters);
CommandResult FrequencyLock(TransceiverState& state, std::string_view parameters);
CommandResult FineStep(TransceiverState& state, std::string_view parameters);
CommandResult Scan(TransceiverState& state, std::string_view parameters);

// RIT, XIT and their offset (commands_offset.cpp).
CommandResult Rit(TransceiverState& state, std::string_view parameters);
CommandResult Xit(TransceiverState& state, std::string_view parameters);
// Reached by "RU", with "RD" for down and "RC" for clear.
CommandResult OffsetUp(TransceiverState& state, std::string_view parameters);
CommandResult OffsetDown(TransceiverState& state, std::string_view parameters);
CommandResult OffsetClear(TransceiverState& state, std::string_view parameters);

// Memory channels (commands_memory.cpp).
CommandResult MemoryChannelSelect(TransceiverState& state, std::string_view parameters);
// Reached by "MW". MemoryAnswer sends a channel in this command's layout, so a field changed on
// one side has to change on the other.
CommandResult MemoryWrite(TransceiverState& state, std::string_view parameters);
CommandResult MemoryRead(TransceiverState& state, std::string_view parameters);

// Receiver settings (commands_receiver.cpp).
CommandResult Mode(TransceiverState& state, std::string_view parameters);
CommandResult Filters(TransceiverState& state, std::string_view parameters);
// Reached by "PT", letters that do not follow from the handler's name.
CommandResult CwPitch(TransceiverState& state, std::string_view parameters);
// Reached by "SL", and PassbandHigh by "SH"; swapping the two in the table would still compile.
CommandResult PassbandLow(TransceiverState& state, std::string_view parameters);
CommandResult PassbandHigh(TransceiverState& state, std::string_view parameters);
CommandResult ToneNumber(TransceiverState& state, std::string_view parameters);
// Reached by "MX"; search the table by handler, not by letters, to find it.
CommandResult Aip(TransceiverState& state, std::string_view parameters);
CommandResult Voice(TransceiverState& state, std::string_view parameters);

// Read-outs, transmit/receive and automatic information (commands_reports.cpp).
CommandResult Information(TransceiverState& state, std::string_view parameters);
CommandResult SMeter(TransceiverState& state, std::string_view parameters);
// Reached by "RM", the letters MeterAnswer puts in front of its reading, whereas SMeter belongs to
// "SM".
CommandResult MeterFunction(TransceiverState& state, std::string_view parameters);
CommandResult Identify(TransceiverState& state, std::string_view parameters);
// Reached by "TX"; "RX" leads to TransmitOff, so transmit is switched by two commands and not by
// one with a parameter.
CommandResult TransmitOn(TransceiverState& state, std::string_view parameters);
CommandResult TransmitOff(TransceiverState& state, std::string_view parameters);
CommandResult AutoInformation(TransceiverState& state, std::string_view parameters);

// Shared shape of the on/off commands: "XX;" reads, "XX0;"/"XX1;" set.
CommandResult OnOffCommand(bool& flag, const char* letters, std::string_view parameters);

}  // namespace halverin::sim
