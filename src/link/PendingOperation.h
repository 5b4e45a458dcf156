#pragma once

// What the program is waiting for from the controller (next_op).
enum NextOp : int {
    opNone = 0,
    opReadBlock = 1,
    opWriteBlock = 2,
    opReadFlash = 3,
    opWriteFlash = 4,
    opConnect = 5,
    // Reads of the three blocks apart from the editor.
    opBackUp = 6,
    opVerify = 7,
};
