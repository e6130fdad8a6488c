#include "online/uInflate.h"

#include <zlib.h>

#include <array>

std::optional<QByteArray> InflateBounded(const QByteArray& stream, qint64 limit)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    z.avail_in = uInt(stream.size());
    QByteArray out;
    std::array<char, 16384> buffer{};
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = uInt(buffer.size());
        status = inflate(&z, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(buffer.size() - z.avail_out);
        if (out.size() + produced > limit) {
            status = Z_DATA_ERROR;
            break;
        }
        out.append(buffer.data(), produced);
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break; // cut short
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

QByteArray Deflate(const QByteArray& bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &size,
                 reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size())) != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}
