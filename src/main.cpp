/*
 * Prints a notice to stderr and exits with status 2.
 */
#include <cstdio>

int main()
{
    std::fputs("tavlo: no terminal backend is built yet\n", stderr);
    return 2;
}
