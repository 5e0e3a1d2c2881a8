#include "ui/editor/document/BusyCommand.h"

#include "ui/editor/document/cTextFileEditor.h"
#include "ui/editor/tasks/cFileEditor_Task.h"

BusyCommand::BusyCommand(cTextFileEditor& window)
    : window_(window), refused_(window.GetIsBusy()), holding_(!refused_) {
    if (holding_)
        window_.SetIsBusy(true);
}

BusyCommand::~BusyCommand() {
    if (holding_)
        window_.SetIsBusy(false);
}

bool BusyCommand::Post(const std::shared_ptr<cFileEditor_Task>& task) {
    if (!holding_)
        return false;
    // No switch point lies between the release and the posting, which takes the window again.
    holding_ = false;
    window_.SetIsBusy(false);
    if (window_.PostTask(task))
        return true;
    if (task->Block && !window_.GetTextBlock(false))
        window_.ExchangeTextBlock(task->Block);
    return false;
}
