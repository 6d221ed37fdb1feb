// table/study/StudySaving.h — a finished study saved as the command line saves it.
//
// The study window's results go to a file as the object korvalo-cli --study
// --json writes, by study/'s own writer, so that the command line reads,
// merges and compares them like its own. The file appears whole or not at all.
#pragma once

class QString;
struct TStudyFile;
struct TStudyReport;

// False when the file cannot be written.
[[nodiscard]] bool SaveStudyJson(const TStudyFile& study, const TStudyReport& report,
                                 const QString& path);
