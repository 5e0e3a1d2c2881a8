// The remembered look of a document window: its bounds, both splitter positions, its display
// font, soft wrapping and filter category, kept as the preference "TextEditorSnapshot". A new
// window takes it when it opens, cascaded from the front editor window while the result fits on
// a screen; the splitters follow 100 ms later, from the snapshot remembered by then.
#pragma once

#include "ui/desktop/cWindowSnapshot.h"

#include <memory>
#include <string>

class cFontStyle;
class cTextFileEditor;

class cTextFileEditorSnapshot : public cWindowSnapshot {
public:
    static constexpr const char* kPreference = "TextEditorSnapshot";
    // How far a new window stands from the front editor window.
    static constexpr int32_t kCascadeX = 20;
    static constexpr int32_t kCascadeY = 40;
    static constexpr int kSliderRestoreMilliseconds = 100;

    // A document window gives all its settings; any other only its bounds, with no splitter
    // positions (-1), no font and no category.
    void Capture(const QWidget& window) override;
    // Bounds on the window; on a document window also a copy of the font, the wrap flag, the
    // category and, later, the splitters.
    void Restore(QWidget& window) const override;
    Variant CreateInstance(const std::string& typeName) override;
    void ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                     XmlNode& node) override;
    // Each child is taken only when it holds a value of its kind; order does not matter.
    void FromXmlStream(XmlStreamer& streamer, const XmlNode& node) override;
    std::string GetXmlType() const override { return "text file editor snapshot"; }
    int32_t GetXmlVersion() const override { return 1; }

    // Restores the remembered snapshot onto a window that opens; nothing without one.
    static void RestoreRemembered(cTextFileEditor& window);

    int32_t SliderRightV = 0;
    int32_t SliderRightH = 0;
    std::shared_ptr<cFontStyle> FontStyle;
    bool WrapText = false;
    std::string FilterCategory;

private:
    // The stored fields, which copies, writes and reads walk.
    static auto storedFields();
};
