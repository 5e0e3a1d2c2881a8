// The font style dialog: a font from the installed ones, a size, bold, italic and underline,
// with a sample that follows the choice. The style passed in changes only on OK, which accepts
// a size of 6 to 144 points and otherwise does nothing, silently.
#pragma once

#include "ui/base/ckwDialog.h"

class cFontStyle;
class ListBoxKW;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

class cTextDisplay : public ckwDialog {
    Q_OBJECT

public:
    explicit cTextDisplay(QWidget* parent = nullptr);

    // Fills the controls from the style and runs the dialog; on OK writes the choice into the
    // style and answers true. The dialog is hidden, not closed, when it returns.
    bool ShowModal(cFontStyle& style);
    bool VerifyInput() override;

    // The sample's size in points, fraction included.
    double SampleSize() const;

    QComboBox* cm_Size;
    QCheckBox* cb_Bold;
    QCheckBox* cb_Italic;
    QCheckBox* cb_Underline;
    QPlainTextEdit* ef_Sample;
    ListBoxKW* lb_Font;
    QPushButton* pb_OK;
    QPushButton* pb_Cancel;

protected:
    void ResetSample(const cFontStyle& style);
    void resizeEvent(QResizeEvent* event) override;

private:
    void cm_Size_TextChanged(const QString& text);
    void lb_Font_Change();
    void setSampleFont(const QFont& font);
};
