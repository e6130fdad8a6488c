/*
 * Translates between topic numbers, page addresses and the page files in the Qt resources.
 * HelpPageUrl looks for the file before it gives an address, and HelpTopics sends the file names
 * through HelpTopicOfUrl, so one pattern decides what counts as a page.
 */
#include "main/uHelpPages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kHelpFolder = QStringLiteral(":/help/");

QString pageName(int topic)
{
    return QString::number(topic) + QStringLiteral(".html");
}

} // namespace

QUrl HelpPageUrl(int topic)
{
    const int shown = topic != 0 && QFileInfo::exists(kHelpFolder + pageName(topic)) ? topic : kHelpContents;
    return QUrl(QStringLiteral("qrc:/help/") + pageName(shown));
}

int HelpTopicOfUrl(const QUrl& url)
{
    static const QRegularExpression page(QStringLiteral("^(?:qrc:/help/)?(\\d{5})\\.html$"));
    // The fragment is cut off first, so 10210.html#top still gives 10210.
    const QRegularExpressionMatch match = page.match(url.adjusted(QUrl::RemoveFragment).toString());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QList<int> HelpTopics()
{
    QList<int> topics;
    for (const QString& name : QDir(kHelpFolder).entryList({QStringLiteral("*.html")}, QDir::Files))
        if (const int topic = HelpTopicOfUrl(QUrl(name)); topic != 0)
            topics << topic;
    std::sort(topics.begin(), topics.end());
    return topics;
}
