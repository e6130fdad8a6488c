#pragma once

#include <QString>

#include <functional>
#include <memory>

// The window that shows a download; the core drives it, the windowed side
// draws it (TdlProgressForm), tests script it.
class tDownloadView
{
public:
    virtual ~tDownloadView() = default;
    virtual void Open(const QString& commonName, const QString& fileName, qint64 total) = 0;
    // A progress report; true asks to cancel.
    virtual bool Progress(qint64 done, qint64 total) = 0;
    virtual void Close() = 0;
    virtual bool Cancelled() const = 0;
};

using tDownloadViewFactory = std::function<std::unique_ptr<tDownloadView>()>;

// A view without a window that never cancels.
class tSilentDownloadView : public tDownloadView
{
public:
    void Open(const QString&, const QString&, qint64) override {}
    bool Progress(qint64, qint64) override { return false; }
    void Close() override {}
    bool Cancelled() const override { return false; }
};

// When a progress window redraws its texts: at the start, at the end and
// after each step of a fiftieth of the total.
class tProgressPacer
{
public:
    explicit tProgressPacer(qint64 total) : total_(total), step_(total / 50) {}
    // True when done is due for an update; remembers it as the last one.
    bool Due(qint64 done);
    qint64 Total() const { return total_; }
    qint64 Step() const { return step_; }

private:
    qint64 total_;
    qint64 step_;
    qint64 last_ = -1;
};

// "of 12,345 bytes" and "6,789" in the locale's thousands separators.
QString ProgressTotalText(qint64 total);
QString ProgressDoneText(qint64 done);
