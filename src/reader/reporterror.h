#pragma once
// The one kind of error that reading a report can raise.

#include <stdexcept>
#include <string>

namespace karvel {

/// A report that cannot be opened or read. The message is a template with one
/// "%s" and the subject put there: a file path, or a text taken from the
/// report. what() gives the raw bytes; a front end that shows the message
/// renders the subject itself (a path in the file system's encoding, a report
/// text as the report's own display text).
class ReportError : public std::runtime_error {
public:
    enum class Subject { None, Path, ReportText };

    ReportError(std::string messageTemplate, std::string subject, Subject kind);

    const std::string& messageTemplate() const { return m_template; }
    const std::string& subject() const { return m_subject; }
    Subject subjectKind() const { return m_kind; }

    /// The message with the subject put in by the given renderer, which maps
    /// raw bytes to text of the caller's encoding.
    template <typename Render>
    std::string render(Render renderSubject) const
    {
        const auto at = m_template.find("%s");
        if (at == std::string::npos)
            return m_template;
        return m_template.substr(0, at) + renderSubject(m_subject) + m_template.substr(at + 2);
    }

private:
    std::string m_template;
    std::string m_subject;
    Subject m_kind;
};

} // namespace karvel
