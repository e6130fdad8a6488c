// Saves a large store over and over, one generation a save, until it is
// killed; prints each generation once it is saved.
#include "SavedKillStore.h"
#include "SavedWheelFixtures.h"
#include "storage/uSavedWheel.h"

#include <cstdio>

namespace {

void saved(int generation)
{
    std::printf("%d\n", generation);
    std::fflush(stdout);
}

void fill(tSavedWheels& store)
{
    for (int i = 0; i < kKillStoreWheels; ++i) {
        tWheel wheel = FullWheel(5, 7, 1, {40, 3, 8, 15, 22, 29, 36, 41}, KillStoreReference(0, i));
        store.Add(wheel);
    }
    store.Save();
    saved(0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const auto store = tSavedWheels::AtPath(QString::fromLocal8Bit(argv[1]), true);
    if (store->Count() == 0)
        fill(*store);
    for (int generation = KillStoreGeneration(store->Reference(0)) + 1;; ++generation) {
        for (int i = 0; i < store->Count(); ++i)
            store->SetReference(i, KillStoreReference(generation, i));
        store->Save();
        saved(generation);
    }
}
