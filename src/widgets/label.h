#pragma once
// Labels that always show their text as plain text.

#include <QLabel>

namespace karvel {

/// A QLabel with Qt::PlainText, named for findChild.
QLabel* MakeLabel(const QString& objectName, const QString& text, QWidget* parent);

/// A tooltip that shows text as it is: tooltips read text that looks like
/// markup as markup, so the text is escaped into one that is.
QString PlainToolTip(const QString& text);

} // namespace karvel
