#pragma once

#include <QApplication>

// The application: runs the main dialog, and ends when it closes.
class CBalancerApp : public QApplication {
    Q_OBJECT

public:
    CBalancerApp(int& argc, char** argv);

    // Runs the main dialog modally. Returns false: the program has nothing
    // left to do once the dialog has closed.
    bool InitInstance();

private:
    void LoadQtTranslations();
};
