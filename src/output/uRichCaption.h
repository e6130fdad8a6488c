#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

// A check box or radio button whose caption is rich text ("Include
// <b>Page Headings</b> on each page."): the button without text and a label
// beside it that a click on toggles the button. The hint goes on both. The
// label follows the button's enabled state and is named after the button
// with a "lb" prefix in place of its own.
QWidget* WithRichCaption(QAbstractButton* button, const QString& caption, const QString& hint = {});

// The words of a caption in brackets shown bold and navy:
// "Show [Splash Screen] on Startup." -> "Show <b><font color="navy">Splash Screen</font></b> on Startup."
QString BracketsBoldNavy(const QString& caption);
