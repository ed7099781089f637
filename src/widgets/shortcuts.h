#pragma once
// The desktop's keys for the standard commands.

#include <QKeySequence>
#include <QList>

namespace karvel {

/// The desktop's key for a standard command, or `usual` where the desktop
/// names none.
QKeySequence StandardKey(QKeySequence::StandardKey key, const QKeySequence& usual);

/// Every key the desktop binds to a standard command, and `usual` as well
/// when it is not among them, so that the usual key always works.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, const QKeySequence& usual);

} // namespace karvel
