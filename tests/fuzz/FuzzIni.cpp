// Reads arbitrary bytes as a settings file: what it writes back must read
// back the same, values with line breaks must not add lines, and every value
// taken as a window placement must land on the work area.
#include "storage/uConfig.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QString pathFor(const char* name)
{
    static QTemporaryDir dir;
    return dir.filePath(QLatin1String(name));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(bytes) == bytes.size());
}

// Holds a file the way another program would, so that the stores on it
// never write to disk (and the harness stays fast).
class tHeld
{
public:
    explicit tHeld(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT, 0600))
    {
        check(fd_ >= 0 && ::flock(fd_, LOCK_SH) == 0);
    }
    ~tHeld() { ::close(fd_); }
    tHeld(const tHeld&) = delete;
    tHeld& operator=(const tHeld&) = delete;

private:
    int fd_;
};

void checkPlacement(const QString& text)
{
    tFormPlacement form;
    form.minimum = QSize(300, 400);
    form.workArea = QRect(-100, 20, 1280, 1000);
    ApplyPlacementText(text, form);
    check(form.workArea.contains(form.geometry));
    check(form.geometry.width() >= 300 && form.geometry.height() >= 400);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString first = pathFor("first.ini");
    const QString second = pathFor("second.ini");
    writeFile(first, input);
    const tHeld held(second);
    tConfig config(first);
    const QByteArray text = config.Text();
    writeFile(second, text);
    tConfig again(second);
    check(again.Text() == text);
    check(again.Sections() == config.Sections());

    for (const QString& section : config.Sections())
        for (const QString& key : config.Keys(section)) {
            const QString value = config.ReadString(section, key, QStringLiteral("\x01"));
            check(again.ReadString(section, key, {}) == value);
            checkPlacement(value);
        }

    // A value holding the input's own line breaks stays one value.
    const QString value = QString::fromLatin1(input.left(200));
    again.WriteString(QStringLiteral("fuzz"), QStringLiteral("value"), value);
    const QStringList sections = again.Sections();
    writeFile(second, again.Text());
    tConfig third(second);
    check(third.Sections() == sections);
    check(third.ReadString(QStringLiteral("fuzz"), QStringLiteral("value"), {}).size() == value.size());

    third.SweepEmpty();
    for (const QString& section : third.Sections())
        for (const QString& key : third.Keys(section))
            check(!third.ReadString(section, key, {}).trimmed().isEmpty());
    return 0;
}
