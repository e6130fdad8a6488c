#pragma once

#include <QList>
#include <QUrl>

// The help pages: one HTML page per topic number, under :/help/ (the settings
// object registers them).
inline constexpr int kHelpContents = 10210;

// qrc:/help/<topic>.html; the contents for topic 0 and for a topic without a page.
QUrl HelpPageUrl(int topic);
// The topic of a help page's address, whole or relative; 0 for any other address.
int HelpTopicOfUrl(const QUrl& url);
// The topics that have a page, ascending.
QList<int> HelpTopics();
