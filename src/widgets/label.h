#pragma once
// Labels that always show their text as plain text.

#include <QLabel>

namespace karvel {

/// A QLabel with Qt::PlainText, named for findChild.
QLabel* MakeLabel(const QString& objectName, const QString& text, QWidget* parent);

} // namespace karvel
