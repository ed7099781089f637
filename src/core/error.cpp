/*
 * Builds the text that what() gives by putting the subject's bytes, unchanged, into the template's
 * place for it.
 */
#include "core/error.h"

namespace karvel {

namespace {
std::string rawMessage(std::string_view messageTemplate, const std::string& subject)
{
    return FillTemplate(
        messageTemplate, [](std::string_view piece) { return std::string(piece); }, [&subject] { return subject; });
}
} // namespace

// The base is built before the members, so the message reads subject before it is moved from.
Error::Error(std::string_view messageTemplate, std::string subject, Subject kind)
    : std::runtime_error(rawMessage(messageTemplate, subject))
    , m_template(messageTemplate)
    , m_subject(std::move(subject))
    , m_kind(kind)
{
}

} // namespace karvel
