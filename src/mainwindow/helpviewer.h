#pragma once
// The help viewer: shows the application's help file, an HTML text with one
// anchor per topic, and jumps to a topic by its identifier.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTextBrowser;

namespace karvel {

/// The help file's name, a bare file name ("Karvel.hlp" once the application
/// settings are applied).
QString HelpFile();
void SetHelpFile(const QString& name);

/// The folders searched for the help file, in order: the program's own
/// folder, then the install prefix's share folder (<program>/../share/karvel).
/// The current folder is never searched.
QStringList HelpFolders();
/// Replaces the folders searched (for tests); an empty list restores them.
void SetHelpFolders(QStringList folders);

/// The path of the named file in the first of the folders that holds it.
/// Throws Error naming the file when none does.
QString FindHelpFile(const QString& name, const QStringList& folders);

/// A window over a read-only text browser. It follows only links to anchors
/// of the help file itself and loads nothing else from anywhere.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    /// Loads the help file and shows its contents, at the top. Throws
    /// Error when the file cannot be read.
    void openFile(const QString& path);
    /// Shows the contents section, at the top of the file.
    void showContents();
    /// Scrolls to the topic with this anchor name. Throws Error when
    /// the file has no such topic.
    void showTopic(const QString& topic);

    /// The anchor names of the loaded file.
    const QSet<QString>& topics() const { return m_topics; }
    QString fileName() const { return m_fileName; }
    QTextBrowser* browser() const { return m_browser; }

private:
    void followLink(const QUrl& link);

    QTextBrowser* m_browser = nullptr;
    QString m_fileName;
    QSet<QString> m_topics;
};

} // namespace karvel
