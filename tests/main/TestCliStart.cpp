/*
 * Runs wnova start against an empty temporary program folder and checks what it prints, which
 * files it leaves there and what it remembers. Tests go through start(), which adds the program
 * path, and read single values back with line(), which looks them up by label. Both temporary
 * folders live as long as one test, so two runs within a test share their settings while separate
 * tests do not.
 */
#include "uRunWnova.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CliStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so no run starts with an
        // unusable folder.
        ASSERT_TRUE(home_.isValid() && program_.isValid());
        // Home, data and configuration folders all point into the temporary home, so a run that
        // looks them up does not meet the user's own settings.
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath(QStringLiteral("share"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral("config"))));
    }

    tWnovaRun start(QStringList args = {})
    {
        args.prepend(QStringLiteral("start"));
        args << QStringLiteral("--program") << program_.filePath(QStringLiteral("mirelwn"));
        return RunWnova(args);
    }

    QString line(const tWnovaRun& run, const QString& label)
    {
        // The colon and blank are part of the match, so "pick size" does not hit the "pick sizes"
        // line. The value starts 2 characters after the label: "pick size: 5" gives "5". A missing
        // label gives an empty string.
        for (const QString& text : run.out)
            if (text.startsWith(label + QStringLiteral(": ")))
                return text.mid(label.size() + 2);
        return {};
    }

    QTemporaryDir home_;
    QTemporaryDir program_;
};

TEST_F(CliStart, StartsInTheProgramFolderAndKeepsThePickSizeForTheNextRun)
{
    const tWnovaRun first = start({QStringLiteral("--pick"), QStringLiteral("5")});
    ASSERT_EQ(first.exitCode, 0) << first.errText();
    EXPECT_EQ(line(first, QStringLiteral("data folder")), program_.path() + QLatin1Char('/'));
    EXPECT_EQ(line(first, QStringLiteral("pick size")), QStringLiteral("5"));
    EXPECT_EQ(line(first, QStringLiteral("saved wheels")), QStringLiteral("0"));
    EXPECT_TRUE(QFileInfo::exists(program_.filePath(QStringLiteral("mirelwn.ini"))));
    EXPECT_TRUE(QFileInfo::exists(program_.filePath(QStringLiteral("mirelwn.log"))));

    // No pick size is passed this time, so the 5 has to come from what the first run stored.
    const tWnovaRun second = start();
    ASSERT_EQ(second.exitCode, 0) << second.errText();
    EXPECT_EQ(line(second, QStringLiteral("pick size")), QStringLiteral("5")) << "stored at exit";
    EXPECT_EQ(line(second, QStringLiteral("wheels")), line(first, QStringLiteral("wheels")));
}

TEST_F(CliStart, ShowsTheCatalogueOfThePickSizeWhenItsLibraryIsThere)
{
    const tWnovaRun run = start({QStringLiteral("--pick"), QStringLiteral("6")});
    ASSERT_EQ(run.exitCode, 0) << run.errText();
    // The pick 6 library may or may not be present where the test runs, so the catalogue heading
    // is expected exactly when the program lists 6 as available.
    const bool available = line(run, QStringLiteral("pick sizes")).split(QLatin1Char(' ')).contains("6");
    EXPECT_EQ(run.out.contains(QStringLiteral("Wheels by guarantee, combinations per numbers used:")),
              available);
    if (available) {
        EXPECT_TRUE(QFileInfo::exists(program_.filePath(QStringLiteral("mirelw6.wln"))));
        const QStringList sevens = run.out.filter(QRegularExpression(QStringLiteral("^07\t")));
        ASSERT_EQ(sevens.size(), 1);
        EXPECT_EQ(sevens.first().split(QLatin1Char('\t')).value(1), QStringLiteral("7"))
            << "the full wheel of 6 over 7 numbers has 7 combinations";
    }
}

TEST_F(CliStart, RefusesBadArguments)
{
    for (const QStringList& args : {QStringList{QStringLiteral("--pick")}, QStringList{"--pick", "11"},
                                    QStringList{"--colour", "red"}}) {
        QStringList full = args;
        // start() is not used here because it appends --program, and then a lone --pick would no
        // longer be the last argument.
        full.prepend(QStringLiteral("start"));
        const tWnovaRun run = RunWnova(full);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.value(0).startsWith(QStringLiteral("wnova start: "))) << run.errText();
    }
}

} // namespace
