#pragma once

class QWidget;

// Moves the control so it stands in the middle of its parent's width.
void CentreHorizontally(QWidget* control);
