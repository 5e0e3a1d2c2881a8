/*
 * Asks for one character through two fields, a decimal code and a symbol, that are converted into
 * each other. A user's edit marks its field in lastEdited_; losing the focus or pressing OK
 * converts a field into the other one and clears the mark. OK does this before it sets the
 * response, so VerifyInput has to judge the code field alone and ShowModal can copy both fields to
 * the caller as a matching pair.
 */
#include "ui/dialogs/cInputChar.h"

#include "common/CommonDialogs.h"
#include "common/Conversions.h"
#include "common/QtText.h"
#include "common/Utf8Text.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cIconButton.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QValidator>

namespace {

constexpr char kRefusal[] =
    "Please enter a character, or its code from 1 to 1114111 outside 55296 to 57343.";
// Seven digits reach every code point up to 1,114,111.
constexpr int kUtfValueDigits = 7;
// These limits are the numbers of the refusal text in hexadecimal: 0x10FFFF is 1114111, 0xD800 is
// 55296 and 0xDFFF is 57343. A change here needs the same change there.
constexpr int32_t kLastCodePoint = 0x10FFFF;
constexpr int32_t kFirstSurrogate = 0xD800;
constexpr int32_t kLastSurrogate = 0xDFFF;

// Surrogates are halves of UTF-16 pairs and no characters by themselves, so 55295 and 57344 pass
// while everything from 55296 to 57343 fails.
bool namesCharacter(int32_t code) {
    return code >= 1 && code <= kLastCodePoint && (code < kFirstSurrogate || code > kLastSurrogate);
}

// The Symbol field holds one character, counted as one code point whatever its UTF-16 length.
class OneCharacter : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // A maximum length of 1 would not do, because it counts UTF-16 units: an emoji such as
        // U+1F600 has two, but is one code point. Empty text is acceptable, so that the field can
        // be cleared.
        return input.toUcs4().size() <= 1 ? Acceptable : Invalid;
    }
};

std::string textOf(const QLineEdit* field) {
    return QtText::toUtf8(field->text());
}

// The code of the text's first character; 0 when the text is empty or does not begin with a
// well-formed character.
int32_t firstCode(const std::string& text) {
    char32_t code = 0;
    return Utf8Text::Decode(text, code) > 0 ? int32_t(code) : 0;
}

std::string characterOf(int32_t code) {
    std::string text;
    Utf8Text::Append(text, char32_t(code));
    return text;
}

} // namespace

cInputChar::cInputChar(QWidget* parent) : ckwDialog(parent) {
    Layout();
    CreateControls();
}

void cInputChar::Layout() {
    setWindowTitle(QStringLiteral("Vorlane"));
    setFixedSize(332, 210);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
}

void cInputChar::CreateControls() {
    _CreateControls0();
}

void cInputChar::_CreateControls0() {
    auto* note = new cIconButton(this);
    PlaceControl(note, "ib_Note", {16, 16, 32, 32});
    note->setFocusPolicy(Qt::NoFocus);

    auto* message = new QLabel(this);
    PlaceControl(message, "st_Message", {64, 16, 252, 52});
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* utfValue = new QLineEdit(this);
    PlaceControl(utfValue, "ef_UtfValue", {64, 104, 120, 22});
    utfValue->setMaxLength(kUtfValueDigits);
    // Digits alone can be entered, so no sign gets in, but the seven places still allow values up
    // to 9999999; VerifyInput refuses those above 1114111.
    utfValue->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kUtfValueDigits)), utfValue));

    auto* ok = new xPushButton(QStringLiteral("OK"), this);
    PlaceControl(ok, "pb_OK", {16, 170, 80, 24});
    ok->setDefault(true);

    auto* cancel = new xPushButton(QStringLiteral("Cancel"), this);
    PlaceControl(cancel, "pb_Cancel", {108, 170, 80, 24});

    auto* separator = new QFrame(this);
    PlaceControl(separator, "Separator1", {0, 150, 332, 4});
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* utfLabel = new QLabel(QStringLiteral("UTF Value"), this);
    PlaceControl(utfLabel, "StaticText1", {64, 80, 120, 20});

    auto* charValue = new QLineEdit(this);
    PlaceControl(charValue, "ef_CharValue", {196, 104, 120, 22});
    // setValidator takes no ownership; as a child of the field the validator is deleted with it.
    charValue->setValidator(new OneCharacter(charValue));

    auto* charLabel = new QLabel(QStringLiteral("Symbol"), this);
    PlaceControl(charLabel, "StaticText2", {196, 80, 120, 20});

    // The dialog watches both fields from outside, and its eventFilter reacts when one of them
    // loses the focus.
    utfValue->installEventFilter(this);
    charValue->installEventFilter(this);
    // textEdited reports the user's edits and not setText, so filling one field from the other
    // does not mark the filled one as edited.
    connect(utfValue, &QLineEdit::textEdited, this, [this] { lastEdited_ = Field::UtfValue; });
    connect(charValue, &QLineEdit::textEdited, this, [this] { lastEdited_ = Field::CharValue; });
    connect(ok, &QPushButton::clicked, this, [this] { pb_OK_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] { pb_Cancel_Action(); });
}

template <class T> T* cInputChar::control(const char* name) const {
    return findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

cIconButton* cInputChar::ib_Note() const {
    return control<cIconButton>("ib_Note");
}

QLabel* cInputChar::st_Message() const {
    return control<QLabel>("st_Message");
}

QLineEdit* cInputChar::ef_UtfValue() const {
    return control<QLineEdit>("ef_UtfValue");
}

xPushButton* cInputChar::pb_OK() const {
    return control<xPushButton>("pb_OK");
}

xPushButton* cInputChar::pb_Cancel() const {
    return control<xPushButton>("pb_Cancel");
}

QFrame* cInputChar::Separator1() const {
    return control<QFrame>("Separator1");
}

QLabel* cInputChar::StaticText1() const {
    return control<QLabel>("StaticText1");
}

QLineEdit* cInputChar::ef_CharValue() const {
    return control<QLineEdit>("ef_CharValue");
}

QLabel* cInputChar::StaticText2() const {
    return control<QLabel>("StaticText2");
}

bool cInputChar::ShowModal(const std::string& message, int32_t& code, std::string& character) {
    st_Message()->setText(QtText::fromUtf8(message));
    // The character takes precedence over the code: called with 66 and "A", the prompt opens with
    // 65 and A.
    const int32_t start = character.empty() ? code : firstCode(character);
    if (namesCharacter(start)) {
        ef_UtfValue()->setText(QtText::fromUtf8(Universals::ToStr(start)));
        ef_CharValue()->setText(QtText::fromUtf8(characterOf(start)));
    }
    // Cleared once the fields are filled, so that OK without any edit converts nothing and returns
    // what was shown.
    lastEdited_ = Field::None;
    ckwDialog::ShowModal();
    const bool accepted = Response != 0;
    if (accepted) {
        // An empty code field gives no number and becomes 0, the answer for two empty fields. Both
        // results are copied before close(), so a change of focus on closing cannot alter them.
        code = Universals::ReadWholeNumber(textOf(ef_UtfValue())).value_or(0);
        character = textOf(ef_CharValue());
    }
    close();
    return accepted;
}

void cInputChar::ef_UtfValue_LostFocus() {
    const auto typed = Universals::ReadWholeNumber(textOf(ef_UtfValue()));
    // A code that names no character, such as 55296, empties the symbol but stays in its own
    // field, where VerifyInput finds and refuses it.
    ef_CharValue()->setText(typed && namesCharacter(*typed) ? QtText::fromUtf8(characterOf(*typed))
                                                            : QString());
    lastEdited_ = Field::None;
}

void cInputChar::ef_CharValue_LostFocus() {
    const std::string symbol = textOf(ef_CharValue());
    // An empty symbol must empty the code too and not turn it into 0, because VerifyInput accepts
    // two empty fields but refuses a 0.
    ef_UtfValue()->setText(symbol.empty() ? QString()
                                          : QtText::fromUtf8(Universals::ToStr(firstCode(symbol))));
    lastEdited_ = Field::None;
}

void cInputChar::pb_OK_Action() {
    // Return pressed inside a field gets here without that field losing the focus, so its last
    // edit would otherwise not have reached the other field. When the focus has already moved on,
    // the mark is None and there is nothing left to convert.
    if (lastEdited_ == Field::UtfValue)
        ef_UtfValue_LostFocus();
    else if (lastEdited_ == Field::CharValue)
        ef_CharValue_LostFocus();
    SetResponse(1);
}

void cInputChar::pb_Cancel_Action() {
    SetResponse(0);
}

bool cInputChar::VerifyInput() {
    const std::string value = textOf(ef_UtfValue());
    // Both fields have to be empty for this; a code field that is empty beside a remaining symbol
    // falls through to the refusal.
    if (value.empty() && textOf(ef_CharValue()).empty())
        return true;
    if (const auto typed = Universals::ReadWholeNumber(value); typed && namesCharacter(*typed))
        return true;
    CommonDialogs::MsgDialog(kRefusal);
    return false;
}

bool cInputChar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Runs whether or not the field was edited; for an unchanged valid pair, such as 65 and A,
        // the conversion gives the same pair again.
        if (watched == ef_UtfValue())
            ef_UtfValue_LostFocus();
        else if (watched == ef_CharValue())
            ef_CharValue_LostFocus();
    }
    // The event is not consumed here, since the field has its own work to do when it loses the
    // focus.
    return ckwDialog::eventFilter(watched, event);
}
