// The hard-wrap prompt: a line width, whether to break between words, and what to do first with
// the line breaks the text already has. It turns the answers into a filter of its own that the
// caller applies; it stores nothing, so every use starts from an empty width, word break off and
// the existing breaks left alone.
#pragma once

#include "ui/base/ckwDialog.h"

#include <memory>
#include <string>

class QCheckBox;
class QRadioButton;
class cQNFilter;
class cVLEditField;
class xPushButton;

class cHardWrap : public ckwDialog {
    Q_OBJECT

public:
    explicit cHardWrap(QWidget* parent = nullptr);

    // Runs the dialog once and closes it: the wrapping filter, inserting lineBreak at each break,
    // or none after Cancel.
    std::shared_ptr<cQNFilter> ShowModal(const std::string& lineBreak);
    // Wrap is accepted only with a whole number for the width (0 and negative widths included).
    bool VerifyInput() override;

    void pb_OK_Action() { SetResponse(1); }
    void pb_Cancel_Action() { SetResponse(0); }

    cVLEditField* ef_LineWidth;
    QCheckBox* cb_WordBreak;
    QRadioButton* rb_LeaveExisting;
    QRadioButton* rb_ConvertExisting;
    QRadioButton* rb_StripExisting;
    xPushButton* pb_OK;
    xPushButton* pb_Cancel;

private:
    std::shared_ptr<cQNFilter> wrappingFilter(const std::string& lineBreak) const;
};
