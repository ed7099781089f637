#pragma once
// What Karvel keeps between runs.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace karvel {

/// The settings Karvel keeps, with QSettings (organisation and application
/// "Karvel": on Linux $XDG_CONFIG_HOME/Karvel/Karvel.conf, by default
/// ~/.config/Karvel/Karvel.conf): the reports opened last, the main window's
/// geometry and the state of its splitter, the map's colour mode, dark map,
/// safe colours and last-known owners, under a version key. They are
/// read once, at start; values that are not what they should be are ignored.
struct ViewerSettings {
    /// The version of the settings written.
    static constexpr int Version = 1;
    /// How many recent reports are kept.
    static constexpr int MaxRecent = 10;

    /// The reports opened last, newest first: at most MaxRecent, none twice,
    /// none empty.
    QStringList recentReports;
    /// The main window's geometry (QWidget::saveGeometry), empty for none.
    QByteArray geometry;
    /// The main window's splitter (QSplitter::saveState), empty for none.
    QByteArray splitter;
    /// The map's colour mode (the objectName of its View, Colour By item
    /// without "ColourBy": "Owner", "Relation", ...); empty for the owner mode.
    QString colourMode;
    bool darkMap = false;
    bool safeColours = false;
    bool lastKnown = false;

    /// Reads the settings.
    static ViewerSettings read();
    /// Writes the recent reports (and the version).
    void writeRecent() const;
    /// Writes the geometry and the splitter (and the version).
    void writeLayout() const;
    /// Writes the colour mode, the dark map, the safe colours and the
    /// last-known owners (and the version).
    void writeMapLook() const;
};

/// The recent list with path first (and nowhere else), cut to MaxRecent.
QStringList WithRecent(QStringList recent, const QString& path);

/// The list cleaned up: empty and repeated entries dropped, cut to MaxRecent.
QStringList CleanRecent(const QStringList& recent);

} // namespace karvel
