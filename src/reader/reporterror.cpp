/*
 * Puts the message of a report error together once, at construction, and keeps its parts so that
 * it can be rendered again.
 */
#include "reader/reporterror.h"

namespace karvel {

namespace {
std::string substitute(const std::string& messageTemplate, const std::string& subject)
{
    const auto at = messageTemplate.find("%s");
    if (at == std::string::npos)
        return messageTemplate;
    return messageTemplate.substr(0, at) + subject + messageTemplate.substr(at + 2);
}
} // namespace

// The base is built before the members, so substitute reads both strings before they are moved
// away.
ReportError::ReportError(std::string messageTemplate, std::string subject, Subject kind)
    : std::runtime_error(substitute(messageTemplate, subject))
    , m_template(std::move(messageTemplate))
    , m_subject(std::move(subject))
    , m_kind(kind)
{
}

} // namespace karvel
