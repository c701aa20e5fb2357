/*
 * Ends the process when a window is first exposed, through an event filter on the application
 * object, which sees the events of its windows.
 */
#include "common/shown_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <unistd.h>

namespace {

class ShownProbe final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            // Qt also sends Expose when a window stops being visible, hence the isExposed() test.
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed()) {
                static const char line[] = "shown\n";
                // Written directly because _exit() flushes no stdio buffers; the terminating NUL
                // is left out.
                [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, line, sizeof line - 1);
                // Nothing after the window counts; the shutdown is not part of the start.
                ::_exit(0);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void InstallShownProbe(QCoreApplication& app) {
    if (qEnvironmentVariableIsEmpty("ZARN_EXIT_WHEN_SHOWN")) return;
    app.installEventFilter(new ShownProbe(&app));
}
