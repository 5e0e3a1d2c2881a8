/*
 * Turns each stock question into a list of captions, roles and answer numbers and leaves the rest
 * to one shared routine, ask. That routine builds a box on the stack, runs it over the active
 * window and maps the pressed button back to its number. The plain message uses the same text and
 * placing helpers but has no answer to give, and the folder chooser runs a QFileDialog of its own.
 * Each call blocks in exec until the user ends the box, while events go on being handled.
 */
#include "ui/dialogs/MessageBoxPresenter.h"

#include "common/QtText.h"
#include "ui/dialogs/DialogLayout.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <initializer_list>
#include <vector>

namespace {

// Message and explanation come from data (names, system errors): shown as written, never as
// markup.
void setPlainTexts(QMessageBox& box, const std::string& message, const std::string& explanation) {
    box.setTextFormat(Qt::PlainText);
    box.setText(DialogLayout::ShownLineBreaks(QtText::fromUtf8(message)));
    box.setInformativeText(DialogLayout::ShownLineBreaks(QtText::fromUtf8(explanation)));
    // The box's text format covers only the main text; Qt keeps the explanation in a separate
    // child label, found here by its object name. Qt creates that label when a non-empty
    // explanation is set, so this must follow setInformativeText and finds nothing for an empty
    // one.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        label->setTextFormat(Qt::PlainText);
}

// One button of a question. The caption is borrowed, so the string behind it must live until ask
// has built its buttons.
struct Choice {
    const char* caption;
    QMessageBox::ButtonRole role;
    int32_t answer;
};

// Runs the box over the window it speaks for, the active one, instead of wherever a window
// manager puts a window of no parent; it keeps no parent, so that closing that window cannot
// delete it while it runs.
void runOverActiveWindow(QMessageBox& box) {
    // The box has not been shown yet, so adjustSize must settle its size before its centre is
    // used. For a window centred at (750, 500) and a box of 300 by 100, whose centre is (149, 49),
    // the box moves to (601, 451). With no active window the default placement stands.
    if (const QWidget* window = QApplication::activeWindow(); window && window != &box) {
        box.adjustSize();
        box.move(window->frameGeometry().center() - box.rect().center());
    }
    box.exec();
}

// Runs a box with the choices, the first one the default, and answers the chosen one's answer;
// Escape and closing answer closedAnswer.
int32_t ask(const std::string& title, const std::string& message, const std::string& explanation,
            int32_t icon, std::initializer_list<Choice> choices, int32_t closedAnswer,
            size_t defaultChoice = 0) {
    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QtText::fromUtf8(title));
    setPlainTexts(box, message, explanation);
    // Any number other than kIconCaution shows the information icon.
    box.setIcon(icon == CommonDialogs::kIconCaution ? QMessageBox::Warning
                                                    : QMessageBox::Information);
    // Each button is kept with its answer, because QMessageBox arranges buttons by role to suit
    // the platform, so their place on screen does not tell which choice they are.
    std::vector<std::pair<QAbstractButton*, int32_t>> buttons;
    for (const auto& choice : choices)
        buttons.emplace_back(box.addButton(QtText::fromUtf8(choice.caption), choice.role),
                             choice.answer);
    // defaultChoice counts in the order the choices are written and must be below their number.
    box.setDefaultButton(static_cast<QPushButton*>(buttons[defaultChoice].first));
    // Escape and the window's close button press this button, which is never shown, so that
    // neither can stand for a choice.
    QPushButton* closer = box.addButton(QMessageBox::Cancel);
    closer->hide();
    box.setEscapeButton(closer);
    runOverActiveWindow(box);
    // The hidden closer is not in this list, so Escape matches nothing here and falls through to
    // closedAnswer.
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    return closedAnswer;
}

} // namespace

// Qt takes the only button of a box as its escape button, so Escape and closing end this one just
// as OK does.
void MessageBoxPresenter::MsgDialog(const std::string& text) {
    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    setPlainTexts(box, text, {});
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    runOverActiveWindow(box);
}

int32_t MessageBoxPresenter::YNDialog(const std::string& title, const std::string& message,
                                      const std::string& explanation, int32_t icon) {
    return ask(title, message, explanation, icon,
               {{"Yes", QMessageBox::YesRole, 1}, {"No", QMessageBox::NoRole, 0}}, 0);
}

// Differs from YNDialog only in the default, index 1, so that Return answers 0 for "No" instead of
// 1.
int32_t MessageBoxPresenter::NYDialog(const std::string& title, const std::string& message,
                                      const std::string& explanation, int32_t icon) {
    return ask(title, message, explanation, icon,
               {{"Yes", QMessageBox::YesRole, 1}, {"No", QMessageBox::NoRole, 0}}, 0, 1);
}

int32_t MessageBoxPresenter::SDCDialog(const std::string& title, const std::string& message,
                                       const std::string& explanation, int32_t icon) {
    // Save and Discard are both nonzero, so a caller has to compare the number and not just test
    // for truth.
    return ask(title, message, explanation, icon,
               {{"Save", QMessageBox::AcceptRole, 1},
                {"Discard", QMessageBox::DestructiveRole, 2},
                {"Cancel", QMessageBox::RejectRole, 0}},
               0);
}

CommonDialogs::NoticeAnswer MessageBoxPresenter::OptionalMsgDialog(const std::string& title,
                                                                   const std::string& message,
                                                                   const std::string& explanation,
                                                                   int32_t icon) {
    using CommonDialogs::NoticeAnswer;
    // "Don't Show Again" has the reject role, yet Escape presses the hidden closer instead, so
    // closing the notice is never taken for switching it off.
    return NoticeAnswer(
        ask(title, message, explanation, icon,
            {{"OK", QMessageBox::AcceptRole, int32_t(NoticeAnswer::OK)},
             {"Don't Show Again", QMessageBox::RejectRole, int32_t(NoticeAnswer::DontShowAgain)}},
            int32_t(NoticeAnswer::Closed)));
}

int32_t MessageBoxPresenter::ChoiceDialog(const std::string& title, const std::string& message,
                                          const std::string& explanation, int32_t icon,
                                          const std::string& action, const std::string& alternate) {
    return ask(title, message, explanation, icon,
               {{action.c_str(), QMessageBox::AcceptRole, 1},
                {alternate.c_str(), QMessageBox::ActionRole, 2},
                {"Cancel", QMessageBox::RejectRole, 0}},
               0);
}

std::optional<std::filesystem::path>
MessageBoxPresenter::FolderDialog(const std::string& title, const std::string& prompt,
                                  const std::optional<std::filesystem::path>& initial) {
    // Lives on the stack until the end, since the selection is read from it after exec has
    // returned.
    QFileDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // The platform's own chooser would ignore the captions.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    // Takes effect only together with the Directory mode set above.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setWindowTitle(QtText::fromUtf8(title));
    dialog.setLabelText(QFileDialog::FileName, QtText::fromUtf8(prompt));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancel"));
    if (initial)
        dialog.setDirectory(QtText::fromUtf8(initial->string()));
    // Cancel, Escape and closing all end exec without Accepted and so give no folder.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(QtText::toUtf8(dialog.selectedFiles().first()));
}
