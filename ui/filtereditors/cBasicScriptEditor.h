// The editor of BASIC Script filters: the script, Test Compile, which compiles the script as it
// stands in the window without running it and selects the failing line, and the functions a
// script can call, listed from the script help database: a click shows a function's help, a
// double click inserts its call where the script's selection is. Saving never compiles: a
// script that does not compile is saved as it is. The window is resizable and reopens where it
// was last closed.
#pragma once

#include "ui/filtereditors/cFilterEditor.h"

class QPlainTextEdit;
class QTabWidget;
class cQNFBasicScript;
class cSqlListBox;
class cVLTextField;

class cBasicScriptEditor : public cFilterEditor {
    Q_OBJECT

public:
    void TestCompile();

    static constexpr const char* kNoErrors = "No compiler errors.";
    static constexpr const char* kErrorTemplate = "Line: ^0\rError Code: ^1\rError Message: ^2";
    static constexpr const char* kSnapshotKey = "SnapshotBasicScriptEditor";
    static constexpr int32_t kTextPoints = 14;

protected:
    void Layout() override;
    void Opened() override;
    void Closing() override;
    void MapToEditor() override;
    void MapToFilter() override;

private:
    cQNFBasicScript& EditedFilter() const;
    void LoadFunctions();
    void ShowFunctionHelp(int row);
    void InsertFunction(int row);
    void SelectLine(int32_t line);

    QTabWidget* tp_FilterPanel = nullptr;
    cVLTextField* ef_Script = nullptr;
    cSqlListBox* lb_Functions = nullptr;
    QPlainTextEdit* ef_FunctionHelp = nullptr;
};
