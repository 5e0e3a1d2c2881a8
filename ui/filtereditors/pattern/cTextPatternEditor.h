// The Pattern Editor: one text pattern on its own, edited in the pattern-part table. The window
// works on the pattern it is given (its opener hands it a copy, so that Cancel changes nothing);
// Save writes the rows, in the order shown, as the pattern's parts.
#pragma once

#include "ui/filtereditors/pattern/cPatternFilterEditor.h"

class cTextPatternEditor : public cPatternFilterEditor, public iTextPatternEditor {
    Q_OBJECT

public:
    // The opener owns the pattern and keeps it beyond the window's life.
    void SetTextPattern(cTextPattern& pattern) override;
    // Refused while a listed part could never be applied.
    bool VerifySave() override;

    void SetResponse(bool response) override { cFilterEditor::SetResponse(response); }
    bool GetResponse() const override { return cFilterEditor::GetResponse(); }
    void ShowModal() override { cFilterEditor::ShowModal(); }
    void Close() override { cFilterEditor::Close(); }

protected:
    void Layout() override;
    void MapToEditor() override;
    void MapToFilter() override;
};
