#include "widgets/plaintooltip.h"

namespace karvel {

QString PlainToolTip(const QStringList& lines)
{
    QStringList escaped;
    escaped.reserve(lines.size());
    for (const QString& line : lines)
        escaped.append(line.toHtmlEscaped());
    // Always rich text, so that no text is taken for markup by a guess.
    return QStringLiteral("<p style='white-space:pre'>") + escaped.join(QStringLiteral("<br>"))
        + QStringLiteral("</p>");
}

} // namespace karvel
