/*
 * Lets the user choose font, size and styles while a sample text shows the result. Each control's
 * signal copies the sample's font, changes one property and sets it back through setSampleFont, so
 * the sample gathers the choices. ShowModal fills the controls from the style, resets the sample
 * to it and runs the dialog. After OK it takes the size from the sample, the name from the list
 * and the styles from the check boxes. VerifyInput judges the size text by narrower bounds than
 * the sample does.
 */
#include "ui/dialogs/cTextDisplay.h"

#include "app/values/cFontStyle.h"
#include "common/QtText.h"
#include "ui/base/xPushButton.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/FontNames.h"
#include "ui/fonts/FontStyles.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/ListBoxKW.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>

#include <limits>
#include <optional>

using DialogLayout::place;

namespace {

// The size the layout is drawn for. resizeEvent adds the difference from it to the constructor's
// coordinates, so the numbers in both places must agree.
constexpr int kWidth = 398;
constexpr int kHeight = 458;
// The limits for accepting the dialog, applied to the whole-number part of the size.
constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 144;
// The sample follows a typed size only within these bounds, so no typed value builds glyphs of
// unbounded size.
constexpr double kSmallestSample = 1;
constexpr double kLargestSample = 1000;

const char* const kSizes[] = {"6",  "7",  "8",  "9",  "10", "12", "14", "16", "18", "20",
                              "24", "28", "32", "36", "40", "48", "56", "64", "72", "80"};

// The size text as a number, when it reads as one.
std::optional<double> sizeOf(const QString& text) {
    bool ok = false;
    // The entire text must be a number: 12.5 with blanks around it reads as 12.5, while 12pt and
    // an empty text give no value.
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

cTextDisplay::cTextDisplay(QWidget* parent) : ckwDialog(parent) {
    setWindowTitle("Text Display");
    resize(kWidth, kHeight);
    setMinimumSize(64, 64);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    place(new QLabel("Font", this), "StaticText1", {16, 16, 100, 20});
    place(new QLabel("Size", this), "StaticText2", {232, 16, 144, 20});
    cm_Size = place(new QComboBox(this), "cm_Size", {232, 40, 150, 22});
    cm_Size->setEditable(true);
    // The built-in completer would extend a typed 1 to a listed size such as 10, and the sample
    // would follow a size nobody typed. NoInsert keeps typed sizes out of the list.
    cm_Size->setCompleter(nullptr);
    cm_Size->setInsertPolicy(QComboBox::NoInsert);
    // The first item added becomes current and changes the text. The signals are connected further
    // down, so this does not reach cm_Size_TextChanged before ef_Sample exists.
    for (const char* size : kSizes)
        cm_Size->addItem(size);
    cb_Bold = place(new QCheckBox("Bold", this), "cb_Bold", {232, 74, 150, 20});
    cb_Italic = place(new QCheckBox("Italic", this), "cb_Italic", {232, 102, 150, 20});
    cb_Underline = place(new QCheckBox("Underline", this), "cb_Underline", {232, 130, 150, 20});
    DialogLayout::Separator(this, "Separator1", {0, 398, kWidth, 4});
    pb_OK = place(new xPushButton("OK", this), "pb_OK", {302, 420, 80, 20});
    pb_OK->setDefault(true);
    pb_Cancel = place(new xPushButton("Cancel", this), "pb_Cancel", {206, 420, 80, 20});
    pb_Cancel->setAutoDefault(false);
    ef_Sample = place(new QPlainTextEdit(this), "ef_Sample", {16, 306, 366, 76});
    ef_Sample->setPlainText("The quick brown fox jumps over the lazy dog.");
    lb_Font = place(new ListBoxKW(this), "lb_Font", {16, 40, 200, 250});
    lb_Font->setColumnCount(1);
    lb_Font->horizontalHeader()->hide();
    lb_Font->TypeLookup = true;

    // One signal covers typed text and the other a change of the current entry. A single change
    // can raise both, and the second call then sets the same size again.
    connect(cm_Size, &QComboBox::editTextChanged, this, &cTextDisplay::cm_Size_TextChanged);
    connect(cm_Size, &QComboBox::currentTextChanged, this, &cTextDisplay::cm_Size_TextChanged);
    connect(lb_Font, &QTableWidget::itemSelectionChanged, this, &cTextDisplay::lb_Font_Change);
    // Starting from the sample's present font keeps the family, size and other styles; only the
    // toggled property changes.
    connect(cb_Bold, &QCheckBox::toggled, this, [this](bool on) {
        QFont font = ef_Sample->font();
        font.setBold(on);
        setSampleFont(font);
    });
    connect(cb_Italic, &QCheckBox::toggled, this, [this](bool on) {
        QFont font = ef_Sample->font();
        font.setItalic(on);
        setSampleFont(font);
    });
    connect(cb_Underline, &QCheckBox::toggled, this, [this](bool on) {
        QFont font = ef_Sample->font();
        font.setUnderline(on);
        setSampleFont(font);
    });
    connect(pb_OK, &QPushButton::clicked, this, [this] { SetResponse(1); });
    connect(pb_Cancel, &QPushButton::clicked, this, [this] { SetResponse(0); });
}

// Extra width and height go to the font list, while the sample grows in width only. At a width of
// 498, dx is 100: the list becomes 300 wide, the size controls move to 332 and OK to 402. Controls
// without a member are found by the names given in the constructor, so those names must match.
void cTextDisplay::resizeEvent(QResizeEvent* event) {
    ckwDialog::resizeEvent(event);
    const int dx = width() - kWidth;
    const int dy = height() - kHeight;
    for (const char* name : {"StaticText2", "cm_Size", "cb_Bold", "cb_Italic", "cb_Underline"})
        if (auto* control = findChild<QWidget*>(name))
            control->move(232 + dx, control->y());
    lb_Font->resize(200 + dx, 250 + dy);
    ef_Sample->setGeometry(16, 306 + dy, 366 + dx, 76);
    findChild<QWidget*>("Separator1")->setGeometry(0, 398 + dy, kWidth + dx, 4);
    pb_OK->move(302 + dx, 420 + dy);
    pb_Cancel->move(206 + dx, 420 + dy);
}

void cTextDisplay::setSampleFont(const QFont& font) {
    ef_Sample->setFont(font);
}

double cTextDisplay::SampleSize() const {
    return ef_Sample->font().pointSizeF();
}

bool cTextDisplay::ShowModal(cFontStyle& style) {
    // The wait cursor covers the filling of the font list and has to be taken back before the
    // modal run, or the user would work under it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cm_Size->setEditText(QString::number(style.GetFontSize()));
    cb_Bold->setChecked(style.GetBold());
    cb_Italic->setChecked(style.GetItalic());
    cb_Underline->setChecked(style.GetUnderline());
    ListBoxExt::SetItems(*lb_Font, FontNames::GetFontNames(true, true), false);
    ListBoxExt::SetSelected(*lb_Font, QtText::fromUtf8(style.GetFontName()));
    ListBoxExt::ScrollToSelection(*lb_Font);
    // Comes after all controls are filled, since their signals have been changing the sample
    // meanwhile. For a stored size of 100000 the box shows that number, but the sample is set by
    // the style.
    ResetSample(style);
    QApplication::restoreOverrideCursor();
    ckwDialog::ShowModal();
    if (Response != 1)
        return false;
    // Without a selected row the style keeps the name it came with.
    if (ListBoxExt::HasSelection(*lb_Font))
        style.SetFontName(QtText::toUtf8(ListBoxExt::GetSelectedItem(*lb_Font)));
    // The fraction is dropped, so 12.5 is stored as 12. Accepted sizes lie within the sample's
    // bounds, so the sample has followed the text by then.
    style.SetFontSize(int32_t(SampleSize()));
    style.SetBold(cb_Bold->isChecked());
    style.SetItalic(cb_Italic->isChecked());
    style.SetUnderline(cb_Underline->isChecked());
    return true;
}

bool cTextDisplay::VerifyInput() {
    const std::optional<double> size = sizeOf(cm_Size->currentText());
    // Converting a double too large for int32_t is undefined, so a value such as 1e30 is refused
    // before the cast.
    if (!size || *size < std::numeric_limits<int32_t>::min() ||
        *size > std::numeric_limits<int32_t>::max())
        return false;
    // Truncation decides at the edges: 144.9 counts as 144 and is accepted, 5.9 counts as 5 and is
    // refused.
    const int32_t whole = int32_t(*size);
    return whole >= kSmallestSize && whole <= kLargestSize;
}

void cTextDisplay::ResetSample(const cFontStyle& style) {
    // A stored style may hold any size; the sample shows it as the style is drawn everywhere.
    QFont font;
    // Builds on a fresh font, not on the sample's present one, so nothing set while the controls
    // were being filled remains.
    FontStyles::Use(style, font);
    setSampleFont(font);
}

void cTextDisplay::cm_Size_TextChanged(const QString& text) {
    const std::optional<double> size = sizeOf(text);
    // Half-typed or unusable text leaves the sample at its last good size. The bounds are wider
    // than those for OK: 200 is shown in the sample but not accepted.
    if (!size || *size < kSmallestSample || *size > kLargestSample)
        return;
    QFont font = ef_Sample->font();
    font.setPointSizeF(*size);
    setSampleFont(font);
}

void cTextDisplay::lb_Font_Change() {
    const QString name = ListBoxExt::GetSelectedItem(*lb_Font);
    // A cleared selection leaves the sample in its last family.
    if (name.isEmpty())
        return;
    QFont font = ef_Sample->font();
    // Only the family is taken over, so the size and styles already chosen stay.
    font.setFamily(FontNames::FontNamed(name).family());
    setSampleFont(font);
}
