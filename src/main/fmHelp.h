#pragma once

#include <QObject>
#include <QWidget>

#include <memory>

class QTextBrowser;
class QToolButton;
class TBaseData;

// The help window: the help pages in a browser with Back, Forward and Contents.
class THelpForm : public QWidget
{
    Q_OBJECT

public:
    explicit THelpForm(QWidget* parent = nullptr);

    // Shows the page of the topic (the contents for 0 or a topic without a page).
    void ShowTopic(int topic);
    // The topic of the page shown; 0 before any.
    int Topic() const;

private:
    void pageShown();

    QTextBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
};

// The workbench's help: one help window, shown by the settings object's
// Help(topic), and F1 in a window that names its topic (the property
// "helpContext", or the main window's tab) reaching it.
class tHelpDesk : public QObject
{
    Q_OBJECT

public:
    explicit tHelpDesk(TBaseData& config);
    ~tHelpDesk() override;

    // The window, made on first use.
    THelpForm& Window();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TBaseData& config_;
    std::unique_ptr<THelpForm> window_;
};
