/*
 * Asks the installed presenter for a path if there is one and otherwise opens the Qt file box,
 * looking the presenter up afresh on each call. Either way a cancelled choice comes back as
 * nullopt.
 */
#include "ui/editor/document/DocumentFileDialogs.h"

#include "common/QtText.h"

#include <QFileDialog>

namespace {

// QFileDialog reports a cancel as an empty name, which must not turn into an empty path that looks
// like a choice.
std::optional<std::filesystem::path> chosen(const QString& name) {
    if (name.isEmpty())
        return std::nullopt;
    return std::filesystem::path(QtText::toUtf8(name));
}

} // namespace

namespace DocumentFileDialogs {

std::optional<std::filesystem::path> OpenFile(const std::string& title) {
    if (iFilePresenter* presenter = PresenterSlot.Get())
        return presenter->OpenFile(title);
    return chosen(QFileDialog::getOpenFileName(nullptr, QtText::fromUtf8(title)));
}

std::optional<std::filesystem::path> SaveFile(const std::string& title,
                                              const std::string& suggestedName) {
    if (iFilePresenter* presenter = PresenterSlot.Get())
        return presenter->SaveFile(title, suggestedName);
    return chosen(QFileDialog::getSaveFileName(nullptr, QtText::fromUtf8(title),
                                               QtText::fromUtf8(suggestedName)));
}

} // namespace DocumentFileDialogs
