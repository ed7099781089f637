#pragma once

#include <QDialog>

class QLabel;

namespace karvel {

/// (contract; the dialogs' author fills in the controls)
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* Version = nullptr; ///< set by the main window before showing
    QLabel* Date = nullptr;    ///< set by the main window before showing
};

} // namespace karvel
