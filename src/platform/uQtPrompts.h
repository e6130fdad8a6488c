#pragma once

#include "platform/uPrompts.h"

class QWidget;

// The prompts as message boxes over the active window.
class tQtPrompts : public tPrompts
{
public:
    void InfoBox(const QString& text, const QString& caption) override;
    void WarningBox(const QString& text, const QString& caption) override;
    void ErrorBox(const QString& text, const QString& caption) override;
    bool AskYesNo(const QString& text, const QString& caption, tPromptButton defaultButton) override;
    tPromptButton AskYesNoCancel(const QString& text, const QString& caption,
                                 tPromptButton defaultButton) override;
    tPromptButton AskWithCheckBox(const QString& title, const QString& instruction, const QString& content,
                                  tPromptIcon icon, tPromptButton defaultButton, int buttons,
                                  const QString& checkText, bool& checked) override;
};

// Installs one tQtPrompts for the rest of the program.
void UseQtPrompts();
