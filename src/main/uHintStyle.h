#pragma once

#include "storage/uBaseData.h"

#include <QObject>

// Tooltip hints styled and timed from the hint settings: font, colours, the
// pause before a hint shows, how long it stays, at most a fifth of the
// screen wide; all hints can be switched off.
class tHintStyle : public QObject
{
    Q_OBJECT

public:
    explicit tHintStyle(QObject* parent = nullptr);
    ~tHintStyle() override;

    void Apply(const tHintSettings& hints);
    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool showHint(QObject* watched, QEvent* event);

    tHintSettings hints_;
    bool enabled_ = true;
};
