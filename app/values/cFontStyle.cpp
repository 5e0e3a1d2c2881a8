#include "app/values/cFontStyle.h"

#include "common/CaseFold.h"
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

void cFontStyle::CopyTo(cFontStyle& target) const {
    target.TextFont = TextFont;
    target.TextSize = TextSize;
    target.Bold = Bold;
    target.Italic = Italic;
    target.Underline = Underline;
}

void cFontStyle::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                             XmlNode& node) {
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    streamer.AppendData(node, "bold", Bold);
    streamer.AppendData(node, "italic", Italic);
    streamer.AppendData(node, "textfont", TextFont);
    streamer.AppendData(node, "textsize", TextSize);
    streamer.AppendData(node, "underline", Underline);
}

void cFontStyle::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    const auto readFlag = [&](const char* name, bool& field) {
        const Variant value = streamer.GetData(node, name);
        if (const auto* flag = value.GetIf<bool>())
            field = *flag;
    };
    readFlag("bold", Bold);
    readFlag("italic", Italic);
    const Variant font = streamer.GetData(node, "textfont");
    if (font.IsString())
        TextFont = font.StringBytes();
    const Variant size = streamer.GetData(node, "textsize");
    if (const auto* points = size.GetIf<int32_t>())
        TextSize = *points;
    readFlag("underline", Underline);
}

Variant cFontStyle::CreateInstance(const std::string& typeName) {
    if (CaseFold::Equal(typeName, GetXmlType()))
        return std::make_shared<cFontStyle>();
    return Nil{};
}
