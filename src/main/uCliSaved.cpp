#include "main/uCliSaved.h"

#include "main/uCli.h"

#include "engine/BaseWheel.h"
#include "storage/uSavedWheel.h"
#include "uWl6/uWl6.h"

#include <memory>
#include <optional>

namespace {

constexpr int kMaxPowerCount = 4;
constexpr int kHighestNumber = 99;
constexpr int kMaxFullPick = 10;

struct tAddOptions
{
    QString file;
    QString library; // empty for a full wheel
    int first = 0;   // wheel number in the library, or the full wheel's pick
    int second = 0;  // the full wheel's numbers used
    int power = 0;
    std::vector<uint8_t> numbers;
    QString reference;
    QString lotto;
};

bool parseOption(const QString& name, const QString& value, tAddOptions& options)
{
    if (name == QLatin1String("--numbers")) {
        options.numbers = CliNumberList(value).value_or(std::vector<uint8_t>());
        return !options.numbers.empty();
    }
    if (name == QLatin1String("--power")) {
        options.power = CliInt(value, 0, kMaxPowerCount).value_or(-1);
        return options.power >= 0;
    }
    if (name == QLatin1String("--ref"))
        options.reference = value;
    else if (name == QLatin1String("--lotto"))
        options.lotto = value;
    else
        return false;
    return true;
}

std::optional<tAddOptions> parseAdd(const QStringList& args)
{
    if (args.size() < 3)
        return std::nullopt;
    tAddOptions options;
    options.file = args[0];
    const bool full = args[1] == QLatin1String("--full");
    qsizetype next = full ? 4 : 3;
    if (args.size() < next)
        return std::nullopt;
    if (full) {
        options.first = CliInt(args[2], 1, kMaxFullPick).value_or(0);
        options.second = CliInt(args[3], 1, kHighestNumber).value_or(0);
    } else {
        options.library = args[1];
        options.first = CliInt(args[2], 1, 0xFFFF).value_or(0);
    }
    if (options.first == 0 || (full && options.second == 0))
        return std::nullopt;
    for (; next < args.size(); next += 2)
        if (next + 1 >= args.size() || !parseOption(args[next], args[next + 1], options))
            return std::nullopt;
    if (options.numbers.empty())
        return std::nullopt;
    return options;
}

std::unique_ptr<tWheel> openWheel(const tAddOptions& options, QTextStream& err)
{
    if (options.library.isEmpty()) {
        auto wheel = std::make_unique<tWheel>();
        if (wheel->MakeFull(options.first, options.second))
            return wheel;
        err << "wnova: no full wheel of pick " << options.first << " over " << options.second << " numbers"
            << Qt::endl;
        return nullptr;
    }
    try {
        twlib lib(options.library);
        std::unique_ptr<tWheel> wheel = lib.OpenWheel(options.first);
        if (!wheel)
            err << lib.ErrorText() << Qt::endl;
        return wheel;
    } catch (const EWlib& error) {
        err << error.what() << Qt::endl;
        return nullptr;
    }
}

int addWheel(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const std::optional<tAddOptions> options = parseAdd(args);
    if (!options)
        return UsageError(err, kCliSavedUsage);
    const std::unique_ptr<tWheel> wheel = openWheel(*options, err);
    if (!wheel)
        return kCliExitFailed;
    wheel->SetPowerCount(options->power);
    if (static_cast<int>(options->numbers.size()) != wheel->NumbersAll()) {
        err << "wnova: wheel " << wheel->Name() << " takes " << wheel->NumbersAll() << " numbers, "
            << options->numbers.size() << " given" << Qt::endl;
        return kCliExitFailed;
    }
    tNumbersList list{};
    list[0] = static_cast<uint8_t>(options->numbers.size());
    std::copy(options->numbers.begin(), options->numbers.end(), list.begin() + 1);
    wheel->SetNumbers(list);
    wheel->SetReference(options->reference);
    wheel->SetLottoName(options->lotto);
    try {
        const std::unique_ptr<tSavedWheels> store = tSavedWheels::AtPath(options->file, false);
        if (!store->Add(*wheel)) {
            err << store->ErrorText() << Qt::endl;
            return kCliExitFailed;
        }
        store->Save();
        wheel->SetSavedIndex(store->IndexOfSaved(*wheel));
    } catch (const ESavedWheels& error) {
        err << error.what() << Qt::endl;
        return kCliExitFailed;
    }
    out << wheel->SavedIndex() << '\t' << FullCodeOfKey(wheel->Key(), wheel->PowerCount()) << '\n';
    return 0;
}

// Control characters of a stored text are shown as "?".
QString printable(QString text)
{
    for (QChar& c : text)
        if (!c.isPrint())
            c = QLatin1Char('?');
    return text;
}

QString numbersText(const tNumbersList& list)
{
    QStringList numbers;
    for (int i = 1; i <= std::min<int>(list[0], kNumbersListBytes - 1); ++i)
        numbers << QString::number(list[i]);
    return numbers.join(QLatin1Char(','));
}

int listWheels(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 1)
        return UsageError(err, kCliSavedUsage);
    std::unique_ptr<tSavedWheels> store;
    try {
        store = tSavedWheels::OpenForReading(args[0]);
    } catch (const ESavedWheels& error) {
        err << "wnova: " << args[0] << ": " << error.what() << Qt::endl;
        return kCliExitFailed;
    }
    for (int n = 0; n < store->Count(); ++n) {
        const QDateTime saved = DateTimeOfDays(store->SavedAt(n));
        out << n << '\t' << saved.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) << '\t'
            << store->TotalPick(n) << '\t' << FullCodeOfKey(store->Key(n), store->PowerCount(n)) << '\t'
            << store->TopNumber(n) << '\t' << printable(store->LottoText(n)) << '\t'
            << numbersText(store->Numbers(n)) << '\t' << printable(store->Reference(n)) << '\n';
    }
    return 0;
}

} // namespace

int CliSaved(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.value(0) == QLatin1String("list"))
        return listWheels(args.mid(1), out, err);
    if (args.value(0) == QLatin1String("add"))
        return addWheel(args.mid(1), out, err);
    return UsageError(err, kCliSavedUsage);
}
