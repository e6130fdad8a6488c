#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Size of a player's numbers list: byte 0 the count, then the numbers.
constexpr int kNumbersListBytes = 100;
using tNumbersList = std::array<uint8_t, kNumbersListBytes>;

// A wheel's combinations over positions 1..N and its guarantee table.
class tBaseWheel
{
public:
    tBaseWheel() = default;
    virtual ~tBaseWheel() = default;
    tBaseWheel(const tBaseWheel&) = default;
    tBaseWheel& operator=(const tBaseWheel&) = default;

    virtual void Reset();

    // Fills the wheel from a library record: the key, the encoding code of the
    // data, the table bytes (one byte per entry, or 16-bit little-endian
    // entries) and the encoded combinations. A full-wheel key is generated
    // instead; gives false (and no combinations) when its combination count is
    // not C(N, k) or the wheel lies outside the binomial table.
    bool Load(uint32_t key, int encoding, std::span<const uint8_t> table, std::span<const uint8_t> data);

    // The full wheel of pick numbers over 1..numbers; false (empty wheel) when
    // it lies outside the binomial table or holds more than a key can count.
    bool MakeFull(int pick, int numbers);

    int Pick() const { return pick_; }
    int M() const { return m_; }
    int N() const { return n_; }
    int Numbers() const { return numbers_; }
    int PowerCount() const { return power_; }
    int PickAll() const { return pick_ + power_; }
    int MAll() const { return m_ + power_; }
    int NAll() const { return n_ + power_; }
    int NumbersAll() const { return numbers_ + power_; }
    int Combinations() const;
    bool IsFull() const { return MAll() == PickAll(); }

    void SetCombinations(int combinations);
    void SetPowerCount(int powerCount) { power_ = powerCount; }

    // The wheel key of the current values (power numbers not included).
    uint32_t Key() const;

    // Position of element q (1..pick') of combination j (1-based); power
    // numbers occupy positions 1..pw. 0 outside the wheel.
    int Position(int j, int q) const;
    // Elements 1..pick' of combination j as positions into out[0..24], rest zero.
    void Combination(int j, uint8_t* out) const;

    // Table entries for a correct and b matches, both with power numbers counted.
    void SetMin(int a, int b, int count);
    void SetMax(int a, int b, int count);
    int MinCount(int a, int b) const;
    int MaxCount(int a, int b) const;
    const std::vector<uint16_t>& Table() const { return table_; }
    // Sizes the table to (k + 2) * k - 1 zero entries.
    void ClearTable();

    // C x k bytes; combination j (1-based) at (j - 1) * k.
    std::span<uint8_t> Data() { return data_; }
    std::span<const uint8_t> Data() const { return data_; }

    QString Code() const;
    QString Name() const;

protected:
    int pick_ = 0;
    int numbers_ = 0;
    int power_ = 0;
    int m_ = 0;
    int n_ = 0;
    std::vector<uint8_t> data_;
    std::vector<uint16_t> table_;

private:
    void setFromKey(uint32_t key);
    void generateFull();
    // The count of combinations decoded from the front of data_.
    std::size_t decode(int encoding, std::span<const uint8_t> data);
    int minIndex(int a, int b) const;
    int maxIndex(int a, int b) const;
    void setEntry(int index, int count);
    int entry(int index) const;
};

// A wheel expanded over the player's numbers, with the saved-wheel bookkeeping.
class tWheel : public tBaseWheel
{
public:
    void Reset() override;

    // Copies the list (count cut to N'); builds the tickets when a number is set.
    void SetNumbers(const tNumbersList& list);
    const tNumbersList& PlayerNumbers() const { return list_; }
    bool HasTickets() const { return !tickets_.empty(); }

    // Ticket j (1-based) with its power numbers, pick' numbers into out[0..24].
    void Ticket(int j, uint8_t* out) const;
    int TicketSum(int j) const;
    QString TicketText(int j) const;

    int HighestNumber() const { return lotteryTop_ != 0 ? static_cast<int>(lotteryTop_) : highest_; }
    uint32_t LotteryTopNumber() const { return lotteryTop_; }
    void SetLotteryTopNumber(uint32_t top) { lotteryTop_ = top; }
    bool PowerFirst() const { return powerFirst_; }
    void SetPowerFirst(bool first) { powerFirst_ = first; }

    int SavedIndex() const { return savedIndex_; }
    void SetSavedIndex(int index) { savedIndex_ = index; }
    bool IsSaved() const { return savedIndex_ >= 0; }
    // Days since 1899-12-30, fraction for the time of day.
    double SavedAt() const { return savedAt_; }
    void SetSavedAt(double days) { savedAt_ = days; }
    QString SavedText() const;
    QString Reference() const { return reference_; }
    void SetReference(const QString& reference) { reference_ = reference; }
    QString LottoName() const;
    // The lotto name as set, empty when none (LottoName() shows a fallback text).
    QString LottoText() const { return lottoName_; }
    void SetLottoName(const QString& name) { lottoName_ = name; }

    QString WheelName() const;
    QString WheelingText() const;

private:
    void expand();

    int highest_ = 0;
    tNumbersList list_{};
    uint32_t lotteryTop_ = 0;
    bool powerFirst_ = false;
    int savedIndex_ = -1;
    QString reference_;
    double savedAt_ = 0;
    QString lottoName_;
    std::vector<uint8_t> tickets_;
};

// Guarantee table of the full wheel of pick numbers over 1..numbers.
std::vector<uint16_t> FullWheelTable(int pick, int numbers);

// Texts built from a key and a power count.
QString PickName(uint32_t key, int powerCount);
QString GuaranteeText(uint32_t key, int powerCount);
QString CodeOfKey(uint32_t key, int powerCount, bool withPB = false);
QString FullCodeOfKey(uint32_t key, int powerCount, bool withPB = false);
