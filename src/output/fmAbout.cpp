/*
 * Shows the About window, either as a normal dialog or as a splash that fades out and closes
 * itself. ShowAbout gathers the folders and settings from the base data, builds the form and
 * returns without waiting for it to close. The folder and web site lines are labels that act as
 * links: tFolderLabel emits clicked, and the form connects that to opening the target. In splash
 * mode timer_ drives FadeTick, which takes opacity and pace from fade_ until that ends. The form
 * deletes itself on closing, so it has to be created with new.
 */
#include "output/fmAbout.h"

#include "output/uPrintSupport.h"
#include "platform/uOpenUrl.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils_gui.h"
#include "storage/uBaseData.h"
#include "storage/uLog.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

tFolderLabel::tFolderLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignHCenter);
}

void tFolderLabel::setHot(bool hot)
{
    QFont changed = font();
    changed.setBold(hot);
    changed.setUnderline(hot);
    setFont(changed);
}

void tFolderLabel::enterEvent(QEnterEvent* event)
{
    setHot(true);
    QLabel::enterEvent(event);
}

void tFolderLabel::leaveEvent(QEvent* event)
{
    setHot(false);
    QLabel::leaveEvent(event);
}

// Only a release inside the label counts, so dragging off it before letting go does nothing. The
// signal comes last, after the base class has finished with the event.
void tFolderLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

namespace {

// A pointSize of 0 keeps the default size. The label has no parent yet; adding it to the form's
// layout gives it one.
QLabel* centred(const QString& text, const char* name, int pointSize = 0, bool bold = false)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

TAboutForm::TAboutForm(const tAboutFolders& folders, const QString& site, const QString& dateFormat,
                       bool splash, QWidget* parent)
    : QDialog(parent), texts_(AboutTexts(folders, ProgramVersionText(), dateFormat))
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About Wheel Nova"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    auto* logo = new QLabel;
    logo->setObjectName(QStringLiteral("imLogo"));
    logo->setPixmap(QPixmap::fromImage(Logo(tPrintSettings{})));
    logo->setAlignment(Qt::AlignHCenter);
    layout->addWidget(logo);
    layout->addWidget(centred(kAboutProductName, "lbProduct", 22, true));
    layout->addWidget(centred(kAboutTitle, "lbTitle", 13));
    layout->addWidget(centred(texts_.version, "lbVersion"));
    layout->addWidget(centred(texts_.released, "lbReleased"));
    layout->addSpacing(8);
    // The last argument makes a click also copy the path to the clipboard; the history folder
    // below is only opened.
    layout->addWidget(folderLabel(QStringLiteral("Program Folder"), texts_.programHint, "lbProgramFolder",
                                  texts_.programFolder, true));
    layout->addWidget(
        folderLabel(QStringLiteral("Data Folder"), texts_.dataHint, "lbDataFolder", texts_.dataFolder, true));
    layout->addWidget(folderLabel(QStringLiteral("History Folder"), texts_.historyHint, "lbHistoryFolder",
                                  texts_.historyFolder, false));
    layout->addSpacing(8);
    const QUrl home = MakerHomePage(site);
    // Shows the bare host name, or the site text as given when no host can be read from it.
    auto* link = new tFolderLabel(home.host().isEmpty() ? site : home.host());
    link->setObjectName(QStringLiteral("lbWebSite"));
    link->setStyleSheet(QStringLiteral("color: navy;"));
    link->setToolTip(QStringLiteral("Visit the Zentavo web site."));
    connect(link, &tFolderLabel::clicked, this, [home] { OpenUrl(home); });
    layout->addWidget(link);
    QPushButton* ok = NamedButton(QStringLiteral("btnOK"), QStringLiteral("OK"), QString(), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Ties the window to the size its contents need, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Created without a splash too, as the destructor stops it in either case; only a splash
    // starts it.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("tmFade"));
    connect(timer_, &QTimer::timeout, this, &TAboutForm::FadeTick);
    if (splash) {
        setWindowOpacity(1.0);
        timer_->start(fade_.Interval());
    }
}

TAboutForm::~TAboutForm()
{
    timer_->stop();
    Log("fmAbout.Destroy");
}

QWidget* TAboutForm::folderLabel(const QString& text, const QString& hint, const char* name,
                                 const QString& folder, bool copy)
{
    auto* label = new tFolderLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setToolTip(hint);
    // Captures by value, because folder is a reference that the label may outlive.
    connect(label, &tFolderLabel::clicked, this, [folder, copy] {
        if (copy)
            QGuiApplication::clipboard()->setText(folder);
        OpenFile(folder);
    });
    return label;
}

// Each tick sets the opacity and then the wait until the next one, so fade_ can change its pace.
// Opacity runs on a scale of 255: 255 gives 1.0 and 51 gives 0.2. At the end the timer stops
// before the close, so no further tick follows.
void TAboutForm::FadeTick()
{
    if (!fade_.Tick()) {
        timer_->stop();
        close();
        return;
    }
    setWindowOpacity(fade_.Opacity() / 255.0);
    timer_->setInterval(fade_.Interval());
}

void TAboutForm::closeEvent(QCloseEvent* event)
{
    Log("fmAbout.Formclose");
    QDialog::closeEvent(event);
}

// F1 without a help handler goes on to QDialog. Escape uses close(), the same way out as the OK
// button.
void TAboutForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && help_) {
        help_(kAboutHelpTopic);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

tAboutFolders AboutFoldersOf(const TBaseData& config)
{
    return {config.Places().ProgramFolder(), config.DataDir(), config.HistoryDir()};
}

// The returned pointer is good only until the form closes. The help handler keeps a reference to
// config, which must therefore outlive the form.
TAboutForm* ShowAbout(const TBaseData& config, const QString& site, bool splash, QWidget* parent)
{
    Log("fmAbout.execute");
    auto* form = new TAboutForm(AboutFoldersOf(config), site, config.DateFormat(), splash, parent);
    form->SetHelp([&config](int topic) { config.Help(topic); });
    form->show();
    return form;
}
