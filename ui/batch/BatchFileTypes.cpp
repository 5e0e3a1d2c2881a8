/*
 * Decides by extension first and asks the MIME database only when that fails, then builds the
 * matching file dialog filter from the same plain-text test.
 */
#include "ui/batch/BatchFileTypes.h"

#include "common/QtText.h"
#include "ui/desktop/FileTypes.h"

#include <QMimeDatabase>
#include <QStringList>

namespace BatchFileTypes {

namespace {

bool isPlainText(const QMimeType& type) {
    return type.isValid() && type.inherits(QStringLiteral("text/plain"));
}

} // namespace

bool IsTextFile(const std::filesystem::path& file) {
    if (FileTypes::IsOfType(file, "Text"))
        return true;
    static const QMimeDatabase database;
    return isPlainText(database.mimeTypeForFile(QtText::fromUtf8(file.string())));
}

QString DialogFilter(bool anyType) {
    if (anyType)
        return FileTypes::DialogFilters("Any");
    // The "Text" type's own patterns first, then those of every type that is plain text.
    const QString text = FileTypes::DialogFilters("Text");
    // Takes the patterns out of the parentheses: "Text (*.txt *.text)" becomes "*.txt *.text)",
    // loses its last character and splits into two. This relies on a single filter that ends with
    // its parenthesis.
    QStringList patterns =
        text.mid(text.indexOf(QLatin1Char('(')) + 1).chopped(1).split(QLatin1Char(' '));
    for (const QMimeType& type : QMimeDatabase().allMimeTypes())
        if (isPlainText(type))
            for (const QString& pattern : type.globPatterns())
                if (!patterns.contains(pattern))
                    patterns.append(pattern);
    return QStringLiteral("Text (%1)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace BatchFileTypes
