/*
 * Gives the window functions a throwaway machine and turns widgets into PNG files. A machine is a
 * temporary folder tree whose paths are handed to the configuration, with XDG_DATA_HOME pointing
 * into it. The shooter owns one machine at a time, shows a widget, runs the event loop for a
 * while, grabs it and adds a line to the index. Its saved and failed counts are what the caller
 * judges the run by.
 */
#include "uShots.h"

#include "storage/uConfigPlaces.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace {

// Longest wait for a modal window before it counts as a failed picture.
constexpr int kModalWaitMs = 5000;

// Keeps handling events for the whole time, even when none are pending, so that delayed layout and
// repaints also finish.
void letPaint(int ms = 150)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

tShotMachine::tShotMachine()
{
    // The variable holds for the whole process, so the machine created last decides where shared
    // data goes.
    qputenv("XDG_DATA_HOME", root_.filePath(QStringLiteral("share")).toUtf8());
    QDir().mkpath(HistoryDir());
}

QString tShotMachine::DataDir() const
{
    return root_.filePath(QStringLiteral("share/zentavo/wnova/"));
}

QString tShotMachine::HistoryDir() const
{
    return root_.filePath(QStringLiteral("share/zentavo/qd/"));
}

void tShotMachine::AddHistory(const QString& fileName)
{
    // QFile::copy does not overwrite: a second call with the same name leaves the first copy in
    // place.
    QFile::copy(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/") + fileName,
                HistoryDir() + fileName);
}

std::unique_ptr<tConfigdata> tShotMachine::Open(const QStringList& arguments, const QString& resourceRoot)
{
    tConfigPlaces places;
    places.programFile = root_.filePath(QStringLiteral("opt/bin/mirelwn"));
    places.commonDocuments = root_.filePath(QStringLiteral("share")) + u'/';
    places.programFiles = root_.filePath(QStringLiteral("opt")) + u'/';
    places.documents = root_.filePath(QStringLiteral("docs")) + u'/';
    places.desktop = root_.filePath(QStringLiteral("desktop")) + u'/';
    places.arguments = arguments;
    places.build = QStringLiteral(WNOVA_VERSION);
    return std::make_unique<tConfigdata>(places, kWorkbenchProduct, resourceRoot);
}

tShooter::tShooter(const QString& outDir) : outDir_(outDir)
{
    QDir().mkpath(outDir_);
    // Save appends to the index, so the old one is removed to list this run only.
    QFile::remove(outDir_ + QStringLiteral("/index.txt"));
}

tShotMachine& tShooter::Machine()
{
    if (!machine_)
        NewMachine();
    return *machine_;
}

void tShooter::NewMachine()
{
    // Dropping the old machine first removes its folder before the new one is set up.
    machine_.reset();
    machine_ = std::make_unique<tShotMachine>();
}

void tShooter::Save(QWidget& widget, const QString& window, const QString& state, const QString& what)
{
    widget.show();
    letPaint();
    const QString name = window + u'-' + state + QStringLiteral(".png");
    const bool ok = widget.grab().save(outDir_ + u'/' + name);
    (ok ? saved_ : failed_)++;
    QFile index(outDir_ + QStringLiteral("/index.txt"));
    // Only pictures that were really written get a line.
    if (ok && index.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&index) << name << "  " << what << '\n';
}

// Polls from a timer because exec() blocks the caller while its event loop still fires timers. The
// lambda holds this shooter, which must live until the window was saved or the wait ran out.
void tShooter::SaveNextModal(const QString& window, const QString& state, const QString& what)
{
    auto* poll = new QTimer(qApp);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll, waited, window, state, what] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            if (waited->elapsed() > kModalWaitMs) {
                poll->deleteLater();
                ++failed_;
            }
            return;
        }
        // Stopped before Save, which runs the event loop for longer than the 10 ms interval; the
        // timer would otherwise fire again and save the same window twice.
        poll->stop();
        poll->deleteLater();
        Save(*modal, window, state, what);
        // Escape rejects a dialog, which ends its exec() and lets the command return.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(modal, &escape);
    });
    poll->start(10);
}
