// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/sim_options.h"

#include <cmath>
#include <stdexcept>

namespace halverin::sim {
namespace {

// Turns the argument list into a SimOptions in one pass from left to right, and holds the help
// text. An option with a value takes the next argument through ValueOf, which moves the parser's
// own index, so that argument is never read as an option itself. Numbers and the model code are
// checked before they are stored, while file names are taken as given. The first fault ends the
// parse with std::invalid_argument, and an option given twice keeps its later value.
std::string ValueOf(const std::vector<std::string>& args, std::size_t& i) {
  if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
  return args[++i];
}

// Beyond these the clock arithmetic overflows, and a deadline that wraps
// into the past would make the loop act without pause.
constexpr double kMaxReplyDelayMs = 60'000;
constexpr double kMaxOperatorSeconds = 3600;

// std::to_string writes six decimals, so 0.05 arrives as "0.050000" and leaves as "0.05". With
// 3600 the decimal point stops the erase at "3600.", which saves the number's own zeros, and then
// the point goes too.
std::string NumberText(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// A count from `low` to `high`, in whole units or with a fraction ("2.5").
double NumberInRange(const std::string& option, const std::string& text, double low, double high) {
  std::size_t used = 0;
  // Below every range used here. Empty text makes stod throw with `used` at 0, which equals its
  // size, so only this value gets it refused.
  double value = -1;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // The length test refuses trailing text such as "5x". The finite test is needed for "nan", which
  // stod accepts and which is neither below `low` nor above `high`.
  if (used != text.size() || !std::isfinite(value) || value < low || value > high) {
    throw std::invalid_argument(option + " wants a number from " + NumberText(low) + " to " +
                                NumberText(high) + ", not \"" + text + "\"");
  }
  return value;
}

std::string ModelCode(const std::string& text) {
  const bool three_digits =
      text.size() == 3 && text.find_first_not_of("0123456789") == std::string::npos;
  if (!three_digits)
    throw std::invalid_argument("--model-code wants three digits, not \"" + text + "\"");
  return text;
}

std::chrono::milliseconds Milliseconds(double value) {
  return std::chrono::milliseconds(static_cast<long long>(std::llround(value)));
}

}  // namespace

SimOptions ParseSimOptions(const std::vector<std::string>& args) {
  SimOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Bound to the element, not to the index: after ValueOf has moved `i` on, `arg` still names
    // the option for the error message.
    const std::string& arg = args[i];
    if (arg == "--pace") {
      options.pace = true;
    } else if (arg == "--reply-delay") {
      options.reply_delay = Milliseconds(NumberInRange(arg, ValueOf(args, i), 0, kMaxReplyDelayMs));
    } else if (arg == "--operator") {
      const double seconds = NumberInRange(arg, ValueOf(args, i), 0.05, kMaxOperatorSeconds);
      options.operator_interval = Milliseconds(seconds * 1000);
    } else if (arg == "--log") {
      options.log_path = ValueOf(args, i);
    } else if (arg == "--stats") {
      options.stats_path = ValueOf(args, i);
    } else if (arg == "--model-code") {
      options.model_code = ModelCode(ValueOf(args, i));
    } else if (arg == "--no-passband") {
      options.no_passband = true;
    } else if (arg == "--no-memory-read") {
      options.no_memory_read = true;
    } else if (arg == "--help" || arg == "-h") {
      // Does not end the parse, so a bad argument after it still throws.
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else {
      throw std::invalid_argument("unknown option \"" + arg + "\"");
    }
  }
  return options;
}

std::string SimUsage() {
  return "usage: halverin-sim [options]\n"
         "Plays a Kenwood TS-450S on a new pseudo-terminal; the first line of output\n"
         "is the terminal's path. Ends on SIGTERM, SIGINT or SIGHUP. SIGUSR1 switches\n"
         "the radio off, the next one on again (with automatic information off).\n"
         "  --pace              send and take at the radio's line rate (4800 bit/s, 8N2)\n"
         "  --reply-delay MS    wait MS milliseconds (0 to 60000) before answering\n"
         "  --operator SECONDS  an operator turns the dial every SECONDS (0.05 to 3600)\n"
         "  --log FILE          write every command received to FILE, one a line\n"
         "  --stats FILE        write to FILE each stretch in which answers waited for\n"
         "                      the line: start and end (steady clock, ms), most waiting\n"
         "  --model-code DDD    the code answered to \"ID;\" (010, the TS-450S)\n"
         "  --no-passband       a model without \"SL\" and \"SH\": both answered \"?;\"\n"
         "  --no-memory-read    \"MR\" is taken and answered with nothing at all\n"
         "  --help, -h          show this text\n"
         "  --version           show the simulator's version\n";
}

}  // namespace halverin::sim
