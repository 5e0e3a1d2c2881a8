// The modal editor windows that filters, text patterns and symbol masks open for the user. The
// windows belong to the user interface; the model sees them only through these interfaces, made
// by the installed services (iFilterServices). Each editor works on the object it is given, writes
// the window's values into it when the user saves, and then sets its response to true.
#pragma once

#include <memory>

class cQNFilter;
class cSymbolMask;
class cTextPattern;
class iFilterOwner;

class iModalEditor {
public:
    virtual ~iModalEditor() = default;
    virtual void SetResponse(bool response) = 0;
    virtual bool GetResponse() const = 0;
    // Runs the window modally; returns when the user has saved or cancelled.
    virtual void ShowModal() = 0;
    virtual void Close() = 0;
};

class iFilterEditor : public iModalEditor {
public:
    // Fills the window from the filter, which it keeps for saving.
    virtual void SetFilter(cQNFilter& filter) = 0;
    virtual void SetFilterOwner(iFilterOwner* owner) = 0;
};

class iTextPatternEditor : public iModalEditor {
public:
    // The editor's rows are the pattern's own parts.
    virtual void SetTextPattern(cTextPattern& pattern) = 0;
};

class iCaseTableEditor : public iModalEditor {
public:
    // The editor works on this very mask.
    virtual void SetSymbolMask(cSymbolMask& mask) = 0;
};
