/*
 * Runs the character prompt with key events and button clicks and checks that code and symbol come
 * back as a pair, that refused codes keep it open and that Cancel changes nothing for the caller.
 * run opens a prompt with the given start values, lets a callback answer it and returns what the
 * caller would see. type and clear send key events, because text set directly would not count as
 * an edit. The last test fixes the captions and geometry.
 */
#include "ui/dialogs/cInputChar.h"

#include "platform/testing/ModalAnswer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/base/xPushButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Has to match the dialog's own text exactly, since the message is compared as a whole.
constexpr const char* kRefusal =
    "Please enter a character, or its code from 1 to 1114111 outside 55296 to 57343.";

// Types the text into the field one character at a time, as a keyboard would.
void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    for (char32_t code : text.toUcs4()) {
        // A character beyond U+FFFF is sent as one key press with its two UTF-16 units together,
        // so it reaches the field whole and not as two halves.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&code, 1));
        QCoreApplication::sendEvent(field, &press);
    }
}

// Empties the field as the user would, so that it counts as edited.
void clear(QLineEdit* field) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
}

struct Outcome {
    bool accepted = false;
    int32_t code = 0;
    std::string character;
};

// Runs the prompt from code and character; act answers it.
Outcome run(int32_t code, std::string character, const std::function<void(cInputChar&)>& act) {
    cInputChar prompt;
    ModalAnswer answer([&](QWidget*) { act(prompt); });
    Outcome outcome;
    outcome.accepted = prompt.ShowModal("Message", code, character);
    EXPECT_TRUE(answer.answered());
    // Taken after the run from the parameters that ShowModal writes through its references; after
    // a Cancel they still hold the start values.
    outcome.code = code;
    outcome.character = character;
    return outcome;
}

void clickOK(cInputChar& prompt) {
    prompt.pb_OK()->click();
}

} // namespace

TEST(cInputChar, FieldsFilledFromTheCharacterOrTheCode) {
    // Where both are given the character wins, so 66 with "A" shows 65. 1114111 is the highest
    // code that fills the fields; the last four rows name no character and leave both empty.
    struct Case {
        int32_t code;
        const char* character;
        const char* value;
        const char* symbol;
    } cases[] = {
        {-1, "", "", ""},
        {-1, "A", "65", "A"},
        {66, "A", "65", "A"},
        {65, "", "65", "A"},
        {233, "", "233", "é"},
        {-1, "é", "233", "é"},
        {128512, "", "128512", "😀"},
        {-1, "😀", "128512", "😀"},
        {1114111, "", "1114111", "\U0010FFFF"},
        {0, "", "", ""},
        {55296, "", "", ""},
        {1114112, "", "", ""},
        {-5, "", "", ""},
    };
    for (const Case& c : cases) {
        // Kept outside the callback, because the prompt and its fields are gone once run returns.
        QString value, symbol;
        const Outcome outcome = run(c.code, c.character, [&](cInputChar& prompt) {
            value = prompt.ef_UtfValue()->text();
            symbol = prompt.ef_CharValue()->text();
            prompt.pb_Cancel()->click();
        });
        EXPECT_EQ(value.toStdString(), c.value) << c.code << " " << c.character;
        EXPECT_EQ(symbol.toStdString(), c.symbol) << c.code << " " << c.character;
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.code, c.code) << "Cancel leaves the code";
        EXPECT_EQ(outcome.character, c.character);
    }
}

TEST(cInputChar, TypedInEitherFieldOKReturnsBothInStep) {
    struct Case {
        const char* label;
        bool inValue; // typed into the value field, else into the symbol field
        QString typed;
        int32_t code;
        const char* character;
    };
    const std::vector<Case> cases = {
        {"65", true, "65", 65, "A"},
        {"233", true, "233", 233, "é"},
        {"128512", true, "128512", 128512, "😀"},
        {"1114111", true, "1114111", 1114111, "\U0010FFFF"},
        {"A", false, "A", 65, "A"},
        {"é", false, "é", 233, "é"},
        {"😀", false, "😀", 128512, "😀"},
    };
    for (const Case& c : cases) {
        // Neither way takes the focus from the field: click() does not move it, and Return is
        // pressed in the field itself. The conversion therefore has to come from OK.
        for (bool byReturn : {false, true}) {
            const Outcome outcome = run(-1, "", [&](cInputChar& prompt) {
                type(c.inValue ? prompt.ef_UtfValue() : prompt.ef_CharValue(), c.typed);
                if (byReturn)
                    QTest::keyClick(c.inValue ? prompt.ef_UtfValue() : prompt.ef_CharValue(),
                                    Qt::Key_Return);
                else
                    clickOK(prompt);
            });
            EXPECT_TRUE(outcome.accepted) << c.label;
            EXPECT_EQ(outcome.code, c.code) << c.label << " " << byReturn;
            EXPECT_EQ(outcome.character, c.character) << c.label << " " << byReturn;
        }
    }
}

TEST(cInputChar, LeavingAFieldBringsTheOtherIntoStep) {
    run(-1, "", [](cInputChar& prompt) {
        prompt.activateWindow();
        // Focus events go to the active window. Without this wait setFocus might cause no
        // FocusOut, and the fields would not be converted.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
        type(prompt.ef_UtfValue(), "233");
        prompt.ef_CharValue()->setFocus(); // the value field loses the focus
        EXPECT_EQ(prompt.ef_CharValue()->text(), "é");
        // The field still holds é and takes one character, so Z would be refused if it were not
        // emptied first.
        clear(prompt.ef_CharValue());
        type(prompt.ef_CharValue(), "Z");
        prompt.ef_UtfValue()->setFocus();
        EXPECT_EQ(prompt.ef_UtfValue()->text(), "90");
        // Leaving the emptied code field must empty the symbol as well, or the Z would remain
        // without its code.
        clear(prompt.ef_UtfValue());
        prompt.ef_CharValue()->setFocus();
        EXPECT_EQ(prompt.ef_CharValue()->text(), "");
        type(prompt.ef_UtfValue(), "0");
        prompt.ef_CharValue()->setFocus();
        EXPECT_EQ(prompt.ef_CharValue()->text(), "") << "no character for 0";
        prompt.pb_Cancel()->click();
    });
}

TEST(cInputChar, CodesOfNoCharacterAreRefusedAndTheDialogStaysOpen) {
    // The edges of the refused ranges: 0, the first and last surrogate, the first value above the
    // highest code point, and the largest that seven digits can write.
    for (const char* typed : {"0", "55296", "57343", "1114112", "9999999"}) {
        ScriptedDialogs dialogs;
        bool stayed = false;
        const Outcome outcome = run(65, "", [&](cInputChar& prompt) {
            // The prompt opens with 65 in this field, which has to go before the refused code is
            // typed.
            clear(prompt.ef_UtfValue());
            type(prompt.ef_UtfValue(), typed);
            clickOK(prompt);
            stayed = prompt.isVisible();
            // OK converts before the check, so the A shown at the start is already gone when the
            // code is refused.
            EXPECT_EQ(prompt.ef_CharValue()->text(), "") << typed;
            prompt.pb_Cancel()->click();
        });
        EXPECT_TRUE(stayed) << typed;
        ASSERT_EQ(dialogs.shown.size(), 1u) << typed;
        EXPECT_EQ(dialogs.shown[0].message, kRefusal);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.code, 65);
    }
}

TEST(cInputChar, BothFieldsEmptyGiveCodeZeroAndNoText) {
    // Nothing was edited, so OK converts nothing; the empty code field is returned as 0 and not as
    // the -1 that went in.
    const Outcome outcome = run(-1, "", clickOK);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.character, "");
    // Only the symbol is cleared by hand. OK converts it into an empty code field, and without
    // that step the 65 would be returned with no text.
    const Outcome emptied = run(65, "", [](cInputChar& prompt) {
        clear(prompt.ef_CharValue());
        clickOK(prompt);
    });
    EXPECT_TRUE(emptied.accepted);
    EXPECT_EQ(emptied.code, 0);
    EXPECT_EQ(emptied.character, "");
}

TEST(cInputChar, FieldsTakeSevenDigitsAndOneCharacter) {
    run(-1, "", [](cInputChar& prompt) {
        // The a is refused as no digit, and after 1234567 the field is full, so 8, 9 and 0 are
        // dropped.
        type(prompt.ef_UtfValue(), "12a34567890");
        EXPECT_EQ(prompt.ef_UtfValue()->text(), "1234567");
        // The emoji counts as one character despite its two UTF-16 units; the x would be a second
        // one and is refused.
        type(prompt.ef_CharValue(), "😀x");
        EXPECT_EQ(prompt.ef_CharValue()->text(), "😀");
        prompt.pb_Cancel()->click();
    });
}

TEST(cInputChar, LayoutOfTheWindow) {
    cInputChar prompt;
    EXPECT_EQ(prompt.windowTitle(), "Vorlane");
    EXPECT_EQ(prompt.size(), QSize(332, 210));
    EXPECT_FALSE(prompt.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(prompt.pb_OK()->geometry(), QRect(16, 170, 80, 24));
    EXPECT_EQ(prompt.pb_Cancel()->geometry(), QRect(108, 170, 80, 24));
    EXPECT_TRUE(prompt.pb_OK()->isDefault());
    EXPECT_EQ(prompt.StaticText1()->text(), "UTF Value");
    EXPECT_EQ(prompt.StaticText2()->text(), "Symbol");
    EXPECT_EQ(prompt.ef_UtfValue()->geometry(), QRect(64, 104, 120, 22));
    EXPECT_EQ(prompt.ef_CharValue()->geometry(), QRect(196, 104, 120, 22));
    EXPECT_EQ(prompt.st_Message()->geometry(), QRect(64, 16, 252, 52));
    EXPECT_NE(prompt.ib_Note(), nullptr);
    EXPECT_NE(prompt.Separator1(), nullptr);
    // A picture of the prompt is saved only when the environment variable is set; its value is the
    // folder. Code 233 gives both fields something to show.
    if (const char* folder = std::getenv("VORLANE_SNAPSHOT_DIR")) {
        int32_t code = 233;
        std::string character;
        ModalAnswer answer([&](QWidget*) {
            prompt.grab().save(QString::fromUtf8(folder) + "/cInputChar.png");
            prompt.pb_Cancel()->click();
        });
        prompt.ShowModal("Please enter the character, directly or by UTF code, below.", code,
                         character);
    }
}
