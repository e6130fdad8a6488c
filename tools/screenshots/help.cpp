// The help window at the main window's first tab, at the test drive and at the contents.
#include "uShots.h"

#include "main/fmHelp.h"
#include "main/uHelpPages.h"
#include "uHelpResources.h"

void HelpShots(tShooter& shooter)
{
    RegisterHelpPages();
    THelpForm form;
    const struct
    {
        int topic;
        const char* state;
        const char* what;
    } pages[] = {
        {10062, "guarantee", "the page of the by Win Guarantee tab, with the wheel code table"},
        {10150, "testdrive", "the test drive page, reading a result line"},
        {kHelpContents, "contents", "the contents"},
    };
    for (const auto& page : pages) {
        form.ShowTopic(page.topic);
        shooter.Save(form, QStringLiteral("help"), QLatin1String(page.state), QLatin1String(page.what));
    }
}
