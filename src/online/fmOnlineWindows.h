/*
 * Lets the online checks open their windows through an interface; parent_ is a plain pointer that
 * is not owned here, so the widget must outlive the calls that use it.
 */
#pragma once

#include "online/uOnlineServices.h"

class QWidget;

// The online checks' windows over parent: TdlProgressForm, Tmessageform, TViewAlertForm.
class tOnlineWindowsGui : public tOnlineWindows
{
public:
    explicit tOnlineWindowsGui(QWidget* parent = nullptr) : parent_(parent) {}

    std::unique_ptr<tDownloadView> MakeDownloadView() override;
    tAnnounceAnswer Announce(const QString& title, tImportance importance) override;
    QString ViewMessages(const QString& folder, const QString& name) override;

private:
    QWidget* parent_;
};
