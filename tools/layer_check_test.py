#!/usr/bin/env python3
"""The layer check refuses a slot filled outside the application and tests, the application
object's slot filled outside its installer and tests, a dialog class named below the windows
layer, and a dialog or a Qt Widgets header in the document below its window, on a small tree made
for each case; the rest of the tree it leaves alone."""
import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import layer_check  # noqa: E402

SLOT_OWNER = {
    "platform/runtime/ServiceSlot.h": "template <class S> class ServiceSlot {\n"
                                      "    void Install(S* s) { held_ = s; }\n};\n",
    "filters/model/iServices.h": '#include "platform/runtime/ServiceSlot.h"\n'
                                 "class iServices {};\n"
                                 "namespace Services {\ninline ServiceSlot<iServices> Slot;\n}\n",
}


def faults(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        widgets = root / "widgets"
        widgets.mkdir()
        (widgets / "QDialog").write_text("")
        (widgets / "QWidget").write_text("")
        for relative, text in files.items():
            (root / relative).parent.mkdir(parents=True, exist_ok=True)
            (root / relative).write_text(text)
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            status = layer_check.main([str(root / "tree"), str(widgets)])
        return status, printed.getvalue()


class LayerCheck(unittest.TestCase):
    def check(self, files):
        return faults({f"tree/{relative}": text for relative, text in files.items()})

    def test_a_slot_is_filled_only_by_the_application_and_tests(self):
        fill = ('#include "filters/model/iServices.h"\n'
                "void f(iServices* s) { Services::Slot.Install(s); }\n")
        scoped = ('#include "filters/model/iServices.h"\n'
                  "struct F : iServices {\n"
                  "    ServiceSlot<iServices>::Scoped in{Services::Slot, this};\n};\n")
        reset = '#include "filters/model/iServices.h"\nvoid g() { Services::Slot.Reset(); }\n'
        cases = [
            ("filters/model/Own.cpp", fill, "fills Slot"),
            ("ui/images/Images.cpp", reset, "fills Slot"),
            ("ui/library/FakeServices.h", scoped, "fills a scoped installer"),
            ("app/WindowLayer.cpp", fill, None),
            ("app/application/OpenLibraryServices.h", scoped, None),
            ("filters/model/Own_test.cpp", fill, None),
            ("ui/library/ServicesTestSupport.h", scoped, None),
            ("platform/testing/Harness.cpp", reset, None),
            ("filters/model/Reads.cpp", "// Services::Slot.Install(h) is the root's.\n"
                                        '#include "filters/model/iServices.h"\n'
                                        "iServices* f() { return Services::Slot.Get(); }\n", None),
        ]
        for relative, text, expected in cases:
            with self.subTest(relative):
                status, printed = self.check({**SLOT_OWNER, relative: text})
                if expected:
                    self.assertEqual(status, 1)
                    self.assertIn(f"{relative}: {expected}", printed)
                else:
                    self.assertEqual((status, printed), (0, ""))

    def test_the_application_object_is_installed_by_its_installer_alone(self):
        owner = {**SLOT_OWNER, "app/application/Vorlane.h":
                 '#include "platform/runtime/ServiceSlot.h"\nclass Vorlane {};\n'
                 "inline ServiceSlot<Vorlane> ApplicationSlot;\n"}
        itself = ('#include "app/application/Vorlane.h"\n'
                  "Vorlane::Vorlane() { ApplicationSlot.Install(this); }\n")
        scoped = ('#include "app/application/Vorlane.h"\n'
                  "void run(Vorlane& a) {\n"
                  "    ServiceSlot<Vorlane>::Scoped in{ApplicationSlot, &a};\n}\n")
        cases = [
            ("app/application/Vorlane.cpp", itself, "fills ApplicationSlot"),
            ("app/ipc/ProgramRun.cpp", scoped, "fills a scoped installer"),
            ("ui/menus/Menus.cpp", itself, "fills ApplicationSlot"),
            ("app/application/InstalledVorlane.h", scoped, None),
            ("ui/menus/Menus_test.cpp", scoped, None),
            ("app/application/OpenLibraryServices.h", "struct F : iServices { ServiceSlot<iServices>::Scoped "
                                               "in{Services::Slot, this}; };\n", None),
        ]
        for relative, text, expected in cases:
            with self.subTest(relative):
                status, printed = self.check({**owner, relative: text})
                if expected:
                    self.assertEqual(status, 1)
                    self.assertEqual(printed, f"{relative}: {expected}; only "
                                     "app/application/InstalledVorlane.h and tests fill it\n")
                else:
                    self.assertEqual((status, printed), (0, ""))

    def test_no_dialog_class_is_named_below_the_windows_layer(self):
        cases = [
            ("core/text/Ask.cpp", "class QMessageBox;\nvoid ask(QMessageBox*);\n", "QMessageBox"),
            ("app/application/Pick.cpp", "void pick() { QFileDialog::getOpenFileName(); }\n",
             "QFileDialog"),
            ("filters/model/Ask.cpp", "// Never a QDialog here.\nint ask();\n", None),
            ("ui/dialogs/Box.cpp", "void box() { QMessageBox::information(); }\n", None),
            ("app/WindowLayer.cpp", "void box() { QMessageBox::information(); }\n", None),
            ("platform/threads/Thread_test.cpp", "void run() { QDialog dialog; }\n", None),
        ]
        for relative, text, expected in cases:
            with self.subTest(relative):
                status, printed = self.check({relative: text})
                if expected:
                    self.assertEqual(status, 1)
                    self.assertIn(f"{relative}: names the dialog class {expected} below ui/",
                                  printed)
                else:
                    self.assertEqual((status, printed), (0, ""))

    def test_the_document_below_its_window_opens_no_dialog_and_uses_no_widget(self):
        dialogs = {"common/CommonDialogs.h": "void MsgDialog();\n"}
        tell = '#include "common/CommonDialogs.h"\nvoid tell() { MsgDialog(); }\n'
        widget = "#include <QWidget>\nQWidget* parent();\n"
        box = "void ask() { QMessageBox::question(); }\n"
        cases = [
            ("ui/editor/model/Doc.cpp", tell, "includes common/CommonDialogs.h"),
            ("ui/editor/tasks/Find.cpp", box, "names the dialog class QMessageBox"),
            ("ui/editor/tasks/Task.h", widget, "includes the Qt Widgets header QWidget"),
            ("ui/editor/history/Undo.cpp", tell, "includes common/CommonDialogs.h"),
            ("ui/editor/document/Window.cpp", tell + widget + box, None),
            ("ui/editor/model/Doc_test.cpp", tell + widget, None),
        ]
        for relative, text, expected in cases:
            with self.subTest(relative):
                status, printed = self.check({**dialogs, relative: text})
                if expected:
                    self.assertEqual(status, 1)
                    self.assertIn(f"{relative}: {expected}", printed)
                else:
                    self.assertEqual((status, printed), (0, ""))


if __name__ == "__main__":
    unittest.main()
