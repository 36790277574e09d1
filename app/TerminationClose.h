#pragma once
// A request to terminate (SIGTERM, as a session that ends or `kill` sends it)
// closes the main window as its close button does: the event loop ends, the
// window and the record set are freed, nothing is saved, and the program ends
// with exit code 0. A compositor without input (a headless one) leaves no
// other orderly way to end the program.

#include <QPointer>
#include <QWidget>
#include <csignal>
#include <memory>

class QSocketNotifier;

namespace checkgrid {

class TerminationClose {
public:
    // Closes `window` on a termination request while this object lives.
    explicit TerminationClose(QWidget& window);
    ~TerminationClose();  // the signal is handled as before again
    TerminationClose(const TerminationClose&) = delete;
    TerminationClose& operator=(const TerminationClose&) = delete;

private:
    QPointer<QWidget> window_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_ {};
};

}  // namespace checkgrid
