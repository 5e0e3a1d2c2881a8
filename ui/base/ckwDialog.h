// The base of the program's modal dialogs. A dialog ends when one of its buttons sets a
// response: 0 (cancel) always ends it, any other code only when VerifyInput accepts the input.
// The dialog's own ShowModal fills its controls, runs ckwDialog::ShowModal and reads them back
// according to Response.
#pragma once

#include <QDialog>

#include <cstdint>

class ckwDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    // Ends the modal run with this response, subject to VerifyInput for any code but 0.
    void SetResponse(int32_t value);
    // Whether the input may be accepted; dialogs that check their fields override it.
    virtual bool VerifyInput();

    // Runs the dialog modally until it is hidden. Called from a cooperative thread, the dialog
    // runs on the main fiber while the thread waits, so no thread ever runs a nested event loop.
    void ShowModal();

    // The response of the last accepted button; 0 until one is, and after Escape or closing.
    int32_t Response = 0;

protected:
    // Escape and the window's close button answer like a button with response 0.
    void reject() override;
};
