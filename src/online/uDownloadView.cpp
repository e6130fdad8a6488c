/*
 * Paces and words the progress display of a download, so that the texts change at most about fifty
 * times for a large file.
 */
#include "online/uDownloadView.h"

#include "qelutils/qelutils.h"

bool tProgressPacer::Due(qint64 done)
{
    // With a total of 1000 the step is 20: after 0, a report of 10 is skipped and 20 is due.
    // Totals below 50 give step 0, so each report is due.
    const bool due = last_ < 0 || done == 0 || done >= total_ || done - last_ >= step_;
    if (due)
        last_ = done;
    return due;
}

QString ProgressTotalText(qint64 total)
{
    return QStringLiteral("of %1 %2").arg(FormatInt(total, kFormatGroupDigits), QStringLiteral("bytes"));
}

QString ProgressDoneText(qint64 done)
{
    return FormatInt(done, kFormatGroupDigits);
}
