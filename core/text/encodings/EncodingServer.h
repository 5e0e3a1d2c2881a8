// The program's one list of text encodings: 92 names in a fixed order, the vocabulary of every
// encoding choice (popups show them in this order, preferences store them).
#pragma once

#include "core/text/encodings/TextEncoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace EncodingServer {

// Appends the 92 names and their encodings in table order, equal indices belonging together.
void GetEncodings(std::vector<std::string>& names, std::vector<TextEncoding>& encodings);

std::vector<std::string> GetEncodingNames();

// The names of the encodings this system can convert with, in table order: the ones to offer.
// The others are still known by name, so that a stored choice keeps its meaning.
std::vector<std::string> GetServedEncodingNames();

// The encoding of a table name, or of a character-set name from outside ("utf-8", "latin1",
// "windows-1252", "shift_jis"...) through its IANA aliases, letter case ignored; none when the
// name stands for no encoding of the table.
std::optional<TextEncoding> GetEncodingByName(std::string_view name);

} // namespace EncodingServer
