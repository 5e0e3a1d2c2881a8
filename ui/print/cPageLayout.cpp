/*
 * Builds the page layout dialog at fixed positions and moves a print layout's values into its
 * fields and back. ShowModal fills the fields, runs the dialog and, depending on the Response its
 * buttons set, writes the fields to the layout and perhaps to the preferences. Numbers are read by
 * the same helpers when they are checked and when they are written, so a field that passed the
 * check can be read again without one. The popups use their row index as the stored code, which
 * ties the order of their rows to the layout's data.
 */
#include "ui/print/cPageLayout.h"

#include "app/application/PreferencesExt.h"
#include "app/values/HeaderFooterCodes.h"
#include "app/values/cFontStyle.h"
#include "app/values/cPrintLayout.h"
#include "common/CommonDialogs.h"
#include "common/Conversions.h"
#include "common/QtText.h"
#include "ui/base/xPushButton.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/cTextDisplay.h"

#include "ui/fields/cVLEditField.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>

#include <cmath>
#include <optional>

using DialogLayout::place;

namespace {

constexpr int kWidth = 496;
constexpr int kHeight = 428;
// The values of Response. ShowModal writes back for anything other than kCancel, so a further
// response added here would write too.
constexpr int kCancel = 0;
constexpr int kOK = 1;
constexpr int kMakeDefault = 2;
// refuse() puts the label of the failing field in place of ^0.
constexpr const char* kNotANumber = "Please enter a number for ^0.";

constexpr const char* kTop = "Top";
constexpr const char* kBottom = "Bottom";
constexpr const char* kLeft = "Left";
constexpr const char* kRight = "Right";
constexpr const char* kStartPage = "Start page number:";

// A margin as typed: a decimal number with a point or with the user's decimal separator,
// blanks around it; no grouping, and nothing that is not a finite number.
std::optional<double> readMargin(const QString& typed) {
    const QString text = typed.trimmed();
    // The C locale comes first, so "1.5" reads the same for everyone; "1,5" fails there and is
    // then read by the user's locale if its decimal separator is a comma.
    for (QLocale locale : {QLocale::c(), QLocale()}) {
        // Without this the C locale would take the comma in "1,500" for grouping and return 1500,
        // although a user with a decimal comma means 1.5.
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double value = locale.toDouble(text, &ok);
        // QLocale also accepts words such as "inf" and "nan", which are no lengths. Sign and size
        // are not checked, so "-1" passes.
        if (ok && std::isfinite(value))
            return value;
    }
    return std::nullopt;
}

std::optional<int32_t> readStartPage(const QString& typed) {
    return Universals::ReadWholeNumber(QtText::toUtf8(typed));
}

QComboBox* codePopup(QWidget* parent, const char* name, QRect geometry) {
    auto* popup = place(new QComboBox(parent), name, geometry);
    for (const char* row : HeaderFooterCodes::kPopupRows) {
        // A separator is a row of its own, so the row index stays the code.
        if (QLatin1String(row) == QLatin1String("-"))
            popup->insertSeparator(popup->count());
        else
            popup->addItem(row);
    }
    return popup;
}

// The row that shows a code: none for a code outside the table or a separator.
int rowOf(const QComboBox& popup, int32_t code) {
    // A separator row has no text, which is how it is told apart. The -1 leaves the popup blank,
    // and MapToObject then skips it, so an unknown code in the layout survives an OK.
    if (code < 0 || code >= popup.count() || popup.itemText(code).isEmpty())
        return -1;
    return code;
}

QString text(const std::string& value) {
    return QtText::fromUtf8(value);
}

void refuse(const char* label) {
    QString name(label);
    // The start page label carries a colon on screen; without it the message ends "for Start page
    // number."
    if (name.endsWith(':'))
        name.chop(1);
    CommonDialogs::MsgDialog(QtText::toUtf8(QString(kNotANumber).replace("^0", name)));
}

} // namespace

cPageLayout::cPageLayout(QWidget* parent) : ckwDialog(parent) {
    setWindowTitle("Vorlane Print Layout");
    setFixedSize(kWidth, kHeight);
    // Leaves a title bar without a close button, so the dialog is answered through its own
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    CreateControls();
}

void cPageLayout::CreateControls() {
    // Created in the order of the tab stops.
    ef_MarginTop = place(new cVLEditField(this), "ef_MarginTop", {20, 56, 100, 22});
    ef_MarginBottom = place(new cVLEditField(this), "ef_MarginBottom", {136, 56, 100, 22});
    ef_MarginLeft = place(new cVLEditField(this), "ef_MarginLeft", {252, 56, 100, 22});
    ef_MarginRight = place(new cVLEditField(this), "ef_MarginRight", {368, 56, 100, 22});
    pm_HeaderLeft = codePopup(this, "pm_HeaderLeft", {20, 118, 146, 24});
    pm_HeaderCenter = codePopup(this, "pm_HeaderCenter", {174, 118, 146, 24});
    pm_HeaderRight = codePopup(this, "pm_HeaderRight", {328, 118, 146, 24});
    pm_FooterLeft = codePopup(this, "pm_FooterLeft", {20, 178, 146, 24});
    pm_FooterCenter = codePopup(this, "pm_FooterCenter", {174, 178, 146, 24});
    pm_FooterRight = codePopup(this, "pm_FooterRight", {328, 178, 146, 24});
    ef_StartPage = place(new cVLEditField(this), "ef_StartPage", {20, 238, 100, 22});
    cb_PrintBackwards =
        place(new QCheckBox("Print backwards?", this), "cb_PrintBackwards", {140, 238, 200, 22});
    // The box cannot be seen or changed, but MapToEditor and MapToObject still pass the layout's
    // flag through it, so the stored value comes back unchanged.
    cb_PrintBackwards->setEnabled(false);
    cb_PrintBackwards->hide();
    pb_BodyFont = place(new xPushButton("Body", this), "pb_BodyFont", {20, 300, 100, 20});
    pb_HeaderFont = place(new xPushButton("Header", this), "pb_HeaderFont", {128, 300, 100, 20});
    pb_FooterFont = place(new xPushButton("Footer", this), "pb_FooterFont", {236, 300, 100, 20});
    pb_Save = place(new xPushButton("OK", this), "pb_Save", {396, 388, 80, 20});
    pb_Save->setDefault(true);
    pb_Cancel = place(new xPushButton("Cancel", this), "pb_Cancel", {300, 388, 80, 20});
    pb_SaveDefault =
        place(new xPushButton("Make Default", this), "pb_SaveDefault", {20, 388, 120, 20});
    // Qt lets a focused auto-default button take the Return key, so it is switched off here to
    // keep Return on OK.
    for (QPushButton* button :
         {pb_BodyFont, pb_HeaderFont, pb_FooterFont, pb_Cancel, pb_SaveDefault})
        button->setAutoDefault(false);
    place(new QLabel("Margins (In Inches)", this), "StaticText1", {20, 12, 300, 20});
    place(new QLabel(kTop, this), "StaticText2", {20, 34, 100, 20});
    place(new QLabel(kBottom, this), "StaticText3", {136, 34, 100, 20});
    place(new QLabel(kLeft, this), "StaticText4", {252, 34, 100, 20});
    place(new QLabel(kRight, this), "StaticText5", {368, 34, 100, 20});
    place(new QLabel("Header", this), "StaticText6", {20, 94, 200, 20});
    place(new QLabel("Footer", this), "StaticText7", {20, 154, 200, 20});
    place(new QLabel(kStartPage, this), "StaticText8", {20, 214, 200, 20});
    place(new QLabel("Fonts", this), "StaticText9", {20, 276, 200, 20});
    DialogLayout::Separator(this, "Separator1", {0, 368, kWidth, 4});

    connect(pb_BodyFont, &QPushButton::clicked, this, &cPageLayout::pb_BodyFont_Action);
    connect(pb_HeaderFont, &QPushButton::clicked, this, &cPageLayout::pb_HeaderFont_Action);
    connect(pb_FooterFont, &QPushButton::clicked, this, &cPageLayout::pb_FooterFont_Action);
    connect(pb_Save, &QPushButton::clicked, this, &cPageLayout::pb_Save_Action);
    connect(pb_Cancel, &QPushButton::clicked, this, &cPageLayout::pb_Cancel_Action);
    connect(pb_SaveDefault, &QPushButton::clicked, this, &cPageLayout::pb_SaveDefault_Action);
}

// The order, header then footer and each left, center, right, must match the code arrays in
// MapToEditor and MapToObject, which are paired with it by index.
std::array<QComboBox*, 6> cPageLayout::popups() const {
    return {pm_HeaderLeft, pm_HeaderCenter, pm_HeaderRight,
            pm_FooterLeft, pm_FooterCenter, pm_FooterRight};
}

bool cPageLayout::ShowModal(cPrintLayout& layout) {
    MapToEditor(layout);
    ckwDialog::ShowModal();
    // Up to this point the layout is untouched, so Cancel has nothing to undo.
    if (Response != kCancel)
        MapToObject(layout);
    // Runs after MapToObject so that the default receives the new values, and stores a clone so
    // that later edits of this window's layout do not change the default.
    if (Response == kMakeDefault)
        PreferencesExt::SetPreference("DefaultPrintLayout", layout.Clone());
    // Taken before close(), so the result does not depend on what closing does to Response.
    const bool result = Response != kCancel;
    close();
    return result;
}

void cPageLayout::MapToEditor(cPrintLayout& layout) {
    // Cloned so that the font buttons change only the copies; on Cancel the layout still has its
    // own styles.
    BodyFont = layout.BodyFont->Clone();
    HeaderFont = layout.HeaderFont->Clone();
    FooterFont = layout.FooterFont->Clone();
    ef_MarginTop->setText(text(Universals::ToStr(layout.MarginTop)));
    ef_MarginBottom->setText(text(Universals::ToStr(layout.MarginBottom)));
    ef_MarginLeft->setText(text(Universals::ToStr(layout.MarginLeft)));
    ef_MarginRight->setText(text(Universals::ToStr(layout.MarginRight)));
    const std::array<int32_t, 6> codes = {layout.HeaderLeft,   layout.HeaderCenter,
                                          layout.HeaderRight,  layout.FooterLeft,
                                          layout.FooterCenter, layout.FooterRight};
    for (size_t i = 0; i < codes.size(); ++i)
        popups()[i]->setCurrentIndex(rowOf(*popups()[i], codes[i]));
    ef_StartPage->setText(text(Universals::ToStr(layout.StartPage)));
    cb_PrintBackwards->setChecked(layout.PrintBackwards);
}

// Each number is dereferenced without a check, which is undefined for an empty optional. Call it
// only after VerifyInput has returned true for the same field contents.
void cPageLayout::MapToObject(cPrintLayout& layout) {
    // Hands over the pointers themselves, so the dialog and the layout share these styles until
    // the next MapToEditor clones them again.
    layout.BodyFont = BodyFont;
    layout.HeaderFont = HeaderFont;
    layout.FooterFont = FooterFont;
    // VerifyInput has accepted every field.
    layout.MarginTop = *readMargin(ef_MarginTop->text());
    layout.MarginBottom = *readMargin(ef_MarginBottom->text());
    layout.MarginLeft = *readMargin(ef_MarginLeft->text());
    layout.MarginRight = *readMargin(ef_MarginRight->text());
    const std::array<int32_t*, 6> codes = {&layout.HeaderLeft,   &layout.HeaderCenter,
                                           &layout.HeaderRight,  &layout.FooterLeft,
                                           &layout.FooterCenter, &layout.FooterRight};
    // A popup showing no row keeps the stored code.
    for (size_t i = 0; i < codes.size(); ++i)
        if (popups()[i]->currentIndex() >= 0)
            *codes[i] = popups()[i]->currentIndex();
    layout.StartPage = *readStartPage(ef_StartPage->text());
    layout.PrintBackwards = cb_PrintBackwards->isChecked();
}

bool cPageLayout::VerifyInput() {
    const std::pair<cVLEditField*, const char*> margins[] = {{ef_MarginTop, kTop},
                                                             {ef_MarginBottom, kBottom},
                                                             {ef_MarginLeft, kLeft},
                                                             {ef_MarginRight, kRight}};
    // Stops at the first field that fails, so the user gets one message at a time. The popups need
    // no check, because they can only show one of their rows or none.
    for (const auto& [field, label] : margins) {
        if (!readMargin(field->text())) {
            refuse(label);
            return false;
        }
    }
    if (!readStartPage(ef_StartPage->text())) {
        refuse(kStartPage);
        return false;
    }
    return true;
}

// Changes the style it is given in place. The buttons pass working copies, so a font edit reaches
// the layout only when the whole dialog is confirmed.
void cPageLayout::EditFont(cFontStyle& style) {
    cTextDisplay dialog(this);
    dialog.ShowModal(style);
    dialog.close();
}

void cPageLayout::pb_BodyFont_Action() {
    EditFont(*BodyFont);
}

void cPageLayout::pb_HeaderFont_Action() {
    EditFont(*HeaderFont);
}

void cPageLayout::pb_FooterFont_Action() {
    EditFont(*FooterFont);
}

void cPageLayout::pb_Save_Action() {
    SetResponse(kOK);
}

void cPageLayout::pb_Cancel_Action() {
    SetResponse(kCancel);
}

// Like the other two answers it only sets the response; the layout and the preference are written
// in ShowModal once the dialog has ended.
void cPageLayout::pb_SaveDefault_Action() {
    SetResponse(kMakeDefault);
}
