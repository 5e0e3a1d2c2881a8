// What the editor's tests share: a surface with fixed character widths and no fonts, rows built
// from widths, the buffer a lone control shows, and a model whose protected parts the tests may
// read.
#pragma once

#include "ui/editor/control/TextEditorModel.h"
#include "ui/editor/control/iEditorSurface.h"

#include "common/Utf8Text.h"
#include "core/text/osMemoryBlock.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace editortest {

// Every code is kWidth pixels wide unless Widths says otherwise; rows are kRowHeight high.
class FakeSurface : public iEditorSurface {
public:
    static constexpr int32_t kWidth = 10;
    static constexpr int32_t kRowHeight = 10;

    int32_t GetWidth() const override { return Width; }
    int32_t GetHeight() const override { return Height; }
    void UseFont(const cFontStyle&) override { ++FontsApplied; }
    int32_t TextHeight() override { return kRowHeight - 1; }
    int32_t StringWidth(std::string_view text) override {
        int32_t width = 0;
        for (std::string_view character : Utf8Text::Split(text)) {
            char32_t code = uint8_t(character[0]);
            Utf8Text::Decode(character, code);
            width += widthOf(int32_t(code));
        }
        ++Measured;
        return width;
    }
    cTECellImage RenderCell(const std::string&, int32_t, int32_t width, int32_t height) override {
        ++Rendered;
        return {QImage(width, height, QImage::Format_ARGB32),
                QImage(width, height, QImage::Format_ARGB32)};
    }
    // Rows stay unshaped: the model's tests see every row drawn cell by cell.
    void ShapeRow(cTERow&) override {}
    void ResetOffscreen() override { ++Offscreens; }
    void Redraw(bool) override { ++Redraws; }
    void Refresh() override { ++Refreshes; }
    void RedrawRow(int32_t, bool) override { ++RowsRedrawn; }
    void ScrollOffscreen(int32_t dy) override { Scrolled.push_back(dy); }
    void FlushScreenBuffer(int32_t, int32_t) override { ++Flushes; }
    void CursorDraw(bool show) override { CursorShown = show; }
    void CursorBlink() override {}
    void CursorEnableBlink(bool on) override {
        Blinking = on;
        CursorShown = on;
    }
    void Beep() override { ++Beeps; }
    void Notify(EditNotice notice) override { Notices.push_back(notice); }

    int32_t widthOf(int32_t code) const {
        auto found = Widths.find(code);
        return found == Widths.end() ? kWidth : found->second;
    }

    int32_t Width = 100;
    int32_t Height = 200;
    std::map<int32_t, int32_t> Widths;
    int FontsApplied = 0;
    int Measured = 0;
    int Rendered = 0;
    int Offscreens = 0;
    int Redraws = 0;
    int Refreshes = 0;
    int RowsRedrawn = 0;
    int Flushes = 0;
    int Beeps = 0;
    bool CursorShown = false;
    bool Blinking = true;
    std::vector<int32_t> Scrolled;
    std::vector<EditNotice> Notices;
};

// The text a control shows when no document owns it; a first base, so that it outlives the view.
struct OwnBuffer {
    TextBuffer Text;
};

// The model with its protected parts open to the tests.
class ModelProbe : public OwnBuffer, public TextEditorModel {
public:
    explicit ModelProbe(FakeSurface& surface) : TextEditorModel(surface, Text) {}
    using TextEditorModel::CursorTop;
    using TextEditorModel::DoPaintEvents;
    using TextEditorModel::FindNearestOffset;
    using TextEditorModel::HScroll;
    using TextEditorModel::IsLineBreakBehind;
    using TextEditorModel::Layout;
    using TextEditorModel::OffsetToPoint;
    using TextEditorModel::Reset;
    using TextEditorModel::SelAnchor;

    std::vector<std::string> RowTexts() const {
        std::vector<std::string> texts;
        for (const auto& row : Layout.Rows) {
            std::string text;
            for (const cTECell& cell : row->Cells)
                text += cell.Char;
            texts.push_back(text);
        }
        return texts;
    }
};

inline std::shared_ptr<osMemoryBlock> blockOf(std::string_view text) {
    auto block = std::make_shared<osMemoryBlock>(int32_t(text.size()), false);
    block->PutText(text, 0);
    return block;
}

// A row of one-byte cells of the given widths from offset on.
inline cTERow rowOf(int32_t offset, std::vector<int32_t> widths, int32_t lastCode = 'a') {
    cTERow row;
    for (size_t i = 0; i < widths.size(); ++i) {
        cTECell cell;
        cell.Width = widths[i];
        cell.Offset = offset + int32_t(i);
        cell.Code = i + 1 == widths.size() ? lastCode : 'a';
        cell.Char = std::string(1, char(cell.Code));
        row.Cells.push_back(cell);
    }
    return row;
}

} // namespace editortest
