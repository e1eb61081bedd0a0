#pragma once
// Runs the game program as a player would start it, and collects what it printed and its exit code.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace wc::test {

struct GameRun {
    int exit_code = -1;  // -1: killed by a signal, or it did not start
    std::string output;  // stdout and stderr together
};

// `uid` other than -1: the game runs as that user (and group), as a player who is not the owner.
// `unset`: environment variables the game starts without.
inline GameRun run_game(const std::vector<std::string>& args, int uid = -1, const std::vector<std::string>& unset = {}) {
    int out[2];
    GameRun run;
    if (pipe(out) != 0) return run;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        if (uid >= 0 && (setgid(gid_t(uid)) != 0 || setuid(uid_t(uid)) != 0)) _exit(126);
        for (const std::string& name : unset) unsetenv(name.c_str());
        std::vector<char*> argv{const_cast<char*>(WC_GAME_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(WC_GAME_BINARY, argv.data());
        _exit(127);
    }
    close(out[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    return run;
}

}  // namespace wc::test
