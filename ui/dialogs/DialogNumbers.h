// The one reader of numbers typed into dialog fields: a whole decimal number, blanks around it
// ignored, an optional sign, then digits only, within the signed 32-bit range. Nothing passes
// through a floating-point value, so the number a dialog checks is the number it returns.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace DialogNumbers {

// The field's number, or none for anything else (empty, letters, a fraction, an exponent, a
// value out of range).
std::optional<int32_t> ReadWholeNumber(const QString& text);

} // namespace DialogNumbers
