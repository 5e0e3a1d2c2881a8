#!/usr/bin/env python3
"""The layer check refuses a slot filled outside the application and tests, and a dialog class
named below the windows layer, on a small tree made for each case; the rest of the tree it
leaves alone."""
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


if __name__ == "__main__":
    unittest.main()
