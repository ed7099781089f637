/*
 * Shows errors and yes/no questions to the user. Guard runs a handler, has CurrentErrorMessage
 * turn whatever it throws into text, and passes that text to showError. Two function-local statics
 * hold the optional sinks; while one is set, it takes the place of its message box.
 */
#include "widgets/errorbox.h"

#include "core/error.h"
#include "core/messages.h"
#include "session/displaytext.h"

#include <QByteArray>
#include <QFile>
#include <QMessageBox>
#include <QUtf8StringView>

#include <exception>
#include <string>
#include <utility>

namespace karvel {

namespace {

// Returned by reference so that SetErrorSink can assign to the one static object; an empty
// function means that the message box is used.
std::function<void(const QString&)>& errorSink()
{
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

// A path is decoded with the file system's name encoding, a report's text by its own bytes, and a
// subject of no stated kind as text that is not UTF-8.
QString subjectText(const Error& error)
{
    const std::string& subject = error.subject();
    switch (error.subjectKind()) {
    case Error::Subject::Path:
        return QFile::decodeName(QByteArray(subject.data(), static_cast<qsizetype>(subject.size())));
    case Error::Subject::ReportText:
        return reportSubjectText(subject);
    case Error::Subject::None:
        break;
    }
    return DisplayText(subject, false);
}

QString renderError(const Error& error)
{
    // The template is the program's own (ASCII) text, shown in the user's
    // language; only the subject needs decoding.
    QString message = MessageText(error.messageTemplate());
    // Only the first "%s" is replaced, and after translation, so a translation may put the subject
    // anywhere and a "%s" inside the subject stays as it is.
    if (const qsizetype at = message.indexOf(QStringLiteral("%s")); at >= 0)
        message.replace(at, 2, subjectText(error));
    return message;
}

// Guard calls this outside its own try block, so an exception from the sink or the box has to end
// here.
void showError(QWidget* parent, const QString& message)
{
    try {
        if (const auto& sink = errorSink()) {
            sink(message);
            return;
        }
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Karvel"), message, QMessageBox::Ok, parent);
        // The message can carry text from a report or a path; Qt would otherwise guess the format
        // and could render it as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } catch (...) {
        // Nothing more can be shown; the error must not reach the event loop.
    }
}

QString unknownError()
{
    return MessageText(messages::UnknownError);
}

std::function<bool(const QString&)>& questionSink()
{
    static std::function<bool(const QString&)> sink;
    return sink;
}

} // namespace

QString CurrentErrorMessage()
{
    QString message;
    try {
        const std::exception_ptr current = std::current_exception();
        // Rethrowing a null exception_ptr is undefined, so a call made while no exception is being
        // handled gets the unknown-error text.
        if (!current)
            return unknownError() + QLatin1Char('.');
        std::rethrow_exception(current);
    } catch (const Error& error) {
        message = renderError(error);
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = unknownError();
    }
    return message + QLatin1Char('.');
}

bool Guard(QWidget* parent, const std::function<void()>& handler)
{
    QString message;
    try {
        handler();
        return true;
    } catch (...) {
        // The message must be built inside the catch block, where the exception is still current.
        // Building it can throw too, hence the plain fallback.
        try {
            message = CurrentErrorMessage();
        } catch (...) {
            message = unknownError() + QLatin1Char('.');
        }
    }
    // Shown after the catch block has ended, so the exception is no longer being handled while the
    // box runs its own event loop.
    showError(parent, message);
    return false;
}

void SetErrorSink(std::function<void(const QString&)> sink)
{
    errorSink() = std::move(sink);
}

bool AskYesNo(QWidget* parent, const QString& question)
{
    if (const auto& sink = questionSink())
        return sink(question);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Karvel"), question, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    // Closing the box without choosing Yes counts as No.
    return box.exec() == QMessageBox::Yes;
}

void SetQuestionSink(std::function<bool(const QString&)> sink)
{
    questionSink() = std::move(sink);
}

} // namespace karvel
