// The push button of the program's windows. Its Mac OS geometry corrections have no meaning
// here; the class keeps the windows' controls of the kind their layouts name.
#pragma once

#include <QPushButton>

class xPushButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;
};
