#pragma once

// Shows the busy cursor over the program's windows for as long as it exists;
// made on the stack around work that keeps the dialog from answering.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
