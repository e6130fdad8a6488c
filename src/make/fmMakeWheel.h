#pragma once

#include "make/uMakeWheel.h"

#include <QDialog>

#include <memory>

// The "Make a Wheel" window: makes a wheel for one cell while it shows the
// ticket count reached, the lower bound, the best published size and the
// time taken, with Stop (keep the best wheel so far) and Cancel.
//
// Opening it from the main window:
// - a "---" cell of the by-guarantee tab (double-click or Enter): the
//   request's cell is CellOfGuarantee(pick' - pw, guarantee index,
//   numbers' - pw), as power numbers are not part of a made wheel;
// - the "Make a wheel for..." command: the same with askForCell set and the
//   current pick and cell, if any, as the start; the window offers the pick
//   size, numbers used, the guarantees of the catalogue's columns
//   (MakeGuarantees) and the search time, and "Make" starts;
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

class QComboBox;
class QLabel;
class QProgressBar;
class QSpinBox;
class QPushButton;
class QTimer;
class tCdxFile;
class tCatalogueWheels;

class TMakeWheelForm : public QDialog
{
    Q_OBJECT

public:
    // askForCell: the pick size, numbers used, guarantee and search time are
    // chosen first (starting from the request's) and "Make" starts the job.
    TMakeWheelForm(const tMakeRequest& request, tCdxFile& catalogue, const QString& dataFolder,
                   bool askForCell = false, QWidget* parent = nullptr);
    ~TMakeWheelForm() override;

    // The job of the current request: before it begins, tests inject a
    // search or a checker here.
    tMakeJob& Job() { return *job_; }
    // Starts the job (showing the window does it once unless it asks for the
    // cell; then "Make" does, with the cell chosen).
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
    void fillGuarantees();
    void chooseCell();
    void make();
    QLabel* addLabel(const char* name);

    tMakeRequest request_;
    QString dataFolder_;
    tCdxFile& catalogue_;
    bool ask_;
    std::unique_ptr<tCatalogueWheels> known_;
    std::unique_ptr<tMakeJob> job_;
    bool begun_ = false;
    bool shown_ = false; // the finished result is on screen
    bool saved_ = false;
    QTimer* timer_;
    QLabel* cell_;
    QWidget* choice_;
    QSpinBox* pick_;
    QSpinBox* numbers_;
    QComboBox* guarantee_;
    QSpinBox* seconds_;
    QPushButton* make_;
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
