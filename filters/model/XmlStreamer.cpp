/*
 * Turns Variants into typed XML elements and back. Writing goes through AppendData, which names
 * the type by the kind of value and calls itself for lists. Reading goes through GetData, which
 * picks a decoder by the type attribute and asks the factories for an object when the type is none
 * of its own. Objects get the streamer itself and can call back into it, so reading counts its
 * levels in readDepth_. List items pass through ReadItem, which turns the failure of an outermost
 * item into an entry in problems_ and lets the rest of the list be read.
 */
#include "filters/model/XmlStreamer.h"

#include "common/CaseFold.h"
#include "common/QtText.h"
#include "common/Universals.h"
#include "filters/model/FactoryRegistry.h"
#include "filters/model/StoredEncoding.h"
#include "filters/model/XmlDocumentReader.h"
#include "filters/model/XmlSerializer.h"
#include "filters/model/XmlText.h"
#include "filters/model/iInstanceFactory.h"

#include <QDomText>

#include <algorithm>

namespace {

const QString kType = QStringLiteral("type");
const QString kVersion = QStringLiteral("version");
const QString kCount = QStringLiteral("count");
const QString kEncoding = QStringLiteral("encoding");

// Far more levels than the deepest stored object (nested filter lists included) uses; elements
// per value level are at most a few, so this limit speaks before the document's.
constexpr int kMaxNesting = 256;

// Whether the element bears the name, letter case aside, as CaseFold compares them; an ASCII
// tag (every stored one) is compared where it stands, without a conversion.
bool isNamed(const XmlNode& element, const std::string& name) {
    const QString tag = element.tagName();
    // Comparing UTF-16 units with bytes one to one works only when both sides are ASCII; elsewhere
    // one character may take a different number of each.
    const bool ascii =
        std::all_of(tag.begin(), tag.end(), [](QChar c) { return c.unicode() < 0x80; }) &&
        std::all_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x80; });
    if (!ascii)
        return CaseFold::Equal(QtText::toUtf8(tag), name);
    // Folded here rather than by Qt, whose folding reads its Unicode tables even for ASCII.
    return tag.size() == qsizetype(name.size()) &&
           std::equal(tag.begin(), tag.end(), name.begin(), [](QChar t, char n) {
               return CaseFold::FoldAscii(char(t.unicode())) == CaseFold::FoldAscii(n);
           });
}

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_' || c == u':';
}

bool isNameChar(QChar c) {
    return isNameStart(c) || c.isDigit() || c.isMark() || c == u'-' || c == u'.';
}

// An element name that would make the document unreadable is refused before it is written.
void checkElementName(const QString& name) {
    // Emptiness is tested first because name[0] needs a character. A digit may follow but not
    // lead: "item0" passes, "0item" does not.
    bool valid = !name.isEmpty() && isNameStart(name[0]);
    for (qsizetype i = 1; valid && i < name.size(); ++i)
        valid = isNameChar(name[i]);
    if (!valid)
        Universals::ThrowError("\"" + QtText::toUtf8(name) + "\" is not a valid element name.");
}

std::string itemName(size_t index) {
    return "item" + std::to_string(index);
}

} // namespace

// Null factories fall back to the application's registry, so GetObject can use factories_
// unchecked.
XmlStreamer::XmlStreamer(const std::string& text, iInstanceFactory* factories)
    : factories_(factories ? factories : &FactoryRegistry::Application()) {
    Parse(text);
}

// Takes a finished document in place of text. The attributes given with it are looked up before
// those on the elements, see GetAttribute.
XmlStreamer XmlStreamer::OfDocument(QDomDocument document, ElementAttributes attributes) {
    XmlStreamer streamer;
    streamer.Stream = std::move(document);
    streamer.attributes_ = std::move(attributes);
    return streamer;
}

// An empty text is no error but gives a bare root element, so a new streamer can be written to at
// once.
void XmlStreamer::Parse(const std::string& text) {
    // Built aside first: when Read raises, the streamer keeps its former document, attributes and
    // problems.
    QDomDocument document;
    if (text.empty())
        document.appendChild(document.createElement(QStringLiteral("root")));
    else
        document = XmlDocumentReader::Read(QByteArray(text.data(), qsizetype(text.size())));
    Stream = document;
    attributes_ = {};
    problems_.clear();
}

XmlNode XmlStreamer::AppendNode(XmlNode parent, const std::string& name, const std::string& type,
                                int32_t version) {
    XmlNode node = AppendNode(parent, name);
    node.setAttribute(kType, QtText::fromUtf8(type));
    node.setAttribute(kVersion, QString::number(version));
    return node;
}

XmlNode XmlStreamer::AppendNode(XmlNode parent, const std::string& name) {
    const QString tag = QtText::fromUtf8(name);
    checkElementName(tag);
    XmlNode node = Stream.createElement(tag);
    parent.appendChild(node);
    return node;
}

void XmlStreamer::AppendData(XmlNode parent, const std::string& name, const Variant& value) {
    auto appendText = [&](const char* type, const std::string& text) {
        SetNodeText(AppendNode(parent, name, type, 1), text);
    };
    const auto& data = value.Data();
    if (std::holds_alternative<Nil>(data)) {
        AppendNode(parent, name, "nil", 1);
    } else if (const auto* integer = std::get_if<int32_t>(&data)) {
        appendText("integer", XmlText::IntegerText(*integer));
    } else if (const auto* real = std::get_if<double>(&data)) {
        appendText("float", XmlText::FloatText(*real));
    } else if (const auto* date = std::get_if<QDateTime>(&data)) {
        appendText("datetime", XmlText::DateTimeText(*date));
    } else if (value.IsString()) {
        AppendString(parent, name, value.StringBytes());
    } else if (const auto* flag = std::get_if<bool>(&data)) {
        appendText("boolean", XmlText::BooleanText(*flag));
    } else if (const auto* colour = std::get_if<Rgb>(&data)) {
        appendText("rgb", XmlText::RgbText(*colour));
    } else if (const auto* list = std::get_if<VariantList>(&data)) {
        AppendData(parent, name, *list);
    } else if (const auto object = value.ObjectAs<iXmlStreamObject>()) {
        XmlNode node;
        object->ToXmlStream(*this, parent, name, node);
    }
}

void XmlStreamer::AppendData(XmlNode parent, const std::string& name, const VariantList& values) {
    XmlNode list = AppendNode(parent, name, "list", 1);
    // The count holds the highest index, not the number of items: 3 values give 2, an empty list
    // gives -1. The cast comes before the subtraction because an unsigned 0 would wrap round.
    // GetListItems does not consult it.
    list.setAttribute(kCount, QString::number(qlonglong(values.size()) - 1));
    for (size_t i = 0; i < values.size(); ++i)
        AppendData(list, itemName(i), values[i]);
}

void XmlStreamer::AppendString(XmlNode parent, const std::string& name, const std::string& bytes) {
    // Texts are UTF-8 and byte strings carry no encoding of their own, so both are marked UTF-8.
    XmlNode node = AppendNode(parent, name, "base64string", 1);
    node.setAttribute(kEncoding, QString::number(StoredEncoding::kUTF8));
    SetNodeText(node, ToXmlString(bytes));
}

// Adds a text node rather than replacing one, while GetNodeText reads just the first child. It is
// therefore meant to be called once, on an element that is still empty.
void XmlStreamer::SetNodeText(XmlNode node, const std::string& text) {
    node.appendChild(Stream.createTextNode(QtText::fromUtf8(text)));
}

XmlNode XmlStreamer::GetRoot() const {
    return Stream.documentElement();
}

std::string XmlStreamer::ToString() const {
    return XmlSerializer::ToText(Stream);
}

void XmlStreamer::FromString(const std::string& text) {
    Parse(text);
}

std::string XmlStreamer::ToXmlString(std::string_view bytes) {
    return XmlText::ToBase64Lines(bytes);
}

std::string XmlStreamer::FromXmlString(std::string_view text) {
    return XmlText::FromBase64Lines(text);
}

// Held attributes win over the element's own, which are asked only when nothing is held for the
// node. An attribute found in neither place comes back as an empty string.
QString XmlStreamer::GetAttribute(const XmlNode& node, const QString& name) const {
    if (!attributes_.IsEmpty())
        if (std::optional<QString> held = attributes_.Find(node, name))
            return *std::move(held);
    return node.attribute(name);
}

// One child is enough because XmlDocumentReader joins neighbouring texts into one node. When a
// comment or an element stands first, the result is empty.
std::string XmlStreamer::GetNodeText(const XmlNode& node) const {
    const QDomNode first = node.firstChild();
    return first.isText() ? QtText::toUtf8(first.nodeValue()) : std::string();
}

XmlNode XmlStreamer::FindNode(const XmlNode& parent, const std::string& name) const {
    for (XmlNode child = parent.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        if (isNamed(child, name))
            return child;
    return XmlNode();
}

XmlStreamer::NestingGuard::NestingGuard(XmlStreamer& streamer) : streamer_(streamer) {
    // Tested before the increment, because a constructor that raises leaves no object whose
    // destructor could undo the count. With the limit at 256, depths 0 to 255 pass and the 257th
    // level raises.
    if (streamer_.readDepth_ >= kMaxNesting)
        Universals::ThrowError("Values are nested more than " + std::to_string(kMaxNesting) +
                               " levels deep.");
    ++streamer_.readDepth_;
}

Variant XmlStreamer::GetData(const XmlNode& node) {
    const NestingGuard level(*this);
    // A missing type gives an empty string, which matches none of the kinds below and ends in
    // GetObject.
    const std::string type = QtText::toUtf8(GetAttribute(node, kType));
    const auto is = [&](std::string_view kind) { return CaseFold::Equal(type, kind); };
    if (is("nil"))
        return Nil{};
    if (is("integer"))
        return XmlText::LeadingInteger(GetNodeText(node));
    if (is("float"))
        return XmlText::LeadingFloat(GetNodeText(node));
    if (is("datetime")) {
        // An unreadable date reads as nil, so the field it was meant for keeps its value.
        const auto date = XmlText::ParseDateTime(GetNodeText(node));
        return date ? Variant(*date) : Variant();
    }
    if (is("string"))
        return GetString(node);
    if (is("base64string"))
        return GetBase64String(node);
    if (is("boolean"))
        return XmlText::ParseBoolean(GetNodeText(node));
    if (is("rgb"))
        return XmlText::ParseRgb(GetNodeText(node));
    if (is("asciilist"))
        return GetAsciiListString(node);
    if (is("list"))
        return GetListItems(node);
    return GetObject(node, type);
}

Variant XmlStreamer::GetObject(const XmlNode& node, const std::string& type) {
    // The cast gives null both when the factories return no object and when the object does not
    // offer iXmlStreamObject; either way the value reads as nil.
    const auto object = factories_->CreateInstance(type).ObjectAs<iXmlStreamObject>();
    if (!object)
        return Nil{};
    object->FromXmlStream(*this, node);
    return object;
}

// A missing element and a stored nil look the same to the caller.
Variant XmlStreamer::GetData(const XmlNode& parent, const std::string& name) {
    const XmlNode node = FindNode(parent, name);
    return node.isNull() ? Variant() : GetData(node);
}

// Judges only the first element of that name: when it is not a list, a later list with the same
// name is not looked for.
XmlNode XmlStreamer::FindList(const XmlNode& parent, const std::string& name) const {
    const XmlNode list = FindNode(parent, name);
    return list.isNull() || !CaseFold::Equal(QtText::toUtf8(GetAttribute(list, kType)), "list")
               ? XmlNode()
               : list;
}

// Appends to what values already holds, and leaves it untouched when there is no such list.
void XmlStreamer::GetData(const XmlNode& parent, const std::string& name, VariantList& values) {
    const XmlNode list = FindList(parent, name);
    if (list.isNull())
        return;
    for (Variant& value : GetListItems(list))
        values.push_back(std::move(value));
}

// Reads into an object the caller already has. A false result means the element is missing or of
// another type, and the target has not been touched. The level is counted here because this path
// does not pass through GetData(node).
bool XmlStreamer::GetData(const XmlNode& parent, const std::string& name,
                          iXmlStreamObject& target) {
    const XmlNode node = FindNode(parent, name);
    if (node.isNull() ||
        !CaseFold::Equal(QtText::toUtf8(GetAttribute(node, kType)), target.GetXmlType()))
        return false;
    const NestingGuard level(*this);
    target.FromXmlStream(*this, node);
    return true;
}

VariantList XmlStreamer::GetListItems(const XmlNode& list) {
    // Only elements are items: text between the items of a hand-edited list is not a value.
    VariantList values;
    for (XmlNode item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        values.push_back(GetListItem(item));
    return values;
}

Variant XmlStreamer::GetListItem(const XmlNode& item) {
    Variant value;
    // On failure value stays nil and is still returned, so the list keeps one entry per element
    // and later items keep their positions.
    const bool read = ReadItem(item, [&] { value = GetData(item); });
    // ReadItem has restored itemDepth_ by now, so 0 means that this was an outermost item; a nil
    // further inside is not recorded here.
    if (read && value.IsNil() && itemDepth_ == 0 &&
        !CaseFold::Equal(QtText::toUtf8(GetAttribute(item, kType)), "nil"))
        problems_.push_back({item, QtText::toUtf8(GetAttribute(item, kType)), "Unknown type."});
    return value;
}

// Only the outermost item catches. Inside it, read runs unprotected, so an error in a nested list
// climbs to the outer handler: if the fourth entry of a list stored as item0 raises, the whole of
// item0 becomes nil and one problem naming item0 is recorded.
bool XmlStreamer::ReadItem(const XmlNode& item, const std::function<void()>& read) {
    if (itemDepth_ > 0) {
        read();
        return true;
    }
    ++itemDepth_;
    outerItem_ = item;
    try {
        read();
    } catch (const std::exception& e) {
        // Both fields are put back on this path as well; otherwise the next item would count as
        // nested and its errors would no longer be caught.
        --itemDepth_;
        outerItem_.clear();
        problems_.push_back({item, QtText::toUtf8(GetAttribute(item, kType)), e.what()});
        return false;
    }
    --itemDepth_;
    outerItem_.clear();
    return true;
}

// While an item is being read, the problem is charged to the outermost item rather than to the
// node inside it, matching what ReadItem records.
void XmlStreamer::ReportProblem(const XmlNode& node, const std::string& message) {
    const XmlNode concerned = outerItem_.isNull() ? node : outerItem_;
    problems_.push_back({concerned, QtText::toUtf8(GetAttribute(concerned, kType)), message});
}

// Without an encoding attribute the bytes are taken as UTF-8. When the encoding yields no text,
// the bytes are kept unchanged as a ByteString, so the value is not lost.
Variant XmlStreamer::StringOfEncoding(const XmlNode& node, std::string bytes) {
    const QString attribute = GetAttribute(node, kEncoding);
    const int32_t code = attribute.isEmpty() ? StoredEncoding::kUTF8
                                             : XmlText::LeadingInteger(QtText::toUtf8(attribute));
    if (auto text = StoredEncoding::ToUtf8(code, bytes))
        return std::move(*text);
    return ByteString{std::move(bytes)};
}

Variant XmlStreamer::GetString(const XmlNode& node) {
    // The parser has already decoded the element's text into characters, so whatever encoding
    // the attribute names, the text is taken as it stands.
    return GetNodeText(node);
}

Variant XmlStreamer::GetBase64String(const XmlNode& node) {
    return StringOfEncoding(node, FromXmlString(GetNodeText(node)));
}

// Reads decimal codes separated by blanks: "72 105" becomes the bytes 0x48 0x69 and so "Hi". Codes
// outside 0 to 255 and pieces that are no whole number are skipped, so "72 300 105" gives "Hi"
// too.
Variant XmlStreamer::GetAsciiListString(const XmlNode& node) {
    const std::string text = GetNodeText(node);
    std::string bytes;
    size_t start = 0;
    // The last piece has no blank after it, so blank is set to the size and start ends one past
    // it: for "72", blank is 2 and start becomes 3, which stops the loop.
    while (start <= text.size()) {
        size_t blank = text.find(' ', start);
        if (blank == std::string::npos)
            blank = text.size();
        const auto code =
            XmlText::WholeInteger(std::string_view(text).substr(start, blank - start));
        if (code && *code >= 0 && *code <= 255)
            bytes += char(*code);
        start = blank + 1;
    }
    return StoredEncoding::MacRomanToUtf8(bytes);
}
