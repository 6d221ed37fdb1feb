// cli/CommandLine.h — korvalo-cli: the engine on a terminal and in pipelines.
//
// RunCommandLine takes the arguments (without the program name), the decimal
// separator the caller read from the locale and the program's streams, and
// returns the exit status, so the whole program can be driven from a test.
// It prints the report for one shoe, the effect of removal (--eor) or a CSV
// row for every shoe of standard input (--batch). Every mode fails with
// kExitIoFailed when its output cannot be written.
#pragma once

#include "Arguments.h"
#include "ExitStatus.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The first character (one UTF-8 sequence) of a locale's decimal point, "." when there is none.
[[nodiscard]] std::string FirstCharacter(std::string_view text);

// showProgress allows the batch's progress line, which belongs on a terminal
// that the rows do not go to.
[[nodiscard]] int RunCommandLine(std::span<const std::string_view> args, std::string_view separator,
                                 std::istream& in, std::ostream& out, std::ostream& err,
                                 bool showProgress);

// The same without standard input: --batch then reads no shoes.
[[nodiscard]] int RunCommandLine(std::span<const std::string_view> args, std::string_view separator,
                                 std::ostream& out, std::ostream& err);
