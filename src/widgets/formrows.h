#pragma once
// Small builders shared by the information windows' layouts.

#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

namespace karvel {

/// Puts a caption label at (row, column) and a value label right of it in
/// the grid layout; both are children of parent and show plain text. An
/// empty captionName leaves the caption unnamed. Returns the value label.
QLabel* AddCaptionedValue(QGridLayout* grid, int row, int column, const QString& captionName, const QString& caption,
                          const QString& valueName, const QString& valueText, QWidget* parent);

/// A named frame with a title.
QGroupBox* MakeGroupBox(const QString& objectName, const QString& title, QWidget* parent);

/// A named sunken horizontal rule.
QWidget* MakeRule(const QString& objectName, QWidget* parent);

} // namespace karvel
