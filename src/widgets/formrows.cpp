#include "widgets/formrows.h"

#include "widgets/label.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>

namespace karvel {

QLabel* AddCaptionedValue(QGridLayout* grid, int row, int column, const QString& captionName, const QString& caption,
                          const QString& valueName, const QString& valueText, QWidget* parent)
{
    QLabel* captionLabel = MakeLabel(captionName, caption, parent);
    QLabel* value = MakeLabel(valueName, valueText, parent);
    grid->addWidget(captionLabel, row, column);
    grid->addWidget(value, row, column + 1);
    return value;
}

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

} // namespace karvel
