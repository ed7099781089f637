/*
 * Makes labels and tooltips that show their text literally, markup characters included.
 */
#include "widgets/label.h"

namespace karvel {

QLabel* MakeLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QString PlainToolTip(const QString& text)
{
    // Empty stays empty: wrapped in a paragraph, it would count as text.
    if (text.isEmpty())
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace karvel
