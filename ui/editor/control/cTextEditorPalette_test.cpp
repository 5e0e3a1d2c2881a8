// The control draws in the palette's colours, and draws anew when the desktop changes them: a
// dark palette gives a dark ground, light text and the palette's highlight.
#include "ui/editor/control/cTextEditor.h"

#include "ui/editor/control/EditorTestSupport.h"

#include <QPalette>
#include <gtest/gtest.h>

#include <set>

TEST(cTextEditor, ItsColoursFollowThePalette) {
    const struct Case {
        const char* what;
        QColor base;
        QColor text;
        QColor highlight;
    } cases[] = {
        {"light", Qt::white, Qt::black, QColor(48, 140, 198)},
        {"dark", QColor(30, 30, 30), QColor(230, 230, 230), QColor(61, 111, 180)},
    };
    TextBuffer text;
    cTextEditor editor(text);
    editor.resize(300, 120);
    editor.SetTextBlock(editortest::blockOf("selected and not\n"), false, 0, 8);
    for (const Case& c : cases) {
        QPalette colours = editor.palette();
        colours.setColor(QPalette::Base, c.base);
        colours.setColor(QPalette::Text, c.text);
        colours.setColor(QPalette::Highlight, c.highlight);
        colours.setColor(QPalette::HighlightedText, c.base);
        editor.setPalette(colours);
        const QImage drawn = editor.grab().toImage();
        EXPECT_EQ(drawn.pixelColor(drawn.width() - 3, drawn.height() - 3), c.base) << c.what;
        // The selected word stands on the highlight; the rest of its row on the ground, with
        // text in the text colour somewhere in it.
        const int row = editor.GetVCushion() + 1;
        EXPECT_EQ(drawn.pixelColor(3, row), c.highlight) << c.what;
        std::set<QRgb> unselected;
        for (int y = 0; y < 20; ++y)
            for (int x = 120; x < 200; ++x)
                unselected.insert(drawn.pixel(x, y) & RGB_MASK);
        EXPECT_TRUE(unselected.count(c.base.rgb() & RGB_MASK)) << c.what;
        EXPECT_TRUE(unselected.count(c.text.rgb() & RGB_MASK)) << c.what;
    }
}
