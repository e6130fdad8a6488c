#include "main/uCliWinInfo.h"

#include "main/uCli.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uWinInfo.h"

#include <QRegularExpression>

#include <optional>

namespace {

constexpr int kMaxPowerCount = 4;

struct tWinInfoArgs
{
    QString folder;
    QString code;
    std::optional<int> correctPower;
};

// FOLDER --wheel CODE [--correct-power PR], the options in any order.
std::optional<tWinInfoArgs> parseArgs(const QStringList& args)
{
    if (args.size() != 3 && args.size() != 5)
        return std::nullopt;
    tWinInfoArgs parsed{args[0], QString(), std::nullopt};
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QStringLiteral("--wheel") && parsed.code.isEmpty()) {
            parsed.code = args[i + 1];
        } else if (args[i] == QStringLiteral("--correct-power") && !parsed.correctPower) {
            parsed.correctPower = CliInt(args[i + 1], 0, kMaxPowerCount);
            if (!parsed.correctPower)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (parsed.code.isEmpty())
        return std::nullopt;
    return parsed;
}

// The power count a full wheel code names ("-" and a digit before the ".").
int powerOfCode(const QString& code)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("-([0-9])\\.")).match(code);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

int CliWinInfo(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const std::optional<tWinInfoArgs> parsed = parseArgs(args);
    if (!parsed)
        return UsageError(err, kCliWinInfoUsage);
    const int power = powerOfCode(parsed->code);
    const int correct = parsed->correctPower.value_or(power);
    if (correct > power)
        return UsageError(err, kCliWinInfoUsage);
    try {
        tCdxFile cdx(parsed->folder);
        for (const tCdx& entry : cdx.Entries()) {
            if (FullCodeOfKey(entry.key, power) != parsed->code)
                continue;
            const std::vector<uint8_t> table = cdx.GuaranteeTable(entry.key);
            out << WinInfoText(BuildWinInfo(entry.key, power, correct, table));
            return 0;
        }
    } catch (const ECdxFile& error) {
        err << "wnova: " << error.what() << Qt::endl;
        return kCliExitFailed;
    }
    err << "wnova: no wheel " << parsed->code << " in the libraries of " << parsed->folder << Qt::endl;
    return kCliExitFailed;
}
