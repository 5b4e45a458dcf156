#pragma once

// What the program is waiting for from the controller (next_op).
enum class NextOp : int {
    None = 0,
    ReadBlock = 1,
    WriteBlock = 2,
    ReadFlash = 3,
    WriteFlash = 4,
    Connect = 5,
    // Reads of the three blocks apart from the editor.
    BackUp = 6,
    Verify = 7,
    // A job's identity requests and reads (the command line's), and the
    // write frames of any job.
    Job = 8,
    JobWrite = 9,
};
