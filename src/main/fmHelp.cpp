/*
 * Shows the help pages in one browser window and answers F1 throughout the application. The desk
 * registers a viewer callback with the settings object and filters the application's events. An F1
 * press is turned into a topic by climbing the widget's parents, then sent through the settings
 * object's Help instead of straight to the window. The window is made on first use and kept as
 * long as the desk, while its title and buttons follow the browser's signals.
 */
#include "main/fmHelp.h"

#include "main/fmMain.h"
#include "main/uHelpPages.h"
#include "storage/uBaseData.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* makeButton(const char* name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// The topic of the widget's window: the nearest "helpContext" up the parents,
// else the main window's tab; 0 for none.
int topicOf(QWidget* widget)
{
    // The climb starts at the widget itself, so an inner "helpContext" wins over an outer one. A
    // property that is not set reads as 0 and the climb goes on; at the main window it ends, even
    // with topic 0.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (const int topic = w->property("helpContext").toInt(); topic != 0)
            return topic;
        if (const auto* main = qobject_cast<TWheelNovaMainForm*>(w))
            return main->HelpTopic();
    }
    return 0;
}

} // namespace

THelpForm::THelpForm(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)),
      back_(
          makeButton("btnBack", QStringLiteral("Back"), QStringLiteral("Go back to the page before."), this)),
      forward_(makeButton("btnForward", QStringLiteral("Forward"), QStringLiteral("Go forward again."), this))
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Wheel Nova Help"));
    browser_->setObjectName(QStringLiteral("tbHelp"));
    QToolButton* contents = makeButton("btnContents", QStringLiteral("Contents"),
                                       QStringLiteral("Show the help contents."), this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(contents);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents, &QToolButton::clicked, this, [this] { ShowTopic(kHelpContents); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &THelpForm::pageShown);
    // There is no page to go to yet; the two availability signals take over from here.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    resize(640, 560);
}

void THelpForm::ShowTopic(int topic)
{
    const QUrl page = HelpPageUrl(topic);
    // A page already shown is not loaded again, so the reader keeps the place in it.
    if (browser_->source() != page)
        browser_->setSource(page);
}

int THelpForm::Topic() const
{
    return HelpTopicOfUrl(browser_->source());
}

void THelpForm::pageShown()
{
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Wheel Nova Help")
                                   : QStringLiteral("Wheel Nova Help - ") + title);
}

tHelpDesk::tHelpDesk(TBaseData& config) : config_(config)
{
    // The callback holds this desk's address, which is why the destructor must replace it with an
    // empty one.
    config_.SetHelpViewer([this](int topic) {
        THelpForm& window = Window();
        window.ShowTopic(topic);
        window.show();
        window.raise();
        window.activateWindow();
    });
    qApp->installEventFilter(this);
}

tHelpDesk::~tHelpDesk()
{
    qApp->removeEventFilter(this);
    config_.SetHelpViewer({});
}

THelpForm& tHelpDesk::Window()
{
    if (!window_)
        window_ = std::make_unique<THelpForm>();
    return *window_;
}

bool tHelpDesk::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, since only key events are QKeyEvent objects. False lets
    // the event go on to its receiver.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        !watched->isWidgetType())
        return false;
    const int topic = topicOf(static_cast<QWidget*>(watched));
    if (topic == 0)
        return false;
    config_.Help(topic);
    return true;
}
