#pragma once

#include <QString>

#include <functional>
#include <optional>

class tConfig;
class tWheel;

// The automatic names of saved wheels: a pattern and a running number kept in
// the settings ("SWAutoName", "SWPattern", "SWNumber" of the main section).
class tSaveWheelNaming
{
public:
    // savedCount gives the number of wheels in the saved wheels file.
    tSaveWheelNaming(tConfig& config, const QString& section, std::function<int()> savedCount);

    bool AutoName() const;
    QString Pattern() const;
    // The pattern followed by the next running number; empty when automatic
    // names are off. Starts the running number at the saved wheels' count.
    QString AutomaticName();

    // *** The dialog's steps

    // Reads the settings as the dialog opens; gives the description to show.
    QString Open();
    int Expected() const { return expected_; }
    QString CheckBoxCaption() const;
    // The description to show after the check box changed.
    QString SetAutoName(bool on);
    // The description with every occurrence of the old pattern replaced.
    QString ChangePattern(const QString& pattern, const QString& description);
    // The number typed in place of the expected one, when the description
    // uses the pattern and its number differs; the question to ask about it.
    std::optional<int> OtherNumber(const QString& description) const;
    QString RenumberQuestion(int number) const;
    // After Yes to the question: the typed number becomes the last one used.
    void Renumber(int number);
    // Sets the wheel's Ref and advances the running number.
    void Save(tWheel& wheel, const QString& description);
    // Puts back the pattern the dialog opened with.
    void DontSave();

private:
    int number() const;
    void setNumber(int number);
    void writePattern(const QString& pattern);

    tConfig& config_;
    QString section_;
    std::function<int()> savedCount_;
    QString openingPattern_;
    int expected_ = 1;
};

inline const QString kChangePatternTitle = QStringLiteral("Change Autoname Pattern");
inline const QString kChangePatternPrompt = QStringLiteral("Enter the pattern you want to use:");
inline const QString kRenumberTitle = QStringLiteral("Change Number for Autoname");
