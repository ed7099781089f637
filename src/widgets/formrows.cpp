#include "widgets/formrows.h"

#include "widgets/label.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>

namespace karvel {

QGroupBox* MakeGroupBox(const QString& objectName, const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    return box;
}

QWidget* MakeRule(const QString& objectName, QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setObjectName(objectName);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

namespace formrows {

QString text(std::string_view latin1)
{
    // An empty name is no name at all (a null text), as a caption without one has.
    return latin1.empty() ? QString() : QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

QLabel* caption(std::string_view name, std::string_view text, QWidget* parent)
{
    return MakeLabel(formrows::text(name), formrows::text(text), parent);
}

QLabel* value(std::string_view name, std::string_view start, QWidget* parent)
{
    return MakeLabel(text(name), text(start), parent);
}

void place(QGridLayout* grid, QLabel* caption, QLabel* value, int row, int column, int valueColumns,
           int captionAlignment)
{
    // An assistive tool reads the caption as the value's label.
    caption->setBuddy(value);
    grid->addWidget(caption, row, column, Qt::Alignment(captionAlignment));
    if (valueColumns == 1)
        grid->addWidget(value, row, column + 1);
    else
        grid->addWidget(value, row, column + 1, 1, valueColumns);
}

void setText(QLabel* label, std::string_view text)
{
    label->setText(formrows::text(text));
}

} // namespace formrows

} // namespace karvel
