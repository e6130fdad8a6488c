#pragma once

#include <QList>
#include <QString>

// Messages and questions shown to the user. The GUI installs a message-box
// implementation; without one the texts go to stderr and the defaults answer.

// Buttons of the questions; also the answers.
enum tPromptButton : int
{
    pbYes = 1,
    pbNo = 2,
    pbOK = 4,
    pbCancel = 8,
    pbRetry = 0x20,
};

enum class tPromptIcon
{
    None,
    Information,
    Warning,
    Error,
    Question,
};

enum class tPromptKind
{
    Info,
    Warning,
    Error,
    YesNo,
    YesNoCancel,
    CheckBox,
};

inline const QString kDontShowAgain = QStringLiteral("Don't show this message again\n ");

class tPrompts
{
public:
    virtual ~tPrompts() = default;

    virtual void InfoBox(const QString& text, const QString& caption) = 0;
    virtual void WarningBox(const QString& text, const QString& caption) = 0;
    virtual void ErrorBox(const QString& text, const QString& caption) = 0;
    virtual bool AskYesNo(const QString& text, const QString& caption,
                          tPromptButton defaultButton = pbYes) = 0;
    // Returns pbYes, pbNo or pbCancel.
    virtual tPromptButton AskYesNoCancel(const QString& text, const QString& caption,
                                         tPromptButton defaultButton = pbYes) = 0;
    // A question with a check box (none for an empty checkText); buttons is an or
    // of tPromptButton values.
    // checked holds the box's initial state and receives its final state.
    virtual tPromptButton AskWithCheckBox(const QString& title, const QString& instruction,
                                          const QString& content, tPromptIcon icon,
                                          tPromptButton defaultButton, int buttons, const QString& checkText,
                                          bool& checked) = 0;
};

// The prompts in use; never null.
tPrompts& Prompts();
// Installs prompts (not owned); nullptr restores the console prompts.
void SetPrompts(tPrompts* prompts);
// The prompts installed with SetPrompts, nullptr for the console prompts.
tPrompts* InstalledPrompts();

// Writes to stderr and answers with the default button.
class tConsolePrompts : public tPrompts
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

// For tests: answers from a script, in order, and keeps what was shown.
// When the script runs out the default button answers and the box stays as it was.
class tRecordingPrompts : public tPrompts
{
public:
    struct tShown
    {
        tPromptKind kind;
        QString caption;
        QString text;
        QString detail; // the content of a check-box question
        QString checkText;
    };

    void Answer(tPromptButton button, bool checked = false);
    const QList<tShown>& Shown() const { return shown_; }
    int PendingAnswers() const { return int(answers_.size()); }

    void InfoBox(const QString& text, const QString& caption) override;
    void WarningBox(const QString& text, const QString& caption) override;
    void ErrorBox(const QString& text, const QString& caption) override;
    bool AskYesNo(const QString& text, const QString& caption, tPromptButton defaultButton) override;
    tPromptButton AskYesNoCancel(const QString& text, const QString& caption,
                                 tPromptButton defaultButton) override;
    tPromptButton AskWithCheckBox(const QString& title, const QString& instruction, const QString& content,
                                  tPromptIcon icon, tPromptButton defaultButton, int buttons,
                                  const QString& checkText, bool& checked) override;

private:
    struct tAnswer
    {
        tPromptButton button;
        bool checked;
    };

    tAnswer nextAnswer(tPromptButton defaultButton, bool checked);

    QList<tAnswer> answers_;
    QList<tShown> shown_;
};

// Installs prompts for the lifetime of the guard and restores the previous ones.
class tPromptsGuard
{
public:
    explicit tPromptsGuard(tPrompts& prompts);
    ~tPromptsGuard();
    tPromptsGuard(const tPromptsGuard&) = delete;
    tPromptsGuard& operator=(const tPromptsGuard&) = delete;

private:
    tPrompts* previous_;
};
