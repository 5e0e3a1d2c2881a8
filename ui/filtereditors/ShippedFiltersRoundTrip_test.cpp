// Every filter of the shipped set, opened in its own editor and saved unchanged, stores the XML it
// had. A Save stamps the filter's modification date and marks it as changed by the user. A
// MultiFilter or Extract Data editor works on copies of the local members and saves those copies,
// and a copy of a filter has the creation and modification dates of the moment it was made: the
// members' two dates are the only other change. The edit-protected templates open in no editor.
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "library/LibraryDocument.h"

#include <QRegularExpression>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

std::string shippedSet() {
    std::ifstream in(std::string(VORLANE_TESTDATA) +
                         "/../../resources/Libraries/Original Filters.xml",
                     std::ios::binary);
    EXPECT_TRUE(in);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Blanks the values of the element's occurrences numbered from first (0 the first) up to, not
// including, last.
void blank(QString& xml, const char* element, qsizetype first, qsizetype last) {
    const QRegularExpression value(QStringLiteral("<%1 [^>]*>[^<]*</%1>").arg(element));
    QList<QRegularExpressionMatch> found;
    for (QRegularExpressionMatchIterator matches = value.globalMatch(xml); matches.hasNext();)
        found.append(matches.next());
    // From the back, so that the earlier positions stay where they were.
    for (qsizetype i = std::min(last, found.size()) - 1; i >= first; --i)
        xml.replace(found[i].capturedStart(), found[i].capturedLength(), element);
}

constexpr qsizetype kAll = std::numeric_limits<qsizetype>::max();

class ShippedFilters : public EditorTest {
protected:
    ShippedFilters() : EditorTest(FilterEditors::Makers(), shippedSet()) {}

    // The filter as the library stores it, with what a Save may change blanked.
    std::string stored(const std::string& name) {
        const auto filter = Manager().GetFilterByName(name, false);
        QString xml = QString::fromStdString(LibraryDocument::Write({filter}, {}));
        const bool membersCopied =
            filter->GetXmlType() == "multifilter" || filter->GetXmlType() == "extract data filter";
        // The filter's own elements come before its members'.
        blank(xml, "isusermodified", 0, 1);
        blank(xml, "datemodified", 0, membersCopied ? kAll : 1);
        if (membersCopied)
            blank(xml, "datecreated", 1, kAll);
        return xml.toStdString();
    }
};

} // namespace

TEST_F(ShippedFilters, EachSavedUnchangedInItsEditorStoresWhatItHad) {
    const std::vector<std::string> names = Manager().GetNamesAll();
    ASSERT_EQ(names.size(), LibraryDocument::Read(shippedSet()).Filters.size());
    size_t protectedOnes = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const bool editable = !Manager().GetFilterByName(name, false)->GetEditProtected();
        protectedOnes += editable ? 0 : 1;
        const std::string before = stored(name);
        ModalAnswer answer([](QWidget* window) { clickButton(window, QStringLiteral("Save")); });
        EXPECT_EQ(Manager().UserEditLibraryFilter(name), editable ? name : "");
        EXPECT_EQ(answer.answered(), editable);
        EXPECT_EQ(stored(name), before);
    }
    // The windows that offer editing say why a protected filter is refused; the library is silent.
    EXPECT_GT(protectedOnes, 0u);
    EXPECT_TRUE(dialogs.shown.empty());
}
