#pragma once

#include "engine/BaseWheel.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The picks hand-over file the legacy text-mode program writes: a history
// name, a pick size, the player's numbers and, in the 122-byte form, a
// drawing range and a bonus switch. The 111-byte form has a shorter name
// and no range.
struct tHandOver
{
    QString history; // base name, as written
    int pickSize = 0;
    tNumbersList picks{}; // count, then the numbers
    int rangeStart = 0;
    int rangeEnd = 0;
    bool useBonus = true;
};

constexpr int kHandOverBytes = 122;
constexpr int kShortHandOverBytes = 111;

// The name given, with "temp.whl" appended when it holds no ".whl".
QString HandOverFileName(const QString& name);

// Any size but 111 is read as the 122-byte form; fewer bytes give none. The
// count is cut to 99 numbers, and numbers above 99 are dropped.
std::optional<tHandOver> ParseHandOver(const QByteArray& bytes);

// "count:n,n,…" for the log.
QString PicksText(const tNumbersList& picks);

// The history name is a plain file name (no folder parts).
bool IsPlainHistoryName(const QString& name);
// A name whose only "$" is its last character names a temporary history.
bool IsTemporaryHistoryName(const QString& name);
