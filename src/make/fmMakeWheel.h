#pragma once

#include "make/uMakeWheel.h"

#include <QDialog>

#include <memory>

// The "Make a Wheel" window: makes a wheel for one cell while it shows the
// ticket count reached, the lower bound, the best published size and the
// time taken, with Stop (keep the best wheel so far) and Cancel.
//
// Opening it from the main window:
// - a "---" cell of the by-guarantee tab (double-click or Enter) and the
//   "Make a wheel for..." command (pick size, numbers used and one of the
//   guarantees of the catalogue's columns) both build the request from
//   CellOfGuarantee(pick' - pw, guarantee index, numbers' - pw): power
//   numbers are not part of a made wheel;
// - construct it with the request, config.Catalogue() and config.DataDir(),
//   and exec() it; it starts working when shown;
// - exec() returns Accepted when the user chose "Open Wheel": TakeWheel()
//   then hands over the made wheel as a tWheel over positions 1..N with its
//   table (set its power count to pw before it goes to the wheel view, as
//   for a catalogue wheel). Rejected: nothing was made or the user closed it.
// - Saved() tells whether the wheel went to user.wln; the catalogue lists it
//   from the next start on. Until then Win Info of the made wheel takes
//   Result().TableRecord() instead of the catalogue's table (empty, and
//   so marked "not exact", when the table could not be computed).
// - Threads: the request's count (min(hardware threads, 4) is a fair choice).
//
// The catalogue is used by the window's worker thread while it works, so the
// caller must not touch it until exec() returns.

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class tCdxFile;
class tCatalogueWheels;

class TMakeWheelForm : public QDialog
{
    Q_OBJECT

public:
    TMakeWheelForm(const tMakeRequest& request, tCdxFile& catalogue, const QString& dataFolder,
                   QWidget* parent = nullptr);
    ~TMakeWheelForm() override;

    // Before it is shown: tests inject a search or a checker here.
    tMakeJob& Job() { return *job_; }
    // Starts the job (showing the window does it once).
    void Begin();
    bool Busy() const;
    const tMakeResult& Result() const { return job_->Result(); }
    bool Saved() const { return saved_; }
    // A new copy of the made wheel; none when nothing was made.
    std::unique_ptr<tWheel> TakeWheel();

    // Brings the labels up to date with the job (the timer calls it).
    void Poll();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void stop();
    void cancel();
    void save();
    void showResult();
    QLabel* addLabel(const char* name);

    tMakeRequest request_;
    QString dataFolder_;
    std::unique_ptr<tCatalogueWheels> known_;
    std::unique_ptr<tMakeJob> job_;
    bool begun_ = false;
    bool shown_ = false; // the finished result is on screen
    bool saved_ = false;
    QTimer* timer_;
    QLabel* phase_;
    QLabel* tickets_;
    QLabel* lowerBound_;
    QLabel* published_;
    QLabel* elapsed_;
    QProgressBar* bar_;
    QLabel* result_;
    QLabel* check_;
    QLabel* notExact_;
    QLabel* savedText_;
    QPushButton* stop_;
    QPushButton* cancel_;
    QPushButton* save_;
    QPushButton* open_;
};
