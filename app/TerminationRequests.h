// SIGTERM (a session that ends, a service manager, kill) and SIGINT (Ctrl+C in the terminal that
// started the program) close the main window as its close button does, so that the settings are
// saved, instead of ending the process on the spot.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace dovrik {

class TerminationRequests : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; the previous ones come back when the object goes.
    explicit TerminationRequests(QObject* parent = nullptr);
    ~TerminationRequests() override;

    // Whether a request has come; it stays so for the rest of the run.
    bool wasRequested() const { return requested_; }

signals:
    void requested();

private:
    QSocketNotifier* notifier_ = nullptr;
    bool requested_ = false;
};

} // namespace dovrik
