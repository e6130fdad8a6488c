/*
 * Wraps zlib for whole streams held in memory. InflateBounded unpacks piece by piece and stops at
 * a size limit, while Deflate packs in one call with a compressor kept per thread. Both report
 * failure through their result, as nothing or as an empty array.
 */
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
    // Each round unpacks at most 16384 bytes; zlib keeps its place in the input through next_in
    // and avail_in.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = uInt(buffer.size());
        status = inflate(&z, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(buffer.size() - z.avail_out);
        // Checked before appending, so out never grows past limit, however far the stream would
        // expand.
        if (out.size() + produced > limit) {
            status = Z_DATA_ERROR;
            break;
        }
        out.append(buffer.data(), produced);
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break; // cut short
    }
    inflateEnd(&z);
    // Only a stream that reached its own end counts; cut short, damaged and too long all end with
    // another status.
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

namespace {

// One compressor per thread, reset for each stream: setting one up (some
// 256 KB of tables) costs more than packing a versions file.
struct tDeflater
{
    // z is declared before ready and so is already zeroed when deflateInit fills it; swapping the
    // two members would wipe the compressor.
    tDeflater() : ready(deflateInit(&z, Z_DEFAULT_COMPRESSION) == Z_OK) {}
    ~tDeflater()
    {
        if (ready)
            deflateEnd(&z);
    }
    // A copy would share zlib's internal state and end it twice.
    tDeflater(const tDeflater&) = delete;
    tDeflater& operator=(const tDeflater&) = delete;

    z_stream z{};
    bool ready;
};

} // namespace

QByteArray Deflate(const QByteArray& bytes)
{
    thread_local tDeflater deflater;
    z_stream& z = deflater.z;
    if (!deflater.ready || deflateReset(&z) != Z_OK)
        return {};
    // deflateBound gives the largest size the packed stream can have, so a single deflate call
    // with Z_FINISH has room to complete.
    QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        return {};
    // Cuts the buffer from that upper bound to the bytes really written; the reset above set
    // total_out back to 0.
    out.resize(qsizetype(z.total_out));
    return out;
}
