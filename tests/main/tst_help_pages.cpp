// The help pages: a page for every topic the windows ask for, and links
// between pages that all arrive.
#include "main/uHelpPages.h"
#include "main/uMainState.h"
#include "uHelpResources.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// A missing page reads as empty text, which then fails the title and link checks.
QString pageText(int topic)
{
    QFile file(QStringLiteral(":/help/%1.html").arg(topic));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every help topic number written in the sources: a five-digit number from
// 10010 to 10999 on a line that speaks of help.
QSet<int> topicsInSources()
{
    // The first alternative covers 10010 to 10099, the second 10100 to 10999. The word boundaries
    // keep out longer numbers that merely contain such digits.
    static const QRegularExpression number(QStringLiteral("\\b10(?:0[1-9]\\d|[1-9]\\d\\d)\\b"));
    QSet<int> topics;
    QDirIterator files(QStringLiteral(WNOVA_SOURCE_DIR "/src"),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            // Leaving off the first letter matches both Help and help.
            if (!line.contains(QLatin1String("elp")))
                continue;
            for (auto it = number.globalMatch(line); it.hasNext();)
                topics.insert(it.next().captured(0).toInt());
        }
    }
    return topics;
}

class HelpPages : public ::testing::Test
{
protected:
    // The pages are read as resources under :/help, so they are registered before a test asks for
    // them.
    void SetUp() override { RegisterHelpPages(); }
};

} // namespace

TEST_F(HelpPages, EveryTopicTheWindowsUseHasAPage)
{
    QSet<int> used = topicsInSources();
    // The topics of the four tabs are asked from the function itself, so they count however the
    // sources spell them.
    for (int tab = 0; tab < 4; ++tab)
        used.insert(TabHelpTopic(tab));
    // The windows that name their topic in the sources, and the main menu's three.
    for (const int topic : {10900, 10125, 10190, 10180, 10185, kHelpContents})
        EXPECT_TRUE(used.contains(topic)) << topic;
    const QList<int> pages = HelpTopics();
    for (const int topic : used) {
        EXPECT_TRUE(pages.contains(topic)) << "no page for help topic " << topic;
        EXPECT_EQ(HelpPageUrl(topic), QUrl(QStringLiteral("qrc:/help/%1.html").arg(topic)));
    }
}

TEST_F(HelpPages, EveryLinkArrivesAndEveryPageLeadsToTheContents)
{
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    static const QRegularExpression title(QStringLiteral("<title>([^<]+)</title>"));
    const QList<int> pages = HelpTopics();
    // The checks below loop over the pages, so an empty list would pass unnoticed without this
    // lower bound.
    ASSERT_GE(pages.size(), 25);
    QSet<int> reached;
    for (const int topic : pages) {
        const QString text = pageText(topic);
        SCOPED_TRACE(topic);
        EXPECT_TRUE(title.match(text).hasMatch());
        int links = 0;
        // Links are counted as they are followed, so a page without one fails after the loop.
        for (auto it = href.globalMatch(text); it.hasNext(); ++links) {
            const QUrl target(it.next().captured(1));
            const int to = HelpTopicOfUrl(target);
            EXPECT_TRUE(pages.contains(to)) << "broken link " << target.toString().toStdString();
            reached.insert(to);
        }
        EXPECT_GT(links, 0);
        // Page 10210 is the contents page, which need not link to itself.
        if (topic != kHelpContents) {
            EXPECT_TRUE(text.contains(QLatin1String("href=\"10210.html\"")));
        }
    }
    // No page stands alone: each is linked from another one.
    for (const int topic : pages)
        EXPECT_TRUE(reached.contains(topic)) << topic << " is linked from no page";
}

TEST_F(HelpPages, AddressesAndTopics)
{
    // Topic 0 and a number without a page, such as 12345, both lead to the contents page.
    EXPECT_EQ(HelpPageUrl(0), QUrl(QStringLiteral("qrc:/help/10210.html")));
    EXPECT_EQ(HelpPageUrl(12345), HelpPageUrl(kHelpContents));
    // A fragment after the page name is ignored. A name that is no number, an outside address and
    // an empty one give 0, even when the outside address ends in a valid page name.
    const std::pair<const char*, int> cases[] = {
        {"qrc:/help/10150.html", 10150},       {"10150.html", 10150},
        {"10150.html#totals", 10150},          {"qrc:/help/index.html", 0},
        {"https://example.org/10150.html", 0}, {"", 0},
    };
    for (const auto& [url, topic] : cases)
        EXPECT_EQ(HelpTopicOfUrl(QUrl(QString::fromLatin1(url))), topic) << url;
}
