/*
 * Puts a chunk's rows out before its messages, and adds the chunk to the totals only when its rows
 * were written.
 */
#include "BatchWriter.h"

#include <ostream>

TBatchWriter::TBatchWriter(std::ostream& out, std::ostream& err, TProgressLine& progress)
    : FOut(out), FErr(err), FProgress(progress)
{
}

bool TBatchWriter::Write(const TBatchRows& rows)
{
    if (FFailed)
        return false;
    FOut.write(rows.Rows.data(), static_cast<std::streamsize>(rows.Rows.size()));
    if (!FOut) {
        FFailed = true;
        return false;
    }
    if (!rows.Messages.empty()) {
        FProgress.Clear();
        FErr << rows.Messages << std::flush;
    }
    FRowCount += rows.RowCount;
    FIncomplete = FIncomplete || rows.Incomplete;
    return true;
}

bool TBatchWriter::Flush()
{
    // After a failed write no flush is tried, and FFailed stays set for good.
    if (!FFailed && !FOut.flush())
        FFailed = true;
    return !FFailed;
}
