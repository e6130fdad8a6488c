/*
 * Works out how often each best match of a library wheel comes up and prints it as text. The
 * single command reads its options, refuses wheel codes with power numbers, loads the wheel and
 * passes it to ComputeCoverage, whose result CoverageText formats.
 */
#include "main/uCliCoverage.h"

#include "main/uCliWheel.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uCoverage.h"

namespace {

int coverage(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const QString code = args.Required(QStringLiteral("wheel"));
    // The default 0 lies below the least value accepted, so it can only mean that --samples was
    // left out and every choice is to be counted.
    const int samples = args.Int(QStringLiteral("samples"), 1, 100'000'000, 0);
    // Read as a signed number from 0 up, so the cast cannot change its value. The fixed default
    // gives repeated runs the same seed.
    const uint64_t seed = static_cast<uint64_t>(args.Long(QStringLiteral("seed"), 0, INT64_MAX, 1));
    const QString folder = args.Positional(0);
    if (PowerOfWheelCode(code) != 0)
        args.RefuseValue(QStringLiteral("wheel"), QStringLiteral("a wheel code without power numbers"));
    try {
        const std::unique_ptr<tWheel> wheel = WheelOfCode(folder, code);
        // Tested before the computation starts; a wheel of exactly kCoverageMostNumbers numbers is
        // still accepted.
        if (wheel->Numbers() > kCoverageMostNumbers) {
            err << "wnova: the wheel " << code << " covers more than " << kCoverageMostNumbers << " numbers"
                << Qt::endl;
            return kExitFailed;
        }
        out << CoverageText(ComputeCoverage(*wheel, samples, seed));
    } catch (const ECdxFile& error) {
        err << "wnova: " << error.what() << Qt::endl;
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace

std::vector<tCliCommand> CliCoverageCommands()
{
    return {
        {QStringLiteral("coverage"),
         QStringLiteral("how often each best match comes up, for every count of correct numbers in a "
                        "library wheel"),
         {{QStringLiteral("FOLDER"), QStringLiteral("the folder of the wheel libraries")}},
         {WheelCodeOption(),
          {QStringLiteral("samples"), QStringLiteral("S"),
           QStringLiteral("count S random choices of the correct numbers per count instead of every one")},
          {QStringLiteral("seed"), QStringLiteral("X"),
           QStringLiteral("the seed of the random choices (default 1)")}},
         QStringLiteral("wnova coverage /usr/share/wnova --wheel 64112.014 --samples 10000"),
         coverage}};
}
