// Shared by the tests of the library file, the editing commands and import: a library whose
// services answer from scripted values and record what they were asked, filter services whose
// editors save or cancel as told, temporary folders in place of the real ones, and small file
// helpers.
#pragma once

#include "core/interfaces/iFiltersUpdate.h"
#include "filters/composite/CompositeFilterTypes.h"
#include "filters/model/FactoryRegistry.h"
#include "filters/model/ModelFactories.h"
#include "filters/model/iFilterServices.h"
#include "filters/pattern/PatternFilterTypes.h"
#include "filters/text/ReplaceTextTestSupport.h"
#include "filters/text/TextFilterTypes.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/cFilterManager.h"
#include "library/iLibraryDialogs.h"
#include "library/iLibraryServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

// The once flag lets every TestLibrary constructor call this, however many libraries one test
// program builds: the first call registers the model factories and the text, pattern and composite
// types, and later calls return at once.
inline void RegisterLibraryTypesOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterModelFactories(FactoryRegistry::Application());
        RegisterTextFilterTypes();
        RegisterPatternFilterTypes();
        RegisterCompositeFilterTypes();
    });
}

// Reads in binary mode, so CR LF pairs and other bytes reach the test unchanged. A file that
// cannot be opened gives an empty string, the same as an empty file, so a test that cares must
// check that the file exists.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Makes the parent folders first, because opening a stream creates the file but not its folders.
// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read back at once. Existing content is replaced.
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The search and replacement texts are fixed, so filters made here differ just in name and
// category.
inline std::shared_ptr<cQNFReplaceText> NamedFilter(const std::string& name,
                                                    const std::string& category = "Misc") {
    return MakeReplaceText({.Name = name, .Find = "cat", .Replace = "dog", .Category = category});
}

// Answers the library as the application would, from values the test sets, and records every
// message, report and dialog.
class TestLibraryServices : public iLibraryServices, public iLibraryDialogs {
public:
    struct Report {
        std::string Context;
        int32_t Number;
        std::string Message;
    };

    // A key the test has not set gives a default-constructed Variant and does not enter the map,
    // so Preferences holds only what a test or the library wrote.
    Variant GetPreference(const std::string& key) override {
        const auto found = Preferences.find(key);
        return found == Preferences.end() ? Variant() : found->second;
    }
    void SetPreference(const std::string& key, const Variant& value) override {
        Preferences[key] = value;
    }
    std::optional<std::filesystem::path> LocatePreferencesFolder() override { return Folder; }
    void RevealPreferencesFolder() override { ++Reveals; }
    // Hands out a copy of the list, but the pointers in it still lead to the test's own listeners,
    // which must outlive their use.
    std::vector<iFiltersUpdate*> GetFiltersUpdateQueue() override { return Queue; }
    void ClearFiltersUpdateQueue() override { Queue.clear(); }
    void ReportError(const std::string& context, int32_t number,
                     const std::string& message) override {
        Reports.push_back({context, number, message});
    }
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    // The same object plays the services and the dialogs, so a test finds messages, reports and
    // answers to questions in one place.
    iLibraryDialogs* GetDialogs() override { return this; }
    bool AskToProceed(const std::string& text) override {
        Questions.push_back(text);
        return Proceed;
    }
    void ShowNotice(const std::string& text) override {
        Notices.push_back(text);
        // Counts notices shown minus notices closed: zero after an operation means that each
        // notice it opened was closed again, and a negative value means one close too many.
        ++OpenNotices;
    }
    void CloseNotice() override { --OpenNotices; }
    int32_t SelectFilterType() override { return TypeChoice; }
    // The category goes both ways: the incoming value is recorded first, then overwritten with
    // SelectorCategoryShownLast, even when that is empty. Swapping the two lines would record the
    // scripted answer instead of what the library asked for.
    std::vector<std::string> SelectFilters(std::string& category, const std::string&,
                                           int32_t) override {
        SelectorCategory = category;
        category = SelectorCategoryShownLast;
        return SelectorNames;
    }
    bool ConfirmFilterList(const std::string& message,
                           const std::vector<std::string>& names) override {
        ListMessage = message;
        ListNames = names;
        return ConfirmList;
    }
    // Without a scripted answer this returns false and leaves the caller's category as it was, as
    // a cancelled dialog would.
    bool AskFilterCategory(std::string& category) override {
        if (CategoryAnswer)
            category = *CategoryAnswer;
        return CategoryAnswer.has_value();
    }
    std::vector<std::shared_ptr<cQNFilter>>
    ChooseImportFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters,
                        int32_t& response) override {
        // Recorded before the response is looked at, so a cancelled import still shows what was
        // offered. Each call adds one list, which lets a test count how often the user was asked.
        Offered.push_back(filters);
        response = ImportResponse;
        if (ImportResponse == kImportCancel)
            return {};
        // Without an ImportChoice the whole offer is accepted, in name order rather than in the
        // order it was offered.
        return ImportChoice ? ImportChoice(filters) : cFilterManager::SortByName(filters);
    }
    std::optional<std::filesystem::path> AskSaveFiltersFile(const std::string& proposed) override {
        ProposedName = proposed;
        return SaveFile;
    }
    std::optional<std::filesystem::path> AskOpenFiltersFile() override { return OpenFile; }

    std::map<std::string, Variant> Preferences;
    // No value means that no preferences folder can be located; TestLibrary fills it in its
    // constructor.
    std::optional<std::filesystem::path> Folder;
    int Reveals = 0;
    std::vector<iFiltersUpdate*> Queue;
    std::vector<Report> Reports;
    std::vector<std::string> Messages;
    std::vector<std::string> Questions;
    bool Proceed = true;
    std::vector<std::string> Notices;
    int OpenNotices = 0;
    int32_t TypeChoice = -1;
    std::string SelectorCategory;
    std::string SelectorCategoryShownLast;
    std::vector<std::string> SelectorNames;
    std::string ListMessage;
    std::vector<std::string> ListNames;
    bool ConfirmList = true;
    std::optional<std::string> CategoryAnswer;
    int32_t ImportResponse = kImportRename;
    std::function<std::vector<std::shared_ptr<cQNFilter>>(
        const std::vector<std::shared_ptr<cQNFilter>>&)>
        ImportChoice;
    std::vector<std::vector<std::shared_ptr<cQNFilter>>> Offered;
    std::string ProposedName;
    std::optional<std::filesystem::path> SaveFile;
    std::optional<std::filesystem::path> OpenFile;
};

// An editor that saves or cancels at once; a save may rename the filter first.
class ScriptedEditor : public iFilterEditor {
public:
    ScriptedEditor(bool save, std::string rename) : save_(save), rename_(std::move(rename)) {}
    // Keeps the address only, so the filter must outlive the editor's use. It has to be set before
    // ShowModal, which renames through it.
    void SetFilter(cQNFilter& filter) override { filter_ = &filter; }
    void SetFilterOwner(iFilterOwner*) override {}
    void SetResponse(bool response) override { response_ = response; }
    bool GetResponse() const override { return response_; }
    // Returns without waiting. On a save with a new name the filter is renamed before the response
    // turns true; on a cancel the name stays, even if a rename was scripted.
    void ShowModal() override {
        if (save_ && !rename_.empty())
            filter_->SetName(rename_);
        response_ = save_;
    }
    void Close() override {}

private:
    bool save_;
    std::string rename_;
    cQNFilter* filter_ = nullptr;
    bool response_ = false;
};

// Counts notifications, not filters: one AddFilters call with ten filters adds 1, while ten
// successful AddFilter calls add 10.
class Counter : public iFiltersUpdate {
public:
    void FiltersUpdate() override { ++Calls; }
    int Calls = 0;
};

// A library on temporary folders: the preferences folder and the "Libraries" folder of the
// shipped set. It is the filters' library and their services while it lives.
class TestLibrary : public cFilterManager, public iFilterServices {
public:
    // The base receives the address of Services before that member is constructed. This holds
    // because the base constructor only stores the pointer; it must not call through it.
    TestLibrary() : cFilterManager(nullptr, &Services) {
        RegisterLibraryTypesOnce();
        Services.Folder = std::filesystem::path(dir_.path().toStdString()) / "config";
        std::filesystem::create_directories(*Services.Folder);
        // The variable belongs to the whole process, so two of these libraries alive at once would
        // share the folder of the later one.
        setenv("VORLANE_LIBRARIES_DIR", (Root() / "Libraries").c_str(), 1);
        // A test that wants another answer must overwrite this after construction.
        Services.Preferences["FirstRun"] = false;
        FilterLibrary::Slot.Install(this);
        FilterServices::Slot.Install(this);
        RegisterFiltersUpdate(&Updates);
    }
    ~TestLibrary() override {
        // The slots are emptied in the destructor body, while the members still exist, so that
        // nothing can reach the library through a slot once its parts are being destroyed.
        FilterServices::Slot.Reset();
        FilterLibrary::Slot.Reset();
        unsetenv("VORLANE_LIBRARIES_DIR");
    }

    std::filesystem::path Root() const { return dir_.path().toStdString(); }
    // Follows the current Services.Folder, so this and the two backup paths change with it and
    // need it to hold a value.
    std::filesystem::path MainFile() const { return *Services.Folder / "Vorlane Filters.xml"; }
    std::filesystem::path Backup() const { return *Services.Folder / "Vorlane Filters.bak"; }
    std::filesystem::path Backup2() const { return *Services.Folder / "Vorlane Filters.bak2"; }
    // The constructor makes only the config folder, so no shipped set exists here until a test
    // writes one; WriteFile creates the Libraries folder on the way.
    std::filesystem::path Originals() const { return Root() / "Libraries/Original Filters.xml"; }

    // The text of a library file holding the filters.
    static std::string LibraryText(const FilterList& filters) {
        return LibraryDocument::Write(filters, {});
    }
    // Keeps the library's stored order, so a test can check positions as well as presence.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& filter : GetFilters())
            names.push_back(filter->GetName());
        return names;
    }

    // iFilterServices
    std::vector<std::string> GetNamesAll() override { return cFilterManager::GetNamesAll(); }
    iFilterOwner* GetFilterOwner() override { return this; }
    // The script is copied into the editor when it is made, so EditorSaves and EditorRename must
    // be set before the command that opens it.
    std::unique_ptr<iFilterEditor> NewFilterEditor(int32_t) override {
        return std::make_unique<ScriptedEditor>(EditorSaves, EditorRename);
    }
    std::unique_ptr<iTextPatternEditor> NewTextPatternEditor() override { return nullptr; }
    std::unique_ptr<iCaseTableEditor> NewCaseTableEditor() override { return nullptr; }
    void Beep() override {}
    void FilterApplyExternal(const std::vector<std::shared_ptr<cQNFilter>>&) override {}

    using cFilterManager::CompareFilterSets;
    using cFilterManager::LoadFilters;
    using cFilterManager::StoreFault;
    using cFilterManager::StoreFilters;

    TestLibraryServices Services;
    Counter Updates;
    bool EditorSaves = true;
    std::string EditorRename;

private:
    // Declared last and therefore destroyed first: the folder and its files are gone before the
    // base class is destroyed.
    QTemporaryDir dir_;
};
