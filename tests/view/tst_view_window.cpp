#include "WorkbenchFixtures.h"
#include "history/uPackedDate.h"
#include "output/fmPrintDialog.h"
#include "storage/uSavedWheel.h"
#include "tools/fmOptimize.h"
#include "tools/fmSaveWheel.h"
#include "uGuiTest.h"
#include "uViewWheels.h"
#include "uZvhWriter.h"
#include "view/fmViewPrint.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

std::vector<int> oneTo(int n)
{
    std::vector<int> numbers;
    for (int i = 1; i <= n; ++i)
        numbers.push_back(i);
    return numbers;
}

// The full pick-k wheel over 1..numbers.
tWheel fullWheel(int pick, int numbers, int power = 0)
{
    tWheel wheel;
    EXPECT_TRUE(wheel.MakeFull(pick, numbers));
    wheel.SetPowerCount(power);
    tNumbersList list{};
    list[0] = uint8_t(numbers + power);
    for (int i = 1; i <= numbers + power; ++i)
        list[std::size_t(i)] = uint8_t(i);
    wheel.SetNumbers(list);
    return wheel;
}

void click(const QWidget& form, const char* name)
{
    if (auto* button = Child<QPushButton>(form, name))
        button->click();
}

class ViewWindow : public WorkbenchTest
{
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        writeLibrary({FirstWheel(PackKey(3, 0, 4, 6, 3, 2))});
        config = openWorkbench();
        GuiPrompts() = tRecordingPrompts();
    }

    static QTableView& grid(const TViewPrintform& form) { return *Child<QTableView>(form, "grdView"); }
    static QString cell(const TViewPrintform& form, int row, int column)
    {
        const QAbstractItemModel& model = *grid(form).model();
        return model.data(model.index(row, column)).toString();
    }
    static std::vector<int> lineColumn(const TViewPrintform& form)
    {
        std::vector<int> lines;
        for (int r = 0; r < grid(form).model()->rowCount(); ++r)
            lines.push_back(cell(form, r, kColLine).toInt());
        return lines;
    }
    static void clickHeader(const TViewPrintform& form, int column)
    {
        QHeaderView* header = grid(form).horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
    }

    // Prints through the dialog into a PDF (declining the save first), pages
    // first to last when first is set; gives the printout's text.
    QString printText(TViewPrintform& form, const QString& name, int first = 0, int last = 0)
    {
        const QString pdf = at(name);
        AnswerNextDialog<tSaveWheelForm>([pdf, first, last](tSaveWheelForm* save) {
            AnswerNextDialog<TPrintDialogForm>([pdf, first, last](TPrintDialogForm* dialog) {
                auto* printers = Child<QComboBox>(*dialog, "cbPrinter");
                printers->setCurrentIndex(printers->findText(kSaveAsPdf));
                Child<QLineEdit>(*dialog, "edPdfFile")->setText(pdf);
                if (first > 0) {
                    auto* firstPage = Child<QLineEdit>(*dialog, "edFirstPage");
                    firstPage->setText(QString::number(first));
                    emit firstPage->textEdited(firstPage->text());
                    Child<QLineEdit>(*dialog, "edLastPage")->setText(QString::number(last));
                }
                click(*dialog, "btnPrint");
            });
            click(*save, "btnCancel");
        });
        form.Print();
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(20000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    static QString firstPage(const QString& text) { return text.section(QLatin1Char('\f'), 0, 0); }

    std::unique_ptr<tConfigdata> config;
};

} // namespace

TEST_F(ViewWindow, OpensWithCaptionLabelsAndAscendingLines)
{
    tWheel wheel = ViewWheel(3, 2, 3, {{1, 2, 3}, {4, 5, 6}, {1, 4, 6}}, {9, 14, 3, 22, 7, 30, 11});
    TViewPrintform form(wheel, *config);
    EXPECT_EQ(form.windowTitle(), wheel.WheelName());
    EXPECT_EQ(Child<QLabel>(form, "lbDescription")->text(), wheel.WheelingText());
    EXPECT_EQ(Child<QLabel>(form, "lbLotto")->text(), QStringLiteral("Lotto: No Lotto Selected"));
    EXPECT_EQ(Child<QLabel>(form, "lbSaved")->text(), QStringLiteral("*** Not Saved ***"));
    EXPECT_EQ(Child<QLabel>(form, "lbYourNumbers")->text(), QStringLiteral("Your 7 numbers:"));
    EXPECT_EQ(lineColumn(form), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Child<QPushButton>(form, "btnOptimize")->toolTip(), kOptimizeHint);

    auto* numbers = Child<QLabel>(form, "lbNumbers");
    EXPECT_EQ(numbers->text().remove(u'\n'), QStringLiteral("09-14-03-22-07-30-11"));
    EXPECT_EQ(numbers->toolTip(), kNumbersFirstHint);
    QTest::mouseClick(numbers, Qt::LeftButton);
    EXPECT_EQ(numbers->text().remove(u'\n'), QStringLiteral("03-07-09-11-14-22-30"));
    EXPECT_EQ(numbers->toolTip(), QStringLiteral("Click to view your numbers in Wheeled Order."));
}

TEST_F(ViewWindow, HeaderClicksSortTheGrid)
{
    // Sums 16, 12, 9, 12, 24 over lines 1..5.
    tWheel wheel = ViewWheel(3, 2, 3, {{1, 2, 13}, {1, 5, 6}, {2, 3, 4}, {3, 4, 5}, {7, 8, 9}}, oneTo(13));
    TViewPrintform form(wheel, *config);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const struct
    {
        int column;
        std::vector<int> lines;
    } clicks[] = {
        {kColLine, {5, 4, 3, 2, 1}},
        {kColCombination, {1, 2, 3, 4, 5}},
        {kColSum, {3, 2, 4, 1, 5}},
        {kColSum, {5, 1, 4, 2, 3}},
    };
    for (const auto& c : clicks) {
        clickHeader(form, c.column);
        EXPECT_EQ(lineColumn(form), c.lines) << "after a click on column " << c.column;
    }
    EXPECT_EQ(form.Lines().HeaderColours(kColSum).finish, kClYellow);
    EXPECT_EQ(cell(form, 0, kColSum), QStringLiteral("(24)"));
}

TEST_F(ViewWindow, PowerNumberMarkedInEveryRowAndSelectedRowBold)
{
    tWheel wheel = fullWheel(3, 6, 1); // power number 1, then 2..7
    TViewPrintform form(wheel, *config);
    const int rows = grid(form).model()->rowCount();
    ASSERT_EQ(rows, 20);
    const auto marked = [&form, rows](int selected) {
        for (int r = 0; r < rows; ++r) {
            const QString colour = r == selected ? QStringLiteral("clYellow") : QStringLiteral("clBlue");
            EXPECT_TRUE(cell(form, r, kColCombination)
                            .startsWith(QStringLiteral("<font color=\"%1\"><b>01</font></b>-").arg(colour)))
                << "row " << r << " with row " << selected << " selected";
        }
    };
    marked(0); // the first row is selected on opening
    grid(form).selectRow(4);
    marked(4);
    const QAbstractItemModel& model = *grid(form).model();
    EXPECT_TRUE(model.data(model.index(4, kColSum), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model.data(model.index(3, kColSum), Qt::FontRole).value<QFont>().bold());
}

TEST_F(ViewWindow, EscapeAsksToModifyAndCloseDoesNot)
{
    tWheel wheel = fullWheel(3, 5);
    AnswerNextDialog<TViewPrintform>([](TViewPrintform* form) {
        QTest::keyClick(Child<QTableView>(*form, "grdView"), Qt::Key_Escape); // the grid has the focus
    });
    EXPECT_EQ(ShowWheelView(wheel, *config), tViewResult::Modify);
    AnswerNextDialog<TViewPrintform>([](TViewPrintform* form) { click(*form, "btnModify"); });
    EXPECT_EQ(ShowWheelView(wheel, *config), tViewResult::Modify);
    AnswerNextDialog<TViewPrintform>([](TViewPrintform* form) { click(*form, "btnClose"); });
    EXPECT_EQ(ShowWheelView(wheel, *config), tViewResult::Close);
    AnswerNextDialog<TViewPrintform>([](TViewPrintform* form) { form->close(); });
    EXPECT_EQ(ShowWheelView(wheel, *config), tViewResult::Close);
}

TEST_F(ViewWindow, OptimizeWarnsOnAFullWheelAndHidesTheViewOtherwise)
{
    tWheel full = fullWheel(3, 5);
    const tNumbersList before = full.PlayerNumbers();
    TViewPrintform fullView(full, *config);
    EXPECT_EQ(Child<QPushButton>(fullView, "btnOptimize")->toolTip(), kOptimizeFullHint);
    EXPECT_TRUE(Child<QLabel>(fullView, "lbNumbers")->toolTip().isEmpty());
    click(fullView, "btnOptimize");
    ASSERT_EQ(GuiPrompts().Shown().size(), 1);
    EXPECT_EQ(GuiPrompts().Shown()[0].kind, tPromptKind::Warning);
    EXPECT_EQ(GuiPrompts().Shown()[0].text, kOptimizeFullWarning);
    EXPECT_EQ(full.PlayerNumbers(), before);

    tWheel wheel = ViewWheel(3, 2, 3, {{1, 2, 3}, {4, 5, 6}, {1, 4, 6}}, {9, 14, 3, 22, 7, 30}, 0, 49);
    TViewPrintform view(wheel, *config);
    view.show();
    bool hiddenWhileOpen = false;
    AnswerNextDialog<TOptimizeForm>([&](TOptimizeForm* optimize) {
        hiddenWhileOpen = view.isHidden();
        optimize->close();
    });
    click(view, "btnOptimize");
    EXPECT_TRUE(hiddenWhileOpen);
    EXPECT_TRUE(view.isVisible());
}

TEST_F(ViewWindow, SaveStoresTheWheelAndShowsTheSavedLabel)
{
    tWheel wheel = fullWheel(3, 5);
    TViewPrintform form(wheel, *config);
    AnswerNextDialog<tSaveWheelForm>([](tSaveWheelForm* save) {
        Child<QLineEdit>(*save, "edDescription")->setText(QStringLiteral("my five"));
        click(*save, "BtnSave");
    });
    click(form, "btnSave");
    ASSERT_TRUE(wheel.IsSaved());
    EXPECT_EQ(config->SavedWheels().Count(), 1);
    EXPECT_EQ(config->SavedWheels().Reference(0), QStringLiteral("my five"));
    EXPECT_EQ(wheel.LottoText(), QString()); // no history selected
    EXPECT_EQ(Child<QLabel>(form, "lbSaved")->text(),
              QStringLiteral("Saved ") + SavedDateTimeText(wheel) + QStringLiteral(": my five"));
}

TEST_F(ViewWindow, SavedWithTheSelectedHistoryAndState)
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Small Lotto");
    const quint16 first = PackDate(QDate(2021, 1, 1));
    d.ranges = {{first, 39, 0}};
    for (int i = 0; i < 5; ++i)
        d.drawings.push_back({AddDaysToPackedDate(first, 7 * i), {1, 2, 3, 4, 5, 6 + i}, {}});
    QDir().mkpath(zvhDir());
    WriteZvh(d, zvhDir() + QStringLiteral("small6.zvh"));
    ASSERT_TRUE(config->SelectHistory(zvhDir() + QStringLiteral("small6.zvh")));
    config->SetLastState(QStringLiteral("NY"));

    tWheel wheel = fullWheel(3, 5);
    TViewPrintform form(wheel, *config);
    EXPECT_EQ(Child<QLabel>(form, "lbLotto")->text(), QStringLiteral("Lotto: Small Lotto"));
    AnswerNextDialog<tSaveWheelForm>([](tSaveWheelForm* save) { click(*save, "BtnSave"); });
    click(form, "btnSave");
    EXPECT_EQ(wheel.LottoText(), QStringLiteral("small6;NY"));
    EXPECT_EQ(config->SavedWheels().LottoText(0), QStringLiteral("small6;NY"));
}

TEST_F(ViewWindow, PageRangeStartsWithTheNumbersAndLeavesOtherPagesOut)
{
    tWheel wheel = fullWheel(5, 11); // 462 lines
    TViewPrintform form(wheel, *config);
    const QString whole = printText(form, QStringLiteral("whole.pdf"));
    ASSERT_GE(whole.count(QLatin1Char('\f')), 3) << whole.toStdString();
    const QString second = printText(form, QStringLiteral("second.pdf"), 2, 2);
    EXPECT_TRUE(firstPage(second).contains(QStringLiteral("Your 11 Numbers")));
    EXPECT_EQ(int(second.count(QStringLiteral("Your 11 Numbers"))), 1);
    const auto holdsRow = [](const QString& text, int line) {
        return text.contains(QRegularExpression(QStringLiteral(R"((^|\s)%1\s+\d\d-\d\d-)").arg(line)));
    };
    EXPECT_TRUE(holdsRow(whole, 1));
    EXPECT_TRUE(holdsRow(whole, 462));
    EXPECT_FALSE(holdsRow(second, 1));
    EXPECT_FALSE(holdsRow(second, 462));
    // The range starts with the first line of the second page.
    const QRegularExpressionMatch top = QRegularExpression(QStringLiteral(R"((?m)^\s*(\d+)\s+\d\d-)"))
                                            .match(whole.section(QLatin1Char('\f'), 1, 1));
    ASSERT_TRUE(top.hasMatch());
    const int secondStart = top.captured(1).toInt();
    EXPECT_GT(secondStart, 20);
    EXPECT_TRUE(holdsRow(firstPage(second), secondStart));
    EXPECT_FALSE(holdsRow(second, secondStart - 1));
}

TEST_F(ViewWindow, PrintColumnTogglesAreKeptAndOffFitMoreBlocks)
{
    tWheel wheel = fullWheel(5, 10); // 252 lines
    TViewPrintform form(wheel, *config);
    const QString all = firstPage(printText(form, QStringLiteral("all.pdf")));
    ASSERT_TRUE(all.contains(QStringLiteral("Your 10 Numbers"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("01-02-03-04-05-06-07-08-09-10")));
    EXPECT_TRUE(all.contains(QStringLiteral("O/E")));
    EXPECT_TRUE(all.contains(QStringLiteral("L/H")));
    EXPECT_TRUE(all.contains(QStringLiteral("MIRELWN Version: ")));
    EXPECT_TRUE(all.contains(QStringLiteral("(Not Saved)")));

    for (const char* name : {"acPrintSums", "acPrintOddEven", "acPrintLowHigh"}) {
        auto* toggle = Child<QAction>(form, name);
        ASSERT_TRUE(toggle && toggle->isChecked()) << name;
        toggle->trigger();
    }
    EXPECT_FALSE(config->PrintSums());
    EXPECT_FALSE(config->PrintOddEven());
    EXPECT_FALSE(config->PrintLowHigh());
    const QString two = firstPage(printText(form, QStringLiteral("two.pdf")));
    EXPECT_FALSE(two.contains(QStringLiteral("O/E")));
    EXPECT_FALSE(two.contains(QStringLiteral("L/H")));
    const int blocksAll = int(all.count(QStringLiteral("Combination")));
    const int blocksTwo = int(two.count(QStringLiteral("Combination")));
    EXPECT_GE(blocksAll, 1);
    EXPECT_GT(blocksTwo, blocksAll);

    TViewPrintform again(wheel, *config);
    EXPECT_FALSE(Child<QAction>(again, "acPrintSums")->isChecked());
    EXPECT_FALSE(again.PrintColumns().lowHigh);
}
