// The about box: the logo, the version and the maker's notices in a read-only, selectable text,
// and three buttons. E-mail and Web close the box before the desktop opens a new mail or the
// web page. Return presses OK; Escape and the close button close it.
#pragma once

#include "common/Conversions.h"
#include "ui/base/ckwDialog.h"
#include "ui/shell/ProductVersion.h"

class QPlainTextEdit;
class QPushButton;
class cIsCanvas;

class cAboutBox : public ckwDialog {
    Q_OBJECT

public:
    explicit cAboutBox(const Universals::AppVersion& version = ProductVersion::Current(),
                       QWidget* parent = nullptr);

    // Fills the text and runs the box until it is closed.
    void ShowModal();

    void iOK_Action();
    void iWeb_Action();
    void iEmail_Action();

    QPlainTextEdit* iMessage;
    QPushButton* iOK;
    QPushButton* iWeb;
    QPushButton* iEmail;
    cIsCanvas* cv_Logo2;
    cIsCanvas* cv_KelmornWorksLogo;

private:
    void Event_Open();
    // Centres the box on the screen of the window in front.
    void placeOnFrontScreen();

    Universals::AppVersion version_;
};
