// The first-run introduction: a welcome page, the licence agreement and getting-started tips.
// The agreement page is passed only with "I Accept" selected; Finished on the last page ends
// the dialog for the start-up to go on, Quit on any page (or closing the window) ends it for
// the program to quit. Escape presses Quit; Return presses nothing.
#pragma once

#include "ui/base/ckwDialog.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class cIntroduction : public ckwDialog {
    Q_OBJECT

public:
    explicit cIntroduction(QWidget* parent = nullptr);

    // Runs the dialog from page 0; false when the user clicked Finished, true otherwise.
    bool ShowModal();

    void pb_Next_Action() { GoNext(); }
    void pb_Previous_Action() { GoPrev(); }
    void pb_Exit_Action() { SetResponse(0); }
    void GoNext();
    void GoPrev();

    QFrame* Separator1;
    QPushButton* pb_Next;
    QPushButton* pb_Previous;
    QPushButton* pb_Exit;
    QStackedWidget* Panel;
    QPlainTextEdit* ef_Welcome;
    QRadioButton* rb_Agree;
    QRadioButton* rb_Disagree;
    QPlainTextEdit* ef_License;
    QPlainTextEdit* ef_Intro;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A new caption for Next, with an access letter of its own.
    void relabelNext(const char* caption);
};
