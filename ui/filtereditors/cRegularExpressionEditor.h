// The editor of Regular Expression filters: the find and replace patterns in a fixed-pitch font,
// the simple-replace option, and the help page of the "Help Files" folder. Save compiles the
// find pattern exactly as the filter will, so a pattern that passes is one the filter keeps.
#pragma once

#include "ui/filtereditors/cFilterEditor.h"

class QCheckBox;
class QTextBrowser;
class cQNFRegularExpression;

class cRegularExpressionEditor : public cFilterEditor {
    Q_OBJECT

public:
    // The name and the category, then the find pattern; at most one message.
    bool VerifySave() override;

    static constexpr const char* kPatternMessage =
        "The pattern you entered could not be compiled due to an error at offset ^0: ^1";
    static constexpr const char* kHelpPage = "FilterHelp_RegularExpression.html";
    static constexpr int32_t kPatternPoints = 14;

protected:
    void Layout() override;
    void Opened() override;
    void MapToEditor() override;
    void MapToFilter() override;

private:
    cQNFRegularExpression& EditedFilter() const;
    bool VerifyPattern();
    void LoadHelp();

    cSymbolEditField* ef_Find = nullptr;
    cSymbolEditField* ef_Replace = nullptr;
    QCheckBox* cb_SimpleReplace = nullptr;
    QTextBrowser* htm_HelpViewer = nullptr;
};
