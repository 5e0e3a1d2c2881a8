#include "ui/desktop/FileTypes.h"

#include "common/QtText.h"

#include <QStringList>

#include <array>

namespace FileTypes {

namespace {

constexpr std::array<FileType, 4> kTypes{{{"Vorlane Filters", "xml"},
                                          {"Vorlane Preferences", "xml"},
                                          {"Any", ""},
                                          {"Text", "txt;.text"}}};

const FileType* find(const QString& name) {
    for (const FileType& type : kTypes)
        if (name == QLatin1String(type.name))
            return &type;
    return nullptr;
}

QStringList extensionsOf(const FileType& type) {
    QStringList extensions;
    for (QString extension :
         QString::fromLatin1(type.extensions).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        extensions.append(extension);
    }
    return extensions;
}

} // namespace

QString DialogFilters(const std::string& typeNames) {
    QStringList filters;
    for (const QString& name : QtText::fromUtf8(typeNames).split(QLatin1Char(';'))) {
        const FileType* type = find(name);
        if (!type)
            continue;
        QStringList patterns;
        for (const QString& extension : extensionsOf(*type))
            patterns.append(QStringLiteral("*.") + extension);
        if (patterns.isEmpty())
            patterns.append(QStringLiteral("*"));
        filters.append(QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' '))));
    }
    return filters.join(QStringLiteral(";;"));
}

bool IsOfType(const std::filesystem::path& file, const std::string& typeName) {
    const FileType* type = find(QtText::fromUtf8(typeName));
    if (!type)
        return false;
    const QStringList extensions = extensionsOf(*type);
    if (extensions.isEmpty())
        return true;
    QString extension = QtText::fromUtf8(file.extension().string());
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    return extensions.contains(extension, Qt::CaseInsensitive);
}

} // namespace FileTypes
