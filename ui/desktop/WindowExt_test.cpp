/*
 * Builds small windows of named controls and checks how values go in and come out by kind of
 * control, by name and through a dictionary. Several steps build on the state left by the step
 * before, so their order matters. The remaining tests cover the choice of a pop-up row and the
 * conversion of coordinates.
 */
#include "ui/desktop/WindowExt.h"

#include "filters/model/ckwDictionary.h"
#include "ui/desktop/iGetSetValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The parent owns the control, so callers never delete it. The order of the calls sets the order
// in which the window's controls are walked.
template <class Control> Control* add(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

// Keeps the value as given, type included, which shows that no conversion to text happens on the
// way to a control with its own accessors.
class OwnValue : public QWidget, public iGetSetValue {
public:
    using QWidget::QWidget;
    Variant GetValue() override { return stored; }
    void SetValue(const Variant& value) override { stored = value; }
    Variant stored = int32_t(7);
};

} // namespace

TEST(WindowExt, ValuesByKindOfControl) {
    QWidget window;
    auto* field = add<QLineEdit>(&window, "Field");
    add<QCheckBox>(&window, "Box");
    auto* combo = add<QComboBox>(&window, "Combo");
    combo->setEditable(true);
    auto* popup = add<QComboBox>(&window, "Popup");
    add<QRadioButton>(&window, "Radio");
    auto* own = add<OwnValue>(&window, "Own");

    // The lower-case name must find "Field". The integer is stored as text, so it comes back as
    // the string "100" and not as a number.
    WindowExt::SetControlValue(&window, "field", int32_t(100));
    EXPECT_EQ(field->text(), QStringLiteral("100"));
    EXPECT_EQ(WindowExt::GetControlValue(&window, "Field"), Variant("100"));
    WindowExt::SetControlValue(&window, "Box", true);
    EXPECT_EQ(WindowExt::GetControlValue(&window, "Box"), Variant(true));
    WindowExt::SetControlValue(&window, "Combo", "typed");
    EXPECT_EQ(WindowExt::GetControlValue(&window, "Combo"), Variant("typed"));
    EXPECT_EQ(WindowExt::GetControlValue(&window, "Popup"), Variant(""));
    // The pop-up has no rows yet, so default row 0 is limited to -1.
    WindowExt::SetControlValue(&window, "Popup", "");
    EXPECT_EQ(popup->currentIndex(), -1);
    popup->addItems({QStringLiteral("x"), QStringLiteral("y")});
    popup->setCurrentIndex(1);
    // Now there are two rows: the empty text matches neither, and default row 0 replaces the
    // chosen row 1.
    WindowExt::SetControlValue(&window, "Popup", "");
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_EQ(WindowExt::GetControlValue(&window, "Radio"), Variant());
    EXPECT_EQ(WindowExt::GetControlValue(&window, "Nobody"), Variant());
    EXPECT_EQ(WindowExt::GetControlValue(&window, "Own"), Variant(int32_t(7)));
    WindowExt::SetControlValue(&window, "Own", true);
    EXPECT_EQ(own->stored, Variant(true));
}

TEST(WindowExt, DictionaryMappingFollowsTheControlsOrderAndState) {
    QWidget window;
    auto* first = add<QLineEdit>(&window, "Name");
    auto* second = add<QLineEdit>(&window, "Name");
    auto* disabled = add<QCheckBox>(&window, "Off");
    disabled->setEnabled(false);
    add<QRadioButton>(&window, "Radio");
    add<QListWidget>(&window, "List");

    // An empty dictionary must stay empty, though the window has named controls.
    ckwDictionary empty;
    WindowExt::MapToDictionary(&window, empty);
    EXPECT_EQ(empty.Count(), 0u);

    ckwDictionary values;
    values.SetValue("Name", int32_t(100));
    values.SetValue("Off", true);
    values.SetValue("Radio", "r");
    values.SetValue("List", "l");
    values.SetValue("Absent", "kept");
    // Both fields are called "Name", yet only the first receives the text; the disabled box is set
    // as well, since writing to controls ignores the enabled state.
    WindowExt::MapFromDictionary(&window, values);
    EXPECT_EQ(first->text(), QStringLiteral("100"));
    EXPECT_EQ(second->text(), QString());
    EXPECT_TRUE(disabled->isChecked());

    // The box now differs from its key. Being disabled it is not read back, so "Off" must still be
    // true below.
    disabled->setChecked(false);
    WindowExt::MapToDictionary(&window, values);
    EXPECT_EQ(values.Lookup("Name"), Variant("100"));
    EXPECT_EQ(values.Lookup("Off"), Variant(true));
    // These controls are enabled but of no supported kind, so nil replaces the "r" and "l" stored
    // before.
    EXPECT_EQ(values.Lookup("Radio"), Variant());
    EXPECT_EQ(values.Lookup("List"), Variant());
    EXPECT_EQ(values.Lookup("Absent"), Variant("kept"));
    EXPECT_EQ(values.Count(), 5u);
    EXPECT_EQ(WindowExt::FindControl(&window, "NAME"), first);
}

TEST(WindowExt, APopUpChoosesTheFirstRowOfTheTextElseTheDefaultWithinItsRows) {
    QComboBox popup;
    popup.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b")});
    struct Case {
        const char* text;
        int32_t defaultRow, chosen;
    };
    // In turn: the first of the two "b" rows wins; 7 is cut to the last row, 2; -5 is raised to
    // -1, no choice; empty text takes the default; "A" matches "a" and so beats default 2.
    const Case cases[] = {{"b", 0, 1}, {"zz", 7, 2}, {"zz", -5, -1}, {"", 1, 1}, {"A", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WindowExt::SetValue(&popup, c.text, c.defaultRow);
        EXPECT_EQ(popup.currentIndex(), c.chosen);
    }
    QComboBox none;
    // Without rows the last row is -1, so min(3, -1) leaves nothing chosen.
    WindowExt::SetValue(&none, "a", 3);
    EXPECT_EQ(none.currentIndex(), -1);
    EXPECT_EQ(WindowExt::GetValue(&none), Variant(""));
}

TEST(WindowExt, CoordinatesAddTheContainersPositions) {
    QWidget window;
    // Each widget is declared after its parent and so destroyed before it, which takes it off the
    // parent's list; the parent then never deletes a widget that lives on the stack.
    QWidget outer(&window);
    outer.move(10, 20);
    QWidget inner(&outer);
    inner.move(5, 5);
    QWidget control(&inner);
    control.move(3, 4);
    int32_t left = 0, top = 0;
    WindowExt::GetWindowCoordinates(&control, left, top);
    // 10 + 5 + 3 across and 20 + 5 + 4 down.
    EXPECT_EQ(left, 18);
    EXPECT_EQ(top, 29);
    EXPECT_EQ(WindowExt::GetActualWindow(&inner), &window);
    window.move(100, 50);
    window.show();
    WindowExt::GetGlobalCoordinates(&control, left, top);
    // The origin is asked for and not taken as (100, 50), because a window frame or the window
    // manager can shift the content.
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(left, origin.x() + 18);
    EXPECT_EQ(top, origin.y() + 29);
    EXPECT_FALSE(WindowExt::IsMinimized(&window));
}
