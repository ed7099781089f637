#pragma once
// The core's messages in the user's language: each message of
// core/messages.h and core/history/historymessages.h (plain English there)
// paired with its translatable text, in the context "Messages".

#include <QString>

#include <span>
#include <string_view>

namespace karvel {

/// One core message: its name in the core's headers, its text (empty for a
/// message the core makes from parts, which ShownMessage takes apart), and
/// the text marked for translation (null: shown through other entries).
struct MessageTranslation {
    std::string_view name;
    std::string_view message;
    const char* source;
};

/// Every core message, each once.
std::span<const MessageTranslation> MessageTranslations();

/// A core message (a template with its "%s" still in it, or one the core
/// made from parts) in the user's language; a text that is no core message
/// as it is.
QString ShownMessage(std::string_view message);

/// Makes MessageText (session/displaytext.h) show every core message
/// through ShownMessage.
void InstallMessageTexts();

} // namespace karvel
