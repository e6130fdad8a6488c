// screenshots_tools OUTDIR: the test drive after a run over a real history,
// with and without the bonus number, its progress window, optimize and the
// save dialog.
#include "engine/BaseWheel.h"
#include "history/uZvh.h"
#include "storage/uConfig.h"
#include "tools/fmOptimize.h"
#include "tools/fmSaveWheel.h"
#include "tools/fmTestDrive.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void save(QWidget& widget, const QString& file)
{
    widget.show();
    QApplication::processEvents();
    widget.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots_tools OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir dir;
    tConfig settings(dir.filePath(QStringLiteral("mirelwn.ini")));
    tZvh zvh;
    if (!zvh.Open(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/uk-lotto.zvh")))
        return 1;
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
    save(form, out + QStringLiteral("/testdrive.png"));
    form.findChild<QPushButton*>(QStringLiteral("btnBonus"))->click();
    save(form, out + QStringLiteral("/testdrive-nobonus.png"));

    TTestDriveProgressForm progress(1, zvh.DrawingCount(), zvh.LotteryName());
    progress.Step(1 + zvh.DrawingCount() / 2);
    save(progress, out + QStringLiteral("/testdrive-progress.png"));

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
    save(optimize, out + QStringLiteral("/optimize.png"));

    tSaveWheelNaming naming(settings, QStringLiteral("mirelwn"), [] { return 5; });
    tSaveWheelForm saveForm(wheel, naming);
    save(saveForm, out + QStringLiteral("/savewheel.png"));
    return 0;
}
