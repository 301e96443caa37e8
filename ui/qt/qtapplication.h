#pragma once

#include <QApplication>

// The Qt application under the dialogs: the program's name and version, and
// Qt's own texts (the edit boxes' context menu) in the user's language.
class QtApplication : public QApplication {
    Q_OBJECT

public:
    QtApplication(int& argc, char** argv);

private:
    void LoadQtTranslations();
};
