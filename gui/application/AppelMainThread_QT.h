// The hand-off to the GUI thread: any thread emits a pair (action number,
// 64-bit argument) through the application object's one caller, which lives
// on the GUI thread; Qt queues the pair when it comes from another thread,
// and the slot hands it to the application object there. From the GUI
// thread itself the slot runs at once, before the emission returns.
#pragma once
#include <QtCore/QObject>

#include <mutex>

class CAppelMainThread_QT : public QObject {
    Q_OBJECT

public:
    // No parent: owned by the application object, on the thread that makes it.
    CAppelMainThread_QT() = default;

    // Connects, once, the signal to the slot (automatic connection); two
    // threads calling first together connect once.
    void initCall();
    void emitCall(qint32 nAction, qint64 nArgument) { emit sendCall(nAction, nArgument); }

signals:
    void sendCall(qint32 nAction, qint64 nArgument);

public slots:
    // On the GUI thread: CExe::ReceiveActionGeneriqueVMMainThread on gpclExe.
    void receiveCall(qint32 nAction, qint64 nArgument);

private:
    std::mutex m_mutex;
    bool m_bConnecte = false;
};
