#include "core/reader/words.h"

namespace karvel {

namespace {

bool isWhite(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimLeft(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isWhite(text[i]))
        ++i;
    return text.substr(i);
}

std::string_view trimRight(std::string_view text)
{
    std::size_t n = text.size();
    while (n > 0 && isWhite(text[n - 1]))
        --n;
    return text.substr(0, n);
}
} // namespace

std::string_view TrimWhite(std::string_view text)
{
    return trimRight(trimLeft(text));
}

void CutWords(std::string_view line, int count, std::string_view* out)
{
    const std::string_view trimmed = TrimWhite(line);
    const char* p = trimmed.data();
    const char* const end = p + trimmed.size();
    int k = 0;
    // Words are short: a plain loop beats a library search per word.
    while (k < count && p < end) {
        const char* blankAt = p;
        while (blankAt < end && *blankAt != ' ')
            ++blankAt;
        // The piece up to the blank, trimmed: white characters touching the
        // blank go with it.
        const char* wordEnd = blankAt;
        while (wordEnd > p && isWhite(wordEnd[-1]))
            --wordEnd;
        out[k++] = std::string_view(p, static_cast<std::size_t>(wordEnd - p));
        p = blankAt < end ? blankAt + 1 : end;
        while (p < end && isWhite(*p))
            ++p;
    }
    for (; k < count; ++k)
        out[k] = {};
}

std::string_view WordOf(std::string_view line, int n)
{
    if (n < 1)
        return {};
    std::string_view rest = TrimWhite(line);
    for (int k = 1; !rest.empty(); ++k) {
        const std::size_t blank = rest.find(' ');
        if (blank == std::string_view::npos)
            return k == n ? rest : std::string_view{};
        if (k == n)
            return trimRight(rest.substr(0, blank));
        rest = trimLeft(rest.substr(blank + 1));
    }
    return {};
}

} // namespace karvel
