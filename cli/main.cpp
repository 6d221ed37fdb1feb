#include "CommandLine.h"

#include <clocale>
#include <iostream>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    // Only the decimal point is taken from the locale; the engine formats on its own.
    std::setlocale(LC_ALL, "");
    const std::string separator = FirstCharacter(std::localeconv()->decimal_point);
    std::setlocale(LC_ALL, "C");

    // The streams are all this program writes with, so they need not keep pace with stdio.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // A progress line on the terminal the rows go to would break them.
    const bool showProgress = isatty(STDERR_FILENO) == 1 && isatty(STDOUT_FILENO) != 1;
    return RunCommandLine(args, separator, std::cin, std::cout, std::cerr, showProgress);
}
