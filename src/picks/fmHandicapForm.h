#pragma once

#include "picks/uHandicap.h"

#include <QWidget>

class QTableWidget;
class tWheel;

// "Handicap Guide": the wheel's positions, pairs and triples of positions by
// how many tickets use them. Not modal (show()); deletes itself when closed,
// so hold it in a QPointer.
class THandicapForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHelpContext = 10050;

    THandicapForm(const tWheel& wheel, QWidget* parent = nullptr);

    const tHandicap& Guide() const { return guide_; }

private:
    QTableWidget* grid(tUsage usage, const char* name);

    tHandicap guide_;
};
