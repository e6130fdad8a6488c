#pragma once

#include "history/uSharedPlaces.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The state abbreviation list abbrev.dat: lines of a code, "=", the state or
// country name and optionally ";" with the codes of the partner states of a
// multi-state lottery. The program folder's copy is installed with the
// program; the shared folder's copy is the one read.
class tStateAbbrev
{
public:
    static constexpr qint64 kMinPortableSize = 100;

    explicit tStateAbbrev(const tSharedPlaces& places = tSharedPlaces::FromPlatform());

    // The file read; empty when none was found.
    QString FileName() const { return fileName_; }
    int Count() const { return int(entries_.size()); }

    // The name of a code (without regard to case); ".No country for XYZ" for an
    // unknown 3-letter code, ".No state for XY" for any other.
    QString StateName(const QString& code) const;
    // The text after ";", empty when there is none.
    QString PartnerStates(const QString& code) const;
    QStringList PartnerCodes(const QString& code) const;

private:
    QString locate(const tSharedPlaces& places) const;
    void load(const QString& path);
    const QString* find(const QString& code) const;

    QString fileName_;
    std::vector<std::pair<QString, QString>> entries_; // upper-case code, text after "=", by code
};
