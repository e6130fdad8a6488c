// The wheel view of a pick-6 wheel with one power number (a pick-5 wheel of
// the shipped libraries plus the power number), sorted by sum, with the
// numbers sorted, its pop-up menu, and the preview of its printout with all
// columns and with the three optional columns off.
#include "uShots.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "output/uPrintSupport.h"
#include "view/fmViewPrint.h"
#include "view/uViewPrintOut.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>

namespace {

const QString kWindow = QStringLiteral("view");

// A pick-5 wheel of 10 to 12 numbers in 15 to 40 games, not a full one.
uint32_t pick5Key(const tCdxFile& cdx)
{
    // The first entry that fits is taken, so the catalogue's order decides which wheel is
    // pictured. Zero means none fits.
    for (const tCdx& entry : cdx.Entries()) {
        const uint32_t key = entry.key;
        if (KeyPick(key) == 5 && !IsFullKey(key) && KeyNumbers(key) >= 10 && KeyNumbers(key) <= 12 &&
            KeyCombinations(key) >= 15 && KeyCombinations(key) <= 40)
            return key;
    }
    return 0;
}

// Pages are drawn while Save runs the event loop, so wheel, lines, settings and columns can be
// held by reference for the length of this call.
void savePreview(tShooter& shooter, const tWheel& wheel, const tViewLines& lines,
                 const tPrintSettings& settings, const tViewPrintColumns& columns, const QString& state,
                 const QString& what)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        PrintWheelView(*target, settings, wheel, lines, columns, DefaultTitleFont(), DefaultSmallFont());
    });
    preview.resize(900, 1100);
    shooter.Save(preview, QStringLiteral("viewprint"), state, what);
}

} // namespace

void WheelViewShots(tShooter& shooter)
{
    shooter.Machine().AddHistory(QStringLiteral("uk-lotto.zvh"));
    const std::unique_ptr<tConfigdata> config = shooter.Machine().Open();
    config->SelectHistoryForPick(shooter.Machine().HistoryDir() + QStringLiteral("uk-lotto.zvh"));
    const uint32_t key = pick5Key(config->Catalogue());
    std::unique_ptr<tWheel> wheel = key != 0 ? config->Catalogue().FetchWheel(key) : nullptr;
    if (!wheel)
        return;
    // The power number is added before the numbers are counted and assigned, since the list below
    // has to hold it as well.
    wheel->SetPowerCount(1);
    wheel->SetLotteryTopNumber(59);
    // The power number 17 comes first, ahead of smaller ones; the rest ascend. Thirteen entries
    // suffice for a wheel of 12 numbers plus one power number.
    const int numbers[] = {17, 3, 8, 12, 21, 25, 30, 34, 39, 42, 47, 51, 56};
    tNumbersList list{};
    // The smaller value keeps the loop inside the array.
    const int count = std::min(wheel->NumbersAll(), int(std::size(numbers)));
    // Slot 0 is the count, so numbers[0] goes to slot 1.
    list[0] = uint8_t(count);
    for (int i = 0; i < count; ++i)
        list[std::size_t(i + 1)] = uint8_t(numbers[i]);
    wheel->SetNumbers(list);

    TViewPrintform view(*wheel, *config);
    view.resize(760, 600);
    shooter.Save(view, kWindow, QStringLiteral("opened"),
                 QStringLiteral("A pick-6 wheel with power number 17, as opened: ascending line order"));
    auto* grid = view.findChild<QTableView*>(QStringLiteral("grdView"));
    view.SortBy(kColSum);
    // Rows count from 0, so this is the third, chosen after sorting so that it is the third in sum
    // order.
    grid->selectRow(2);
    view.ToggleNumbersOrder();
    shooter.Save(view, kWindow, QStringLiteral("by-sum"),
                 QStringLiteral("Sorted by sum (yellow header start), third row selected, numbers sorted"));
    // Sorting again by the column already in use reverses the direction.
    view.SortBy(kColSum);
    shooter.Save(view, kWindow, QStringLiteral("by-sum-descending"),
                 QStringLiteral("A second click on Sum: descending, yellow at the header's finishing end"));
    // Goes back to line order before the menu pictures and before view.Lines() is taken for the
    // printout.
    view.SortBy(kColLine);

    auto* menu = view.findChild<QMenu*>(QStringLiteral("pmView"));
    // The menu is shown like an ordinary widget instead of with exec(), which would block, so it
    // gets its size from its hint here.
    menu->resize(menu->sizeHint());
    shooter.Save(*menu, kWindow, QStringLiteral("menu"), QStringLiteral("The grid's pop-up menu"));
    auto* printMenu = view.findChild<QMenu*>(QStringLiteral("pmPrint"));
    printMenu->resize(printMenu->sizeHint());
    shooter.Save(*printMenu, kWindow, QStringLiteral("menu-print"),
                 QStringLiteral("Its Print submenu with the three column toggles"));

    tWheel full;
    // All choices of 5 from 11 numbers give 462 lines.
    full.MakeFull(5, 11);
    full.SetPowerCount(1);
    // The leading 12 is the count: the power number 17 and then the eleven numbers of the full
    // wheel.
    tNumbersList fullList{12, 17, 3, 8, 12, 21, 25, 30, 34, 39, 44, 48, 53};
    full.SetNumbers(fullList);
    TViewPrintform fullView(full, *config);
    fullView.resize(760, 600);
    shooter.Save(fullView, kWindow, QStringLiteral("full"),
                 QStringLiteral("A full wheel: 462 lines, Optimize carries the full-wheel hint"));

    const tPrintSettings settings = ReadPrintSettings(*config, DefaultPrinterName());
    // The empty braces leave the column choice at its defaults, which print Sum, O/E and L/H.
    savePreview(shooter, *wheel, view.Lines(), settings, {}, QStringLiteral("all-columns"),
                QStringLiteral("Printout of the pick-6 wheel with Sum, O/E and L/H"));
    // The three false values switch the optional columns off; the narrower blocks let more of them
    // fit on a page.
    savePreview(shooter, full, fullView.Lines(), settings, {false, false, false},
                QStringLiteral("two-columns"),
                QStringLiteral("Printout of the full wheel with only Line and Combination: more blocks"));
}
