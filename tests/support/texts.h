#pragma once
// Joining record fields in tests: a field and a text give a std::string.

#include "core/model/textref.h"

#include <string>
#include <string_view>
#include <vector>

namespace karvel {

inline std::string operator+(TextRef a, std::string_view b)
{
    return std::string(a.view()).append(b);
}

inline std::string operator+(const std::string& a, TextRef b)
{
    return a + std::string(b.view());
}

/// The texts as strings, for comparing a record's fields in one go.
inline std::vector<std::string> Texts(std::initializer_list<std::string_view> texts)
{
    return std::vector<std::string>(texts.begin(), texts.end());
}

} // namespace karvel
