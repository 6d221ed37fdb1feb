// The real korvalo-cli in a child process: its arguments, standard input from
// a file, both outputs captured, the locale set through LC_ALL. TChild is the
// same program with its streams wired as a test needs them: pipes that the
// test feeds and reads while the program runs, a pseudo-terminal, a full
// device or a closed descriptor.
#pragma once

// Under a sanitizer a child needs far more address space than a limit that
// starves threads leaves, so the tests that set one skip there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KORVALO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KORVALO_SANITIZED 1
#endif
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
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

// Where a child's standard stream goes.
enum class TChildStream
{
    Pipe,     // to or from this process
    Terminal, // one pseudo-terminal shared by every stream that asks for it
    Null,     // /dev/null
    Full,     // /dev/full: every write fails
    Closed,   // no descriptor at all
};

class TChild
{
public:
    // inChild runs in the child just before the program starts (to set a limit, say).
    TChild(const std::vector<std::string>& args, TChildStream in, TChildStream out,
           TChildStream err, const std::function<void()>& inChild = {})
    {
        const TChildStream plans[] = {in, out, err};
        int childEnds[3] = {-1, -1, -1};
        int* ourEnds[3] = {&FIn, &FOut, &FErr};
        std::string terminalName;
        for (int fd = 0; fd < 3; ++fd) {
            if (plans[fd] == TChildStream::Pipe) {
                int ends[2];
                if (pipe2(ends, O_CLOEXEC) != 0)
                    ADD_FAILURE() << "pipe";
                childEnds[fd] = fd == 0 ? ends[0] : ends[1];
                *ourEnds[fd] = fd == 0 ? ends[1] : ends[0];
            } else if (plans[fd] == TChildStream::Terminal && FTerminal < 0) {
                FTerminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
                if (FTerminal < 0 || grantpt(FTerminal) != 0 || unlockpt(FTerminal) != 0)
                    ADD_FAILURE() << "pseudo-terminal";
                terminalName = ptsname(FTerminal);
            }
        }
        FPid = fork();
        if (FPid == 0) {
            // Every source first, then the three descriptors, so that a closed
            // one is not filled again by a later open.
            int sources[3];
            for (int fd = 0; fd < 3; ++fd) {
                sources[fd] = childEnds[fd];
                if (plans[fd] == TChildStream::Terminal)
                    sources[fd] = open(terminalName.c_str(), O_RDWR | O_NOCTTY);
                else if (plans[fd] == TChildStream::Null)
                    sources[fd] = open("/dev/null", O_RDWR);
                else if (plans[fd] == TChildStream::Full)
                    sources[fd] = open("/dev/full", O_RDWR);
                if (plans[fd] != TChildStream::Closed && sources[fd] < 0)
                    _exit(127);
            }
            for (int fd = 0; fd < 3; ++fd)
                if (plans[fd] != TChildStream::Closed && dup2(sources[fd], fd) != fd)
                    _exit(127);
            for (int fd = 0; fd < 3; ++fd)
                if (plans[fd] == TChildStream::Closed)
                    close(fd);
            setenv("LC_ALL", "C", 1);
            // As a shell would start it, whatever this process ignores.
            std::signal(SIGPIPE, SIG_DFL);
            if (inChild)
                inChild();
            std::vector<char*> argv{const_cast<char*>(KORVALO_CLI_PATH)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(KORVALO_CLI_PATH, argv.data());
            _exit(127);
        }
        for (const int end : childEnds)
            if (end >= 0)
                close(end);
    }

    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;

    ~TChild()
    {
        CloseInput();
        if (FPid > 0 && FStatus == kRunning) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
        for (const int fd : {FOut, FErr, FTerminal})
            if (fd >= 0)
                close(fd);
    }

    // False when the program no longer reads its input.
    bool Write(const std::string& text)
    {
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = write(FIn, text.data() + done, text.size() - done);
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    void CloseInput()
    {
        if (FIn >= 0)
            close(FIn);
        FIn = -1;
    }

    int OutputFd() const { return FOut; }
    int ErrorFd() const { return FErr; }
    int TerminalFd() const { return FTerminal; }

    // Reads fd, adding to text, until done(text) holds, the stream ends or the time is up.
    static void ReadUntil(int fd, std::string& text,
                          const std::function<bool(const std::string&)>& done,
                          std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done(text)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return;
            char buffer[4096];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0)
                return; // the end, or EIO from a terminal nobody holds open any more
            text.append(buffer, static_cast<size_t>(n));
        }
    }

    // Everything fd still gives, until its end or the time is up.
    static std::string ReadAll(int fd, std::chrono::milliseconds limit)
    {
        std::string text;
        ReadUntil(
            fd, text, [](const std::string&) { return false; }, limit);
        return text;
    }

    // The exit status, or -1 when the program was killed by a signal or did
    // not end in time (it is killed then).
    int Wait(std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (FStatus == kRunning) {
            int status = 0;
            const pid_t done = waitpid(FPid, &status, WNOHANG);
            if (done == FPid) {
                FStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                kill(FPid, SIGKILL);
                waitpid(FPid, nullptr, 0);
                FStatus = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return FStatus;
    }

private:
    static constexpr int kRunning = -2;
    pid_t FPid = -1;
    int FIn = -1;
    int FOut = -1;
    int FErr = -1;
    int FTerminal = -1;
    int FStatus = kRunning;
};
