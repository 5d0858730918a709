/*
 * Runs a check without root's rights by forking a child that drops them and hands back the result
 * as its exit status.
 */
#include "otheruser.h"

#include <sys/wait.h>
#include <unistd.h>

int asAnotherUser(const std::function<int()>& check)
{
    if (::geteuid() != 0)
        return check();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first, because after setuid the process may no longer change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}
