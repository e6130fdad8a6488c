#pragma once

#include <QDate>
#include <QString>
#include <QUrl>

// What the About window shows and how its splash form fades out.

inline const QString kAboutProductName = QStringLiteral("Wheel Nova\u2122");
inline const QString kAboutTitle = QStringLiteral("Zentavo Wheel Nova");
inline constexpr int kAboutHelpTopic = 10010;

// The release of this build.
QDate ReleaseDate();

// The three folders the window names, as given (any trailing "/" is dropped).
struct tAboutFolders
{
    QString program;
    QString data;
    QString history;
};

struct tAboutTexts
{
    QString version;       // "Version: 1.0.0.1"
    QString released;      // "Released: " + the short date
    QString programFolder; // the folders without trailing "/"
    QString dataFolder;
    QString historyFolder;
    QString programHint;
    QString dataHint;
    QString historyHint;
};

tAboutTexts AboutTexts(const tAboutFolders& folders, const QString& version, const QString& dateFormat);

// The maker's home page with the product's query: site + "?WheelNova".
QUrl MakerHomePage(const QString& site);

// The splash form's timer: fully opaque for five seconds, then 51 steps of
// 5 down to 0 at a tick that shortens from 85 ms by 2 ms down to 9 ms, and
// closing when the opacity is below 5.
class tSplashFade
{
public:
    static constexpr int kFirstInterval = 5000;

    int Interval() const { return interval_; }
    int Opacity() const { return opacity_; } // 0..255
    bool Fading() const { return fading_; }

    // One timer tick; false when the window is to close (the timer stops).
    bool Tick();

private:
    int interval_ = kFirstInterval;
    int opacity_ = 255;
    bool fading_ = false;
};
