// The filter editors without symbol fields show the document menubar, whose Edit commands reach
// the window's fields.
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "filters/composite/cQNFMultiFilter.h"
#include "filters/pattern/cQNFSortPattern.h"
#include "filters/script/cQNFBasicScript.h"
#include "filters/text/cQNFCharacterTable.h"
#include "ui/menus/MenuRouting.h"
#include "ui/menus/TextEditorMenu.h"

#include <QAction>
#include <QMenuBar>

namespace {

// Takes the editors from the registry, apart from the symbol mask and pattern editors, which the
// base fixture replaces with its fakes.
class DocumentMenubarTest : public EditorTest {
protected:
    DocumentMenubarTest() : EditorTest(FilterEditors::Makers()) {}
};

} // namespace

TEST_F(DocumentMenubarTest, EditorsWithoutSymbolFieldsShowTheDocumentMenubar) {
    // The array owns the filters for the whole loop, since Edit takes only a reference and runs
    // the window on it.
    const std::shared_ptr<cQNFilter> filters[] = {
        std::make_shared<cQNFCharacterTable>(), std::make_shared<cQNFSortPattern>(),
        std::make_shared<cQNFMultiFilter>(), std::make_shared<cQNFBasicScript>()};
    for (const auto& filter : filters) {
        SCOPED_TRACE(filter->GetUserType());
        Edit(*filter, [](QWidget* window) {
            auto* bar = window->findChild<QMenuBar*>();
            ASSERT_TRUE(bar);
            QStringList menus;
            // The ampersand marks a menu's shortcut letter and is no part of the name compared:
            // "&Edit" counts as "Edit".
            for (const QAction* menu : bar->actions())
                menus << QString(menu->text()).remove(QLatin1Char('&'));
            // Compared as an ordered list, so a menu that is missing, added or moved fails the
            // test.
            EXPECT_EQ(menus,
                      (QStringList{"File", "Edit", "Filter", "Search", "Text", "Window", "Help"}));
            // The clipboard commands reach the window's fields; the symbol-field ones wait for
            // a symbol field.
            MenuRouting::EnableMenuItems(TextEditorMenu::Shared());
            // These read the states that EnableMenuItems has just set in the shared menu while
            // this window is open, so they must follow that call.
            for (const char* item : {"EditCut", "EditCopy", "EditPaste", "EditClear"})
                EXPECT_TRUE(TextEditorMenu::Shared().Item(item).isEnabled()) << item;
            for (const char* item : {"EditSelectAll", "mEditCodes"})
                EXPECT_FALSE(TextEditorMenu::Shared().Item(item).isEnabled()) << item;
            // Ends the modal run, without which Edit would not return.
            clickButton(window, QStringLiteral("Cancel"));
        });
    }
}
