/*
 * Opens the dialogs that the online checks ask for, each over the same parent. Announce and
 * ViewMessages block in exec() and read their answer from the form once it has closed.
 */
#include "online/fmOnlineWindows.h"

#include "online/fmDlProgress.h"
#include "online/fmMessage.h"
#include "online/fmViewAlert.h"

std::unique_ptr<tDownloadView> tOnlineWindowsGui::MakeDownloadView()
{
    return std::make_unique<TdlProgressForm>(parent_);
}

tOnlineWindows::tAnnounceAnswer tOnlineWindowsGui::Announce(const QString& title, tImportance importance)
{
    Tmessageform form(title, importance, parent_);
    form.exec();
    return {form.ShowNow(), form.DontShowAgain()};
}

QString tOnlineWindowsGui::ViewMessages(const QString& folder, const QString& name)
{
    TViewAlertForm form(folder, name, parent_);
    form.exec();
    return form.NewestName();
}
