// The text of the about box, with "^version" where the version goes.
#pragma once

#include <QString>

namespace AboutBoxText {

// CR line breaks, paragraphs apart by an empty line; "^version" once, as the second word.
QString Template();

} // namespace AboutBoxText
