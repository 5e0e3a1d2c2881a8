/*
 * Builds a fixed-size dialog with two encoding popups and carries the caller's two names through
 * it. The constructor gives each popup an object name, by which it is later found again to be set
 * and read. ShowModal fills the popups, runs the dialog and reads them back only when the answer
 * was OK.
 */
#include "ui/encodings/cFileEncodings.h"

#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cIconButton.h"
#include "ui/encodings/cEncodingPopupMenu.h"

#include <QFrame>
#include <QLabel>

namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 274;

QLabel* label(QWidget* window, const char* name, const char* text, QRect geometry) {
    return PlaceControl(new QLabel(text, window), name, geometry);
}

// Selects the row of the name; a name the table does not hold selects the system's default.
void preset(QWidget* window, const char* popup, const std::string& name) {
    // The popup is used without a null check, so the name must be one that the constructor placed.
    window->findChild<cEncodingPopupMenu*>(popup)->SetValue(name);
}

std::string chosen(QWidget* window, const char* popup) {
    return window->findChild<cEncodingPopupMenu*>(popup)->Name();
}

} // namespace

// The window flags ask for a title bar without a close button.
cFileEncodings::cFileEncodings(QWidget* parent)
    : ckwDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle("File Encodings");
    setFixedSize(kWidth, kHeight);

    label(this, "StaticText5", "Open File Encoding", {64, 80, 300, 20});
    PlaceControl(new cEncodingPopupMenu(this), "pm_OpenFileEncoding", {64, 106, 300, 20});
    label(this, "StaticText3", "Save File Encoding", {64, 142, 300, 20});
    PlaceControl(new cEncodingPopupMenu(this), "pm_SaveFileEncoding", {64, 168, 300, 20});
    PlaceControl(new cIconButton(this), "ib_Note", {16, 16, 32, 32});
    label(this, "StaticText1",
          "Please select the file encodings you would like to translate from/to when opening "
          "and saving files for this session.",
          {64, 16, 300, 48})
        ->setWordWrap(true);
    auto* ok = PlaceControl(new xPushButton("OK", this), "pb_OK", {16, 232, 80, 24});
    auto* cancel = PlaceControl(new xPushButton("Cancel", this), "pb_Cancel", {108, 232, 80, 24});
    // The line lies between the lower popup, which ends at 188, and the buttons, which start at
    // 232.
    auto* separator = PlaceControl(new QFrame(this), "Separator1", {0, 212, kWidth, 4});
    separator->setFrameShape(QFrame::HLine);

    ok->setDefault(true);
    // A response other than 0 is what ShowModal takes as consent.
    connect(ok, &QPushButton::clicked, this, [this] { SetResponse(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetResponse(0); });
}

bool cFileEncodings::ShowModal(std::string& openName, std::string& saveName) {
    // Setting both on each call clears choices left from an earlier run. An unknown name shows as
    // "SystemDefault", and OK then returns that in its place.
    preset(this, "pm_OpenFileEncoding", openName);
    preset(this, "pm_SaveFileEncoding", saveName);
    ckwDialog::ShowModal();
    // After Cancel both of the caller's strings stay as they were.
    if (Response != 0) {
        openName = chosen(this, "pm_OpenFileEncoding");
        saveName = chosen(this, "pm_SaveFileEncoding");
    }
    close();
    return Response != 0;
}
