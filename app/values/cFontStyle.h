// How text is drawn: a font family, a point size and the bold, italic and underline faces. Styles
// are shared by reference; a holder that must not see later changes keeps a Clone. A new style
// is blank (no family, size 0) until SetToDefault or its fields are set: objects read from XML
// keep whatever the element does not supply. The values are kept as given; the windows apply
// them (FontStyles) as the desktop layer applies every font.
#pragma once

#include "filters/model/iInstanceFactory.h"
#include "filters/model/iXmlStreamObject.h"

#include <cstdint>
#include <memory>
#include <string>

class cFontStyle : public iXmlStreamObject, public iInstanceFactory {
public:
    // "System" (the system font), 12 points, no faces.
    void SetToDefault();
    std::shared_ptr<cFontStyle> Clone() const;
    // A new style with the same values, stored into copy in place of what it held.
    void Clone(std::shared_ptr<cFontStyle>& copy) const { copy = Clone(); }

    bool GetBold() const { return Bold; }
    bool GetItalic() const { return Italic; }
    const std::string& GetFontName() const { return TextFont; }
    int32_t GetFontSize() const { return TextSize; }
    bool GetUnderline() const { return Underline; }
    // No setter checks its value: any name and any size are stored as given.
    void SetBold(bool value) { Bold = value; }
    void SetItalic(bool value) { Italic = value; }
    void SetFontName(std::string value) { TextFont = std::move(value); }
    void SetFontSize(int32_t value) { TextSize = value; }
    void SetUnderline(bool value) { Underline = value; }

    std::string GetXmlType() const override { return "font style"; }
    int32_t GetXmlVersion() const override { return 1; }
    // The children "bold", "italic", "textfont", "textsize", "underline", always all, in order.
    void ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                     XmlNode& node) override;
    // Takes each child only when it holds the field's kind of value.
    void FromXmlStream(XmlStreamer& streamer, const XmlNode& node) override;
    // A blank style for "font style"; nil for any other name.
    Variant CreateInstance(const std::string& typeName) override;

protected:
    void CopyTo(cFontStyle& target) const;

private:
    // The stored fields, which copies, writes and reads walk.
    static auto storedFields();
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    std::string TextFont;
    int32_t TextSize = 0;
};
