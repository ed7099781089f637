#pragma once
// Tooltips that show their text as it is, never as markup.

#include <QString>
#include <QStringList>

namespace karvel {

/// A tooltip text that shows these lines exactly as they are: each line's
/// characters escaped (a name written as "<b>x</b>" shows those characters),
/// blanks kept, one line below the other.
QString PlainToolTip(const QStringList& lines);

} // namespace karvel
