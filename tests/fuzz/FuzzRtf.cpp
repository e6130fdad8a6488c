// Reads arbitrary bytes as a rich-text message: the reader must end, and
// every link it makes must be an http, https or mailto address.
#include "online/uRtfReader.h"

#include <QByteArray>
#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString html = RtfToHtml(input);
    check(html.isEmpty() || html.startsWith(QStringLiteral("<p>")));
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (QRegularExpressionMatchIterator it = href.globalMatch(html); it.hasNext();) {
        const QString address = it.next().captured(1).toLower();
        check(address.startsWith(QStringLiteral("http://")) ||
              address.startsWith(QStringLiteral("https://")) ||
              address.startsWith(QStringLiteral("mailto:")));
    }
    check(html.count(QStringLiteral("<a ")) == html.count(QStringLiteral("</a>")));
    // No tag of the input comes through as a tag.
    check(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    return 0;
}
