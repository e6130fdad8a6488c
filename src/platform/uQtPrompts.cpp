/*
 * Shows the prompts as modal QMessageBox windows over the active window. One table translates
 * between the program's button values and Qt's in both directions. Questions go through execBox,
 * which sets the default and escape buttons and returns the pressed one; plain messages go through
 * showBox. UseQtPrompts installs the instance that serves the whole program.
 */
#include "platform/uQtPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<tPromptButton, QMessageBox::StandardButton>, 5> kButtons = {{
    {pbYes, QMessageBox::Yes},
    {pbNo, QMessageBox::No},
    {pbOK, QMessageBox::Ok},
    {pbCancel, QMessageBox::Cancel},
    {pbRetry, QMessageBox::Retry},
}};

QMessageBox::StandardButtons standardButtons(int buttons)
{
    QMessageBox::StandardButtons result;
    // Each prompt value is a bit of its own: buttons 9 is pbYes and pbCancel and gives Yes and
    // Cancel.
    for (const auto& [prompt, standard] : kButtons)
        if (buttons & prompt)
            result |= standard;
    // Bits outside the table are ignored; if nothing is left, OK gives the user a button to close
    // the box with.
    return result ? result : QMessageBox::StandardButtons(QMessageBox::Ok);
}

QMessageBox::StandardButton standardButton(tPromptButton button)
{
    for (const auto& [prompt, standard] : kButtons)
        if (prompt == button)
            return standard;
    return QMessageBox::NoButton;
}

tPromptButton promptButton(int standard, tPromptButton fallback)
{
    for (const auto& [prompt, button] : kButtons)
        if (button == standard)
            return prompt;
    // Reached when the result is not a button of the table; the caller decides what that means.
    return fallback;
}

QMessageBox::Icon messageIcon(tPromptIcon icon)
{
    switch (icon) {
    case tPromptIcon::Information:
        return QMessageBox::Information;
    case tPromptIcon::Warning:
        return QMessageBox::Warning;
    case tPromptIcon::Error:
        return QMessageBox::Critical;
    case tPromptIcon::Question:
        return QMessageBox::Question;
    case tPromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Closing the box without a button gives the escape answer.
int execBox(QMessageBox& box, tPromptButton defaultButton, QMessageBox::StandardButton escape)
{
    // A default that is not among the box's buttons leaves the choice to Qt.
    box.setDefaultButton(standardButton(defaultButton));
    if (escape != QMessageBox::NoButton)
        box.setEscapeButton(escape);
    return box.exec();
}

// The texts break lines with CR or CR LF; a Qt label breaks them at LF only.
QString lines(QString text)
{
    // CR LF has to go first: replacing single CRs before it would turn "a\r\nb" into two line
    // breaks.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

void showBox(QMessageBox::Icon icon, const QString& text, const QString& caption)
{
    QMessageBox box(icon, caption, lines(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

void tQtPrompts::InfoBox(const QString& text, const QString& caption)
{
    showBox(QMessageBox::Information, text, caption);
}

void tQtPrompts::WarningBox(const QString& text, const QString& caption)
{
    showBox(QMessageBox::Warning, text, caption);
}

void tQtPrompts::ErrorBox(const QString& text, const QString& caption)
{
    showBox(QMessageBox::Critical, text, caption);
}

bool tQtPrompts::AskYesNo(const QString& text, const QString& caption, tPromptButton defaultButton)
{
    QMessageBox box(QMessageBox::Question, caption, lines(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // Closing the box or pressing Esc counts as No.
    return execBox(box, defaultButton, QMessageBox::No) == QMessageBox::Yes;
}

tPromptButton tQtPrompts::AskYesNoCancel(const QString& text, const QString& caption,
                                         tPromptButton defaultButton)
{
    QMessageBox box(QMessageBox::Question, caption, lines(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
    return promptButton(execBox(box, defaultButton, QMessageBox::Cancel), pbCancel);
}

tPromptButton tQtPrompts::AskWithCheckBox(const QString& title, const QString& instruction,
                                          const QString& content, tPromptIcon icon,
                                          tPromptButton defaultButton, int buttons, const QString& checkText,
                                          bool& checked)
{
    QMessageBox box(messageIcon(icon), title, lines(instruction), standardButtons(buttons),
                    QApplication::activeWindow());
    box.setInformativeText(lines(content));
    QCheckBox* check = nullptr;
    if (!checkText.isEmpty()) {
        // The box is the parent and deletes the check box with itself. Trimming takes off the line
        // break and space that end kDontShowAgain.
        check = new QCheckBox(checkText.trimmed(), &box);
        check->setChecked(checked);
        box.setCheckBox(check);
    }
    // The buttons vary with the caller, so no fixed escape button is named; Qt picks Cancel when
    // the box has it.
    const int pressed = execBox(box, defaultButton, QMessageBox::NoButton);
    // The state is handed back whichever button was pressed, pbCancel included. Without a check
    // box the caller's value stays as it was.
    if (check != nullptr)
        checked = check->isChecked();
    // A result outside the table counts as cancel if the question offers that, otherwise as the
    // default.
    return promptButton(pressed, buttons & pbCancel ? pbCancel : defaultButton);
}

void UseQtPrompts()
{
    // Static because SetPrompts keeps the bare pointer, which must stay valid after this function
    // returns.
    static tQtPrompts prompts;
    SetPrompts(&prompts);
}
