// cli/ExitStatus.h — the exit statuses of korvalo-cli, shared by its modes.
#pragma once

inline constexpr int kExitOk = 0;
inline constexpr int kExitReportFailed = 1; // the report's ratios cannot be formed
inline constexpr int kExitUsage = 2; // also: a shoe that cannot be counted, an incomplete batch
// Output that could not be written, input that could not be read, a batch that
// could not run: one status in every mode. It is the batch's failure status of
// old, so that a script that tells 0 from 2 keeps working.
inline constexpr int kExitIoFailed = 2;
// --follow: the input ended and at least one of its event lines was refused.
inline constexpr int kExitRefusedEvents = 3;
