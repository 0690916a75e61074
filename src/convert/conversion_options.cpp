// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/conversion_options.h"

#include <map>
#include <optional>

namespace halverin {
namespace {

// Turns the argument list into options or a single error text. This table decides both whether the
// first argument names a conversion and which one, and ParseConversion makes that check before the
// Parser looks the name up. The Parser walks the other arguments once, setting options and
// collecting file names. Only if that brought no error does it check the files and the format,
// since the number of files is known only at the end.
const std::map<std::string_view, ConversionMode>& Modes() {
  static const std::map<std::string_view, ConversionMode> kModes = {
      {"--export-adif", ConversionMode::ExportAdif},
      {"--export-csv", ConversionMode::ExportCsv},
      {"--import-csv", ConversionMode::ImportCsv},
  };
  return kModes;
}

// The options each mode takes besides its file names.
bool Takes(ConversionMode mode, std::string_view option) {
  // An import names its output as the second file, so it takes no -o.
  if (option == "-o") return mode != ConversionMode::ImportCsv;
  if (option == "--my-call" || option == "--log-zone" || option == "--format")
    return mode == ConversionMode::ExportAdif;
  if (option == "--force") return mode == ConversionMode::ImportCsv;
  return false;
}

// Refers to the caller's arguments, so it must not outlive them. It serves for one Parse call: the
// file names and options gathered are not reset.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  ParsedConversion Parse() {
    // `front` needs a non-empty list and `at` throws for an unknown name; ParseConversion has
    // ruled out both.
    parsed_.options.mode = Modes().at(args_.front());
    // Value moves `next_` on when it uses up the following argument, so that one is not taken
    // again as a file name. The first error ends the walk and is the one reported.
    for (next_ = 1; next_ < args_.size() && parsed_.error.empty(); ++next_) Take(args_[next_]);
    if (parsed_.error.empty()) CheckFiles();
    return parsed_;
  }

 private:
  void Take(const std::string& arg) {
    const std::size_t equals = arg.find('=');
    // Only a "--" argument is cut at its "=": "--format=adx" gives "--format". "-o=x" stays whole
    // and is refused as an unknown option.
    const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(0, equals) : arg;
    // A lone "-" is no option and goes on to the file names.
    if (arg.size() > 1 && arg[0] == '-' && !Takes(parsed_.options.mode, name)) {
      parsed_.error = "\"" + arg + "\" is no option of " + args_.front();
    } else if (name == "--force") {
      parsed_.options.force = true;
    } else if (name == "-o" || name == "--my-call" || name == "--log-zone" || name == "--format") {
      const std::optional<std::string> value = Value(arg, name, equals);
      if (!value) return;
      if (name == "-o") parsed_.options.output = *value;
      if (name == "--my-call") parsed_.options.my_call = *value;
      if (name == "--log-zone") parsed_.options.log_zone = *value;
      if (name == "--format") parsed_.options.format = *value;
    } else {
      files_.push_back(arg);
    }
  }

  std::optional<std::string> Value(const std::string& arg, const std::string& name,
                                   std::size_t equals) {
    // "--format=" matches neither this test nor the next, so it ends in the error instead of using
    // up the following argument.
    if (equals != std::string::npos && name != "-o" && equals + 1 < arg.size())
      return arg.substr(equals + 1);
    // The following argument is taken even if it begins with "-", which lets "-o -" through.
    if (equals == std::string::npos && next_ + 1 < args_.size() && !args_[next_ + 1].empty())
      return args_[++next_];
    parsed_.error = name + " needs a value";
    return std::nullopt;
  }

  void CheckFiles() {
    ConversionOptions& o = parsed_.options;
    const std::size_t wanted = o.mode == ConversionMode::ImportCsv ? 2 : 1;
    const bool optional_input = o.mode == ConversionMode::ExportAdif;
    // Too many files are an error in each mode, too few only where no default exists: an ADIF
    // export without a name reads logbook.lgb.
    if (files_.size() > wanted || (files_.size() < wanted && !optional_input)) {
      parsed_.error = args_.front() + (o.mode == ConversionMode::ImportCsv
                                           ? " wants a CSV file and a memory file"
                                           : " wants one file to read");
      return;
    }
    o.input = files_.empty() ? "logbook.lgb" : files_[0];
    if (o.mode == ConversionMode::ImportCsv) o.output = files_[1];
    if (o.output == "-") o.output.clear();
    if (o.log_zone && o.log_zone->empty()) parsed_.error = "--log-zone needs a zone name";
    // A format not given passes and stays unset, so the caller can tell it from "adi" asked for.
    if (o.format && *o.format != "adi" && *o.format != "adx")
      parsed_.error = "--format takes adi or adx, not \"" + *o.format + "\"";
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 1;
  std::vector<std::string> files_;
  ParsedConversion parsed_;
};

}  // namespace

bool IsConversionMode(std::string_view first_argument) { return Modes().count(first_argument) > 0; }

ParsedConversion ParseConversion(const std::vector<std::string>& args) {
  if (args.empty() || !IsConversionMode(args.front())) return {{}, "no conversion named"};
  return Parser(args).Parse();
}

}  // namespace halverin
