/*
 * Turns what a handler throws into one message for the user. Guard runs the handler and, on an
 * exception, has CurrentErrorMessage rethrow it to learn its kind; a ReportError gets its subject
 * decoded and put into its template. The text then goes to showError, which hands it to the sink
 * if one is set and otherwise opens a modal box.
 */
#include "ui/errorbox.h"

#include "reader/reporterror.h"
#include "ui/controls/displaytext.h"

#include <QByteArray>
#include <QFile>
#include <QMessageBox>
#include <QUtf8StringView>

#include <exception>
#include <string>
#include <utility>

namespace karvel {

namespace {

std::function<void(const QString&)>& errorSink()
{
    // Made at the first call, so SetErrorSink may run at any point of start-up. Until a sink is
    // set it is empty and showError uses the message box.
    static std::function<void(const QString&)> sink;
    return sink;
}

// A subject taken from a report: its bytes are shown as UTF-8 when they
// form valid UTF-8 (as the words of a UTF-8 report do), else one character
// per byte.
QString reportSubjectText(const std::string& bytes)
{
    const bool utf8 = QUtf8StringView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
    return DisplayText(bytes, utf8);
}

QString subjectText(const ReportError& error)
{
    const std::string& subject = error.subject();
    switch (error.subjectKind()) {
    case ReportError::Subject::Path:
        return QFile::decodeName(QByteArray(subject.data(), static_cast<qsizetype>(subject.size())));
    case ReportError::Subject::ReportText:
        return reportSubjectText(subject);
    case ReportError::Subject::None:
        break;
    }
    return DisplayText(subject, false);
}

QString renderReportError(const ReportError& error)
{
    // The template is the program's own (ASCII) text; only the subject
    // needs decoding.
    const std::string& messageTemplate = error.messageTemplate();
    const auto at = messageTemplate.find("%s");
    if (at == std::string::npos)
        return QString::fromLatin1(messageTemplate.data(), static_cast<qsizetype>(messageTemplate.size()));
    const std::string before = messageTemplate.substr(0, at);
    // Skips the two characters of "%s". For "Cannot read %s" at is 12, before is "Cannot read "
    // and after is empty. Only the first mark is replaced; one inside the subject stays as it is.
    const std::string after = messageTemplate.substr(at + 2);
    return QString::fromLatin1(before.data(), static_cast<qsizetype>(before.size())) + subjectText(error)
        + QString::fromLatin1(after.data(), static_cast<qsizetype>(after.size()));
}

void showError(QWidget* parent, const QString& message)
{
    try {
        if (const auto& sink = errorSink()) {
            sink(message);
            return;
        }
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Karvel"), message, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } catch (...) {
        // Nothing more can be shown; the error must not reach the event loop.
    }
}

} // namespace

QString CurrentErrorMessage()
{
    QString message;
    try {
        const std::exception_ptr current = std::current_exception();
        if (!current)
            return QStringLiteral("An unknown error occurred.");
        std::rethrow_exception(current);
    } catch (const ReportError& error) {
        message = renderReportError(error);
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = QStringLiteral("An unknown error occurred");
    }
    // The period is added here for each kind of exception, so a template that ended with one would
    // show two.
    return message + QLatin1Char('.');
}

bool Guard(QWidget* parent, const std::function<void()>& handler)
{
    QString message;
    try {
        handler();
        return true;
    } catch (...) {
        try {
            message = CurrentErrorMessage();
        } catch (...) {
            message = QStringLiteral("An unknown error occurred.");
        }
    }
    // Runs after the catch block has ended, so no exception is being handled while the box runs
    // its event loop.
    showError(parent, message);
    return false;
}

void SetErrorSink(std::function<void(const QString&)> sink)
{
    errorSink() = std::move(sink);
}

} // namespace karvel
