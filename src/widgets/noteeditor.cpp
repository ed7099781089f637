/*
 * Edits the note of one system in a dialog that can be used again and again. edit() remembers the
 * data and the system's name, loads the note and returns at once, as open() does not wait. The
 * text is written back later, in the handler of the accepted signal, so the data must outlive the
 * open window.
 */
#include "widgets/noteeditor.h"

#include "session/gamedata.h"
#include "widgets/errorbox.h"
#include "widgets/plaintooltip.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace karvel {

QString NoteLine(const QString& note)
{
    QString line = note;
    line.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    return line;
}

// PlainToolTip wraps even an empty line in a paragraph, so an empty note needs its own empty
// result.
QString NoteToolTip(const QString& note)
{
    return note.isEmpty() ? QString() : PlainToolTip(note.split(QLatin1Char('\n')));
}

NoteEditor::NoteEditor(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NoteDlg"));
    setModal(true);
    NoteText = new QPlainTextEdit(this);
    NoteText->setObjectName(QStringLiteral("NoteText"));
    NoteText->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NoteText);
    layout->addWidget(buttons);
    resize(360, 220);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, [this] {
        Guard(parentWidget(), [this] {
            // The name is cleared only after setNote has used it.
            if (m_data && !m_system.isEmpty())
                m_data->setNote(m_system, NoteText->toPlainText());
            m_system.clear();
        });
    });
    connect(this, &QDialog::rejected, this, [this] { m_system.clear(); });
}

void NoteEditor::edit(GameData* data, const QString& system)
{
    if (!data || system.isEmpty())
        return;
    m_data = data;
    m_system = system;
    setWindowTitle(tr("Note on %1").arg(system));
    NoteText->setPlainText(data->note(system).text);
    open();
    NoteText->setFocus();
}

} // namespace karvel
