/*
 * Builds the online settings from built-in defaults and section "online" of the settings file.
 * Read takes its fallbacks from Defaults, then tidies values that are joined or parsed later: the
 * site loses its trailing slashes and the keys get real line breaks. VersionsAddress only appends
 * a path, so it depends on that tidying.
 */
#include "online/uOnlineSettings.h"

#include "storage/uConfig.h"

namespace {

// The maker's signing key for installers and the remote-help program.
const QByteArray kDefaultPublisherKey =
    QByteArrayLiteral("-----BEGIN PUBLIC KEY-----\n"
                      "MCowBQYDK2VwAyEAZvmqQ1NTLlrtNgwtCJrs6YkgIaSy5TAsq6PijeOWoH8=\n"
                      "-----END PUBLIC KEY-----\n");

} // namespace

tOnlineSettings tOnlineSettings::Defaults()
{
    tOnlineSettings settings;
    settings.site = QStringLiteral("https://www.zentavo.com");
    settings.publisher = kDefaultPublisherKey;
    settings.remoteHelp = kDefaultPublisherKey;
    settings.downloadPage = QStringLiteral("https://www.zentavo.com/downloads");
    settings.supportEmail = QStringLiteral("support@zentavo.com");
    return settings;
}

tOnlineSettings tOnlineSettings::Read(const tConfig& config)
{
    const tOnlineSettings defaults = Defaults();
    tOnlineSettings settings;
    const auto text = [&](const char* key, const QString& fallback) {
        return config.ReadString(kSection, QLatin1String(key), fallback);
    };
    settings.site = text("Site", defaults.site);
    // The path added later starts with "/", so a site ending in "//" has to lose both slashes, not
    // just one.
    while (settings.site.endsWith(u'/'))
        settings.site.chop(1);
    settings.caFile = text("CaFile", defaults.caFile);
    // PEM is plain ASCII, so the trip through QString and Latin-1 keeps the key's bytes.
    settings.publisher = text("PublisherKey", QString::fromLatin1(defaults.publisher)).toLatin1();
    settings.remoteHelp = text("RemoteHelpKey", QString::fromLatin1(defaults.remoteHelp)).toLatin1();
    settings.downloadPage = text("DownloadPage", defaults.downloadPage);
    settings.supportEmail = text("SupportEmail", defaults.supportEmail);
    // A PEM key kept on one line in the settings file uses "|" for its line breaks.
    settings.publisher.replace('|', '\n');
    settings.remoteHelp.replace('|', '\n');
    return settings;
}

QString tOnlineSettings::VersionsAddress() const
{
    return site + QStringLiteral("/exes/zvvers.dat");
}
