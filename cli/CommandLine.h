// cli/CommandLine.h — korvalo-cli: the engine's report for one shoe, on a terminal.
//
// RunCommandLine takes the arguments (without the program name), the decimal
// separator the caller read from the locale and the two output streams, and
// returns the exit status, so the whole program can be driven from a test.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

inline constexpr int kExitOk = 0;
inline constexpr int kExitReportFailed = 1;
inline constexpr int kExitUsage = 2;

// A count as an argument: optional sign, then decimal digits, within int32_t.
[[nodiscard]] std::optional<int32_t> ParseCount(std::string_view text);

// The first character (one UTF-8 sequence) of a locale's decimal point, "." when there is none.
[[nodiscard]] std::string FirstCharacter(std::string_view text);

[[nodiscard]] int RunCommandLine(std::span<const std::string_view> args,
                                 std::string_view separator, std::ostream& out,
                                 std::ostream& err);
