// The labels of the windows: report texts shown as plain text.
#include "widgets/label.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace karvel {
namespace {

TEST(MakeLabel, ShowsMarkupAsPlainText)
{
    QWidget parent;
    QLabel* label = MakeLabel(QStringLiteral("Owner"), QStringLiteral("<b>x</b>"), &parent);
    EXPECT_EQ(label->parent(), &parent);
    EXPECT_EQ(parent.findChild<QLabel*>(QStringLiteral("Owner")), label);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QStringLiteral("<b>x</b>"));
    // Shown as plain text, the markup takes more room than the bold x alone.
    QLabel rich;
    rich.setTextFormat(Qt::RichText);
    rich.setText(QStringLiteral("<b>x</b>"));
    EXPECT_GT(label->sizeHint().width(), rich.sizeHint().width());
}

} // namespace
} // namespace karvel
