// The three pages of the first-run introduction and its one refusal.
#pragma once

#include <QString>

namespace IntroductionText {

QString Welcome();
QString Licence();
QString Tips();
// Shown by Next on the agreement page while "I Accept" is not selected.
QString Decline();

} // namespace IntroductionText
