/*
 * Joins a help page from a fixed title and opening sentence, the pointer to the manual where asked
 * for, a blank line and the caller's sections unchanged.
 */
#include "ui/filtereditors/HelpPages.h"
#include "common/QtText.h"

namespace HelpPages {

QString Compose(const char* subject, Guide guide, const char* sections) {
    QString page = QStringLiteral("About This Help\nThis page explains ") +
                   QtText::fromUtf8(subject) +
                   QStringLiteral(" in brief, for users who know their way around filters.");
    // Begins with a space because it continues the opening's line.
    if (guide == Guide::Manual)
        page += QStringLiteral(" The manual takes you through building one step by step.");
    return page + QStringLiteral("\n\n") + QtText::fromUtf8(sections);
}

} // namespace HelpPages
