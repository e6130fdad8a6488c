#pragma once

#include "online/uAlerts.h"

#include <QDialog>

class QCheckBox;

// The announcement of a new message: its subject, its priority, Show Now,
// Show Later and "Don't show this message again.".
class Tmessageform : public QDialog
{
    Q_OBJECT

public:
    Tmessageform(const QString& title, tImportance importance, QWidget* parent = nullptr);

    bool ShowNow() const { return showNow_; }
    bool DontShowAgain() const;

private:
    QCheckBox* cbxDontShow_;
    bool showNow_ = false;
};
