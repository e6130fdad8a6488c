#pragma once

#include <QWidget>

// The borderless welcome window shown while the workbench starts.
class TWelcomeForm : public QWidget
{
    Q_OBJECT

public:
    // programFolder is shown in lower case.
    explicit TWelcomeForm(const QString& programFolder, QWidget* parent = nullptr);

    // Centres the window on the given area (the main window's) and paints it.
    void ShowCentredOn(const QRect& area);
};
