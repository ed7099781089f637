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

    QLabel* Version = nullptr; ///< set by the main window before showing
    QLabel* Date = nullptr;    ///< set by the main window before showing

    /// The address named for ideas and bug reports (chosen when the program
    /// is built).
    static QString ContactAddress();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Comments = nullptr;
    QLabel* MoreComments = nullptr;
    QPushButton* OKButton = nullptr;
};

} // namespace karvel
