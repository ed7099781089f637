#pragma once
// The one conversion of stored report bytes into text for display.

#include <QString>

#include <string>
#include <string_view>

namespace karvel {

/// Display text of report bytes: UTF-8 when the report's whole text is valid
/// UTF-8, else Latin-1 (every byte one character).
QString DisplayText(std::string_view bytes, bool reportIsUtf8);

/// One of Karvel's own texts (core/messages.h, plain ASCII) as a QString,
/// in the user's language once SetMessageTexts gave a translation.
QString MessageText(std::string_view text);

/// How MessageText shows a message (the widgets' table of translations);
/// none: as the core writes it.
void SetMessageTexts(QString (*shown)(std::string_view text));

/// The bytes a display text stands for, the inverse of DisplayText.
std::string StoredText(const QString& text, bool reportIsUtf8);

} // namespace karvel
