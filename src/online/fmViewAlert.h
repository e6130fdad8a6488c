#pragma once

#include "online/uAlertFolder.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;

// The viewer of the messages kept on this machine: one at a time, "<" and
// ">" to step, delete to the trash, links opened in the browser.
class TViewAlertForm : public QDialog
{
    Q_OBJECT

public:
    // Shows the message name (empty: the newest) of the folder.
    TViewAlertForm(const QString& folder, const QString& name, QWidget* parent = nullptr);

    int Current() const { return current_; }
    const tAlertFolder& Folder() const { return folder_; }
    // The newest message's name, reported on close.
    QString NewestName() const { return folder_.NewestName(); }

private:
    void showCurrent();
    void step(int by);
    void deleteCurrent();
    void openLink(const QUrl& url);

    tAlertFolder folder_;
    int current_ = -1;
    QTextBrowser* tbMessage_;
    QLabel* lbOpening_;
    QPushButton* btnPrev_;
    QPushButton* btnNext_;
    QPushButton* btnDelete_;
};
