/*
 * Shows a wheel being made and lets the user stop, cancel, save or open it. The work runs in a
 * tMakeJob on its own thread; the window never waits for it except on cancel or destruction, and a
 * timer calls Poll to copy the job's progress into the labels. While the cell is still being
 * chosen, each change builds a fresh job through chooseCell, so its bounds can be shown before
 * anything runs. Begin starts the job once, and the first Poll that finds it finished calls
 * showResult, which reads the result and enables Save and Open.
 */
#include "make/fmMakeWheel.h"

#include "make/uKnownWheels.h"
#include "make/uUserLibrary.h"

#include "engine/uCIndex.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPoint>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kPollMs = 200;
constexpr int kLongestSeconds = 3600;

} // namespace

// The job keeps a pointer to the known wheels, so known_ must be built before job_, as the order
// of the members ensures.
TMakeWheelForm::TMakeWheelForm(const tMakeRequest& request, tCdxFile& catalogue, const QString& dataFolder,
                               bool askForCell, QWidget* parent)
    : QDialog(parent), request_(request), dataFolder_(dataFolder), catalogue_(catalogue), ask_(askForCell),
      known_(std::make_unique<tCatalogueWheels>(catalogue)),
      job_(std::make_unique<tMakeJob>(request, known_.get(), &PublishedRecords()))
{
    setObjectName(QStringLiteral("MakeWheelForm"));
    setWindowTitle(QStringLiteral("Make a Wheel"));

    cell_ = new QLabel(CellText(request.cell));
    cell_->setObjectName(QStringLiteral("lbCell"));
    QFont bold = cell_->font();
    bold.setBold(true);
    cell_->setFont(bold);

    choice_ = new QWidget;
    choice_->setObjectName(QStringLiteral("pnCell"));
    pick_ = new QSpinBox;
    pick_->setObjectName(QStringLiteral("spPick"));
    pick_->setRange(kCdxLowestPick + 1, kCdxHighestPick);
    pick_->setValue(std::clamp(request.cell.pick, kCdxLowestPick + 1, kCdxHighestPick));
    numbers_ = new QSpinBox;
    numbers_->setObjectName(QStringLiteral("spNumbers"));
    // A wheel must use more numbers than its pick size, so pick 6 allows 7 and up. The box clamps
    // a smaller request to that minimum.
    numbers_->setRange(pick_->value() + 1, kCdxHighestNumbers);
    numbers_->setValue(request.cell.numbers);
    guarantee_ = new QComboBox;
    guarantee_->setObjectName(QStringLiteral("cbxGuarantee"));
    seconds_ = new QSpinBox;
    seconds_->setObjectName(QStringLiteral("spSeconds"));
    seconds_->setRange(1, kLongestSeconds);
    seconds_->setValue(std::clamp(static_cast<int>(request.seconds), 1, kLongestSeconds));
    seconds_->setToolTip(QStringLiteral("How long the search may take, in seconds."));
    make_ = new QPushButton(QStringLiteral("Make"));
    make_->setObjectName(QStringLiteral("btnMake"));
    make_->setToolTip(QStringLiteral("Make a wheel for this pick size, numbers and guarantee."));
    auto* choiceRow = new QHBoxLayout(choice_);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, QWidget*> fields[] = {
        {"Pick:", pick_}, {"Numbers:", numbers_}, {"Win:", guarantee_}, {"Seconds:", seconds_}};
    for (const auto& [caption, field] : fields) {
        choiceRow->addWidget(new QLabel(QLatin1String(caption)));
        choiceRow->addWidget(field);
    }
    choiceRow->addStretch();
    choiceRow->addWidget(make_);
    choice_->setVisible(ask_);
    // Filled and preselected before the signals are connected: chooseCell ends in Poll, which
    // writes to labels that are only created further down. A guarantee not in the list leaves the
    // first entry selected.
    fillGuarantees();
    for (int g = 0; g < guarantee_->count(); ++g)
        if (guarantee_->itemData(g).toPoint() == QPoint(request.cell.m, request.cell.n))
            guarantee_->setCurrentIndex(g);
    // A new pick size changes both the smallest count of numbers and the guarantees on offer, so
    // both are renewed before the cell is read. Raising the minimum can itself change the numbers
    // and run chooseCell once more, which is harmless as the last call sees the final state.
    connect(pick_, &QSpinBox::valueChanged, this, [this] {
        numbers_->setMinimum(pick_->value() + 1);
        fillGuarantees();
        chooseCell();
    });
    connect(seconds_, &QSpinBox::valueChanged, this, &TMakeWheelForm::chooseCell);
    connect(numbers_, &QSpinBox::valueChanged, this, &TMakeWheelForm::chooseCell);
    connect(guarantee_, &QComboBox::currentIndexChanged, this, &TMakeWheelForm::chooseCell);
    connect(make_, &QPushButton::clicked, this, &TMakeWheelForm::make);
    phase_ = addLabel("lbPhase");
    tickets_ = addLabel("lbTickets");
    lowerBound_ = addLabel("lbLowerBound");
    published_ = addLabel("lbPublished");
    elapsed_ = addLabel("lbElapsed");
    bar_ = new QProgressBar;
    bar_->setObjectName(QStringLiteral("pbSearch"));
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    result_ = addLabel("lbResult");
    check_ = addLabel("lbCheck");
    notExact_ = addLabel("lbNotExact");
    notExact_->setStyleSheet(QStringLiteral("color: #a00000;"));
    savedText_ = addLabel("lbSaved");

    stop_ = new QPushButton(QStringLiteral("Stop"));
    stop_->setObjectName(QStringLiteral("btnStop"));
    stop_->setToolTip(QStringLiteral("End the search and keep the best wheel found so far."));
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("btnCancel"));
    cancel_->setToolTip(QStringLiteral("End the search and make no wheel."));
    save_ = new QPushButton(QStringLiteral("Save"));
    save_->setObjectName(QStringLiteral("btnSave"));
    save_->setToolTip(
        QStringLiteral("Keep the wheel in your library user.wln; the catalogue lists it from the "
                       "next start on."));
    open_ = new QPushButton(QStringLiteral("Open Wheel"));
    open_->setObjectName(QStringLiteral("btnOpen"));
    open_->setToolTip(QStringLiteral("Open the wheel in the wheel view."));
    save_->setEnabled(false);
    open_->setEnabled(false);
    connect(stop_, &QPushButton::clicked, this, &TMakeWheelForm::stop);
    // Goes through reject, as Escape does, so that a running job is ended before the dialog
    // closes.
    connect(cancel_, &QPushButton::clicked, this, &TMakeWheelForm::reject);
    connect(save_, &QPushButton::clicked, this, &TMakeWheelForm::save);
    connect(open_, &QPushButton::clicked, this, &QDialog::accept);

    auto* figures = new QFormLayout;
    figures->addRow(tickets_);
    figures->addRow(lowerBound_);
    figures->addRow(published_);
    figures->addRow(elapsed_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(stop_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(open_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cell_);
    layout->addWidget(choice_);
    layout->addWidget(phase_);
    layout->addLayout(figures);
    layout->addWidget(bar_);
    for (QLabel* label : {result_, check_, notExact_, savedText_})
        layout->addWidget(label);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 64);

    timer_ = new QTimer(this);
    timer_->setInterval(kPollMs);
    connect(timer_, &QTimer::timeout, this, &TMakeWheelForm::Poll);
    // The boxes may have clamped the request, so the job is rebuilt from what they show. Otherwise
    // the job made from the request stays, and Poll only fills the labels.
    if (ask_)
        chooseCell();
    else
        Poll();
}

TMakeWheelForm::~TMakeWheelForm()
{
    job_.reset(); // cancels and waits before the known wheels go
}

QLabel* TMakeWheelForm::addLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

// Signals are blocked because clearing and refilling would run chooseCell for half-filled lists.
// The selection falls back to the first guarantee, and the caller must call chooseCell afterwards.
void TMakeWheelForm::fillGuarantees()
{
    const QSignalBlocker quiet(guarantee_);
    guarantee_->clear();
    for (const auto& [m, n] : MakeGuarantees(catalogue_, pick_->value()))
        guarantee_->addItem(QStringLiteral("%1/%2").arg(m).arg(n), QPoint(m, n));
}

// Rebuilds the request and the job from the boxes; threads and the other settings of the request
// are kept. The old job is dropped with anything injected through Job(). An empty guarantee list
// yields the point (0, 0), thus m = 0, which MakeCellProblem refuses, so Make is disabled.
void TMakeWheelForm::chooseCell()
{
    const QPoint guarantee = guarantee_->currentData().toPoint();
    request_.cell = {pick_->value(), numbers_->value(), guarantee.x(), guarantee.y()};
    request_.seconds = seconds_->value();
    cell_->setText(CellText(request_.cell));
    make_->setEnabled(MakeCellProblem(request_.cell).isEmpty());
    job_ = std::make_unique<tMakeJob>(request_, known_.get(), &PublishedRecords());
    Poll();
}

void TMakeWheelForm::make()
{
    chooseCell();
    // Locks the boxes, since a further change would replace the running job, and its destructor
    // cancels and waits.
    choice_->setEnabled(false);
    Begin();
}

void TMakeWheelForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!ask_)
        Begin();
}

void TMakeWheelForm::Begin()
{
    // A window can be shown more than once, but the job must start only once.
    if (begun_)
        return;
    begun_ = true;
    job_->Start();
    timer_->start();
}

bool TMakeWheelForm::Busy() const
{
    return begun_ && !job_->Finished();
}

void TMakeWheelForm::Poll()
{
    const tMakeProgress progress = job_->Progress();
    phase_->setText(begun_ || !ask_
                        ? PhaseText(progress)
                        : QStringLiteral("Choose the pick size, numbers and guarantee, then Make."));
    tickets_->setText(TicketCountText(progress));
    lowerBound_->setText(LowerBoundText(progress));
    published_->setText(PublishedText(progress));
    elapsed_->setText(ElapsedText(progress));
    // The bar shows the share of the search time, and the floor of 0.1 avoids a division by zero.
    // After 15 of 60 seconds it stands at 25; it is held at 99 until the job is done, as checking
    // and the prize table come after the search.
    const double share =
        progress.phase == tMakePhase::Starting ? 0 : progress.elapsed / std::max(request_.seconds, 0.1);
    bar_->setValue(progress.phase == tMakePhase::Done ? 100
                                                      : std::clamp(static_cast<int>(share * 100), 0, 99));
    // Relies on the phases being declared in working order: Stop is offered only up to the search,
    // and not again once pressed.
    stop_->setEnabled(Busy() && progress.phase <= tMakePhase::Searching && !progress.stopped);
    if (begun_ && job_->Finished() && !shown_)
        showResult();
}

// Runs once, after the job has finished. The worker fills the result without a lock, so it must
// not be read earlier.
void TMakeWheelForm::showResult()
{
    shown_ = true;
    timer_->stop();
    const tMakeResult& result = job_->Result();
    result_->setText(ResultText(result));
    check_->setText(CheckText(result));
    notExact_->setText(NotExactText(result));
    notExact_->setVisible(!notExact_->text().isEmpty());
    cancel_->setText(QStringLiteral("Close"));
    cancel_->setToolTip(QStringLiteral("Close this window."));
    stop_->setEnabled(false);
    // Save needs a result that improves on what is known, while any offered wheel can be opened.
    save_->setEnabled(result.Improves());
    open_->setEnabled(result.Offered());
    if (result.Offered())
        open_->setDefault(true);
    // The labels wrap, so the new texts may need more height at the same width.
    resize(width(), heightForWidth(width()));
}

void TMakeWheelForm::stop()
{
    job_->Stop();
    // Shows the stop at once instead of at the next timer tick.
    Poll();
}

// Blocks the window until the worker has ended, then lets Poll show the cancelled result.
void TMakeWheelForm::cancel()
{
    job_->Cancel();
    job_->Wait();
    Poll();
}

void TMakeWheelForm::reject()
{
    // After the job has finished, the same button reads Close and the result is left as it is.
    if (Busy())
        cancel();
    QDialog::reject();
}

void TMakeWheelForm::save()
{
    const tUserSaveResult saved = SaveToUserLibrary(dataFolder_, job_->Result());
    // Any outcome but Failed counts as saved and disables the button; after a failure the user can
    // try again.
    saved_ = saved.outcome != tUserSave::Failed;
    savedText_->setText(saved.text);
    save_->setEnabled(!saved_);
}

// Builds a new wheel on each call, or returns null while the job runs or when nothing is offered.
std::unique_ptr<tWheel> TMakeWheelForm::TakeWheel()
{
    if (!job_->Finished())
        return nullptr;
    return job_->Result().Wheel();
}
