#pragma once

#include "engine/uCombi.h"
#include "history/uPackedDate.h"
#include "uCatalogueFixtures.h"
#include "uZvhWriter.h"

#include <QDate>
#include <QTemporaryDir>

#include <vector>

// The first six combinations of 6 of 12: 1-2-3-4-5 with 6, 7, ... 11, so over
// kLottoNumbers the tickets are 3-6-9-12-15 with 18, 21, 24, 27, 30 or 33.
inline const uint32_t kLottoKey = PackKey(6, 0, 6, 12, 6, 4);
inline const QString kLottoNumbers = QStringLiteral("3,6,9,12,15,18,21,24,27,30,33,36");

// A folder for the one-wheel commands: test.wln holding the wheel above and
// lotto.zvh, a 6/49 history with one bonus number and these drawings.
inline void WriteLottoFolder(const QTemporaryDir& dir, std::vector<tZvhDrawing> drawings)
{
    WriteCatalogueLibrary(dir.filePath(QStringLiteral("test.wln")), {FirstWheel(kLottoKey)}, 1u << 6);
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Lotto 49");
    d.mainCount = 6;
    d.bonusCount = 1;
    d.ranges = {{PackDate(QDate(2024, 1, 1)), 49, 0}};
    d.drawings = std::move(drawings);
    WriteZvh(d, dir.filePath(QStringLiteral("lotto.zvh")));
}
