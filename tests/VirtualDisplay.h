#pragma once
// A virtual X server of the test's own. Xvfb chooses a free display number itself and reports it
// (-displayfd), so any number of tests started at once each get a display of their own: choosing
// a number first and starting the server on it afterwards lets two tests meet on one display.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <cerrno>
#include <string>
#include <vector>

namespace wc::test {

class VirtualDisplay {
public:
    // With `auth_file` (an X authority file) the server admits only clients that show its cookie.
    VirtualDisplay(const std::string& xvfb, int width, int height, const std::string& auth_file = "") {
        int report[2];
        if (pipe(report) != 0) {
            error_ = "no pipe for the display number";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(report[0]);
            // The server ends with the test, also when the test crashes.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            int null = open("/dev/null", O_RDWR);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            std::string fd = std::to_string(report[1]);
            std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            std::vector<const char*> argv{xvfb.c_str(), "-displayfd",   fd.c_str(),  "-screen",
                                          "0",          screen.c_str(), "-nolisten", "tcp"};
            if (!auth_file.empty()) argv.insert(argv.end(), {"-auth", auth_file.c_str()});
            argv.push_back(nullptr);
            execv(xvfb.c_str(), const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        close(report[1]);
        if (pid_ < 0) {
            close(report[0]);
            error_ = "cannot start " + xvfb;
            return;
        }
        // The server writes its number and a newline once clients can connect.
        std::string number;
        for (char c = 0; c != '\n';) {
            pollfd wait{report[0], POLLIN, 0};
            if (poll(&wait, 1, kStartTimeoutMs) <= 0 || read(report[0], &c, 1) != 1) break;
            if (c >= '0' && c <= '9') number += c;
            else if (c != '\n') number.clear();
        }
        close(report[0]);
        if (number.empty()) {
            error_ = xvfb + " reported no display within " + std::to_string(kStartTimeoutMs / 1000) + " s";
            stop();
            return;
        }
        name_ = ":" + number;
    }

    ~VirtualDisplay() { stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // the value for DISPLAY
    const std::string& error() const { return error_; }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {}
        pid_ = -1;
    }

private:
    static constexpr int kStartTimeoutMs = 60000;  // a loaded machine starts servers slowly
    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
};

}  // namespace wc::test
