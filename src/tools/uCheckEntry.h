#pragma once

#include "history/uNumberSet.h"

#include <QChar>
#include <QString>

#include <vector>

// The two edit boxes of a typed drawing: main numbers and bonus numbers,
// two digits each, joined by "-". Keys are taken as the boxes take them;
// the number sets follow the box texts after every key.
class tCheckEntry
{
public:
    enum tBox
    {
        bxMain = 0,
        bxBonus = 1,
    };
    enum tAction
    {
        acNone,
        acToBonus,       // Enter in the main box: the caret goes to the bonus box
        acToMainAndCheck // Enter in the bonus box: back to the main box, then check
    };

    static constexpr int kMainLimit = 22;
    static constexpr int kBonusLimit = 4;
    static constexpr QChar kBackspace = QChar(0x08);
    static constexpr QChar kEnter = QChar(0x0D);

    // A key typed in a box with the caret at its current place.
    tAction Key(tBox box, QChar key);

    const QString& Text(tBox box) const { return boxes_[box].text; }
    int Caret(tBox box) const { return boxes_[box].caret; }
    void SetCaret(tBox box, int caret);
    // Replaces a box's text (as pasted), caret at its end.
    void SetText(tBox box, const QString& text);
    // Rewrites both boxes from the sets: ascending, caret at the end.
    void Normalise();
    void Clear();
    // Takes the sets (from the number pad) and rewrites both boxes.
    void SetNumbers(const std::vector<int>& main, const std::vector<int>& bonus);

    std::vector<int> Numbers(tBox box) const;
    // "%d/%d": main and bonus counts.
    QString CountText() const;

private:
    struct tEditBox
    {
        QString text;
        int caret = 0;
    };

    static int limitOf(tBox box) { return box == bxMain ? kMainLimit : kBonusLimit; }
    int digitsBeforeCaret(const tEditBox& edit) const;
    void typeDigit(tBox box, QChar digit);
    void typeSeparator(tBox box);
    void padSingleDigit(tEditBox& edit);
    void completeNumber(tBox box);
    void removeNumber(tBox box, int number);

    tEditBox boxes_[2];
};

// The sets of the number pad: a plain click adds to or takes away from the
// main numbers, the bonus variant (right click or Shift) works on the bonus
// numbers and moves a number between the two sets.
class tNumberPad
{
public:
    tNumberPad(int low, int top, std::vector<int> main, std::vector<int> bonus);

    void Click(int number, bool bonusVariant);
    void Clear();

    enum tState
    {
        psFree,
        psMain,
        psBonus,
        psOutside,
    };
    tState State(int number) const;
    std::vector<int> Main() const;
    std::vector<int> Bonus() const;
    // Main numbers two-digit joined by "-": the first line up to 30 characters, the rest.
    QString MainLine(int line) const;
    QString BonusLine() const;
    QString CountText() const;

    int Low() const { return low_; }
    int Top() const { return top_; }

private:
    int low_;
    int top_;
    tNumberSet main_;
    tNumberSet bonus_;
};
