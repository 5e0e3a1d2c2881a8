// The character prompt: asks for one character, given as the symbol itself or as its Unicode
// code point in decimal. Whenever one of the two fields loses the focus the other is computed
// from it, and OK first does the same from the field edited last, so the code and the character
// it returns always agree. OK refuses a code that names no character (0, a surrogate, or above
// U+10FFFF) and keeps the dialog open; both fields empty is accepted as code 0 and no text.
#pragma once

#include "ui/base/ckwDialog.h"

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QFrame;
class cIconButton;
class xPushButton;

class cInputChar : public ckwDialog {
    Q_OBJECT

public:
    explicit cInputChar(QWidget* parent = nullptr);

    // Fills the fields from the character, else from the code (-1 with no character, or a code
    // that names no character, leaves both empty), runs the dialog and closes it. True on OK,
    // with code and character set from the fields; false on Cancel, with both left as they were.
    bool ShowModal(const std::string& message, int32_t& code, std::string& character);

    cIconButton* ib_Note() const;
    QLabel* st_Message() const;
    QLineEdit* ef_UtfValue() const;
    xPushButton* pb_OK() const;
    xPushButton* pb_Cancel() const;
    QFrame* Separator1() const;
    QLabel* StaticText1() const;
    QLineEdit* ef_CharValue() const;
    QLabel* StaticText2() const;

    void ef_UtfValue_LostFocus();
    void ef_CharValue_LostFocus();
    void pb_OK_Action();
    void pb_Cancel_Action();

    // Accepts both fields empty or a code of a Unicode character; otherwise tells the user.
    bool VerifyInput() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Field { None, UtfValue, CharValue };

    void Layout();
    void CreateControls();
    void _CreateControls0();
    template <class T> T* control(const char* name) const;

    Field lastEdited_ = Field::None;
};
