// The global filter palette: a small tool window above every application that runs library
// filters on the text of the current target. It never takes the keyboard focus, so a click in
// it leaves the desktop's active window as it was. While the program is the active application
// (IsFront) its commands go to the program's front editor window; otherwise they copy the other
// application's selection, work on the copy and paste the result back. A double click applies
// the selected filters; the arrow's menu counts, extracts and reaches a few application
// commands. Closing only hides it; its bounds are kept whenever it is hidden and when the
// program quits.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QToolButton;
class cCategoryPopupMenu;
class cFilterListBox;

class cGlobalFilterPalette : public QWidget {
    Q_OBJECT

public:
    explicit cGlobalFilterPalette(QWidget* parent = nullptr);
    ~cGlobalFilterPalette() override;

    // Whether the program's own editor windows are the target.
    static bool IsFront();

    // The entries of the arrow's menu, "-" a separator, and what choosing one does.
    static const std::vector<std::string>& MenuEntries();
    void MenuAction(const std::string& entry);

    void ApplyFilter(const std::vector<std::string>& names);
    void CountFilter(const std::vector<std::string>& names);
    void ExtractFilter(const std::vector<std::string>& names);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pa_PaletteMenuArrow_MouseDown();
    void EditSelectedText();
    // The selected names; empty after telling the user that a command needs some.
    std::vector<std::string> selectedForCommand();
    void storeState();

    cCategoryPopupMenu* pm_FilterCategory;
    QToolButton* pa_PaletteMenuArrow;
    cFilterListBox* lb_FilterList;
};
