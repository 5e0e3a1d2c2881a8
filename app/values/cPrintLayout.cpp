/*
 * Builds, copies, stores and edits print layouts. One table of child names and members drives
 * cloning, writing and reading, so a field left out of it would vanish from all three, and its row
 * order fixes the order in the file. A layout starts with usable defaults, which remain wherever a
 * stored element supplies no suitable child.
 */
#include "app/values/cPrintLayout.h"

#include "common/CaseFold.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"

namespace {

// Makes a separate object on each call. One style shared by the three members would let a change
// to the body font alter the header and footer too.
std::shared_ptr<cFontStyle> defaultStyle() {
    auto style = std::make_shared<cFontStyle>();
    style->SetToDefault();
    return style;
}

} // namespace

cPrintLayout::cPrintLayout()
    : BodyFont(defaultStyle()), HeaderFont(defaultStyle()), FooterFont(defaultStyle()) {}

bool cPrintLayout::UserEdit() {
    // An empty slot gives null, and the test below then answers false without touching the layout.
    iPrintLayoutEditor* editor = EditorSlot.Get();
    return editor && editor->EditPrintLayout(*this);
}

std::shared_ptr<cPrintLayout> cPrintLayout::Clone() const {
    auto copy = std::make_shared<cPrintLayout>();
    CopyTo(*copy);
    return copy;
}

// Defined above its users because its return type is deduced.
auto cPrintLayout::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"bodyfont", &cPrintLayout::BodyFont},
        Field{"headerfont", &cPrintLayout::HeaderFont},
        Field{"footerfont", &cPrintLayout::FooterFont},
        Field{"headerleft", &cPrintLayout::HeaderLeft},
        Field{"headercenter", &cPrintLayout::HeaderCenter},
        Field{"headerright", &cPrintLayout::HeaderRight},
        Field{"footerleft", &cPrintLayout::FooterLeft},
        Field{"footercenter", &cPrintLayout::FooterCenter},
        Field{"footerright", &cPrintLayout::FooterRight},
        Field{"margintop", &cPrintLayout::MarginTop},
        Field{"marginbottom", &cPrintLayout::MarginBottom},
        Field{"marginleft", &cPrintLayout::MarginLeft},
        Field{"marginright", &cPrintLayout::MarginRight},
        Field{"printbackwards", &cPrintLayout::PrintBackwards},
        Field{"startpage", &cPrintLayout::StartPage},
    };
}

void cPrintLayout::CopyTo(cPrintLayout& target) const {
    storedFields().Copy(*this, target);
}

// Tests the codes, not what gets printed: HeaderCenter = 1 is a separator and prints nothing, yet
// the answer is true.
bool cPrintLayout::HasHeader() const {
    return HeaderLeft != 0 || HeaderCenter != 0 || HeaderRight != 0;
}

bool cPrintLayout::HasFooter() const {
    return FooterLeft != 0 || FooterCenter != 0 || FooterRight != 0;
}

// Unlike a new cFontStyle, the layout made here is not blank: the constructor has set margins of
// 1.0, start page 1 and default styles.
Variant cPrintLayout::CreateInstance(const std::string& typeName) {
    if (CaseFold::Equal(typeName, GetXmlType()))
        return std::make_shared<cPrintLayout>();
    return Nil{};
}

void cPrintLayout::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                               XmlNode& node) {
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    storedFields().Write(streamer, node, *this);
}

void cPrintLayout::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    storedFields().Read(streamer, node, *this);
}
