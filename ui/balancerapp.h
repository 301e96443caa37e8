#pragma once

// The application: runs the main dialog, and ends when it closes. The
// platform's entry point calls InitInstance on theApp.
class CBalancerApp {
public:
    // Runs the main dialog modally. Returns false: the program has nothing
    // left to do once the dialog has closed.
    bool InitInstance();
};

extern CBalancerApp theApp;
