// Lets the user choose which incoming filters to take and how: Import (Response 1, also a double
// click) adds them under unique names, Replace (2) in place of library filters of their names,
// Cancel (0) takes none. The filters are listed by name; filters of one name are separate rows.
#pragma once

#include "ui/base/ckwDialog.h"

#include <memory>
#include <vector>

class ListBoxKW;
class cQNFilter;

class cImportFilters : public ckwDialog {
    Q_OBJECT

public:
    explicit cImportFilters(QWidget* parent = nullptr);

    // The chosen filters themselves, in row order; none after Cancel.
    std::vector<std::shared_ptr<cQNFilter>>
    ShowModal(const std::vector<std::shared_ptr<cQNFilter>>& filters);

private:
    void SetFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters);
    std::vector<std::shared_ptr<cQNFilter>> GetFilters() const;

    std::vector<std::shared_ptr<cQNFilter>> Filters;
    ListBoxKW* lb_FilterList;
};
