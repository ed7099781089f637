#pragma once
// What assistive tools (screen readers) read of the viewer's controls: the
// accessible names and descriptions of the controls whose text alone does
// not name them, kept in one table by object name, and the descriptions of
// the grids (their columns and rows), kept up to date as they change.

#include <QString>

class QAbstractItemView;
class QWidget;

namespace karvel {

class StringGrid;

/// The accessible name and description the viewer gives a control of that
/// object name (translated); both empty for a name the table does not hold.
struct AccessibleText {
    QString name;
    QString description;
};
AccessibleText AccessibleTextOf(const QString& objectName);

/// From now on, every widget of the application is given its accessible
/// name and description as it is first polished (before it is first shown):
/// those of the table for its object name, where it has none set; a grid
/// the description of its columns and rows, kept up to date; a read-only
/// text view and a grid let Tab move the focus on. The map and a chart are
/// given the roles of a picture and a chart. Once is enough; later calls
/// change nothing. Needs a QApplication.
void InstallAccessibleNames();

/// Does for one widget what the installed filter does at its polish (for
/// a widget that was polished before).
void DescribeForAccessibility(QWidget* widget);

/// A grid's description: the titles of its columns (when its title row is
/// fixed) and how many rows it shows, of how many; plain text.
QString GridDescription(const StringGrid& grid);

/// The text of a caption or menu item without its mnemonic marks ("&Open"
/// is "Open", "&&" is "&"), as a screen reader reads it.
QString WithoutMnemonics(const QString& text);

} // namespace karvel
