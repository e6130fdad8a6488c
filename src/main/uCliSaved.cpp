/*
 * Lists the entries of a saved wheels file and adds new ones to it. Adding runs in stages: the
 * arguments are gathered into one struct, the wheel is read from a library or built as a full
 * wheel, the player's data is set on it, and the finished wheel goes into the store, which is then
 * saved. Once the arguments are accepted, failures are reported on err with a failing exit code,
 * and out receives results alone.
 */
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

// One struct serves both forms of the command: --full 6 with NUMBERS 8 gives first 6 and second 8,
// while LIBRARY with NUMBER 14 gives first 14 and leaves second at 0. openWheel tells the forms
// apart by whether library is empty.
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

tAddOptions addOptions(const tCliArgs& args)
{
    tAddOptions options;
    options.file = args.Positional(0);
    if (args.IsSet(QStringLiteral("full"))) {
        options.first = args.Int(QStringLiteral("full"), 1, kMaxFullPick);
        // The pick is the value of --full and not a positional, so FILE and NUMBERS are the two
        // that remain.
        if (args.PositionalCount() != 2)
            tCliArgs::Refuse(
                QStringLiteral("with --full PICK it takes FILE and NUMBERS, how many numbers the "
                               "full wheel covers"));
        options.second = args.PositionalInt(1, 1, kHighestNumber);
    } else {
        if (args.PositionalCount() != 3)
            tCliArgs::Refuse(QStringLiteral("it takes FILE LIBRARY NUMBER, or FILE --full PICK NUMBERS"));
        options.library = args.Positional(1);
        // Wheel numbers start at 1, so 0 is refused, and the highest accepted is 65535.
        options.first = args.PositionalInt(2, 1, 0xFFFF);
    }
    options.numbers = args.NumberList(QStringLiteral("numbers"), 1, kHighestNumber);
    options.power = args.Int(QStringLiteral("power"), 0, kMaxPowerCount, 0);
    options.reference = args.Value(QStringLiteral("ref"));
    options.lotto = args.Value(QStringLiteral("lotto"));
    return options;
}

std::unique_ptr<tWheel> openWheel(const tAddOptions& options, QTextStream& err)
{
    // The two sources report failure differently: MakeFull returns false, and a library either
    // returns no wheel or throws. Each case ends as a null pointer with the reason on err, so the
    // caller has one thing to test.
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
        // lib ends with this block while the wheel is handed on, so the wheel must not depend on
        // it. The error text has to be read before that too.
        std::unique_ptr<tWheel> wheel = lib.OpenWheel(options.first);
        if (!wheel)
            err << lib.ErrorText() << Qt::endl;
        return wheel;
    } catch (const EWlib& error) {
        err << error.what() << Qt::endl;
        return nullptr;
    }
}

int addWheel(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const tAddOptions options = addOptions(args);
    const std::unique_ptr<tWheel> wheel = openWheel(options, err);
    if (!wheel)
        return kExitFailed;
    // Set before NumbersAll and SetNumbers are called, so that both see the wheel with its power
    // numbers.
    wheel->SetPowerCount(options.power);
    if (static_cast<int>(options.numbers.size()) != wheel->NumbersAll()) {
        err << "wnova: wheel " << wheel->Name() << " takes " << wheel->NumbersAll() << " numbers, "
            << options.numbers.size() << " given" << Qt::endl;
        return kExitFailed;
    }
    // Entry 0 holds the count and the numbers follow from entry 1, with the rest left at zero:
    // 3,9,12 becomes 3,3,9,12,0 and so on. The count check above must stay ahead of the copy,
    // because the copy itself has no bound.
    tNumbersList list{};
    list[0] = static_cast<uint8_t>(options.numbers.size());
    std::copy(options.numbers.begin(), options.numbers.end(), list.begin() + 1);
    wheel->SetNumbers(list);
    wheel->SetReference(options.reference);
    wheel->SetLottoName(options.lotto);
    try {
        const std::unique_ptr<tSavedWheels> store = tSavedWheels::AtPath(options.file, false);
        // A refused wheel returns here, before Save is reached.
        if (!store->Add(*wheel)) {
            err << store->ErrorText() << Qt::endl;
            return kExitFailed;
        }
        store->Save();
        // The index is looked up after Add because the entry has to be in the store to be found.
        wheel->SetSavedIndex(store->IndexOfSaved(*wheel));
    } catch (const ESavedWheels& error) {
        err << error.what() << Qt::endl;
        return kExitFailed;
    }
    // Reached only after Save has returned without throwing, so a printed index means that the
    // entry was stored.
    out << wheel->SavedIndex() << '\t' << FullCodeOfKey(wheel->Key(), wheel->PowerCount()) << '\n';
    return kExitSuccess;
}

// Control characters of a stored text are shown as "?".
QString printable(QString text)
{
    // isPrint also rejects tabs and line breaks, so a stored text cannot split a row or shift its
    // columns: a tab between a and b shows as a?b. The text is taken by value, which leaves the
    // caller's string as it was.
    for (QChar& c : text)
        if (!c.isPrint())
            c = QLatin1Char('?');
    return text;
}

QString numbersText(const tNumbersList& list)
{
    QStringList numbers;
    // The count comes from stored data, so it is capped at the last index of the list to keep the
    // loop inside it. A list of 3,5,9,12 gives "5,9,12", and a count of 0 gives an empty text.
    for (int i = 1; i <= std::min<int>(list[0], kNumbersListBytes - 1); ++i)
        numbers << QString::number(list[i]);
    return numbers.join(QLatin1Char(','));
}

int listWheels(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const QString file = args.Positional(0);
    std::unique_ptr<tSavedWheels> store;
    try {
        store = tSavedWheels::OpenForReading(file);
    } catch (const ESavedWheels& error) {
        err << "wnova: " << file << ": " << error.what() << Qt::endl;
        return kExitFailed;
    }
    // Each entry becomes one row of eight tab-separated fields, with the free reference text last.
    // A store without entries prints nothing and still succeeds.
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

std::vector<tCliCommand> CliSavedCommands()
{
    const tCliArgument file{QStringLiteral("FILE"), QStringLiteral("a saved wheels file (mirelwn.swn)")};
    // The usage of "saved add" is spelled out by hand because its two forms share argument
    // positions: with --full the second positional is NUMBERS and the third is left out.
    // addOptions checks the exact count for each form.
    return {
        {QStringLiteral("saved list"),
         QStringLiteral("the entries of a saved wheels file, one per line"),
         {file},
         {},
         QStringLiteral("wnova saved list mirelwn.swn"),
         listWheels},
        {QStringLiteral("saved add"),
         QStringLiteral(
             "adds a library wheel or a full wheel with the player's numbers to a saved wheels file"),
         {file,
          {QStringLiteral("LIBRARY"),
           QStringLiteral("the wheel library (with --full: NUMBERS, how many numbers "
                          "the full wheel covers)")},
          {QStringLiteral("NUMBER"), QStringLiteral("the wheel's number in the library's index"), true}},
         {{QStringLiteral("full"), QStringLiteral("PICK"),
           QStringLiteral("a full wheel of this pick size, 1 to 10, "
                          "instead of a library wheel")},
          {QStringLiteral("numbers"), QStringLiteral("LIST"),
           QStringLiteral("the player's numbers, power numbers first, such as 3,9,12,20,31,40"), true},
          {QStringLiteral("power"), QStringLiteral("P"),
           QStringLiteral("how many power numbers, 0 to 4 (default: 0)")},
          {QStringLiteral("ref"), QStringLiteral("TEXT"), QStringLiteral("the entry's reference text")},
          {QStringLiteral("lotto"), QStringLiteral("TEXT"), QStringLiteral("the entry's lottery text")}},
         QStringLiteral(
             "wnova saved add mirelwn.swn --full 6 8 --numbers 3,9,12,20,31,40,41,44 --ref \"Office "
             "pool\""),
         addWheel,
         QStringLiteral("FILE (LIBRARY NUMBER | --full PICK NUMBERS) --numbers LIST [--power P] [--ref TEXT] "
                        "[--lotto TEXT]")}};
}
