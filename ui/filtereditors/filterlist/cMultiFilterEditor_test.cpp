#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/filterlist/FilterListModel.h"
#include "ui/filtereditors/filterlist/cMultiFilterEditor.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "app/application/Globals.h"
#include "app/application/PreferencesExt.h"
#include "app/application/iLibraryWindowServices.h"
#include "common/CommonPrefDialogs.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/model/FilterTypes.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <fstream>
#include <sstream>

namespace {

// The library's dialogs as the test answers them.
struct ChosenLibraryDialogs : iLibraryWindowServices {
    bool AskToProceed(const std::string&) override { return true; }
    // The tests look at the library's result, not at its reading and saving notices.
    void ShowNotice(const std::string&) override {}
    void CloseNotice() override {}
    void RevealFolder(const std::filesystem::path&) override {}
    void OpenFilterLibrary() override {}
    int32_t SelectFilterType() override { return -1; }
    std::vector<std::string> SelectFilters(std::string&, const std::string&, int32_t) override {
        return chosen;
    }
    bool ConfirmFilterList(const std::string&, const std::vector<std::string>&) override {
        return false;
    }
    bool AskFilterCategory(std::string&) override { return false; }
    std::vector<std::shared_ptr<cQNFilter>>
    ChooseImportFilters(const std::vector<std::shared_ptr<cQNFilter>>&, int32_t&) override {
        return {};
    }
    std::optional<std::filesystem::path> AskSaveFiltersFile(const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> AskOpenFiltersFile() override { return std::nullopt; }
    std::vector<std::string> chosen;
};

// The editor of replace text filters, as a user who renames the filter and saves.
struct RenamingEditor : iFilterEditor {
    explicit RenamingEditor(std::string newName) : name(std::move(newName)) {}
    void SetFilter(cQNFilter& edited) override { filter = &edited; }
    void SetFilterOwner(iFilterOwner*) override {}
    void SetResponse(bool saved) override { response = saved; }
    bool GetResponse() const override { return response; }
    void ShowModal() override {
        filter->SetName(name);
        response = true;
    }
    void Close() override {}
    std::string name;
    cQNFilter* filter = nullptr;
    bool response = false;
};

EditorMakers renamingReplaceText() {
    EditorMakers makers = FilterEditors::Makers();
    makers.Filters[FilterTypeId::kReplaceText] = [] {
        return std::make_unique<RenamingEditor>("Cat To Cow");
    };
    return makers;
}

class MultiFilterEditorTest : public EditorTest {
protected:
    MultiFilterEditorTest() : EditorTest(renamingReplaceText()) {
        AppServices services = library.app.Services();
        services.LibraryWindows = &libraryDialogs;
        library.UseServices(std::move(services));
        multi->SetName("Multi");
        multi->SetCategory("Tests");
        Manager().AddFilter(multi);
    }
    ~MultiFilterEditorTest() override { library.UseServices({}); }

    // A local member: a replace text filter of that name.
    std::shared_ptr<cQNFilter> Local(const std::string& name) {
        auto filter = LibraryFilter("Cat To Dog").Clone();
        filter->SetName(name);
        return filter;
    }

    // Opens the editor, selects the rows, runs act on it and ends with the button given.
    bool Run(const std::vector<int>& rows, const std::function<void(cMultiFilterEditor&)>& act,
             const QString& end = QStringLiteral("Cancel")) {
        return Edit(*multi, [&](QWidget* window) {
            auto& editor = dynamic_cast<cMultiFilterEditor&>(*window);
            auto* view = ControlOf<QTableView>(window, "lb_FilterList");
            for (int row : rows)
                view->selectionModel()->select(view->model()->index(row, 0),
                                               QItemSelectionModel::Select |
                                                   QItemSelectionModel::Rows);
            act(editor);
            clickButton(window, end);
        });
    }

    // The table's rows as "name/L" (Library) or "name/O" (Local), and the selected rows.
    static std::string Rows(cMultiFilterEditor& editor) {
        auto* view = ControlOf<QTableView>(&editor, "lb_FilterList");
        std::string rows;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const bool local = view->model()->index(row, 1).data().toString() == "Local";
            rows += view->model()->index(row, 0).data().toString().toStdString() +
                    (local ? "/O " : "/L ");
        }
        return rows;
    }
    static std::vector<int> Selected(cMultiFilterEditor& editor) {
        std::vector<int> rows;
        for (const QModelIndex& index :
             ControlOf<QTableView>(&editor, "lb_FilterList")->selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    std::string StoredLibrary() const {
        std::ifstream in(library.folders.ProductFolder() / "Vorlane Filters.xml");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ChosenLibraryDialogs libraryDialogs;
    std::shared_ptr<cQNFMultiFilter> multi = std::make_shared<cQNFMultiFilter>();
};

} // namespace

TEST_F(MultiFilterEditorTest, DuplicateSelectsTheCopiesAndCancelKeepsTheList) {
    multi->SetFilters({"A", "B", "C", Variant(Local("D"))});
    dialogs.notices.push_back(CommonDialogs::NoticeAnswer::OK);
    EXPECT_FALSE(Run({1, 3}, [](cMultiFilterEditor& editor) {
        editor.UserDuplicateFilter();
        EXPECT_EQ(Rows(editor), "A/L B/L B/L C/L D/O D/O ");
        EXPECT_EQ(Selected(editor), (std::vector<int>{2, 5}));
    }));
    // B was a library member: the alias notice, once.
    ASSERT_EQ(Messages(), std::vector<std::string>{cFilterListEditor::kDuplicateNotice});
    EXPECT_EQ(multi->CloneFilters().size(), 4u);
}

TEST_F(MultiFilterEditorTest, ADragMovesTheMembersAndSaveStoresTheirOrder) {
    multi->SetFilters({"A", "B", "C", "D", "E"});
    EXPECT_TRUE(Run(
        {1, 3},
        [](cMultiFilterEditor& editor) {
            editor.UserDragFilter(0);
            EXPECT_EQ(Rows(editor), "B/L D/L A/L C/L E/L ");
            EXPECT_EQ(Selected(editor), (std::vector<int>{0, 1}));
        },
        "Save"));
    EXPECT_EQ(multi->CloneFilters(), (VariantList{"B", "D", "A", "C", "E"}));
}

TEST_F(MultiFilterEditorTest, MoveToTheLibraryMovesWhatItCanAndStoresTheLibraryOnce) {
    multi->SetFilters({Variant(Local("Cat To Dog")), Variant(Local("Fresh")), "Nowhere"});
    dialogs.answers = {1, 2};
    EXPECT_FALSE(Run({0, 1}, [](cMultiFilterEditor& editor) {
        editor.UserMoveFilter();
        // The first has a library filter's name and stays; the second moved.
        EXPECT_EQ(Rows(editor), "Cat To Dog/O Fresh/L Nowhere/L ");
    }));
    EXPECT_EQ(dialogs.shown[0].kind, "Choice");
    EXPECT_EQ(dialogs.shown[0].message, cFilterListEditor::kMoveQuestion);
    EXPECT_EQ(dialogs.shown[1].message, cFilterListEditor::kMoveFailed);
    // Cancelled, yet the moved filter is in the library and in its file.
    EXPECT_NE(Manager().GetFilterByName("Fresh", false), nullptr);
    // Names are stored in Base64.
    EXPECT_NE(StoredLibrary().find(QByteArray("Fresh").toBase64().toStdString()),
              std::string::npos);

    // Make Local of a name the library does not have.
    dialogs.shown.clear();
    EXPECT_FALSE(Run({2}, [](cMultiFilterEditor& editor) {
        editor.UserMoveFilter();
        EXPECT_EQ(Rows(editor), "Cat To Dog/O Fresh/O Nowhere/L ");
    }));
    EXPECT_EQ(Messages().back(), cFilterListEditor::kMoveFailed);
}

TEST_F(MultiFilterEditorTest, EditingALibraryMemberFollowsARenameAndNeverOpensASecondEditor) {
    multi->SetFilters({"Cat To Dog", "Multi"});
    dialogs.notices = {CommonDialogs::NoticeAnswer::DontShowAgain};
    EXPECT_FALSE(Run({0}, [](cMultiFilterEditor& editor) {
        editor.UserEditFilter();
        EXPECT_EQ(Rows(editor), "Cat To Cow/L Multi/L ");
        EXPECT_EQ(Selected(editor), std::vector<int>{0});
    }));
    // The edit reached the library at once; the notice is off for good.
    EXPECT_NE(Manager().GetFilterByName("Cat To Cow", false), nullptr);
    EXPECT_FALSE(PreferencesExt::preferenceFlag("ShowLibraryEditDialog", true));

    // The list names the filter under edit, opened as the library's own object.
    dialogs.shown.clear();
    ModalAnswer outer([](QWidget* window) {
        auto& editor = dynamic_cast<cMultiFilterEditor&>(*window);
        ControlOf<QTableView>(window, "lb_FilterList")->selectRow(1);
        editor.UserEditFilter();
        // The cancelled editor's list kept the old name; this one is unchanged by the refusal.
        EXPECT_EQ(Rows(editor), "Cat To Dog/L Multi/L ");
        clickButton(window, QStringLiteral("Cancel"));
    });
    EXPECT_EQ(Manager().UserEditLibraryFilter("Multi"), "");
    EXPECT_EQ(Messages(), std::vector<std::string>{cFilterEditor::kAlreadyOpenMessage});
}
