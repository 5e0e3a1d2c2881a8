#include "cFileEditor_CountFilterTask.h"

#include "CommonDialogs.h"
#include "Conversions.h"
#include "Universals.h"
#include "cQNFilter.h"

void cFileEditor_CountFilterTask::SetFilters(FilterList filters) {
    Filters = std::move(filters);
    Name = Filters.size() == 1 ? Filters.front()->GetName() : "Count With Multiple Filters...";
}

void cFileEditor_CountFilterTask::Dispose() {
    Filters.clear();
    cFileEditor_Task::Dispose();
}

void cFileEditor_CountFilterTask::DoTask() {
    int32_t start = SelStart;
    int32_t finish = SelFinish;
    TotalCount = 0;
    for (size_t index = 0; index < Filters.size(); ++index) {
        const auto filter = Filters[index];
        if (filter->CanCount()) {
            filter->SetController(this);
            int32_t found = 0;
            try {
                found = filter->Count(*Block, start, finish, *this);
            } catch (...) {
                filter->ClearController();
                throw;
            }
            filter->ClearController();
            if (found > 0)
                TotalCount += found;
        }
        Universals::Yield();
    }
    Filters.clear();
    CommonDialogs::MsgDialog(Universals::ToStr(TotalCount) + " matches were found.");
}
