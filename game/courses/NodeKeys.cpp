#include "game/courses/NodeKeys.h"

#include <cctype>
#include <climits>

namespace nodekeys {

namespace {

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool HasKey(std::string_view name, std::string_view key) {
    if (name.size() < key.size()) return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (!SameLetter(name[i], key[i])) return false;
    return true;
}

bool IsWhole(std::string_view name, std::string_view key) {
    return name.size() == key.size() && HasKey(name, key);
}

bool HasWord(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

int NumberAfter(std::string_view name, std::string_view key) {
    if (name.size() <= key.size()) return 0;
    std::string_view rest = name.substr(key.size());
    size_t i = 0;
    while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
    bool negative = false;
    if (i < rest.size() && (rest[i] == '-' || rest[i] == '+')) negative = rest[i++] == '-';
    long long value = 0;
    bool any = false;
    for (; i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])); ++i) {
        any = true;
        value = value * 10 + (rest[i] - '0');
        // A number too long for an int names no slot: it counts as none.
        if (value > INT_MAX) return 0;
    }
    if (!any) return 0;
    return int(negative ? -value : value);
}

}  // namespace nodekeys
