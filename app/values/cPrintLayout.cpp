#include "app/values/cPrintLayout.h"

#include "common/CaseFold.h"
#include "filters/model/StoredObject.h"
#include "filters/model/XmlStreamer.h"

namespace {

std::shared_ptr<cFontStyle> defaultStyle() {
    auto style = std::make_shared<cFontStyle>();
    style->SetToDefault();
    return style;
}

iPrintLayoutEditor* installedEditor = nullptr;

} // namespace

cPrintLayout::cPrintLayout()
    : BodyFont(defaultStyle()), HeaderFont(defaultStyle()), FooterFont(defaultStyle()) {}

bool cPrintLayout::UserEdit() {
    return installedEditor && installedEditor->EditPrintLayout(*this);
}

void cPrintLayout::SetEditor(iPrintLayoutEditor* editor) {
    installedEditor = editor;
}

std::shared_ptr<cPrintLayout> cPrintLayout::Clone() const {
    auto copy = std::make_shared<cPrintLayout>();
    CopyTo(*copy);
    return copy;
}

void cPrintLayout::CopyTo(cPrintLayout& target) const {
    target.BodyFont = BodyFont->Clone();
    target.HeaderFont = HeaderFont->Clone();
    target.FooterFont = FooterFont->Clone();
    target.HeaderLeft = HeaderLeft;
    target.HeaderCenter = HeaderCenter;
    target.HeaderRight = HeaderRight;
    target.FooterLeft = FooterLeft;
    target.FooterCenter = FooterCenter;
    target.FooterRight = FooterRight;
    target.MarginTop = MarginTop;
    target.MarginBottom = MarginBottom;
    target.MarginLeft = MarginLeft;
    target.MarginRight = MarginRight;
    target.PrintBackwards = PrintBackwards;
    target.StartPage = StartPage;
}

bool cPrintLayout::HasHeader() const {
    return HeaderLeft != 0 || HeaderCenter != 0 || HeaderRight != 0;
}

bool cPrintLayout::HasFooter() const {
    return FooterLeft != 0 || FooterCenter != 0 || FooterRight != 0;
}

Variant cPrintLayout::CreateInstance(const std::string& typeName) {
    if (CaseFold::Equal(typeName, GetXmlType()))
        return std::make_shared<cPrintLayout>();
    return Nil{};
}

void cPrintLayout::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                               XmlNode& node) {
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    streamer.AppendData(node, "bodyfont", BodyFont);
    streamer.AppendData(node, "headerfont", HeaderFont);
    streamer.AppendData(node, "footerfont", FooterFont);
    streamer.AppendData(node, "headerleft", HeaderLeft);
    streamer.AppendData(node, "headercenter", HeaderCenter);
    streamer.AppendData(node, "headerright", HeaderRight);
    streamer.AppendData(node, "footerleft", FooterLeft);
    streamer.AppendData(node, "footercenter", FooterCenter);
    streamer.AppendData(node, "footerright", FooterRight);
    streamer.AppendData(node, "margintop", MarginTop);
    streamer.AppendData(node, "marginbottom", MarginBottom);
    streamer.AppendData(node, "marginleft", MarginLeft);
    streamer.AppendData(node, "marginright", MarginRight);
    streamer.AppendData(node, "printbackwards", PrintBackwards);
    streamer.AppendData(node, "startpage", StartPage);
}

void cPrintLayout::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    readStoredObject(streamer, node, "bodyfont", BodyFont);
    readStoredObject(streamer, node, "headerfont", HeaderFont);
    readStoredObject(streamer, node, "footerfont", FooterFont);
    const auto read = [&]<class T>(const char* name, T& field) {
        const Variant value = streamer.GetData(node, name);
        if (const auto* stored = value.GetIf<T>())
            field = *stored;
    };
    read("headerleft", HeaderLeft);
    read("headercenter", HeaderCenter);
    read("headerright", HeaderRight);
    read("footerleft", FooterLeft);
    read("footercenter", FooterCenter);
    read("footerright", FooterRight);
    read("margintop", MarginTop);
    read("marginbottom", MarginBottom);
    read("marginleft", MarginLeft);
    read("marginright", MarginRight);
    read("printbackwards", PrintBackwards);
    read("startpage", StartPage);
}
