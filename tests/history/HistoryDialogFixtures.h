#pragma once

#include "HistcatFixtures.h"
#include "history/fmZvhOpenForm.h"
#include "history/uZvcommon.h"

#include <QKeyEvent>
#include <QTreeWidget>

#include <memory>

// A history folder qd/ of several lotteries with the abbreviations they need,
// the shared settings pointing at it, and a stand-in updater in bin/.
class HistoryDialogTest : public tPlacesTest
{
protected:
    void SetUp() override;
    QString folder() const { return path(QStringLiteral("qd/")); }
    void writeLotteries(const QStringList& names);
    // A script named zvhhttp that sleeps, then writes zvhhttp.ini into the folder it is given.
    QString writeUpdater(const QString& favorites);
    std::unique_ptr<TZvhOpenForm> open(const QString& current = {}, const QString& updater = {});

    std::unique_ptr<tZvcommon> shared;
};

// The file name of the tree's current row ("" for a group or state row).
QString CurrentName(const TZvhOpenForm& form);
void TypeKeys(TZvhOpenForm& form, const QString& keys);
