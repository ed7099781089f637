#pragma once
// The About box.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace karvel {

/// A modal box with the product name, version and date, the emblem, which
/// reports the viewer is made for, and where to send ideas and bug reports.
/// Not resizable; centred on the screen each time it is shown.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    /// Sets the texts of the Version label, then of the Date label; the
    /// main window does before it shows the box.
    void setVersionAndDate(const QString& version, const QString& date);

    /// The address named for ideas and bug reports (chosen when the program
    /// is built).
    static QString ContactAddress();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();

    QFrame* Panel1 = nullptr;
    QLabel* Version = nullptr;
    QLabel* Date = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Comments = nullptr;
    QLabel* MoreComments = nullptr;
    QPushButton* OKButton = nullptr;
};

} // namespace karvel
