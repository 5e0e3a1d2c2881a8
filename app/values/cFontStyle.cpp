/*
 * Copies, writes and reads a font style by walking one table that pairs each XML child name with a
 * member. A field missing from the table would be lost from clones as well as from files. The row
 * order is the order of the children written, so moving a row changes the stored form.
 */
#include "app/values/cFontStyle.h"

#include "common/CaseFold.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"

void cFontStyle::SetToDefault() {
    TextFont = "System";
    TextSize = 12;
    Bold = false;
    Italic = false;
    Underline = false;
}

std::shared_ptr<cFontStyle> cFontStyle::Clone() const {
    auto copy = std::make_shared<cFontStyle>();
    CopyTo(*copy);
    return copy;
}

// The return type is deduced, so this definition has to stand above the functions that use the
// table.
auto cFontStyle::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"bold", &cFontStyle::Bold},           Field{"italic", &cFontStyle::Italic},
        Field{"textfont", &cFontStyle::TextFont},   Field{"textsize", &cFontStyle::TextSize},
        Field{"underline", &cFontStyle::Underline},
    };
}

void cFontStyle::CopyTo(cFontStyle& target) const {
    storedFields().Copy(*this, target);
}

void cFontStyle::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                             XmlNode& node) {
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    storedFields().Write(streamer, node, *this);
}

void cFontStyle::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    storedFields().Read(streamer, node, *this);
}

// The object called serves only as a prototype: the name is matched without regard to case, and
// none of its own values reach the new style.
Variant cFontStyle::CreateInstance(const std::string& typeName) {
    if (CaseFold::Equal(typeName, GetXmlType()))
        return std::make_shared<cFontStyle>();
    return Nil{};
}
