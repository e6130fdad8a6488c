#pragma once

#include <QByteArray>

#include <optional>

// zlib streams of the maker's files.

// The unpacked bytes of one complete zlib stream; nothing when the stream is
// damaged, cut short or would unpack to more than limit bytes.
std::optional<QByteArray> InflateBounded(const QByteArray& stream, qint64 limit);
// A zlib stream of bytes (for writers and tests).
QByteArray Deflate(const QByteArray& bytes);
