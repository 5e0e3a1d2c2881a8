// The notes on the known issues of this release, which the version check and the Help menu show.
#pragma once

#include <QString>

namespace VersionNotesText {

// CR line breaks, paragraphs apart by an empty line.
QString Notes();

} // namespace VersionNotesText
