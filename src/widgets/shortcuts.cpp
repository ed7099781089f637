/*
 * Asks QKeySequence for the platform's bindings; the caller's key stands in for a missing one, or
 * joins the list last.
 */
#include "widgets/shortcuts.h"

namespace karvel {

QKeySequence StandardKey(QKeySequence::StandardKey key, const QKeySequence& usual)
{
    const QKeySequence standard(key);
    return standard.isEmpty() ? usual : standard;
}

QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, const QKeySequence& usual)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (!keys.contains(usual))
        keys.append(usual);
    return keys;
}

} // namespace karvel
