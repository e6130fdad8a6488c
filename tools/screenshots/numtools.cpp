// The number test with a history and without, the handicap guide and the
// number range dialog.
#include "picks/uPickWheel.h"
#include "uShots.h"

#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "picks/fmHandicapForm.h"
#include "picks/fmNumRangeForm.h"
#include "picks/fmNumberTestForm.h"

namespace {

// The power count is passed beside the key and has to agree with the one packed into it: 0 with
// PackKey(6, 0, ...) and 1 with PackKey(6, 1, ...).
void numberTest(tShooter& shooter, tConfigdata& config, quint32 key, int power, const tNumbersList& numbers,
                const QString& state, const QString& what)
{
    TNumberTestForm form(config, key, power, numbers);
    shooter.Save(form, QStringLiteral("numtools"), state, what);
}

} // namespace

void NumToolShots(tShooter& shooter)
{
    tShotMachine& machine = shooter.Machine();
    for (const char* name : {"uk-lotto.zvh", "hu-keno.aqd"})
        machine.AddHistory(QLatin1String(name));
    std::unique_ptr<tConfigdata> config = machine.Open();

    // The key is packed by hand and no wheel is fetched from the catalogue for it. The 10 in
    // fourth place matches the length of the list below, as 30 does for the keno key.
    const quint32 six = PackKey(6, 0, 12, 10, 5, 4);
    const tNumbersList ten = NumbersList({3, 7, 12, 19, 23, 30, 38, 41, 44, 49});
    numberTest(shooter, *config, six, 0, ten, QStringLiteral("numbertest-nohistory"),
               QStringLiteral("the number test of ten numbers without a history"));
    // The selection stays in config, so the picture without a history has to be taken before this
    // line.
    config->SelectHistory(machine.HistoryDir() + QStringLiteral("uk-lotto.zvh"));
    numberTest(shooter, *config, six, 0, ten, QStringLiteral("numbertest-uk"),
               QStringLiteral("the number test of ten numbers over the UK Lotto"));
    // Differs from six only in the power count. The list is the same, and its first number, 3,
    // becomes the power number.
    const quint32 onePower = PackKey(6, 1, 12, 10, 5, 4);
    numberTest(shooter, *config, onePower, 1, ten, QStringLiteral("numbertest-power"),
               QStringLiteral("the number test of a wheel with one power number (03) over the UK Lotto"));
    config->SelectHistory(machine.HistoryDir() + QStringLiteral("hu-keno.aqd"));
    std::vector<int> keno;
    // Collects even numbers until there are 30 of them, so the list runs from 2 to 60.
    for (int v = 2; keno.size() < 30; v += 2)
        keno.push_back(v);
    numberTest(shooter, *config, PackKey(10, 0, 30, 30, 6, 5), 0, NumbersList(keno),
               QStringLiteral("numbertest-keno"),
               QStringLiteral("the number test of 30 numbers over a keno drawing 20 numbers"));

    tCdxFile& catalogue = config->Catalogue();
    const uint32_t key = catalogue.BestWheel(6, 0, GuaranteeIndex(6, 4, 6), 12);
    // Key 0 means that no such wheel exists. That and a failed fetch both give null, and the
    // picture is skipped.
    if (const std::unique_ptr<tWheel> wheel = key != 0 ? catalogue.FetchWheel(key) : nullptr) {
        THandicapForm guide(*wheel);
        shooter.Save(guide, QStringLiteral("numtools"), QStringLiteral("handicap-pick6"),
                     QStringLiteral("the handicap guide of a pick-6 4/6 wheel of 12 numbers"));
    }
    tWheel full;
    // A full wheel holds every combination, here the 7 ways to take 6 of 7 numbers, so it needs no
    // catalogue.
    if (full.MakeFull(6, 7)) {
        THandicapForm guide(full);
        shooter.Save(guide, QStringLiteral("numtools"), QStringLiteral("handicap-full"),
                     QStringLiteral("the handicap guide of the full wheel of 7 numbers, pick 6"));
    }

    // The range 1 to 49 offers 49 numbers, enough for the wheel's ten, and 59 is the upper limit.
    TNumRangeForm range(1, 49, 10, 59);
    shooter.Save(range, QStringLiteral("numtools"), QStringLiteral("numrange"),
                 QStringLiteral("the number range of a wheel of ten numbers, highest allowed 59"));
}
