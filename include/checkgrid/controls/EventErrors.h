#pragma once
// Errors raised while Qt delivers an event to one of the kit's objects.
//
// Qt's event delivery is not written to be unwound by an exception: an error
// thrown from an event handler through Qt's own frames skips their clean-up
// (the event's copied points and guarded pointers leak) and leaves Qt's state
// half updated. So every place where Qt calls into the kit (a control's
// event(), an event filter, a slot that one of Qt's own objects calls) runs
// its work through catchEventError(). An error is kept there, the handler
// returns to Qt as if the event was handled, and the application object
// (controls/ErrorBoxApplication.h) throws the error again with
// throwKeptEventError() once its call of QApplication::notify() has returned,
// outside Qt, where the error box shows it. To the user and to the code around notify() nothing
// changes: the error still ends the event that raised it and reaches the error box.

#include <exception>
#include <type_traits>
#include <utility>

namespace checkgrid {

// Keeps `error` for throwKeptEventError(). When one is already kept (Qt went
// on to call another handler that failed too before its notify() returned),
// the first one stays: it ended the work the event started, and the error box
// shows one error per event.
void keepEventError(std::exception_ptr error);

// Throws the kept error, if any, and forgets it. Called by the application
// object right after QApplication::notify() returns.
void throwKeptEventError();

// Runs `work`; an error it throws is kept and `failed` returned instead.
template <class Work, class Result = std::invoke_result_t<Work>>
Result catchEventError(Work&& work, Result failed) {
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        keepEventError(std::current_exception());
        return failed;
    }
}

// The same for work that returns nothing.
template <class Work>
void catchEventError(Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (...) {
        keepEventError(std::current_exception());
    }
}

}  // namespace checkgrid
