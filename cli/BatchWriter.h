// cli/BatchWriter.h — korvalo-cli --batch: the evaluated rows put out, and the messages.
//
// The writer owns both streams for the run: rows go to out, the messages of
// incomplete rows to err (after clearing the progress line). It remembers the
// first failed write, after which it writes nothing more; the failure is only
// reported by the caller, once the run has stopped.
#pragma once

#include "BatchProgress.h"

#include <cstdint>
#include <iosfwd>
#include <string>

// What a chunk of lines became.
struct TBatchRows
{
    std::string Rows; // CSV, a line end after each row
    std::string Messages;
    uint64_t RowCount = 0;
    bool Incomplete = false;
};

class TBatchWriter
{
public:
    TBatchWriter(std::ostream& out, std::ostream& err, TProgressLine& progress);

    // False once a write to out has failed.
    bool Write(const TBatchRows& rows);
    // Sends what out holds on its way, for a reader who is waiting for it.
    bool Flush();

    [[nodiscard]] bool Failed() const { return FFailed; }
    [[nodiscard]] bool Incomplete() const { return FIncomplete; }
    [[nodiscard]] uint64_t RowCount() const { return FRowCount; }

private:
    std::ostream& FOut;
    std::ostream& FErr;
    TProgressLine& FProgress;
    uint64_t FRowCount = 0;
    bool FIncomplete = false;
    bool FFailed = false;
};
