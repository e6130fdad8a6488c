// The test drive after a run over a real history, with and without the bonus
// number, its progress window, optimize and the save dialog.
#include "uShots.h"

#include "engine/BaseWheel.h"
#include "history/uZvh.h"
#include "storage/uConfig.h"
#include "tools/fmOptimize.h"
#include "tools/fmSaveWheel.h"
#include "tools/fmTestDrive.h"

#include <QPushButton>
#include <QTemporaryDir>

void ToolWindowShots(tShooter& shooter)
{
    QTemporaryDir dir;
    tConfig settings(dir.filePath(QStringLiteral("mirelwn.ini")));
    tZvh zvh;
    if (!zvh.Open(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/uk-lotto.zvh")))
        return;
    zvh.SetRangeStart(1);
    zvh.SetRangeEnd(zvh.DrawingCount());
    zvh.SetBonusInUse(1);
    tWheel wheel;
    wheel.MakeFull(6, 10);
    tNumbersList list{};
    const int numbers[] = {3, 7, 11, 19, 23, 28, 31, 38, 44, 47};
    list[0] = 10;
    for (int i = 0; i < 10; ++i)
        list[std::size_t(i + 1)] = uint8_t(numbers[i]);
    wheel.SetNumbers(list);

    TTestDriveForm form(wheel, &zvh, settings);
    form.Run();
    shooter.Save(form, QStringLiteral("testdrive"), QStringLiteral("uklotto"),
                 QStringLiteral("Test drive of a full pick-6 wheel over the whole UK Lotto history"));
    form.findChild<QPushButton*>(QStringLiteral("btnBonus"))->click();
    shooter.Save(form, QStringLiteral("testdrive"), QStringLiteral("uklotto-nobonus"),
                 QStringLiteral("The same test drive with the bonus number switched off (B-)"));

    TTestDriveProgressForm progress(1, zvh.DrawingCount(), zvh.LotteryName());
    progress.Step(1 + zvh.DrawingCount() / 2);
    shooter.Save(progress, QStringLiteral("testdrive"), QStringLiteral("progress"),
                 QStringLiteral("The test drive's progress window half-way"));

    // A wheel whose arrangement matters: 30 tickets of 6 from 14, numbers 1..14 of 6/49.
    tWheel partial;
    partial.MakeFull(6, 14);
    partial.SetCombinations(30);
    partial.SetLotteryTopNumber(49);
    tNumbersList low{};
    low[0] = 14;
    for (int i = 1; i <= 14; ++i)
        low[std::size_t(i)] = uint8_t(i * 3);
    partial.SetNumbers(low);
    TOptimizeForm optimize(partial);
    shooter.Save(
        optimize, QStringLiteral("optimize"), QStringLiteral("start"),
        QStringLiteral("Optimize of a 30-ticket wheel over 14 numbers with its distribution of sums"));

    tSaveWheelNaming naming(settings, QStringLiteral("mirelwn"), [] { return 5; });
    tSaveWheelForm saveForm(wheel, naming);
    shooter.Save(saveForm, QStringLiteral("savewheel"), QStringLiteral("sixth"),
                 QStringLiteral("The save dialog after five saved wheels: SW-6"));
}
