// The real korvalo-cli in a child process: its arguments, standard input from
// a file, both outputs captured, the locale set through LC_ALL.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct TProgramRun
{
    int status;
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// outPath overrides where standard output goes (a device such as /dev/full, say).
inline TProgramRun RunProgram(const std::vector<std::string>& args, const std::string& input = "",
                              const char* localeAll = "C", const std::string& outPath = "")
{
    // Named after this process and the call, so that test runs side by side share no files.
    static int calls = 0;
    const std::string base = ::testing::TempDir() + "/korvalo-cli-" + std::to_string(getpid()) +
                             "-" + std::to_string(++calls);
    const std::string inPath = base + ".in";
    const std::string stdoutPath = outPath.empty() ? base + ".out" : outPath;
    const std::string errPath = base + ".err";
    std::ofstream(inPath) << input;
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(inPath.c_str(), "r", stdin) ||
            !std::freopen(stdoutPath.c_str(), "w", stdout) ||
            !std::freopen(errPath.c_str(), "w", stderr))
            _exit(127);
        setenv("LC_ALL", localeAll, 1);
        std::vector<char*> argv{const_cast<char*>(KORVALO_CLI_PATH)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(KORVALO_CLI_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    TProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                    outPath.empty() ? ReadWholeFile(stdoutPath) : std::string(),
                    ReadWholeFile(errPath)};
    std::remove(inPath.c_str());
    std::remove(errPath.c_str());
    if (outPath.empty())
        std::remove(stdoutPath.c_str());
    return run;
}
