// Decimal parameters of escape sequences, written without any allocation
// beyond the output string itself.
#pragma once

#include <string>

inline void AppendNumber(std::string& out, unsigned n)
{
    char digits[10];
    int len = 0;
    do {
        digits[len++] = char('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (len > 0)
        out.push_back(digits[--len]);
}
