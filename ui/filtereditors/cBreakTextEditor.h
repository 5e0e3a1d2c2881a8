// The editor of Break Text filters: the break length, the break string (Return and Tab are
// characters of it) and the option to break between words. Save takes the break length only as
// a whole number, after the name and the category.
#pragma once

#include "ui/filtereditors/cFilterEditor.h"

class QCheckBox;
class QLineEdit;
class cQNFBreakText;

class cBreakTextEditor : public cFilterEditor {
    Q_OBJECT

public:
    bool VerifySave() override;

    static constexpr const char* kBreakLengthMessage =
        "The Break Length must be a whole number from -2147483648 to 2147483647.";

protected:
    void Layout() override;
    void MapToEditor() override;
    void MapToFilter() override;

private:
    cQNFBreakText& EditedFilter() const;

    QLineEdit* ef_BreakLength = nullptr;
    QCheckBox* cb_BetweenWords = nullptr;
    cSymbolEditField* ef_BreakString = nullptr;
};
