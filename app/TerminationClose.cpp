#include "app/TerminationClose.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

namespace checkgrid {

namespace {

// The write end of the pipe that carries a signal into the event loop: the
// handler may do nothing but write to it.
std::atomic<int> wakeUp{-1};

void onTerminate(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp.load(), &byte, 1);
    errno = saved;
}

}  // namespace

TerminationClose::TerminationClose(QWidget& window) : window_(&window) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;  // then a termination request ends the program as by default
    }
    wakeUp.store(pipe_[1]);
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
        }
        if (window_) {
            window_->close();
        }
    });
    struct sigaction action {};
    action.sa_handler = &onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &previous_);
}

TerminationClose::~TerminationClose() {
    if (!notifier_) {
        return;
    }
    sigaction(SIGTERM, &previous_, nullptr);
    wakeUp.store(-1);
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

}  // namespace checkgrid
