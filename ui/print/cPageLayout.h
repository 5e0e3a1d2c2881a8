// The Page Layout dialog: edits one print layout in place, and only when the user confirms.
// The margins, codes, start page and flag are written back on OK or Make Default; the font
// styles are edited on working copies that then replace the layout's own. Make Default also
// stores a separate copy as the default layout. A margin that reads as no number, or a start
// page that is no whole number, keeps the dialog open with a message and writes nothing.
#pragma once

#include "ui/base/ckwDialog.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class cVLEditField;
class QPushButton;
class cFontStyle;
class cPrintLayout;

class cPageLayout : public ckwDialog {
    Q_OBJECT

public:
    explicit cPageLayout(QWidget* parent = nullptr);

    // Fills the dialog from the layout, runs it, writes back on OK (Response 1) or Make Default
    // (2) and closes; true unless cancelled.
    bool ShowModal(cPrintLayout& layout);
    bool VerifyInput() override;

    cVLEditField* ef_MarginTop;
    cVLEditField* ef_MarginBottom;
    cVLEditField* ef_MarginLeft;
    cVLEditField* ef_MarginRight;
    QComboBox* pm_HeaderLeft;
    QComboBox* pm_HeaderCenter;
    QComboBox* pm_HeaderRight;
    QComboBox* pm_FooterLeft;
    QComboBox* pm_FooterCenter;
    QComboBox* pm_FooterRight;
    cVLEditField* ef_StartPage;
    QCheckBox* cb_PrintBackwards;
    QPushButton* pb_BodyFont;
    QPushButton* pb_HeaderFont;
    QPushButton* pb_FooterFont;
    QPushButton* pb_Save;
    QPushButton* pb_Cancel;
    QPushButton* pb_SaveDefault;

    // The working copies of the layout's styles.
    std::shared_ptr<cFontStyle> BodyFont;
    std::shared_ptr<cFontStyle> HeaderFont;
    std::shared_ptr<cFontStyle> FooterFont;

protected:
    void MapToEditor(cPrintLayout& layout);
    void MapToObject(cPrintLayout& layout);
    void EditFont(cFontStyle& style);

private:
    void CreateControls();
    void pb_BodyFont_Action();
    void pb_HeaderFont_Action();
    void pb_FooterFont_Action();
    void pb_Save_Action();
    void pb_Cancel_Action();
    void pb_SaveDefault_Action();

    std::array<QComboBox*, 6> popups() const;
};
