#include "checkgrid/controls/EventErrors.h"

namespace checkgrid {

namespace {

// The GUI thread's one pending error: events are delivered on that thread
// only, and throwKeptEventError() runs before the next event is delivered.
std::exception_ptr& keptError() {
    static std::exception_ptr error;
    return error;
}

}  // namespace

void keepEventError(std::exception_ptr error) {
    if (!keptError()) {
        keptError() = std::move(error);
    }
}

void throwKeptEventError() {
    if (std::exception_ptr error = std::exchange(keptError(), nullptr)) {
        std::rethrow_exception(error);
    }
}

}  // namespace checkgrid
