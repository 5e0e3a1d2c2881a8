// The help pages of the filter editors open alike: an "About This Help" section that names what
// the page explains and for whom, and, where a step-by-step guide exists, where to find it.
#pragma once

#include <QString>

namespace HelpPages {

enum class Guide { None, Manual };

// The whole page: the opening section for subject ("the Replace Text filter"), then sections.
QString Compose(const char* subject, Guide guide, const char* sections);

} // namespace HelpPages
