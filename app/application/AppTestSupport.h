// Window and hot-task layers for tests that open nothing and record, in order, each call that
// would open, show or start something; questions answer as the test sets.
#pragma once

#include "app/application/iAppReporter.h"
#include "app/application/iBatchServices.h"
#include "app/application/iEditorFilters.h"
#include "app/application/iGlobalMenu.h"
#include "app/application/iHotTaskKit.h"
#include "app/application/iLibraryWindowServices.h"
#include "app/application/iMenuCommandServices.h"
#include "app/application/iShellServices.h"
#include "app/application/iWindowServices.h"
#include "common/CommonDialogs.h"
#include "filters/model/cHotTrigger.h"
#include "library/iLibraryDialogs.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Tells the user through the installed dialog presenter, as the window layer's reporter does, so
// that a test's ScriptedDialogs records what the application says.
struct DialogsReporter : iAppReporter {
    void ShowMessage(const std::string& text) override { CommonDialogs::MsgDialog(text); }
};

// The reporter for a test's application; it keeps no state.
inline iAppReporter& TestReporter() {
    // One object for the whole program, built at the first call, even though the function stands
    // in a header. Its address stays good until the program ends, so an AppServices may keep the
    // pointer for as long as it likes.
    static DialogsReporter reporter;
    return reporter;
}

// Each command appends its name to calls, with an argument behind it where a test must tell two
// uses apart, so a test can compare the whole list. The questions GetAllEditors and
// GetNonFloaterEditor's like, and the busy cursor, leave no entry and so do not disturb that
// comparison.
struct RecordingWindowServices : iWindowServices {
    std::vector<iEditorWindow*> GetAllEditors() override { return {}; }
    void SetBusyCursor(bool) override {}
    iEditorFilters* GetFrontNonFloaterEditor() override { return frontEditor; }
    // Only the selection type is recorded: a type of 2 gives "UserSelectFilter 2". The answer is
    // whatever the test put in selection, and an empty list until it does.
    std::vector<std::string> UserSelectFilter(const std::string&, const std::string&,
                                              int selectionType) override {
        calls.push_back("UserSelectFilter " + std::to_string(selectionType));
        return selection;
    }
    void CreateGlobalFilterPalette() override { calls.push_back("CreateGlobalFilterPalette"); }
    void OpenGlobalFilterPalette() override { calls.push_back("OpenGlobalFilterPalette"); }
    void UserNewTextEditor() override { calls.push_back("UserNewTextEditor"); }
    void UserOpenFile(bool anyType) override {
        calls.push_back(anyType ? "UserOpenFile any" : "UserOpenFile");
    }
    void UserOpenClipboard() override { calls.push_back("UserOpenClipboard"); }
    void MinimizeAllDocuments() override { calls.push_back("MinimizeAllDocuments"); }
    void QuitProgram() override { calls.push_back("QuitProgram"); }
    void ShowReadyEditor() override { calls.push_back("ShowReadyEditor"); }
    void OpenFileInEditor(const std::filesystem::path& file) override {
        calls.push_back("OpenFileInEditor " + file.string());
    }
    // One entry for the whole call, not one for each file: /a and /b to be printed give
    // "PrintDocuments /a /b". An empty list of files gives the bare word, without a space after
    // it.
    void OpenDocuments(const std::vector<std::filesystem::path>& files, bool print) override {
        std::string call = print ? "PrintDocuments" : "OpenDocuments";
        for (const auto& file : files) {
            call += ' ';
            call += file.string();
        }
        calls.push_back(call);
    }

    std::vector<std::string> calls;
    std::vector<std::string> selection;
    // Not owned. It is null until the test sets it, which stands for no editor in front.
    iEditorFilters* frontEditor = nullptr;
};

// Library windows that record each call and answer as a user who chose something would.
struct RecordingLibraryWindowServices : iLibraryWindowServices {
    void OpenFilterLibrary() override { calls.push_back("OpenFilterLibrary"); }
    // The text asked is recorded, so a test can check the wording, and the answer is yes each
    // time; the path where the user declines is not reached through this class.
    bool AskToProceed(const std::string& text) override {
        calls.push_back("AskToProceed " + text);
        return true;
    }
    void ShowNotice(const std::string& text) override { calls.push_back("ShowNotice " + text); }
    void CloseNotice() override { calls.push_back("CloseNotice"); }
    void RevealFolder(const std::filesystem::path& folder) override {
        calls.push_back("RevealFolder " + folder.string());
    }
    int32_t SelectFilterType() override { return 3; }
    // The category is overwritten with a text of its own, so a test can see whether the caller
    // takes up what the dialog hands back through the reference. The call itself is not recorded.
    std::vector<std::string> SelectFilters(std::string& category, const std::string&,
                                           int32_t) override {
        category = "Shown Last";
        return {"Chosen"};
    }
    bool ConfirmFilterList(const std::string&, const std::vector<std::string>&) override {
        return true;
    }
    bool AskFilterCategory(std::string& category) override {
        category = "Entered";
        return true;
    }
    // Accepts every filter offered, in the order given, and answers with replacing, so an import
    // runs through without leaving any out.
    std::vector<std::shared_ptr<cQNFilter>>
    ChooseImportFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters,
                        int32_t& response) override {
        response = iLibraryDialogs::kImportReplace;
        return filters;
    }
    // The suggested name ends up in the answer: "Tests" gives "/chosen/Tests". Nothing is created
    // on the disk, and since a path is always returned, cancelling is not covered.
    std::optional<std::filesystem::path> AskSaveFiltersFile(const std::string& name) override {
        return "/chosen/" + name;
    }
    std::optional<std::filesystem::path> AskOpenFiltersFile() override { return "/chosen/open"; }

    std::vector<std::string> calls;
};

// The window layer with the windows of the menu commands, the batch windows and the shell's
// windows, recording into the same list.
struct RecordingMenuCommandServices : RecordingWindowServices,
                                      iMenuCommandServices,
                                      iBatchServices,
                                      iShellServices {
    void UserNewBatchEditor() override { calls.push_back("UserNewBatchEditor"); }
    // The run ends inside this call, before it returns, with an empty text, which is how a run
    // without failures reports. The request must not be null. The filter names and files are not
    // recorded; a test that needs them, or needs the run to last, has to use another
    // iBatchServices.
    void FilterDocuments(const std::vector<std::string>&, const std::vector<std::filesystem::path>&,
                         std::shared_ptr<iBatchRequest> request) override {
        calls.push_back("FilterDocuments");
        request->Ended({});
    }
    bool RunIntroduction() override {
        calls.push_back("RunIntroduction");
        return introductionFinished;
    }
    void UserOpenAboutBox() override { calls.push_back("UserOpenAboutBox"); }
    void OpenPreferencesDialog() override { calls.push_back("OpenPreferencesDialog"); }
    void ShowVersionNotes() override { calls.push_back("ShowVersionNotes"); }
    void ShowAllDocuments() override { calls.push_back("ShowAllDocuments"); }
    // The encodings that came in are recorded before they are overwritten, so the entry shows what
    // the dialog would have displayed. Unless encodingsChosen is set it returns false and leaves
    // both strings as they were, like a user who cancels.
    bool EditFileEncodings(std::string& openEncoding, std::string& saveEncoding) override {
        calls.push_back("EditFileEncodings " + openEncoding + " " + saveEncoding);
        if (!encodingsChosen)
            return false;
        openEncoding = chosenOpen;
        saveEncoding = chosenSave;
        return true;
    }
    // The prompt's values are kept first, because code and text are both input and answer and
    // would be lost below. Without a characterTyped the call returns false and changes neither;
    // with one, code becomes -1 and the typed text is in text.
    bool InputChar(const std::string& message, int32_t& code, std::string& text) override {
        calls.push_back("InputChar");
        promptMessage = message;
        promptCode = code;
        promptText = text;
        if (!characterTyped)
            return false;
        code = -1;
        text = *characterTyped;
        return true;
    }
    void GoKWEmail() override { calls.push_back("GoKWEmail"); }
    void GoKWWeb() override { calls.push_back("GoKWWeb"); }

    bool introductionFinished = true;
    bool encodingsChosen = false;
    std::string chosenOpen;
    std::string chosenSave;
    // No value means the prompt is cancelled, which is different from a value holding an empty
    // string: that one counts as an answer.
    std::optional<std::string> characterTyped;
    std::string promptMessage;
    int32_t promptCode = 0;
    std::string promptText;
};

// A status-bar menu that records its calls in the list it is given; Open succeeds as set.
struct RecordingGlobalMenu : iGlobalMenu {
    // The list is held by reference, so it must outlive the menu. Several recorders can be given
    // the same list, and the entries then show the order of calls between them.
    RecordingGlobalMenu(std::vector<std::string>& log, bool opens) : log(log), opens(opens) {}
    // The call is recorded whether or not it succeeds. With opens false the menu counts as closed
    // afterwards, even if it was open before.
    bool Open() override {
        log.push_back("Open");
        isOpen = opens;
        return opens;
    }
    void Close() override {
        log.push_back("Close");
        isOpen = false;
    }
    bool GetIsOpen() override { return isOpen; }
    void Reset() override { log.push_back("Reset"); }
    void EnableGlobalMenu(bool enabled) override {
        log.push_back(enabled ? "EnableGlobalMenu on" : "EnableGlobalMenu off");
    }
    void FiltersUpdate() override { log.push_back("FiltersUpdate"); }

    std::vector<std::string>& log;
    bool opens;
    bool isOpen = false;
};

// A hot-task layer whose scanner records its calls in the list it is given and whose built-in
// tasks keep their kind and trigger.
struct RecordingHotTasks : iHotTaskKit {
    // The scanner keeps no state of its own: it writes to its owner and reads from it. A test can
    // therefore steer and inspect it through the RecordingHotTasks even when the scanner belongs
    // to the code under test. The owner must outlive it.
    struct Scanner : iHotTaskScanner {
        explicit Scanner(RecordingHotTasks& owner) : owner(owner) {}
        void SetExclusive(bool exclusive) override {
            owner.log.push_back(exclusive ? "SetExclusive on" : "SetExclusive off");
        }
        // The pointers are kept in the order added, a repeated one twice, and are not owned.
        // Nothing here takes one out again, not even Stop.
        void AddProvider(iHotTaskProvider* provider) override {
            owner.log.push_back("AddProvider");
            owner.providers.push_back(provider);
        }
        void Refresh() override { owner.log.push_back("Refresh"); }
        void Start() override { owner.log.push_back("Start"); }
        void Stop() override { owner.log.push_back("Stop"); }
        // Answers with the flag the test set. Start and Stop only record and do not touch it, so a
        // test that needs a watching scanner sets watching itself.
        bool IsWatching() override { return owner.watching; }
        std::string UnavailableReason() override { return owner.unavailableReason; }
        RecordingHotTasks& owner;
    };
    struct Task : iHotTask {
        Task(BuiltInHotTask kind, std::shared_ptr<cHotTrigger> trigger)
            : kind(kind), trigger(std::move(trigger)) {}
        // The answer comes from the real trigger, so a test can check which corner or keys set the
        // task off. The trigger must not be null once this is called.
        bool HotTaskTest(int32_t corner, const std::vector<int32_t>& keys) override {
            return trigger->Test(corner, keys);
        }
        void HotTaskDo() override {}
        bool ReleaseKeys() override { return true; }
        bool BackgroundOnly() override { return false; }
        BuiltInHotTask kind;
        std::shared_ptr<cHotTrigger> trigger;
    };

    explicit RecordingHotTasks(std::vector<std::string>& log) : log(log) {}
    // Every call makes a new scanner, and all of them share this object's log, providers and
    // flags. They hold a reference to it, so it must stay in place while one of them lives.
    std::unique_ptr<iHotTaskScanner> NewHotTaskScanner() override {
        log.push_back("NewHotTaskScanner");
        return std::make_unique<Scanner>(*this);
    }
    // Unlike the scanner's making, this leaves no entry in the log. A test learns what was asked
    // for from the kind and trigger of the Task returned.
    std::shared_ptr<iHotTask> NewBuiltInTask(BuiltInHotTask kind,
                                             std::shared_ptr<cHotTrigger> trigger) override {
        return std::make_shared<Task>(kind, std::move(trigger));
    }

    std::vector<std::string>& log;
    std::vector<iHotTaskProvider*> providers;
    bool watching = false;
    std::string unavailableReason;
};
