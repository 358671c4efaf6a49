// The hand-off to the GUI thread: any thread emits a pair (action number,
// 64-bit argument) through the application object's one caller, which lives
// on the GUI thread; Qt queues the pair when it comes from another thread,
// and the slot hands it to the application object there. From the GUI
// thread itself the slot runs at once, before the emission returns.
#pragma once
#include <QtCore/QObject>

#include <cstdint>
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

// A wait of one thread on another, recorded for its duration: a thread that
// blocks until another ends or answers declares it, so that the other does
// not hand the first a call and wait for it (neither would go on). The
// GUI thread records its waits on a worker with this before it blocks.
class CAttenteMainThread {
public:
    // The calling thread waits for nThreadAttendu (a pthread_t) until destruction.
    explicit CAttenteMainThread(uint64_t nThreadAttendu);
    ~CAttenteMainThread();
    CAttenteMainThread(const CAttenteMainThread&) = delete;
    CAttenteMainThread& operator=(const CAttenteMainThread&) = delete;

    // True while nThreadQuiAttend has a recorded wait on nThreadAttendu.
    static bool s_bAttend(uint64_t nThreadQuiAttend, uint64_t nThreadAttendu);

private:
    uint64_t m_nThreadQuiAttend;
    uint64_t m_nThreadAttendu;
};
