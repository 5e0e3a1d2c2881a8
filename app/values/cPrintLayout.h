// How a document is printed: the page margins in inches, the header and footer codes
// (HeaderFooterCodes), the number the first page bears and the body, header and footer font
// styles. Nothing is checked or limited: any margin, code and start page is kept as given and
// the print task deals with what makes no sense. Each layout owns its three styles; copies never
// share them.
#pragma once

#include "app/values/cFontStyle.h"
#include "app/values/iPrintLayoutEditor.h"
#include "filters/model/iInstanceFactory.h"
#include "filters/model/iXmlStreamObject.h"
#include "platform/runtime/ServiceSlot.h"

#include <cstdint>
#include <memory>
#include <string>

class cPrintLayout : public iInstanceFactory, public iXmlStreamObject {
public:
    // Margins 1.0, start page 1, codes 0, not backwards, three default styles.
    cPrintLayout();

    std::shared_ptr<cPrintLayout> Clone() const;

    // Whether any code of the header (footer) is not 0; separators and unknown codes count.
    bool HasHeader() const;
    bool HasFooter() const;

    // Edits this layout in the Page Layout dialog; true when the user confirmed it, the layout
    // then holding the edited values. False, with nothing changed, while no editor is installed
    // (a run without windows).
    bool UserEdit();
    // The dialog that UserEdit runs: the window layer's, which the services' slots fill.
    static inline ServiceSlot<iPrintLayoutEditor> EditorSlot;

    // A new layout for "vorlane print layout"; nil for any other name.
    Variant CreateInstance(const std::string& typeName) override;
    void ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                     XmlNode& node) override;
    // Takes each child only when it holds the field's kind of value; a style child only when
    // it is a font style, read into a blank style.
    void FromXmlStream(XmlStreamer& streamer, const XmlNode& node) override;
    std::string GetXmlType() const override { return "vorlane print layout"; }
    int32_t GetXmlVersion() const override { return 1; }

    double MarginTop = 1.0;
    double MarginBottom = 1.0;
    double MarginLeft = 1.0;
    double MarginRight = 1.0;
    int32_t HeaderLeft = 0;
    int32_t HeaderCenter = 0;
    int32_t HeaderRight = 0;
    int32_t FooterLeft = 0;
    int32_t FooterCenter = 0;
    int32_t FooterRight = 0;
    int32_t StartPage = 1;
    // Kept, copied and stored; printing does not act on it.
    bool PrintBackwards = false;
    // Never null.
    std::shared_ptr<cFontStyle> BodyFont;
    std::shared_ptr<cFontStyle> HeaderFont;
    std::shared_ptr<cFontStyle> FooterFont;

protected:
    void CopyTo(cPrintLayout& target) const;

private:
    // The stored fields, which copies, writes and reads walk.
    static auto storedFields();
};
