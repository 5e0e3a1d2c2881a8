// What the editor's model needs of the surface it is drawn on: the area's size, the font's
// measures, glyph pictures and the offscreen picture. The widget answers it with Qt; tests answer
// it with fixed widths and no pictures, so the model runs without painting.
#pragma once

#include "ui/editor/control/cTECellImage.h"
#include "ui/editor/control/cTERow.h"

#include <cstdint>
#include <string>
#include <string_view>

class cFontStyle;

class iEditorSurface {
public:
    virtual ~iEditorSurface() = default;

    // The control's size in pixels.
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;

    // Applies the style to everything measured and drawn from now on.
    virtual void UseFont(const cFontStyle& style) = 0;
    // The applied font's text height and the advance of a text, in whole pixels.
    virtual int32_t TextHeight() = 0;
    virtual int32_t StringWidth(std::string_view text) = 0;
    // Both glyph pictures of a character, width x height; a tab's show only its background.
    virtual cTECellImage RenderCell(const std::string& character, int32_t code, int32_t width,
                                    int32_t height) = 0;
    // Lays a row of right-to-left or shaping scripts out as one shaped text and gives it to the
    // row with its cells' places (cTERow::SetShaped); a surface that cannot shape leaves it.
    virtual void ShapeRow(cTERow& row) = 0;

    // A picture for the rows at the control's and the rows' size, kept while that size holds.
    virtual void ResetOffscreen() = 0;
    // Draws every row into the offscreen picture; refresh asks for the screen to follow.
    virtual void Redraw(bool refresh) = 0;
    // Asks for the screen to be painted again.
    virtual void Refresh() = 0;
    // Draws one row into the offscreen picture again.
    virtual void RedrawRow(int32_t index, bool refresh) = 0;
    // Moves the offscreen picture's content up by dy pixels (down for a negative dy) and fills
    // the strip it leaves with the background.
    virtual void ScrollOffscreen(int32_t dy) = 0;
    // Shows the offscreen strip from y, height pixels high, on the screen at once.
    virtual void FlushScreenBuffer(int32_t y, int32_t height) = 0;

    // The caret: drawn (show) or erased; toggled by a blink; its blinking on or off.
    virtual void CursorDraw(bool show) = 0;
    virtual void CursorBlink() = 0;
    virtual void CursorEnableBlink(bool on) = 0;

    // The system's alert sound, for a key that may not edit the text.
    virtual void Beep() = 0;
    // Tells the owner of a keyboard edit.
    enum class EditNotice { Typing, TypeOver, Deleting, DeleteOver, TextChange };
    virtual void Notify(EditNotice notice) = 0;
};
