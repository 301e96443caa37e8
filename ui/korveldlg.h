#pragma once

#include <QIcon>
#include <QString>

#include "templatedialog.h"

// The main dialog: type an equation, balance it, and read the balanced
// equation or the engine's message in the result box.
//
// The window manager draws the minimised window and its drag image from the
// window icon, so the dialog needs no painting of its own for them.
class CBalancerDlg : public TemplateDialog {
    Q_OBJECT

public:
    explicit CBalancerDlg(QWidget* parent = nullptr);

    // Commands of the dialog's menu; the about item opens the about box.
    void OnSysCommand(unsigned command, std::intptr_t param) override;

    QString m_input;    // the text of the input box, the equation as typed
    QString m_output;   // the text of the result box

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    void OnBalance();
    void OnReset();
    void OnAdvice();

    QIcon m_hIcon;
};
