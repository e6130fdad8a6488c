#pragma once

#include "engine/uCombi.h"
#include "uCatalogueFixtures.h"

#include <vector>

// pick, m, n, numbers, combinations
inline uint32_t WheelKey(int pick, int m, int n, int numbers, int count)
{
    return PackKey(pick, 0, count, numbers, n, m);
}

// Pick 6: win 3 if 6 on 10 numbers in 10 and 14 combinations (the cheaper
// one is the best), on 12 numbers in 22; win 4 if 6 on 12 numbers in 50;
// win 3 if 3 on 40 and 42 numbers in 25 and 30. Pick 5: win 3 if 5 on 9 numbers in 12.
// Pick 3: win 2 if 3 on 8 numbers in 10. Pick 10: win 9 if 10 on 12 and
// 13 numbers in 40 and 60. No wheels of pick 4, 7, 8, 9.
inline const uint32_t kSix3of6in10 = WheelKey(6, 3, 6, 10, 10);
inline const uint32_t kSix3of6in10Dear = WheelKey(6, 3, 6, 10, 14);
inline const uint32_t kSix3of6in12 = WheelKey(6, 3, 6, 12, 22);
inline const uint32_t kSix4of6in12 = WheelKey(6, 4, 6, 12, 50);
inline const uint32_t kSix3of3in40 = WheelKey(6, 3, 3, 40, 25);
inline const uint32_t kSix3of3in42 = WheelKey(6, 3, 3, 42, 30);
inline const uint32_t kFive3of5in9 = WheelKey(5, 3, 5, 9, 12);
inline const uint32_t kThree2of3in8 = WheelKey(3, 2, 3, 8, 10);
inline const uint32_t kTen9of10in12 = WheelKey(10, 9, 10, 12, 40);
inline const uint32_t kTen9of10in13 = WheelKey(10, 9, 10, 13, 60);

inline std::vector<tLibWheel> TestWheels()
{
    std::vector<tLibWheel> wheels;
    for (const uint32_t key : {kSix3of6in10, kSix3of6in10Dear, kSix3of6in12, kSix4of6in12, kSix3of3in40,
                               kSix3of3in42, kFive3of5in9, kThree2of3in8, kTen9of10in12, kTen9of10in13})
        wheels.push_back(FirstWheel(key));
    return wheels;
}

inline uint16_t TestPickMask()
{
    return 1 << 3 | 1 << 5 | 1 << 6 | 1 << 10;
}
