#pragma once

class QPushButton;
class QString;
class QWidget;

// Moves the control so it stands in the middle of its parent's width.
void CentreHorizontally(QWidget* control);

// A push button with its object name (for tests and scripts) and its hint.
QPushButton* NamedButton(const QString& name, const QString& text, const QString& hint, QWidget* parent);
