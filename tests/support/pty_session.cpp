/*
 * Runs a program on a pseudo-terminal and keeps what it writes both as raw bytes and as two
 * emulated screens. The constructor forks a session leader, which forks the program and sends its
 * pid back through a pipe; the leader later ends the same way as the program, so waiting for the
 * leader tells how the program ended. Output is read only inside the waits, pump and
 * sendWhileRunning, all through readOnce, so the screens stand still between those calls. The test
 * holds both ends of the terminal until the session is destroyed.
 */
#include "support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/child_environment_posix.h"
#include "support/signal_defaults.h"

namespace vqr::test {

namespace {

using Clock = std::chrono::steady_clock;

// SIGUSR1 makes the leader take the terminal's foreground, as a shell does to run another job
// while the program is stopped.
void takeForeground(int) {
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
}

// The session leader's part after the fork, like a shell running one job: only
// async-signal-safe calls. It starts the program in its own foreground process group, tells
// the test its pid and ends the way the program ended.
[[noreturn]] void leadSession(int slave, int master, int pidPipe, const ProgramImage& image) {
    ::close(master);
    // Starts a new session with the slave as its controlling terminal and as descriptors 0 to 2;
    // the tcsetpgrp calls on standard input depend on it.
    if (::login_tty(slave) != 0) {
        ::_exit(126);
    }
    // Neither the program nor the leader that ends as it did leaves a core file behind.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // Parent and child both call setpgid, so the group exists whichever of them runs first. The
    // child ignores SIGTTOU around tcsetpgrp because a background group that calls it would
    // otherwise be stopped, then restores the default for the program.
    const pid_t program = ::fork();
    if (program == 0) {
        ::setpgid(0, 0);
        ::signal(SIGTTOU, SIG_IGN);
        ::tcsetpgrp(STDIN_FILENO, ::getpid());
        ::signal(SIGTTOU, SIG_DFL);
        image.become();
    }
    ::setpgid(program, program);
    ::signal(SIGTTOU, SIG_IGN);
    // The leader keeps SIGTTOU ignored from here on, so that the handler can take the foreground
    // from a background group.
    struct sigaction take {};
    take.sa_handler = takeForeground;
    ::sigaction(SIGUSR1, &take, nullptr);
    // The pid goes out only after the SIGUSR1 handler is installed: a test that has received it
    // can signal the leader without ending it by the default action.
    [[maybe_unused]] const ssize_t told = ::write(pidPipe, &program, sizeof program);
    ::close(pidPipe);
    int status = 0;
    // The handler is installed without SA_RESTART, so SIGUSR1 interrupts this wait, which has to
    // be taken up again.
    while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    // The leader dies of the same signal, with its default action restored and the signal
    // unblocked, so that the test's wait4 sees a killed process and not an exit status.
    if (WIFSIGNALED(status)) {
        ::signal(WTERMSIG(status), SIG_DFL);
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
        ::kill(::getpid(), WTERMSIG(status));
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
}

}  // namespace

bool sameSettings(const termios& a, const termios& b) {
    // Compared field by field, since a memcmp of the whole struct would also take in padding. Line
    // speeds are not compared.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

PtySession::PtySession(const PtyOptions& options)
    : screen_(options.rows, options.columns), runScreen_(options.rows, options.columns) {
    // Built before the fork, because it allocates and may throw, which the child must not do.
    const ProgramImage image(options, {{"TERM", "xterm-256color"}});
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.columns);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("cannot open a pseudo-terminal");
    }
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    ::tcgetattr(slave_, &before_);
    std::array<int, 2> pidPipe{};
    if (::pipe2(pidPipe.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    leader_ = ::fork();
    if (leader_ < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (leader_ == 0) {
        ::close(pidPipe[0]);
        leadSession(slave_, master_, pidPipe[1], image);
    }
    ::close(pidPipe[1]);
    // The leader gets 3 s to report. If it fails earlier, its end of the pipe closes and the read
    // comes up short. Either way program_ becomes -1, and signal() and the destructor then send
    // nothing to it.
    pollfd entry{pidPipe[0], POLLIN, 0};
    if (::poll(&entry, 1, 3000) != 1 ||
        ::read(pidPipe[0], &program_, sizeof program_) != sizeof program_) {
        program_ = -1;
    }
    ::close(pidPipe[0]);
    screen_.onReply([this](std::string_view reply) {
        [[maybe_unused]] const ssize_t written = ::write(master_, reply.data(), reply.size());
    });
}

PtySession::~PtySession() {
    // Once waitExit has reaped the leader, its pid may belong to another process, so nothing is
    // killed then. Otherwise the program is killed separately, as it has a process group of its
    // own, and the leader is reaped so that no zombie stays.
    if (ending_.kind == Ending::Kind::StillRunning) {
        if (program_ > 0) {
            ::kill(program_, SIGKILL);
        }
        ::kill(leader_, SIGKILL);
        while (::waitpid(leader_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(master_);
    ::close(slave_);
}

bool PtySession::readOnce(int timeoutMs) {
    pollfd entry{master_, POLLIN, 0};
    if (::poll(&entry, 1, timeoutMs) != 1) {
        return false;
    }
    std::array<char, 4096> bytes{};
    const ssize_t got = ::read(master_, bytes.data(), bytes.size());
    if (got <= 0) {
        return false;
    }
    const std::string_view text(bytes.data(), static_cast<std::size_t>(got));
    output_ += text;
    screen_.feed(text);
    feedOneScreen();
    return true;
}

// oneScreenFed_ is the offset in output_ up to which bytes have been handled; onShellScreen_
// carries over between calls which switch is awaited next.
void PtySession::feedOneScreen() {
    constexpr std::string_view enter = "\x1b[?1049h";
    constexpr std::string_view leave = "\x1b[?1049l";
    // A tail that may be the start of a switch waits for the rest of it.
    std::size_t held = 0;
    // Both switches share their first seven bytes, so comparing with enter covers leave too. The
    // longest match is tried first: output ending in ESC[?10 matches at k = 5, and those five
    // bytes stay unfed until the next call.
    for (std::size_t k = enter.size() - 1; k > 0; --k) {
        if (output_.size() - oneScreenFed_ >= k &&
            output_.compare(output_.size() - k, k, enter.substr(0, k)) == 0) {
            held = k;
            break;
        }
    }
    const std::string_view text =
        std::string_view(output_).substr(oneScreenFed_, output_.size() - held - oneScreenFed_);
    oneScreenFed_ = output_.size() - held;
    // What is written on the shell's screen, between a leave and the next enter, is left out.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view next = onShellScreen_ ? enter : leave;
        // A switch that is not found gives npos, which min turns into the end of the text.
        const std::size_t found = std::min(text.find(next, at), text.size());
        if (!onShellScreen_) {
            runScreen_.feed(text.substr(at, found - at));
        }
        if (found == text.size()) {
            break;
        }
        // The leave was never fed, so the run's screen keeps its last picture; feeding the next
        // enter lets a new alternate screen begin there.
        if (onShellScreen_) {
            runScreen_.feed(enter);
        }
        onShellScreen_ = !onShellScreen_;
        at = found + next.size();
    }
}

void PtySession::pump(std::chrono::milliseconds duration) {
    const auto deadline = Clock::now() + duration;
    while (Clock::now() < deadline) {
        // The clock is read again here and may have passed the deadline; a negative timeout would
        // make poll wait without end, hence the floor of 0.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        readOnce(static_cast<int>(std::max<long long>(left.count(), 0)));
    }
}

namespace {
void writeAllTo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}
}  // namespace

void PtySession::send(std::string_view bytes) {
    writeAllTo(master_, bytes);
}

std::size_t PtySession::sendWhileRunning(std::string_view bytes,
                                         std::chrono::milliseconds timeout) {
    constexpr std::size_t largestWrite = 64 * 1024;
    // With a blocking write, a full input queue could hold the test here while the program waits
    // for its own output to be read. Nonblocking, the loop can do both in turn; the old flags are
    // put back at the end.
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    const auto deadline = Clock::now() + timeout;
    std::size_t sent = 0;
    while (sent < bytes.size() && Clock::now() < deadline &&
           waitExit(0ms).kind == Ending::Kind::StillRunning) {
        pollfd entry{master_, POLLIN | POLLOUT, 0};
        ::poll(&entry, 1, 20);
        if ((entry.revents & POLLIN) != 0) {
            readOnce(0);
        }
        if ((entry.revents & POLLOUT) != 0) {
            const ssize_t written =
                ::write(master_, bytes.data() + sent, std::min(bytes.size() - sent, largestWrite));
            if (written > 0) {
                sent += static_cast<std::size_t>(written);
            }
        }
    }
    ::fcntl(master_, F_SETFL, flags);
    return sent;
}

void PtySession::writeToTerminal(std::string_view bytes) {
    writeAllTo(slave_, bytes);
}

bool PtySession::shellTakesTheTerminal() {
    ::kill(leader_, SIGUSR1);
    // The signal is handled asynchronously, so the foreground group is polled. The leader's pid is
    // also its group's id, since it leads the session.
    const auto deadline = Clock::now() + scaledTimeout(3s);
    while (::tcgetpgrp(master_) != leader_) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

void PtySession::changeSettings(const termios& settings) {
    ::tcsetattr(slave_, TCSANOW, &settings);
}

void PtySession::showBeforeTheRun(std::string_view bytes) {
    // Goes to screen_ alone; output_ and the run's screen stay free of it.
    screen_.feed(bytes);
}

bool PtySession::waitFor(const std::function<bool(const VTermScreen&)>& ready,
                         std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + scaledTimeout(timeout);
    // The condition is tested before the deadline, so a screen that is already right succeeds even
    // with a timeout of 0.
    while (!ready(screen_)) {
        if (Clock::now() >= deadline) {
            return false;
        }
        readOnce(20);
    }
    return true;
}

bool PtySession::waitForText(std::string_view text, std::chrono::milliseconds timeout) {
    return waitFor([text](const VTermScreen& screen) { return screen.contains(text); }, timeout);
}

void PtySession::resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // Both screens change size with the terminal, so that the redraw is read into screens that fit
    // it.
    screen_.resize(rows, columns);
    runScreen_.resize(rows, columns);
    // The kernel sends SIGWINCH to the terminal's foreground process group.
    ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::signal(int signal) {
    if (program_ > 0) {
        ::kill(program_, signal);
    }
}

bool PtySession::waitStopped(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    const std::string statPath = "/proc/" + std::to_string(program_) + "/stat";
    for (;;) {
        std::ifstream stat(statPath);
        std::string line;
        std::getline(stat, line);
        // The command name stands in parentheses and may itself hold spaces or a ')', so the last
        // one is sought. In "12 (vqr) T 1" it is at index 7, and the state letter at 9.
        const std::size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T') {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        readOnce(20);
    }
}

Ending PtySession::waitExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + scaledTimeout(timeout);
    // A known ending is kept, so later calls do not wait for a pid that is already reaped.
    while (ending_.kind == Ending::Kind::StillRunning) {
        int status = 0;
        rusage usage{};
        const pid_t done = ::wait4(leader_, &status, WNOHANG, &usage);
        if (done == leader_) {
            ending_ = endingOf(status);
            // On Linux the leader's usage includes that of the children it waited for, and so the
            // program's.
            used_ = resourceUseOf(usage);
            break;
        }
        if (Clock::now() >= deadline) {
            return ending_;
        }
        // Reading while waiting lets a program go on that is blocked on a full terminal buffer.
        readOnce(20);
    }
    // What was written just before the end may still be in the terminal, so reading goes on until
    // 50 ms pass without output.
    while (readOnce(50)) {
    }
    return ending_;
}

termios PtySession::settings() const {
    termios now{};
    ::tcgetattr(slave_, &now);
    return now;
}

bool PtySession::settingsUnchanged() const {
    return sameSettings(settings(), before_);
}

std::string readUntilQuiet(int fd, int quietMs) {
    std::string bytes;
    std::array<char, 4096> buffer{};
    pollfd entry{fd, POLLIN, 0};
    // The quiet time starts anew after each read, so there is no limit on the whole while bytes
    // keep coming.
    while (::poll(&entry, 1, quietMs) == 1) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace vqr::test
