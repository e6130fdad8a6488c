#pragma once

#include "tools/uSaveWheel.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class tWheel;

// "Save Wheel": the wheel's reference description, with automatic names.
class tSaveWheelForm : public QDialog
{
    Q_OBJECT

public:
    // Asks for a new pattern (title, prompt, current); none when cancelled.
    using tAskPattern = std::function<std::optional<QString>(const QString&, const QString&, const QString&)>;

    tSaveWheelForm(tWheel& wheel, tSaveWheelNaming& naming, tAskPattern askPattern = {},
                   QWidget* parent = nullptr);

private:
    void save();
    void changePattern();
    void dontSave();

    tWheel& wheel_;
    tSaveWheelNaming& naming_;
    tAskPattern askPattern_;
    QLineEdit* description_;
    QCheckBox* autoName_;
};
