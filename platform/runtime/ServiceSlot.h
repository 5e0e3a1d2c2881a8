// A process-wide slot through which a lower layer reaches a service that a higher one provides
// (an interface, or a plain function). The slot never owns the service: the composition root
// fills it for as long as the service lives, and empties it before the service goes, through a
// Scoped installer where the service lives shorter than the run; a test fills it the same way.
// Empty, it holds null, and each reader says what a run without the service does.
#pragma once

template <class Service> class ServiceSlot {
public:
    void Install(Service* service) { held_ = service; }
    void Reset() { held_ = nullptr; }
    Service* Get() const { return held_; }

    // Holds the service in the slot while it lives, then puts back what the slot held before.
    class Scoped {
    public:
        Scoped(ServiceSlot& slot, Service* service) : slot_(slot), previous_(slot.Get()) {
            slot_.Install(service);
        }
        ~Scoped() { slot_.Install(previous_); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        ServiceSlot& slot_;
        Service* previous_;
    };

private:
    Service* held_ = nullptr;
};
