// The text readers of the shared utilities take any text without failing, and
// the pairs that should undo each other do.
#include "qelutils/qelutils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Latin-1 turns each byte into one character, so no input is rejected or shortened before the
    // readers see it.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromLatin1(bytes);

    LenientInt(text);
    LenientFloat(text);
    HexToInt(text);
    HexToCard(text, 8);
    DateFromMDY(text);
    BuildNumber(text);
    StripTags(text);
    require(TitleCase(text).size() == text.toLower().size());
    Unquoted(text);
    UrlHost(text);
    UrlFileName(text);
    ColourFromName(text);
    for (const QString& marks : {QStringLiteral("()"), QStringLiteral("\"")}) {
        require(TextBetween(text, marks).size() <= text.size());
        require(TextInside(text, marks).size() <= text.size());
    }
    for (int n = 1; n <= 4; ++n)
        CsvField(text, u',', n);

    const QString old = text.left(2);
    const QString replaced = ReplaceAll(text.mid(2), old, QStringLiteral("#"));
    // An empty old is contained in any string, and an old with # could come back through the
    // replacement, so both are exempt. For "abxab", old is "ab" and "xab" becomes "x#".
    require(old.isEmpty() || old.contains(u'#') || !replaced.contains(old));

    QString rest = text;
    for (int guard = 0; !rest.isEmpty(); ++guard) {
        // NextInt has to shorten rest on each call; the loop aborts once it needs more than
        // text.size() + 1 calls.
        require(guard <= text.size());
        NextInt(rest, QStringLiteral(";,"));
    }

    QByteArray scrambled = bytes;
    // The input length picks the key, and both directions must use the same one.
    const QByteArray key = KeyText(size, 25);
    AddKeyBytes(scrambled, key);
    SubtractKeyBytes(scrambled, key);
    require(scrambled == bytes);
    return 0;
}
