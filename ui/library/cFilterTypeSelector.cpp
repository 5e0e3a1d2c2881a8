#include "ui/library/cFilterTypeSelector.h"

#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/library/SmallDialog.h"
#include "ui/lists/ListBox.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/RowDoubleClick.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>

#include <array>

namespace {

struct TypeRow {
    const char* Name;
    int32_t Id;
    const char* Help;
};

// Sorted by name; the ids are the filter factory's numbering.
constexpr std::array<TypeRow, 12> kTypes = {{
    {"BASIC Script", 11, "Use to write filters using the BASIC programming language."},
    {"Break Text", 1, "Use to insert one or more characters into the text at regular intervals."},
    {"Extract Data", 3, "Use to extract data, which matches one or more patterns, from your text."},
    {"Insert Text", 4,
     "Use to insert, or delete, one or more characters at specified locations relative to the "
     "beginning, middle, or end of the selected text."},
    {"MultiFilter", 5, "Use to group multiple filters into a single action."},
    {"Pattern Insert", 6, "Use to insert text around text matching a specific pattern."},
    {"Regular Expression", 12, "Use to filter text using a Regular Expression."},
    {"Replace Pattern", 7, "Use to perform pattern search and replace."},
    {"Replace Text", 8, "Use to perform simple to advanced fixed-width search and replace."},
    {"Sort Pattern", 9, "Use to sort sections of text."},
    {"Symbol Table", 2, "Use to rapidly map and replace one or more characters."},
    {"Word Table", 10,
     "Use to search and replace a large number of similar, >1 character text items, such as "
     "escape codes."},
}};

} // namespace

cFilterTypeSelector::cFilterTypeSelector(QWidget* parent) : ckwDialog(parent) {
    Response = -1;
    SmallDialog::Head(*this, QStringLiteral("Filter Type Selector"), 400, 500, 32)
        ->setText(QStringLiteral("Please select the type of filter you wish to create."));
    const int rule = SmallDialog::ButtonRule(*this);
    lb_FilterTypes = PlaceControl(new ListBox(this), "lb_FilterTypes",
                                  SmallDialog::Content(*this, 64, rule - 96));
    lb_FilterTypes->setColumnCount(1);
    lb_FilterTypes->horizontalHeader()->hide();
    lb_FilterTypes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (const TypeRow& type : kTypes)
        ListBoxExt::AddRow(*lb_FilterTypes, QString::fromLatin1(type.Name));
    ef_Help = PlaceControl(new QPlainTextEdit(this), "ef_Help",
                           SmallDialog::Content(*this, rule - 84, rule - 4));
    ef_Help->setReadOnly(true);
    ef_Help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ef_Help->setFocusPolicy(Qt::NoFocus);
    auto* create = SmallDialog::Button(*this, "pb_Select", "Create", 0);
    create->setDefault(true);
    auto* cancel = SmallDialog::Button(*this, "pb_Cancel", "Cancel", 1);
    connect(lb_FilterTypes, &QTableWidget::itemSelectionChanged, this,
            &cFilterTypeSelector::lb_FilterTypes_Change);
    new RowDoubleClick(*lb_FilterTypes, [this](int) { pb_Select_Action(); });
    connect(create, &QPushButton::clicked, this, &cFilterTypeSelector::pb_Select_Action);
    connect(cancel, &QPushButton::clicked, this, [this] { SetResponse(-1); });
}

void cFilterTypeSelector::reject() {
    SetResponse(-1);
}

void cFilterTypeSelector::lb_FilterTypes_Change() {
    const int row = ListBoxExt::ListIndex(*lb_FilterTypes);
    ef_Help->setPlainText(row >= 0 ? QString::fromLatin1(kTypes[size_t(row)].Help) : QString());
}

void cFilterTypeSelector::pb_Select_Action() {
    const int row = ListBoxExt::ListIndex(*lb_FilterTypes);
    SetResponse(row >= 0 ? kTypes[size_t(row)].Id : -1);
}
