#include "library/LibraryScan.h"

#include "common/QtText.h"
#include "common/Utf8Text.h"
#include "core/text/streams/Utf8Validation.h"
#include "filters/model/StoredEncoding.h"
#include "filters/model/XmlDocumentReader.h"
#include "filters/model/XmlText.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The longest reference read: "&#x10FFFF;" less its ends.
constexpr size_t kLongestReference = 8;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameCharacter(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// ASCII letters in either case; the texts compared hold nothing else that could fold.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// An attribute value that means what it spells: no reference, nothing beyond ASCII.
bool isPlainValue(std::string_view value) {
    return std::all_of(value.begin(), value.end(),
                       [](char c) { return c != '&' && static_cast<unsigned char>(c) < 0x80; });
}

// Every character is one that XML allows and no reader treats apart: no C0 control but tab and
// line breaks, no DEL or C1 control, no U+FFFE or U+FFFF. The text is well-formed UTF-8.
bool hasPlainCharacters(std::string_view text) {
    const auto byte = [&](size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    constexpr uint64_t kOnes = 0x0101010101010101;
    constexpr uint64_t kHighs = 0x8080808080808080;
    for (size_t i = 0; i < text.size(); ++i) {
        // Eight printable ASCII characters at a time: none below a blank, none from DEL up.
        while (i + 8 <= text.size()) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if (((word - 0x20 * kOnes) | word | (word + kOnes)) & kHighs)
                break;
            i += 8;
        }
        if (i >= text.size())
            break;
        const unsigned char c = byte(i);
        if (c >= 0x20 && c < 0x7F)
            continue;
        if (c < 0x20 ? !isBlank(char(c)) : c == 0x7F)
            return false;
        if (c == 0xC2 && byte(i + 1) < 0xA0)
            return false;
        if (c == 0xEF && byte(i + 1) == 0xBF && byte(i + 2) >= 0xBE)
            return false;
    }
    return true;
}

// What an open element is to the list being looked for.
enum class Role { Other, Root, List, Item, Name };

// What a reference's body (between "&" and ";") stands for when the scan reads it itself: one
// of the five predefined entities, or a character reference to a character a document may hold.
std::optional<char32_t> plainReference(std::string_view body) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, character] : kEntities)
        if (body == entity)
            return char32_t(character);
    if (!body.starts_with('#'))
        return std::nullopt;
    std::string_view digits = body.substr(1);
    const bool hex = digits.starts_with('x');
    if (hex)
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    uint32_t code = 0;
    for (const char c : digits) {
        int value = -1;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        if (value < 0)
            return std::nullopt;
        code = code * (hex ? 16 : 10) + uint32_t(value);
        if (code > 0x10FFFF)
            return std::nullopt;
    }
    if (code < 0x20 && code != 0x9 && code != 0xA && code != 0xD)
        return std::nullopt;
    if ((code >= 0x7F && code < 0xA0) || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
        code == 0xFFFF)
        return std::nullopt;
    return char32_t(code);
}

struct Open {
    std::string_view Name;
    Role What;
};

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::optional<std::vector<LibraryScan::Item>> Run() {
        if (text_.starts_with(kByteOrderMark))
            pos_ = kByteOrderMark.size();
        if (at("<?xml") && pos_ + 5 < text_.size() && isBlank(text_[pos_ + 5]) && !declaration())
            return std::nullopt;
        if (!misc() || !atStartTag() || !elements({}) || !misc() || pos_ != text_.size())
            return std::nullopt;
        return std::move(items_);
    }

    // The text is one item of the list, read as it would be in its place in a library.
    std::optional<LibraryScan::Item> RunItem() {
        listSeen_ = true;
        if (!atStartTag() || !elements({{"root", Role::Root}, {"filters", Role::List}}) ||
            pos_ != text_.size() || items_.size() != 1)
            return std::nullopt;
        return std::move(items_.front());
    }

private:
    bool at(std::string_view what) const { return text_.substr(pos_).starts_with(what); }
    bool at(char what) const { return pos_ < text_.size() && text_[pos_] == what; }
    bool atStartTag() const {
        return at('<') && pos_ + 1 < text_.size() && isNameStart(text_[pos_ + 1]);
    }

    bool skip(std::string_view what) {
        if (!at(what))
            return false;
        pos_ += what.size();
        return true;
    }
    bool skip(char what) {
        if (!at(what))
            return false;
        ++pos_;
        return true;
    }

    // Whether any blank was skipped.
    bool skipBlanks() {
        const size_t start = pos_;
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
        return pos_ > start;
    }

    bool name(std::string_view& read) {
        const size_t start = pos_;
        if (pos_ >= text_.size() || !isNameStart(text_[pos_]))
            return false;
        while (pos_ < text_.size() && isNameCharacter(text_[pos_]))
            ++pos_;
        read = text_.substr(start, pos_ - start);
        // Names beginning with "xml" are reserved, and readers treat some apart.
        return (read[0] | 0x20) != 'x' || !sameIgnoringCase(read.substr(0, 3), "xml");
    }

    // A quoted value that holds no "<"; whether it holds a reference in references.
    bool quoted(std::string_view& value, bool& references) {
        if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\''))
            return false;
        const char quote = text_[pos_];
        references = false;
        for (size_t end = pos_ + 1; end < text_.size(); ++end) {
            const char c = text_[end];
            if (c == quote) {
                value = text_.substr(pos_ + 1, end - pos_ - 1);
                pos_ = end + 1;
                return true;
            }
            if (c == '<')
                return false;
            references |= c == '&';
        }
        return false;
    }

    // name = "value", blanks allowed around the "=".
    bool pair(std::string_view& key, std::string_view& value, bool& references) {
        if (!name(key))
            return false;
        skipBlanks();
        if (!skip('='))
            return false;
        skipBlanks();
        return quoted(value, references);
    }

    // A pair of the declaration, which holds no reference.
    bool pair(std::string_view& key, std::string_view& value) {
        bool references = false;
        return pair(key, value, references) && !references;
    }

    // <?xml version="1.0" [encoding="UTF-8"] [standalone="yes"|"no"] ?>
    bool declaration() {
        pos_ += 5;
        std::string_view key;
        std::string_view value;
        skipBlanks();
        if (!pair(key, value) || key != "version" || value != "1.0")
            return false;
        bool blank = skipBlanks();
        if (blank && at("encoding")) {
            if (!pair(key, value) || key != "encoding" || !sameIgnoringCase(value, "UTF-8"))
                return false;
            blank = skipBlanks();
        }
        if (blank && at("standalone")) {
            if (!pair(key, value) || key != "standalone" || (value != "yes" && value != "no"))
                return false;
            skipBlanks();
        }
        return skip("?>");
    }

    // Blanks and comments.
    bool misc() {
        for (;;) {
            skipBlanks();
            if (!at("<!--"))
                return true;
            if (!comment())
                return false;
        }
    }

    bool comment() {
        const size_t end = text_.find("--", pos_ + 4);
        if (end == std::string_view::npos || end + 2 >= text_.size() || text_[end + 2] != '>')
            return false;
        pos_ = end + 3;
        return true;
    }

    // A reference at `from` in the text, one of the five predefined entities or a character;
    // what it stands for is added to decoded when there is one. Returns where it ends.
    std::optional<size_t> reference(size_t from, std::string* decoded) const {
        const std::string_view window = text_.substr(from + 1, kLongestReference + 1);
        const size_t semicolon = window.find(';');
        if (semicolon == std::string_view::npos)
            return std::nullopt;
        const std::string_view body = window.substr(0, semicolon);
        const size_t end = from + 1 + semicolon;
        const std::optional<char32_t> character = plainReference(body);
        // A character reference is checked; in a name it is left to the document reader.
        if (!character || (decoded && body.starts_with('#')))
            return std::nullopt;
        if (decoded)
            Utf8Text::Append(*decoded, *character);
        return end + 1;
    }

    // Character data up to the next tag; decoded (a name's text) takes what it stands for.
    bool characters(std::string* decoded) {
        size_t end = text_.find('<', pos_);
        if (end == std::string_view::npos)
            end = text_.size();
        const std::string_view data = text_.substr(pos_, end - pos_);
        if (data.find("]]>") != std::string_view::npos)
            return false;
        // A line break of CR is the document reader's to translate.
        if (decoded && data.find('\r') != std::string_view::npos)
            return false;
        size_t from = 0;
        for (size_t amp = data.find('&'); amp != std::string_view::npos;
             amp = data.find('&', from)) {
            if (decoded)
                decoded->append(data.substr(from, amp - from));
            const std::optional<size_t> next = reference(pos_ + amp, decoded);
            if (!next || *next > end)
                return false;
            from = *next - pos_;
        }
        if (decoded)
            decoded->append(data.substr(from));
        pos_ = end;
        return true;
    }

    // The attributes of a start tag up to its ">" or "/>"; the value of "type" in type, that of
    // "encoding" in encoding_.
    bool attributes(std::string_view& type) {
        encoding_.reset();
        std::vector<std::string_view>& seen = attributeNames_;
        seen.clear();
        for (;;) {
            const bool blank = skipBlanks();
            if (at('>') || (at('/') && pos_ + 1 < text_.size() && text_[pos_ + 1] == '>'))
                return true;
            std::string_view key;
            std::string_view value;
            bool references = false;
            if (!blank || !pair(key, value, references) ||
                std::find(seen.begin(), seen.end(), key) != seen.end())
                return false;
            for (size_t amp = references ? value.find('&') : std::string_view::npos;
                 amp != std::string_view::npos; amp = value.find('&', amp + 1)) {
                const size_t from = size_t(value.data() - text_.data()) + amp;
                const std::optional<size_t> next = reference(from, nullptr);
                if (!next || *next > size_t(value.data() - text_.data()) + value.size())
                    return false;
            }
            seen.push_back(key);
            if (key == "type")
                type = value;
            else if (key == "encoding")
                encoding_ = value;
        }
    }

    // The role of an element by its name, its type and the element it is in; none when the
    // scan cannot tell what the document reader would make of it.
    std::optional<Role> roleOf(std::string_view element, std::string_view type,
                               const std::vector<Open>& open) {
        if (open.empty())
            return Role::Root;
        switch (open.back().What) {
        case Role::Root:
            if (listSeen_ || !sameIgnoringCase(element, "filters"))
                return Role::Other;
            listSeen_ = true;
            if (!isPlainValue(type))
                return std::nullopt;
            return sameIgnoringCase(type, "list") ? Role::List : Role::Other;
        case Role::List:
            items_.push_back({});
            nameSeen_ = false;
            return Role::Item;
        case Role::Item:
            if (nameSeen_ || !sameIgnoringCase(element, "name"))
                return Role::Other;
            nameSeen_ = true;
            // A name stored as anything but a plain string, or UTF-8 in base 64 as the program
            // writes it, is the document reader's to read.
            if (!isPlainValue(type))
                return std::nullopt;
            base64Name_ = sameIgnoringCase(type, "base64string");
            if (base64Name_ && encoding_ && *encoding_ != kUtf8Encoding)
                return std::nullopt;
            if (!base64Name_ && !sameIgnoringCase(type, "string"))
                return std::nullopt;
            return Role::Name;
        case Role::Name:
            return std::nullopt;
        case Role::Other:
            break;
        }
        return Role::Other;
    }

    // An element and everything in it, from the "<" of its start tag, inside the elements open
    // (the root when none is).
    bool elements(std::vector<Open> open) {
        const size_t outside = open.size();
        // Items hold no items: the one open starts here.
        size_t itemStart = 0;
        for (;;) {
            // At a "<": what follows it tells the markup.
            const size_t start = pos_;
            const char next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
            if (next == '/') {
                pos_ += 2;
                std::string_view element;
                if (!name(element))
                    return false;
                skipBlanks();
                if (!skip('>') || open.back().Name != element)
                    return false;
                if (open.back().What == Role::Item)
                    items_.back().Text = text_.substr(itemStart, pos_ - itemStart);
                // A name in base 64 is what it decodes to, as the reader decodes it.
                if (open.back().What == Role::Name && base64Name_)
                    items_.back().Name = XmlText::FromBase64Lines(items_.back().Name);
                open.pop_back();
                if (open.size() == outside)
                    return true;
            } else if (next == '!' && at("<!--")) {
                if (open.back().What == Role::Name || !comment())
                    return false;
            } else if (next == '!' && skip("<![CDATA[")) {
                const size_t end = text_.find("]]>", pos_);
                if (end == std::string_view::npos)
                    return false;
                if (open.back().What == Role::Name) {
                    const std::string_view data = text_.substr(pos_, end - pos_);
                    if (data.find('\r') != std::string_view::npos)
                        return false;
                    items_.back().Name += data;
                }
                pos_ = end + 3;
            } else if (next == '!' || next == '?') {
                return false;
            } else {
                ++pos_;
                std::string_view element;
                std::string_view type;
                if (!name(element) || !attributes(type) ||
                    open.size() >= size_t(XmlDocumentReader::kMaxElementDepth))
                    return false;
                const std::optional<Role> role = roleOf(element, type, open);
                if (!role)
                    return false;
                if (at('/')) {
                    pos_ += 2;
                    if (*role == Role::Item)
                        items_.back().Text = text_.substr(start, pos_ - start);
                    if (open.size() == outside)
                        return true;
                } else {
                    ++pos_;
                    if (*role == Role::Item)
                        itemStart = start;
                    open.push_back({element, *role});
                }
            }
            if (!characters(open.back().What == Role::Name ? &items_.back().Name : nullptr) ||
                pos_ >= text_.size())
                return false;
        }
    }

    // The encoding attribute of a name in base 64 that holds UTF-8, as the program writes it.
    static constexpr std::string_view kUtf8Encoding = "134217984";
    static_assert(StoredEncoding::kUTF8 == 134217984);

    std::string_view text_;
    size_t pos_ = 0;
    std::vector<LibraryScan::Item> items_;
    std::optional<std::string_view> encoding_;
    bool base64Name_ = false;
    // The names of the attributes of the tag being read, kept to reuse their room.
    std::vector<std::string_view> attributeNames_;
    bool listSeen_ = false;
    bool nameSeen_ = false;
};

// The character a reference the scan accepted stands for, added to text as UTF-8.
void appendReference(std::string_view body, std::string& text) {
    Utf8Text::Append(text, *plainReference(body));
}

// Character data with its references replaced, added to text.
void appendDecoded(std::string_view data, std::string& text) {
    for (size_t amp = data.find('&'); amp != std::string_view::npos; amp = data.find('&')) {
        text.append(data.substr(0, amp));
        const size_t semicolon = data.find(';', amp);
        appendReference(data.substr(amp + 1, semicolon - amp - 1), text);
        data.remove_prefix(semicolon + 1);
    }
    text.append(data);
}

} // namespace

namespace LibraryScan {

std::optional<std::vector<Item>> Scan(std::string_view text) {
    if (!isWellFormedUtf8(text.data(), text.size()) || !hasPlainCharacters(text))
        return std::nullopt;
    return Scanner(text).Run();
}

std::optional<Item> ScanItem(std::string_view text) {
    if (!isWellFormedUtf8(text.data(), text.size()) || !hasPlainCharacters(text))
        return std::nullopt;
    return Scanner(text).RunItem();
}

std::optional<Modelled> Model(std::string_view text) {
    if (text.find('\r') != std::string_view::npos)
        return std::nullopt;
    Modelled modelled{QDomDocument{QString()}, {}};
    // Every element has a start tag and most an end tag.
    modelled.Attributes.Reserve(size_t(std::count(text.begin(), text.end(), '<')) / 2);
    QDomDocument& document = modelled.Document;
    QDomNode current = document;
    // Names and plain values repeat element after element ("type", "version", "string", "1"):
    // each is converted once and shared.
    std::unordered_map<std::string_view, QString> converted;
    const auto shared = [&](std::string_view utf8) -> const QString& {
        const auto [at, added] = converted.try_emplace(utf8);
        if (added)
            at->second = QtText::fromUtf8(utf8);
        return at->second;
    };
    // Texts that follow each other (split at CDATA) make one node, as the reader makes them.
    std::string pending;
    const auto flush = [&] {
        if (!pending.empty())
            current.appendChild(document.createTextNode(QtText::fromUtf8(pending)));
        pending.clear();
    };
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] != '<') {
            const size_t end = std::min(text.find('<', pos), text.size());
            appendDecoded(text.substr(pos, end - pos), pending);
            pos = end;
        } else if (text.substr(pos).starts_with("</")) {
            flush();
            current = current.parentNode();
            pos = text.find('>', pos) + 1;
        } else if (text.substr(pos).starts_with("<!--")) {
            flush();
            const size_t end = text.find("-->", pos);
            current.appendChild(
                document.createComment(QtText::fromUtf8(text.substr(pos + 4, end - pos - 4))));
            pos = end + 3;
        } else if (text.substr(pos).starts_with("<![CDATA[")) {
            const size_t end = text.find("]]>", pos);
            pending.append(text.substr(pos + 9, end - pos - 9));
            pos = end + 3;
        } else {
            flush();
            size_t end = pos + 1;
            while (isNameCharacter(text[end]))
                ++end;
            QDomElement element =
                document.createElement(shared(text.substr(pos + 1, end - pos - 1)));
            pos = end;
            for (;;) {
                while (isBlank(text[pos]))
                    ++pos;
                if (text[pos] == '/' || text[pos] == '>')
                    break;
                end = text.find('=', pos);
                const std::string_view key = text.substr(pos, end - pos);
                pos = end + 1;
                while (isBlank(text[pos]))
                    ++pos;
                end = text.find(text[pos], pos + 1);
                const std::string_view raw = text.substr(pos + 1, end - pos - 1);
                if (raw.find_first_of("\t\n") != std::string_view::npos)
                    return std::nullopt;
                const QString& name = shared(key.substr(0, key.find_first_of(" \t\n")));
                pos = end + 1;
                if (raw.find('&') == std::string_view::npos) {
                    modelled.Attributes.Add(element, name, shared(raw));
                    continue;
                }
                std::string value;
                appendDecoded(raw, value);
                modelled.Attributes.Add(element, name, QtText::fromUtf8(value));
            }
            current = current.appendChild(element);
            if (text[pos] == '/') {
                current = current.parentNode();
                ++pos;
            }
            ++pos;
        }
    }
    return modelled;
}

} // namespace LibraryScan
