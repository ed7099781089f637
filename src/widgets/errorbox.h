#pragma once
// The one error mechanism of the viewer: every handler runs through Guard.

#include <QString>

#include <functional>

class QWidget;

namespace karvel {

/// Runs a handler; any exception it raises ends it and is shown as its
/// message with "." appended in a message box titled "Karvel" with an error
/// icon and an OK button. Returns false when the handler raised.
bool Guard(QWidget* parent, const std::function<void()>& handler);

/// The text Guard shows for the exception being handled (message plus ".").
QString CurrentErrorMessage();

/// Tests replace the message box: the sink receives each message instead.
/// Pass an empty function to restore the box.
void SetErrorSink(std::function<void(const QString&)> sink);

/// Asks a question in a message box titled "Karvel" with Yes and No (No
/// the default), the text shown as plain text. True for Yes.
bool AskYesNo(QWidget* parent, const QString& question);

/// Tests answer the questions instead of a user: the sink receives each
/// question and gives the answer. Pass an empty function to restore the box.
void SetQuestionSink(std::function<bool(const QString&)> sink);

} // namespace karvel
