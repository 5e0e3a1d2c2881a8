// The information window of a document: its file's path and dates, and a table of counts for the
// selection and the whole document. The byte counts are made when the window opens; the counting
// thread fills the other rows while the window is shown. Closing stops the thread and waits until
// no count holds the document's buffer.
#pragma once

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class cTextFileEditor;
class cTextInfo_GetInfo;

class cTextInfoWindow : public QDialog {
    Q_OBJECT

public:
    explicit cTextInfoWindow(QWidget* parent = nullptr);
    ~cTextInfoWindow() override;

    // Fills the window for the document window, starts the counting and runs modally.
    void ShowModal(cTextFileEditor& editor);

    enum Row { kBytes, kCharacters, kWords, kSentences, kHardLines, kParagraphs };
    // Each puts the row's two counts, once the window has closed nothing.
    void SetCounts(Row row, int32_t selection, int32_t document);
    void SetBytes(int32_t selection, int32_t document) { SetCounts(kBytes, selection, document); }
    void SetCharacters(int32_t selection, int32_t document) {
        SetCounts(kCharacters, selection, document);
    }
    // A count that failed shows why across both columns, whole in the row's tooltip.
    void SetFailed(Row row, const std::string& message);

    void pb_OK_Action() { close(); }
    // Opens the folder that holds the file.
    void pb_Reveal_Action();

    bool HasClosed = false;
    QPlainTextEdit* ef_FilePath;
    QLabel* st_DateCreated;
    QLabel* st_DateModified;
    QPushButton* pb_OK;
    QTableWidget* lb_Info;
    QPushButton* pb_Reveal;

protected:
    void Event_Close();
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    std::shared_ptr<cTextInfo_GetInfo> Task;
    std::optional<std::filesystem::path> File;
};
