#include "qelutils.h"

#include "uThisProcess.h"

QString ProgramVersionText()
{
    return QStringLiteral(WNOVA_VERSION);
}

qint64 MemoryInUse()
{
    return ResidentMemoryBytes();
}
