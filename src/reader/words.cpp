#include "reader/words.h"

namespace karvel {

namespace {
bool isWhite(char c) { return static_cast<unsigned char>(c) <= 32; }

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

std::string_view TrimWhite(std::string_view text) { return trimRight(trimLeft(text)); }

void CutWords(std::string_view line, int count, std::string_view* out)
{
    std::string_view rest = TrimWhite(line);
    for (int k = 0; k < count; ++k) {
        if (rest.empty()) {
            out[k] = {};
            continue;
        }
        const std::size_t blank = rest.find(' ');
        if (blank == std::string_view::npos) {
            out[k] = rest;
            rest = {};
        } else {
            // The piece up to the blank, trimmed: white characters touching
            // the blank go with it.
            out[k] = trimRight(rest.substr(0, blank));
            rest = trimLeft(rest.substr(blank + 1));
        }
    }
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
