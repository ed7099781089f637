/*
 * Finds the help file, reads it into a text browser and moves to topics in it. The free functions
 * hold the file name and the folders to search, and FindHelpFile() turns these into a path for
 * openFile(). That call loads the text and collects its anchor names in m_topics, against which
 * showTopic() checks each request, so a file has to be opened before a topic can be shown.
 * Failures are thrown as Error.
 */
#include "mainwindow/helpviewer.h"

#include "core/error.h"
#include "core/messages.h"
#include "widgets/errorbox.h"
#include "widgets/shortcuts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace karvel {

// What the help viewer reads and shows; seen with
// QT_LOGGING_RULES="karvel.help.debug=true".
Q_LOGGING_CATEGORY(helpLog, "karvel.help", QtWarningMsg)

namespace {

// Returns a reference to a static made on first use, so the setter and the getter share one string
// and no order of start-up between files matters.
QString& helpFileName()
{
    static QString name;
    return name;
}

// An empty list means no override, and HelpFolders() then works out its own.
QStringList& helpFolderOverride()
{
    static QStringList folders;
    return folders;
}

std::string pathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

/// A text browser that loads no resource: the help text is set whole, and
/// nothing it names (pictures, style sheets, other files) is read.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // An empty resource, not a null one: for a null one the document would
    // read the file itself.
    QVariant loadResource(int type, const QUrl&) override
    {
        // The image is null, but the QVariant around it is valid, and that makes the document take
        // the request as answered.
        if (type == QTextDocument::ImageResource)
            return QImage();
        return QByteArray();
    }
};

// Walks each block and the pieces of equal format in it, since anchor names are kept in the
// character format. An anchor that spans two pieces turns up twice and is stored once in the set.
QSet<QString> anchorNames(const QTextDocument& document)
{
    QSet<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            for (const QString& name : format.anchorNames())
                names.insert(name);
        }
    }
    return names;
}

} // namespace

QString HelpFile()
{
    return helpFileName();
}

void SetHelpFile(const QString& name)
{
    helpFileName() = name;
}

// Without an override, the program's own folder comes first, then the shared one beside it: for
// /usr/bin that is /usr/share/karvel. The program folder is known only once the application object
// exists.
QStringList HelpFolders()
{
    if (!helpFolderOverride().isEmpty())
        return helpFolderOverride();
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, QDir::cleanPath(programFolder + QStringLiteral("/../share/karvel"))};
}

void SetHelpFolders(QStringList folders)
{
    helpFolderOverride() = std::move(folders);
}

// The first folder that has the file wins, so the order of the list matters. A directory of that
// name is passed over.
QString FindHelpFile(const QString& name, const QStringList& folders)
{
    for (const QString& folder : folders) {
        // QDir takes an empty path for the current directory, which would make the result depend
        // on where the program was started.
        if (folder.isEmpty())
            continue;
        const QFileInfo candidate(QDir(folder), name);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    throw Error(messages::HelpFileNotFound, pathBytes(name), Error::Subject::Path);
}

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_browser(new HelpBrowser(this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Karvel Help"));
    resize(560, 480);

    auto* contentsButton = new QPushButton(tr("&Contents"), this);
    contentsButton->setObjectName(QStringLiteral("ContentsBtn"));
    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setOpenExternalLinks(false);
    // With this off, a click only emits anchorClicked, and followLink() decides what happens.
    // Otherwise the browser would try to load the target itself.
    m_browser->setOpenLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    // Esc closes the viewer, as it closes the information windows; so does
    // the desktop's key for closing a window (Ctrl+W).
    auto* close = new QShortcut(this);
    QList<QKeySequence> keys = StandardKeys(QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W));
    keys.append(QKeySequence(Qt::Key_Escape));
    close->setKeys(keys);
    // The keys work wherever the focus is in this window, also inside the text, but not in other
    // windows.
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    // Both slots run through Guard() because followLink() can throw by way of showTopic(), and Qt
    // does not support exceptions that leave a slot.
    connect(contentsButton, &QPushButton::clicked, this, [this] { Guard(this, [this] { showContents(); }); });
    connect(m_browser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { Guard(this, [this, &link] { followLink(link); }); });
}

// The file is read in full and checked before anything changes, so after a failure the text and
// topics shown before are still in place.
void HelpViewer::openFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(messages::CannotOpenHelpFile, pathBytes(path), Error::Subject::Path);
    const QByteArray bytes = file.readAll();
    // readAll() has no failure result of its own and returns what it got, so a broken read shows
    // only in error().
    if (file.error() != QFileDevice::NoError)
        throw Error(messages::CannotReadHelpFile, pathBytes(path), Error::Subject::Path);
    m_browser->setHtml(QString::fromUtf8(bytes));
    m_fileName = path;
    // Has to follow setHtml(), as the names are taken from the document it has just built.
    m_topics = anchorNames(*m_browser->document());
    qCDebug(helpLog).noquote() << "read" << path << "with" << m_topics.size() << "topics";
    showContents();
}

void HelpViewer::showContents()
{
    // Moving the cursor also drops a selection; the scroll bar is then set to 0 so that the very
    // top shows, not just the cursor's line.
    m_browser->moveCursor(QTextCursor::Start);
    m_browser->verticalScrollBar()->setValue(0);
}

void HelpViewer::showTopic(const QString& topic)
{
    // scrollToAnchor() does nothing visible for an unknown name, so the topic is checked first.
    // The comparison heeds upper and lower case.
    if (!m_topics.contains(topic))
        throw Error(messages::NoHelpTopic, topic.toStdString(), Error::Subject::ReportText);
    m_browser->scrollToAnchor(topic);
    qCDebug(helpLog).noquote() << "shows the topic" << topic << "of" << m_fileName;
}

// "#units" has no scheme and no path, so it leads to the topic units. "other.html#units" has a
// path and a web address has a scheme; such clicks do nothing.
void HelpViewer::followLink(const QUrl& link)
{
    // Only a link to an anchor of this file is followed.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
        showTopic(link.fragment());
}

} // namespace karvel
