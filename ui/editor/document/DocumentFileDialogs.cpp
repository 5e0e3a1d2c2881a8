#include "ui/editor/document/DocumentFileDialogs.h"

#include "common/QtText.h"

#include <QFileDialog>

namespace {

DocumentFileDialogs::iFilePresenter* presenter = nullptr;

std::optional<std::filesystem::path> chosen(const QString& name) {
    if (name.isEmpty())
        return std::nullopt;
    return std::filesystem::path(QtText::toUtf8(name));
}

} // namespace

namespace DocumentFileDialogs {

void SetPresenter(iFilePresenter* filePresenter) {
    presenter = filePresenter;
}

std::optional<std::filesystem::path> OpenFile(const std::string& title) {
    if (presenter)
        return presenter->OpenFile(title);
    return chosen(QFileDialog::getOpenFileName(nullptr, QtText::fromUtf8(title)));
}

std::optional<std::filesystem::path> SaveFile(const std::string& title,
                                              const std::string& suggestedName) {
    if (presenter)
        return presenter->SaveFile(title, suggestedName);
    return chosen(QFileDialog::getSaveFileName(nullptr, QtText::fromUtf8(title),
                                               QtText::fromUtf8(suggestedName)));
}

} // namespace DocumentFileDialogs
