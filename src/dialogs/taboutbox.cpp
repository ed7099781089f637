/*
 * Builds a modal box of fixed size from labels in a black panel and an OK button below it. The
 * constructor makes the controls first and then measures the layout, because the size depends on
 * the texts and fonts. The labels for version and date hold just those words until
 * setVersionAndDate fills them, and showEvent centres the box when the program shows it.
 */
#include "dialogs/taboutbox.h"

#include "core/config.h"
#include "dialogs/emblem.h"
#include "widgets/accessibility.h"
#include "widgets/errorbox.h"
#include "widgets/label.h"

#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace karvel {

namespace {

constexpr int ClientWidth = 298;
constexpr int ClientHeight = 270;

// Times New Roman where it is installed, else the system's serif face.
QFont productNameFont()
{
    const QString times = QStringLiteral("Times New Roman");
    QFont font;
    // The family is looked up first because Qt would otherwise quietly put another font in place
    // of a missing one; the serif hint steers that choice.
    if (QFontDatabase::families().contains(times)) {
        font.setFamily(times);
    } else {
        font.setFamily(QStringLiteral("serif"));
        font.setStyleHint(QFont::Serif);
    }
    font.setPixelSize(35);
    return font;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
{
    InstallAccessibleNames();
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setModal(true);
    buildControls();
    // A fixed border: the box keeps its size, at least the classic one and
    // as large as the texts need in the present fonts.
    const int width = std::max(ClientWidth, minimumSizeHint().width());
    // The wrapped texts need more height in a narrow box, so the height is asked for the final
    // width. Where the texts need 340 by 250, the box becomes 340 by 270, the larger value on each
    // side.
    const int height = std::max(ClientHeight, hasHeightForWidth() ? heightForWidth(width) : sizeHint().height());
    setFixedSize(width, height);
}

void TAboutBox::setVersionAndDate(const QString& version, const QString& date)
{
    Version->setText(version);
    Date->setText(date);
}

QString TAboutBox::ContactAddress()
{
    // The length is passed along, so the bytes need no closing zero.
    return QString::fromUtf8(config::ContactAddress.data(), static_cast<qsizetype>(config::ContactAddress.size()));
}

void TAboutBox::buildControls()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    // Labels that are children of the panel take over its palette, so white on black is set here
    // once. The panel must fill its own background, or the dialog's colour would show through.
    QPalette night = Panel1->palette();
    night.setColor(QPalette::Window, Qt::black);
    night.setColor(QPalette::WindowText, Qt::white);
    Panel1->setPalette(night);
    Panel1->setAutoFillBackground(true);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(QPixmap::fromImage(KarvelEmblem()));
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setFixedSize(EmblemWidth, EmblemHeight);

    ProductName = MakeLabel(QStringLiteral("ProductName"), QStringLiteral("Karvel"), Panel1);
    ProductName->setFont(productNameFont());

    Date = MakeLabel(QStringLiteral("Date"), QStringLiteral("Date"), Panel1);
    Date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Version = MakeLabel(QStringLiteral("Version"), QStringLiteral("Version"), Panel1);
    Version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QLabel* credit = MakeLabel(QStringLiteral("Credit"),
                               QStringLiteral("Written by the Karvel developers for Vantor players."), Panel1);
    credit->setAlignment(Qt::AlignHCenter);

    Comments = MakeLabel(QStringLiteral("Comments"),
                         QStringLiteral("Karvel is made for the turn reports of Rizad Vantor version 2.47. "
                                        "Reports of other Vantor versions may work with it, but they are not "
                                        "supported."),
                         Panel1);
    Comments->setWordWrap(true);

    MoreComments = MakeLabel(QStringLiteral("MoreComments"),
                             QStringLiteral("Please send your ideas, concerns, comments and bug reports to ")
                                 + ContactAddress() + QStringLiteral(". You will get an answer as soon as possible."),
                             Panel1);
    MoreComments->setWordWrap(true);

    auto* panelGrid = new QGridLayout(Panel1);
    panelGrid->setContentsMargins(8, 8, 8, 8);
    // The emblem spans rows 0 to 2 beside the date, name and version. Rows 3, 5 and 7 are empty
    // gaps of at least 6 pixels, and row 9 takes the spare height so that the texts stay together
    // at the top.
    panelGrid->addWidget(ProgramIcon, 0, 0, 3, 1, Qt::AlignTop);
    panelGrid->addWidget(Date, 0, 1);
    panelGrid->addWidget(ProductName, 1, 1);
    panelGrid->addWidget(Version, 2, 1);
    panelGrid->setColumnStretch(1, 1);
    panelGrid->setRowMinimumHeight(3, 6);
    panelGrid->addWidget(credit, 4, 0, 1, 2);
    panelGrid->setRowMinimumHeight(5, 6);
    panelGrid->addWidget(Comments, 6, 0, 1, 2);
    panelGrid->setRowMinimumHeight(7, 6);
    panelGrid->addWidget(MoreComments, 8, 0, 1, 2);
    panelGrid->setRowStretch(9, 1);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setMinimumWidth(75);
    connect(OKButton, &QPushButton::clicked, this, [this] { Guard(this, [this] { accept(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Panel1, 1);
    layout->addLayout(buttons);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised box is
    // restored; centring then would undo a move by the user.
    if (event->spontaneous())
        return;
    if (const QScreen* shownOn = screen()) {
        QRect placed = frameGeometry();
        // Both frameGeometry and move count the title bar and border, so the whole frame is
        // centred: 300 by 300 on a free area of 1000 by 800 at the origin lands at (350, 250).
        placed.moveCenter(shownOn->availableGeometry().center());
        move(placed.topLeft());
    }
}

} // namespace karvel
