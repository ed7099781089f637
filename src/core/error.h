#pragma once
// The one kind of error Karvel raises: a message template with one "%s" and
// the subject put there.

#include <stdexcept>
#include <string>
#include <string_view>

namespace karvel {

/// Fills a message template: its pieces before and after the first "%s"
/// through renderPiece, the subject through renderSubject, joined; a template
/// without "%s" is rendered whole. Every message of Karvel is filled here.
template <typename RenderPiece, typename RenderSubject>
auto FillTemplate(std::string_view messageTemplate, RenderPiece renderPiece, RenderSubject renderSubject)
{
    const auto at = messageTemplate.find("%s");
    if (at == std::string_view::npos)
        return renderPiece(messageTemplate);
    return renderPiece(messageTemplate.substr(0, at)) + renderSubject() + renderPiece(messageTemplate.substr(at + 2));
}

/// An error with a message template (one of the texts of core/messages.h)
/// and its subject: a file path, a text taken from a report, or nothing.
/// what() gives the message with the subject's raw bytes put in; a front end
/// that shows the message renders the subject itself (a path in the file
/// system's encoding, a report text as the report's own display text).
class Error : public std::runtime_error {
public:
    enum class Subject { None, Path, ReportText };

    Error(std::string_view messageTemplate, std::string subject = {}, Subject kind = Subject::None);

    const std::string& messageTemplate() const { return m_template; }
    const std::string& subject() const { return m_subject; }
    Subject subjectKind() const { return m_kind; }

    /// The message in the caller's text type: the template's pieces through
    /// renderPiece, the subject's bytes through renderSubject.
    template <typename RenderPiece, typename RenderSubject>
    auto render(RenderPiece renderPiece, RenderSubject renderSubject) const
    {
        return FillTemplate(m_template, renderPiece, [&] { return renderSubject(m_subject); });
    }

    /// The same error about another subject of the same kind.
    Error withSubject(std::string subject) const { return Error(m_template, std::move(subject), m_kind); }

private:
    std::string m_template;
    std::string m_subject;
    Subject m_kind;
};

} // namespace karvel
