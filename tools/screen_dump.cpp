// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program in an 80 x 25 pty read through libvterm, follows a script of
// steps and writes the screen's cells (character and colours) as JSON, for
// pictures of the real screens.
//
//   screen_dump STEP... -- PROGRAM [ARG]...
//   --wait TEXT   until TEXT is on the screen (10 s at most, else exit 1)
//   --keys TEXT   type TEXT; \r, \e and \\ stand for Enter, Escape and a backslash
//   --pause MS    let the program run MS milliseconds
//   --dump FILE   write the cells to FILE
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "e2e/terminal_session.h"
#include "platform/cp437.h"

namespace halverin::e2e {
namespace {

struct Step {
  std::string what, value;
};

std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'r' ? '\r' : next == 'e' ? '\x1b' : next;
  }
  return out;
}

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// {"rows": R, "cols": C, "cells": [[[char, fg, bg, bold, blink, reverse], ...], ...]}
void Dump(const TerminalSession& t, const std::string& file) {
  std::ofstream out(file);
  out << "{\"rows\": 25, \"cols\": 80, \"cells\": [\n";
  for (int row = 1; row <= 25; ++row) {
    out << " [";
    for (int col = 1; col <= 80; ++col) {
      const ShownCell c = t.Cell(row, col);
      std::string ch;
      AppendUtf8(ch, c.ch);
      out << (col > 1 ? ", " : "") << "[" << JsonString(ch) << ", " << c.fg << ", " << c.bg << ", "
          << c.bold << ", " << c.blink << ", " << c.reverse << "]";
    }
    out << "]" << (row < 25 ? "," : "") << "\n";
  }
  out << "]}\n";
}

bool Run(TerminalSession& t, const Step& step) {
  if (step.what == "--wait") {
    if (t.WaitForScreenText(step.value, std::chrono::seconds(10))) return true;
    std::cerr << "screen_dump: \"" << step.value << "\" did not come:\n" << t.Screen();
    return false;
  }
  if (step.what == "--keys") t.Send(Unescaped(step.value));
  if (step.what == "--pause") t.Pump(std::chrono::milliseconds(std::stoi(step.value)));
  if (step.what == "--dump") Dump(t, step.value);
  return true;
}

int Main(const std::vector<std::string>& args) {
  std::vector<Step> steps;
  std::size_t i = 0;
  for (; i + 1 < args.size() && args[i] != "--"; i += 2) {
    if (args[i] != "--wait" && args[i] != "--keys" && args[i] != "--pause" && args[i] != "--dump")
      break;
    steps.push_back({args[i], args[i + 1]});
  }
  if (i >= args.size() || args[i] != "--" || i + 1 == args.size()) {
    std::cerr << "usage: screen_dump [--wait TEXT|--keys TEXT|--pause MS|--dump FILE]... -- "
                 "PROGRAM [ARG]...\n";
    return 2;
  }
  TerminalSession t(std::vector<std::string>(args.begin() + static_cast<long>(i) + 1, args.end()));
  for (const Step& step : steps)
    if (!Run(t, step)) return 1;
  // A signal it handles, so the program ends its simulator too.
  kill(t.pid(), SIGTERM);
  t.WaitForExit();
  return 0;
}

}  // namespace
}  // namespace halverin::e2e

int main(int argc, char** argv) {
  return halverin::e2e::Main(std::vector<std::string>(argv + 1, argv + argc));
}
