#pragma once

// Permission bits bind every user but root, and tests often run as root. A
// test of what a user may not write begins with
//
//     if (runsAsRoot()) {
//         rerunUnprivileged();
//         return;
//     }
//
// As root, rerunUnprivileged runs the current test function (and data row)
// again in a child process of this test program under the user "nobody",
// and passes or fails with it. It skips, saying why, where there is no such
// user or the system cannot change to it.
bool runsAsRoot();
void rerunUnprivileged();
