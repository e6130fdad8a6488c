#pragma once

#include <QByteArray>
#include <QString>

class tConfig;

// Where the maker's site is and whom to trust. All of it is a setting
// (section "online" of the settings file); the defaults stand when a key is missing.
struct tOnlineSettings
{
    static inline const QString kSection = QStringLiteral("online");

    QString site;          // scheme and host, with any base path, no trailing "/"
    QString caFile;        // extra certificate authorities (PEM); empty: the system's
    QByteArray publisher;  // public key (PEM) that signs the maker's installers
    QByteArray remoteHelp; // public key (PEM) that signs the remote-help program
    QString downloadPage;  // named in the upgrade question
    QString supportEmail;  // named when an update fails

    static tOnlineSettings Defaults();
    static tOnlineSettings Read(const tConfig& config);

    // site + "/exes/zvvers.dat"
    QString VersionsAddress() const;
};
