/*
 * Loads and saves the viewer's settings through QSettings. read starts from the defaults and takes
 * over only stored values of a fitting type, so a damaged entry costs just itself. The three
 * writers each store their own group of keys along with the version and leave the other groups
 * alone.
 */
#include "mainwindow/viewersettings.h"

#include <QSet>
#include <QSettings>
#include <QVariant>

namespace karvel {

namespace {

const QString VersionKey = QStringLiteral("version");
const QString RecentKey = QStringLiteral("recentReports");
const QString GeometryKey = QStringLiteral("mainWindow/geometry");
const QString SplitterKey = QStringLiteral("mainWindow/splitter");
const QString ColourModeKey = QStringLiteral("map/colourMode");
const QString DarkMapKey = QStringLiteral("map/darkMap");
const QString SafeColoursKey = QStringLiteral("map/safeColours");
const QString LastKnownKey = QStringLiteral("map/lastKnown");

QSettings settings()
{
    return QSettings(QStringLiteral("Karvel"), QStringLiteral("Karvel"));
}

/// A value of the type wanted, or none.
QByteArray bytesOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

} // namespace

// Keeps the first of repeated paths, so the newest place wins: A, B, A, "" becomes A, B. Paths are
// compared exactly, letter case included.
QStringList CleanRecent(const QStringList& recent)
{
    QStringList cleaned;
    QSet<QString> seen;
    for (const QString& path : recent) {
        // Only kept entries count towards the limit; skipped ones use up no place.
        if (cleaned.size() == ViewerSettings::MaxRecent)
            break;
        if (path.isEmpty() || seen.contains(path))
            continue;
        seen.insert(path);
        cleaned.append(path);
    }
    return cleaned;
}

QStringList WithRecent(QStringList recent, const QString& path)
{
    // Removing comes before prepending, or the new first entry would go too. With C, the list A,
    // B, C becomes C, A, B.
    recent.removeAll(path);
    recent.prepend(path);
    return CleanRecent(recent);
}

ViewerSettings ViewerSettings::read()
{
    QSettings stored = settings();
    ViewerSettings read;
    // If the settings cannot be read, the caller gets the defaults.
    if (stored.status() != QSettings::NoError)
        return read;
    // A later version may hold more; what is known here is read as it is.
    const QVariant recent = stored.value(RecentKey);
    // An INI file gives a list of one entry back as a plain string, so both types are accepted;
    // toStringList makes a one-entry list of it.
    if (recent.typeId() == QMetaType::QStringList || recent.typeId() == QMetaType::QString)
        read.recentReports = CleanRecent(recent.toStringList());
    read.geometry = bytesOf(stored.value(GeometryKey));
    read.splitter = bytesOf(stored.value(SplitterKey));
    // Any other type leaves the mode empty, which stands for the owner mode.
    if (const QVariant mode = stored.value(ColourModeKey); mode.typeId() == QMetaType::QString)
        read.colourMode = mode.toString();
    // A flag is "true" or "false" as QSettings writes it; anything else is off.
    auto flag = [&stored](const QString& key) { return stored.value(key).toString() == QLatin1String("true"); };
    read.darkMap = flag(DarkMapKey);
    read.safeColours = flag(SafeColoursKey);
    read.lastKnown = flag(LastKnownKey);
    return read;
}

void ViewerSettings::writeRecent() const
{
    // QSettings writes its changes out at the latest when this local object is destroyed.
    QSettings stored = settings();
    stored.setValue(VersionKey, Version);
    stored.setValue(RecentKey, recentReports);
}

void ViewerSettings::writeLayout() const
{
    QSettings stored = settings();
    stored.setValue(VersionKey, Version);
    stored.setValue(GeometryKey, geometry);
    stored.setValue(SplitterKey, splitter);
}

void ViewerSettings::writeMapLook() const
{
    QSettings stored = settings();
    stored.setValue(VersionKey, Version);
    stored.setValue(ColourModeKey, colourMode);
    stored.setValue(DarkMapKey, darkMap);
    stored.setValue(SafeColoursKey, safeColours);
    stored.setValue(LastKnownKey, lastKnown);
}

} // namespace karvel
