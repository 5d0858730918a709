#pragma once
// File modes do not bind root, and the tests run as root in CI: a check of what a user
// without the right may read runs in a child process that has given up root's privileges.

#include <functional>

// Runs `check` as the user nobody in a child process when this process is root, or here
// otherwise, and returns what it returns (0 to 98); 99 when the child could not be set up
// or ended otherwise. Whatever `check` reads must be reachable by nobody.
int asAnotherUser(const std::function<int()>& check);
