/*
 * Routes messages and questions to the installed prompts, or to a console version when there are
 * none. The installed pointer is shared by the whole process and not owned, so the object behind
 * it must outlive its use; tPromptsGuard swaps it for the length of a scope. The recording version
 * keeps each text it is given and takes its answers from a queue that Answer fills beforehand.
 */
#include "platform/uPrompts.h"

#include <cstdio>

namespace {

tPrompts* installed = nullptr;

tConsolePrompts& consolePrompts()
{
    // Built on first use, so it is ready even for a prompt during static construction.
    static tConsolePrompts prompts;
    return prompts;
}

void writeToStderr(const char* kind, const QString& caption, const QString& text)
{
    std::fprintf(stderr, "[%s] %s: %s\n", kind, qUtf8Printable(caption), qUtf8Printable(text));
}

} // namespace

tPrompts& Prompts()
{
    return installed ? *installed : consolePrompts();
}

void SetPrompts(tPrompts* prompts)
{
    installed = prompts;
}

tPrompts* InstalledPrompts()
{
    return installed;
}

void tConsolePrompts::InfoBox(const QString& text, const QString& caption)
{
    writeToStderr("info", caption, text);
}

void tConsolePrompts::WarningBox(const QString& text, const QString& caption)
{
    writeToStderr("warning", caption, text);
}

void tConsolePrompts::ErrorBox(const QString& text, const QString& caption)
{
    writeToStderr("error", caption, text);
}

bool tConsolePrompts::AskYesNo(const QString& text, const QString& caption, tPromptButton defaultButton)
{
    writeToStderr("question", caption, text);
    // Any default other than pbYes counts as no.
    return defaultButton == pbYes;
}

tPromptButton tConsolePrompts::AskYesNoCancel(const QString& text, const QString& caption,
                                              tPromptButton defaultButton)
{
    writeToStderr("question", caption, text);
    return defaultButton;
}

tPromptButton tConsolePrompts::AskWithCheckBox(const QString& title, const QString& instruction,
                                               const QString& content, tPromptIcon,
                                               tPromptButton defaultButton, int, const QString&, bool&)
{
    writeToStderr("question", title, instruction + QLatin1Char('\n') + content);
    // The checked reference is not touched, so the caller's initial state stands as the final one.
    return defaultButton;
}

void tRecordingPrompts::Answer(tPromptButton button, bool checked)
{
    // Answers are taken from the front, so they must be queued in the order of the questions.
    // Info, warning and error boxes use none up.
    answers_.append({button, checked});
}

tRecordingPrompts::tAnswer tRecordingPrompts::nextAnswer(tPromptButton defaultButton, bool checked)
{
    if (answers_.isEmpty())
        return {defaultButton, checked};
    return answers_.takeFirst();
}

void tRecordingPrompts::InfoBox(const QString& text, const QString& caption)
{
    shown_.append({tPromptKind::Info, caption, text, {}, {}});
}

void tRecordingPrompts::WarningBox(const QString& text, const QString& caption)
{
    shown_.append({tPromptKind::Warning, caption, text, {}, {}});
}

void tRecordingPrompts::ErrorBox(const QString& text, const QString& caption)
{
    shown_.append({tPromptKind::Error, caption, text, {}, {}});
}

bool tRecordingPrompts::AskYesNo(const QString& text, const QString& caption, tPromptButton defaultButton)
{
    shown_.append({tPromptKind::YesNo, caption, text, {}, {}});
    // The queued check state is ignored, and any button but pbYes, pbCancel included, gives false.
    return nextAnswer(defaultButton, false).button == pbYes;
}

tPromptButton tRecordingPrompts::AskYesNoCancel(const QString& text, const QString& caption,
                                                tPromptButton defaultButton)
{
    shown_.append({tPromptKind::YesNoCancel, caption, text, {}, {}});
    return nextAnswer(defaultButton, false).button;
}

tPromptButton tRecordingPrompts::AskWithCheckBox(const QString& title, const QString& instruction,
                                                 const QString& content, tPromptIcon,
                                                 tPromptButton defaultButton, int, const QString& checkText,
                                                 bool& checked)
{
    shown_.append({tPromptKind::CheckBox, title, instruction, content, checkText});
    // The current state goes in as the fallback for an empty queue. A queued answer replaces it,
    // so Answer(pbYes) without a second argument clears a box that was checked.
    const tAnswer answer = nextAnswer(defaultButton, checked);
    checked = answer.checked;
    return answer.button;
}

// The previous prompts are read before the new ones go in; nullptr here means the console prompts
// were in use.
tPromptsGuard::tPromptsGuard(tPrompts& prompts) : previous_(InstalledPrompts())
{
    SetPrompts(&prompts);
}

tPromptsGuard::~tPromptsGuard()
{
    // Guards must end in the reverse order of their construction, as nested scopes do, or an
    // outdated pointer is put back.
    SetPrompts(previous_);
}
