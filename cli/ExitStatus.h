// cli/ExitStatus.h — the exit statuses of korvalo-cli, shared by its modes.
#pragma once

inline constexpr int kExitOk = 0;
inline constexpr int kExitReportFailed = 1;
inline constexpr int kExitUsage = 2; // also: a shoe that cannot be counted, an incomplete batch
