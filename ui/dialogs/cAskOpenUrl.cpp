/*
 * Builds a fixed-size modal question and turns its outcome into a yes or no. The controls are
 * created once as named children, and the accessors find them again by those names, so a name
 * changed at creation must be changed in its accessor too. The buttons do no more than set the
 * response; ShowModal fills in the texts before the dialog runs and reads the response afterwards.
 */
#include "cAskOpenUrl.h"

#include "DialogLayout.h"
#include "PlaceControl.h"
#include "xPushButton.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The address field is added below the message; the buttons and the window's bottom move down
// by its height and gap.
constexpr int kUrlHeight = 48;
constexpr int kUrlGap = 8;
// 48 + 8 = 56, so the window is 216 + 56 = 272 high and the buttons start at 182 + 56 = 238.
constexpr int kGrowth = kUrlHeight + kUrlGap;

} // namespace

cAskOpenUrl::cAskOpenUrl(QWidget* parent) : ckwDialog(parent) {
    Layout();
    CreateControls();
}

void cAskOpenUrl::Layout() {
    setWindowTitle(QStringLiteral("Vorlane - Open URL Warning"));
    setFixedSize(400, 216 + kGrowth);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
}

void cAskOpenUrl::CreateControls() {
    _CreateControls0();
}

void cAskOpenUrl::_CreateControls0() {
    DialogLayout::PlainLabel(this, "Message", {16, 16, 364, 144}, true);

    auto* url = new QPlainTextEdit(this);
    PlaceControl(url, "ef_Url", {16, 160 + kUrlGap, 364, kUrlHeight});
    url->setReadOnly(true);
    url->setTabChangesFocus(true);
    url->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // An address has no blanks to break at, so it may wrap after any character and stays within
    // the width of the field.
    url->setWordWrapMode(QTextOption::WrapAnywhere);

    // Cancel stands left of Open, as the desktop's dialogs place them.
    auto* ok = new xPushButton(QStringLiteral("Open"), this);
    PlaceControl(ok, "pb_OK", {304, 182 + kGrowth, 80, 20});
    ok->setDefault(true);
    auto* cancel = new xPushButton(QStringLiteral("Cancel"), this);
    PlaceControl(cancel, "pb_Cancel", {208, 182 + kGrowth, 80, 20});

    connect(ok, &QPushButton::clicked, this, [this] { pb_OK_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] { pb_Cancel_Action(); });
}

bool cAskOpenUrl::ShowModal(const std::string& message, const std::string& url) {
    Message()->setText(DialogLayout::ShownLineBreaks(QString::fromStdString(message)));
    ef_Url()->setPlainText(QString::fromStdString(url));
    pb_OK()->setFocus();
    ckwDialog::ShowModal();
    // Only the 1 set by pb_OK_Action counts as yes. It is read before close(), so the answer
    // cannot depend on what closing does to Response.
    const bool open = Response == 1;
    close();
    return open;
}

void cAskOpenUrl::pb_OK_Action() {
    SetResponse(1);
}

void cAskOpenUrl::pb_Cancel_Action() {
    SetResponse(0);
}

// Gives null when no child has both this name and this type.
template <class T> T* cAskOpenUrl::control(const char* name) const {
    return findChild<T*>(QLatin1String(name));
}

QLabel* cAskOpenUrl::Message() const {
    return control<QLabel>("Message");
}

QPlainTextEdit* cAskOpenUrl::ef_Url() const {
    return control<QPlainTextEdit>("ef_Url");
}

xPushButton* cAskOpenUrl::pb_OK() const {
    return control<xPushButton>("pb_OK");
}

xPushButton* cAskOpenUrl::pb_Cancel() const {
    return control<xPushButton>("pb_Cancel");
}
