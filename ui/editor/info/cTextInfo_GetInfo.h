// The counting thread of the information window: characters, words, sentences, hard lines and
// paragraphs, each for the selection and for the whole document, handed to the window row by
// row. It reads the control's own buffer in place, is no document task and never touches the
// window's busy flag. It holds its window weakly: once the window has closed (or is gone) every
// count stops at its next yield and nothing more is counted.
#pragma once

#include "core/interfaces/iFilterController.h"
#include "core/interfaces/iYieldCallback.h"
#include "platform/threads/Thread.h"
#include "ui/editor/info/cTextInfoWindow.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

class osMemoryBlock;

class cTextInfo_GetInfo : public Thread, public iYieldCallback, public iFilterController {
public:
    // Yields once and answers whether counting may go on.
    bool YieldTime(int32_t position) override;
    bool FilterContinue(cQNFilter* filter, int32_t position) override;

    QPointer<cTextInfoWindow> Owner;
    int32_t SelStart = 0;
    int32_t SelFinish = 0;
    std::shared_ptr<osMemoryBlock> Block;
    int32_t Start = 0;
    int32_t Finish = 0;
    bool ContinueTask = true;

protected:
    void Event_Run() override;
    void CountCharacters();
    void CountWords();
    void CountSentences();
    void CountHardLines();
    void CountParagraphs();

private:
    bool goingOn() const { return ContinueTask && Owner; }
    // Counts with a clone of the library filter name into the row; a missing filter counts 0 in
    // both columns, a failing one shows its message.
    void countWithFilter(const std::string& name, cTextInfoWindow::Row row);
};
