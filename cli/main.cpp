#include "CommandLine.h"

#include <clocale>
#include <iostream>
#include <vector>

int main(int argc, char** argv)
{
    // Only the decimal point is taken from the locale; the engine formats on its own.
    std::setlocale(LC_ALL, "");
    const std::string separator = FirstCharacter(std::localeconv()->decimal_point);
    std::setlocale(LC_ALL, "C");

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return RunCommandLine(args, separator, std::cout, std::cerr);
}
