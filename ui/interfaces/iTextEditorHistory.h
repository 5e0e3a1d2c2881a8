// The owner of a text editor control, told of keyboard edits: the first four before the key
// changes the text (a run of keys begins), the fifth after every change.
#pragma once

class cTextEditor;

class iTextEditorHistory {
public:
    virtual ~iTextEditorHistory() = default;
    virtual void teTyping(cTextEditor& editor) = 0;
    virtual void teTypeOver(cTextEditor& editor) = 0;
    virtual void teDeleting(cTextEditor& editor) = 0;
    virtual void teDeleteOver(cTextEditor& editor) = 0;
    virtual void teTextChange(cTextEditor& editor) = 0;
};
