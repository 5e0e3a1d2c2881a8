// The application object of a run: a Vorlane that App() answers from before its first member is
// built until after its last one has gone, so that nothing it builds or ends meets a run without
// one. The runs of the composition root make one each, and tests make theirs the same way: this
// is the one place that fills the application's slot, and a Vorlane never installs itself.
#pragma once

#include "app/application/Vorlane.h"

namespace InstalledVorlaneDetail {

// A base of its own, so that the slot is filled before Vorlane is built and emptied after it.
class Installation {
protected:
    explicit Installation(Vorlane* app) : installed_(ApplicationSlot, app) {}

private:
    const ServiceSlot<Vorlane>::Scoped installed_;
};

} // namespace InstalledVorlaneDetail

class InstalledVorlane : private InstalledVorlaneDetail::Installation, public Vorlane {
public:
    // While it lives, App() answers it; then what the slot held before.
    InstalledVorlane() : Installation(this) {}
};
