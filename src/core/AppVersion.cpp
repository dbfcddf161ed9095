/*
 * Parses a version text into numbers and compares them part by part, so that 1.10.0 ranks above
 * 1.9.5, which a plain text comparison would get wrong.
 */
#include "core/AppVersion.h"

#include <cstdlib>

AppVersion::AppVersion(const std::string& text) {
    const size_t open = text.find('(');
    if (open != std::string::npos && text.find(')', open) != std::string::npos)
        build = std::atoi(text.c_str() + open + 1);
    const size_t blank = text.find(' ');
    // Without a blank the numbers stay 0, though a build in parentheses has already been read.
    if (blank == std::string::npos) return;
    const std::string head = text.substr(0, blank);
    const size_t dot = head.find('.');
    if (dot == std::string::npos) return;
    // atoi stops at the first character that is not a digit, so "1.4.2" gives 1 here.
    major = std::atoi(head.c_str());
    minor = std::atoi(head.c_str() + dot + 1);
    const size_t second = head.find('.', dot + 1);
    if (second != std::string::npos) patch = std::atoi(head.c_str() + second + 1);
}

bool AppVersion::isHigherThan(const AppVersion& other) const {
    if (major != other.major) return major > other.major;
    if (minor != other.minor) return minor > other.minor;
    return patch > other.patch;
}
