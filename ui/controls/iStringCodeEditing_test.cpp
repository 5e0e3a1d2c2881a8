#include "ui/controls/iStringCodeEditing.h"

#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

TEST(StringCodeEditing, WithoutAnEditorItSaysWhatIsMissingAndLeavesTheText) {
    QString text = QStringLiteral("a");
    try {
        StringCodeEditing::ShowModal(text);
        ADD_FAILURE() << "no editor, no error";
    } catch (const RuntimeException& error) {
        EXPECT_EQ(error.Message(), "The string-code editor is not installed.");
    }
    EXPECT_EQ(text, QStringLiteral("a"));
}
