/*
 * Applies the typing rules of the main and bonus number boxes, and keeps the choice of a clickable
 * number pad. Each box is a text with a caret: Key edits it, and the numbers are parsed from the
 * text anew whenever they are needed. When a typed number is completed it is checked against both
 * boxes, and a main number wins over a bonus one. The pad holds two number sets instead and shares
 * the formatting helper.
 */
#include "tools/uCheckEntry.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace {

bool isSeparator(QChar key)
{
    return key == QLatin1Char('-') || key == QLatin1Char(' ') || key == QLatin1Char(',') ||
           key == QLatin1Char('.') || key == QLatin1Char('/');
}

// Every two consecutive digits form a number; repeats count once.
std::vector<int> numbersOf(const QString& text)
{
    // The set sorts the numbers and drops repeats. A lone digit or a leftover third one yields
    // nothing: "07-3-125" gives 7 and 12.
    std::set<int> numbers;
    int run = 0;
    int value = 0;
    for (QChar c : text) {
        if (!c.isDigit()) {
            run = 0;
            value = 0;
            continue;
        }
        value = value * 10 + c.digitValue();
        if (++run == 2) {
            numbers.insert(value);
            run = 0;
            value = 0;
        }
    }
    return {numbers.begin(), numbers.end()};
}

QString joined(const std::vector<int>& numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QString::asprintf("%.2d", n);
    return parts.join(QLatin1Char('-'));
}

bool contains(const std::vector<int>& numbers, int n)
{
    return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

} // namespace

tCheckEntry::tAction tCheckEntry::Key(tBox box, QChar key)
{
    tEditBox& edit = boxes_[box];
    if (key == kBackspace) {
        if (edit.caret > 0) {
            edit.text.remove(edit.caret - 1, 1);
            --edit.caret;
        }
        return acNone;
    }
    // A box of n numbers takes 3n - 1 characters, two digits each plus the dashes, so 6 numbers
    // fill 17. With the caret there, only Enter and the Backspace handled above still act.
    if (edit.caret >= limitOf(box) * 3 - 1 && key != kEnter)
        return acNone;
    if (key.isDigit()) {
        typeDigit(box, key);
    } else if (isSeparator(key)) {
        typeSeparator(box);
    } else if (key == kEnter) {
        if (digitsBeforeCaret(edit) == 1) {
            padSingleDigit(edit);
            completeNumber(box);
        }
        // Must follow the padding, as Normalise drops a lone digit.
        Normalise();
        return box == bxMain ? acToBonus : acToMainAndCheck;
    }
    return acNone;
}

int tCheckEntry::digitsBeforeCaret(const tEditBox& edit) const
{
    int run = 0;
    for (int at = edit.caret - 1; at >= 0 && edit.text[at].isDigit(); --at)
        ++run;
    return run;
}

void tCheckEntry::typeDigit(tBox box, QChar digit)
{
    tEditBox& edit = boxes_[box];
    // A digit to the right of the caret is overwritten, so the text keeps its length.
    if (edit.caret < edit.text.size() && edit.text[edit.caret].isDigit()) {
        edit.text[edit.caret++] = digit;
        return;
    }
    // run is counted before a dash goes in. After "12", typing 3 gives "12-3"; typing 4 then finds
    // run at 1, so 34 is checked as a finished number.
    const int run = digitsBeforeCaret(edit);
    if (run >= 2)
        edit.text.insert(edit.caret++, QLatin1Char('-'));
    edit.text.insert(edit.caret++, digit);
    if (run == 1)
        completeNumber(box);
}

void tCheckEntry::typeSeparator(tBox box)
{
    tEditBox& edit = boxes_[box];
    if (edit.caret == 0 || edit.text[edit.caret - 1] == QLatin1Char('-'))
        return;
    if (digitsBeforeCaret(edit) == 1) {
        padSingleDigit(edit);
        completeNumber(box);
        // completeNumber may have taken the number out again. From "05-5" a separator makes
        // "05-05", the repeat is removed, and the remaining "05-" needs no second dash.
        if (edit.caret == 0 || edit.text[edit.caret - 1] == QLatin1Char('-'))
            return;
    }
    edit.text.insert(edit.caret++, QLatin1Char('-'));
}

void tCheckEntry::padSingleDigit(tEditBox& edit)
{
    edit.text.insert(edit.caret - 1, QLatin1Char('0'));
    ++edit.caret;
}

// The two digits before the caret were just completed: refuse a repeat
// (or a bonus number among the main ones), take a main number out of the
// bonus box.
void tCheckEntry::completeNumber(tBox box)
{
    tEditBox& edit = boxes_[box];
    const int number = edit.text.mid(edit.caret - 2, 2).toInt();
    // The number is cut out first, or the search would find the number itself. In "07-12-07" the
    // rest is "07-12-", which holds 7, so it becomes the text with the caret at 6.
    QString others = edit.text;
    others.remove(edit.caret - 2, 2);
    const bool repeated = contains(numbersOf(others), number);
    const bool amongMain = box == bxBonus && contains(Numbers(bxMain), number);
    if (repeated || amongMain) {
        edit.text = others;
        edit.caret -= 2;
        return;
    }
    if (box == bxMain)
        removeNumber(bxBonus, number);
}

// Leaves text and caret alone when the number is absent; otherwise the box is rewritten in sorted
// order with the caret at the end.
void tCheckEntry::removeNumber(tBox box, int number)
{
    std::vector<int> numbers = numbersOf(boxes_[box].text);
    if (!contains(numbers, number))
        return;
    numbers.erase(std::find(numbers.begin(), numbers.end(), number));
    SetText(box, joined(numbers));
}

void tCheckEntry::SetCaret(tBox box, int caret)
{
    // Other methods index the text by the caret, so it must stay between 0 and the text length.
    boxes_[box].caret = std::clamp(caret, 0, int(boxes_[box].text.size()));
}

void tCheckEntry::SetText(tBox box, const QString& text)
{
    boxes_[box].text = text;
    boxes_[box].caret = int(text.size());
}

void tCheckEntry::Normalise()
{
    SetText(bxMain, joined(Numbers(bxMain)));
    SetText(bxBonus, joined(Numbers(bxBonus)));
}

void tCheckEntry::Clear()
{
    SetText(bxMain, {});
    SetText(bxBonus, {});
}

void tCheckEntry::SetNumbers(const std::vector<int>& main, const std::vector<int>& bonus)
{
    SetText(bxMain, joined(main));
    SetText(bxBonus, joined(bonus));
    Normalise();
}

std::vector<int> tCheckEntry::Numbers(tBox box) const
{
    return numbersOf(boxes_[box].text);
}

QString tCheckEntry::CountText() const
{
    return QStringLiteral("%1/%2").arg(Numbers(bxMain).size()).arg(Numbers(bxBonus).size());
}

// *** tNumberPad

tNumberPad::tNumberPad(int low, int top, std::vector<int> main, std::vector<int> bonus)
    : low_(low), top_(std::min(top, tNumberSet::kNumbers - 1))
{
    for (int n : main)
        main_.Add(n);
    // A number in both lists stays a main number, so the main set has to be filled first.
    for (int n : bonus)
        if (!main_.Has(n))
            bonus_.Add(n);
}

void tNumberPad::Click(int number, bool bonusVariant)
{
    if (number < low_ || number > top_)
        return;
    // Counts taken before the change stay right for the target set, since only the other set loses
    // a number. When the target is full, a moved number just becomes free.
    const int mains = main_.Count();
    const int bonuses = bonus_.Count();
    if (main_.Has(number)) {
        main_.Remove(number);
        if (bonusVariant && bonuses < tCheckEntry::kBonusLimit)
            bonus_.Add(number);
    } else if (bonus_.Has(number)) {
        bonus_.Remove(number);
        if (bonusVariant && mains < tCheckEntry::kMainLimit)
            main_.Add(number);
    } else if (!bonusVariant && mains < tCheckEntry::kMainLimit) {
        main_.Add(number);
    } else if (bonusVariant && bonuses < tCheckEntry::kBonusLimit) {
        bonus_.Add(number);
    }
}

void tNumberPad::Clear()
{
    main_.Clear();
    bonus_.Clear();
}

tNumberPad::tState tNumberPad::State(int number) const
{
    if (number < low_ || number > top_)
        return psOutside;
    if (main_.Has(number))
        return psMain;
    return bonus_.Has(number) ? psBonus : psFree;
}

namespace {

std::vector<int> membersOf(const tNumberSet& set)
{
    std::vector<int> numbers;
    for (int n = 0; n < tNumberSet::kNumbers; ++n)
        if (set.Has(n))
            numbers.push_back(n);
    return numbers;
}

} // namespace

std::vector<int> tNumberPad::Main() const
{
    return membersOf(main_);
}

std::vector<int> tNumberPad::Bonus() const
{
    return membersOf(bonus_);
}

QString tNumberPad::MainLine(int line) const
{
    const QString all = joined(Main());
    // Ten numbers take 29 characters and fit; eleven take 32. Then cut is 31 / 3 * 3 = 30, so the
    // first line gets 29 characters without the dash, and the rest starts at the eleventh number.
    constexpr int kFirstLine = 30;
    if (all.size() <= kFirstLine)
        return line == 0 ? all : QString();
    // The first line ends after the last whole number within 30 characters.
    const int cut = (kFirstLine + 1) / 3 * 3;
    return line == 0 ? all.left(cut - 1) : all.mid(cut);
}

QString tNumberPad::BonusLine() const
{
    return joined(Bonus());
}

QString tNumberPad::CountText() const
{
    return QStringLiteral("%1/%2 Selected").arg(main_.Count()).arg(bonus_.Count());
}
