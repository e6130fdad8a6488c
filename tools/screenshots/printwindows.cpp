#include "printwindows.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "output/fmPrintDialog.h"
#include "output/fmWinInfo.h"
#include "output/uPrintSupport.h"
#include "storage/uConfig.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

uint32_t keyOfCode(const tCdxFile& cdx, const QString& code, int power)
{
    for (const tCdx& entry : cdx.Entries())
        if (FullCodeOfKey(entry.key, power) == code)
            return entry.key;
    return 0;
}

QString save(QWidget& widget, const QString& outDir, const QString& name)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        return QString();
    QApplication::processEvents();
    const QString path = QDir(outDir).filePath(name);
    return widget.grab().save(path) ? path : QString();
}

} // namespace

QStringList SavePrintWindowShots(const QString& libraryFolder, const QString& outDir)
{
    QDir().mkpath(outDir);
    QStringList written;
    // The catalogue is built over copies, so the library folder stays as it is.
    QTemporaryDir libraries;
    for (const QString& name : QDir(libraryFolder).entryList({QStringLiteral("*.wln")}, QDir::Files))
        QFile::copy(QDir(libraryFolder).filePath(name), libraries.filePath(name));
    tCdxFile cdx(libraries.path());
    QTemporaryDir settingsDir;
    tConfig config(settingsDir.filePath(QStringLiteral("mirelwn.ini")));

    struct tShot
    {
        QString code;
        int power;
        int correct;
        QString name;
    };
    const std::vector<tShot> shots = {
        {QStringLiteral("64112.014"), 0, 0, QStringLiteral("wininfo-pick6.png")},
        {QStringLiteral("86114-2.014"), 2, 2, QStringLiteral("wininfo-power2.png")},
        {QStringLiteral("86114-2.014"), 2, 1, QStringLiteral("wininfo-power2-one-correct.png")}};
    tWinInfo printed;
    for (const tShot& shot : shots) {
        const uint32_t key = keyOfCode(cdx, shot.code, shot.power);
        if (key == 0)
            continue;
        TWinInfoForm form(key, shot.power, cdx.GuaranteeTable(key), config);
        form.SetCorrectPower(shot.correct);
        written << save(form, outDir, shot.name);
        if (shot.power == 2 && shot.correct == 2)
            printed = form.Info();
    }

    tPrintSettings settings = ReadPrintSettings(config, DefaultPrinterName());
    tPrintRequest request;
    request.title = kWinInfoPrintTitle;
    request.pageCount = 1;
    request.preview = [printed](QPrinter& printer, const tPrintSettings& s) {
        PrintWinInfo(printer, s, printed, DefaultTitleFont(), DefaultSmallFont());
    };
    TPrintDialogForm dialog(settings, request);
    written << save(dialog, outDir, QStringLiteral("print-dialog-general.png"));
    dialog.findChild<QTabWidget*>(QStringLiteral("tabPages"))->setCurrentIndex(1);
    written << save(dialog, outDir, QStringLiteral("print-dialog-advanced.png"));

    QPrinter previewPrinter(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&previewPrinter);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* printer) { request.preview(*printer, settings); });
    preview.resize(900, 1000);
    written << save(preview, outDir, QStringLiteral("print-preview.png"));

    settings.printer = kSaveAsPdf;
    const auto printPdf = [&](const tWinInfo& info, const QString& name) {
        settings.pdfFile = QDir(outDir).filePath(name);
        QPrinter printer(QPrinter::HighResolution);
        if (PrintWinInfo(printer, settings, info, DefaultTitleFont(), DefaultSmallFont()))
            written << settings.pdfFile;
    };
    printPdf(printed, QStringLiteral("wininfo-print.pdf"));
    // The widest grid: pick 10 with two power numbers, 26 columns.
    const QString wide = QStringLiteral("128222-2.034");
    if (const uint32_t key = keyOfCode(cdx, wide, 2))
        printPdf(BuildWinInfo(key, 2, 2, cdx.GuaranteeTable(key)), QStringLiteral("wininfo-print-wide.pdf"));
    return written;
}
