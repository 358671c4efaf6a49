#include "gui/application/SystemTimer.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QObject>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <algorithm>

// The QObject side of a CTimerQT: the QTimer's parent and the target of its
// timeout. The back pointer is set once the timer is built and cleared when
// the CTimerQT goes, so that a timeout still queued does nothing.
class CTimerQTReceiver : public QObject {
    Q_OBJECT

public:
    CTimerQTReceiver() = default;
    void SetTimer(CTimerQT* pclTimer) { m_pclTimer.store(pclTimer, std::memory_order_release); }

public slots:
    void receiveTick() {
        if (CTimerQT* pcl = m_pclTimer.load(std::memory_order_acquire)) pcl->receiveTick();
    }

private:
    std::atomic<CTimerQT*> m_pclTimer{nullptr};
};

// ---- CSystemTimerBase ----

CSystemTimerBase::~CSystemTimerBase() {
    if (m_piHandler) m_piHandler->Release();
}

void CSystemTimerBase::vSetTickHandler(IOnTicTimer* piHandler) {
    if (piHandler) piHandler->AddRef();
    IOnTicTimer* piAncien = m_piHandler;
    m_piHandler = piHandler;
    if (piAncien) piAncien->Release();
}

void CSystemTimerBase::_Tic() {
    IOnTicTimer* piHandler = m_piHandler;
    if (!piHandler) return;
    vAddRef();
    piHandler->AddRef();
    piHandler->vOnTic();
    piHandler->Release();
    vRelease();  // may free this object: nothing of it is read after
}

// ---- CTimerQT ----

CTimerQT::CTimerQT() : m_pReceiver(new CTimerQTReceiver), m_pTimer(new QTimer(m_pReceiver)) {
    QObject::connect(m_pTimer, SIGNAL(timeout()), m_pReceiver, SLOT(receiveTick()));
    m_pReceiver->SetTimer(this);
}

CTimerQT::~CTimerQT() {
    m_pReceiver->SetTimer(nullptr);
    QThread* pThread = m_pReceiver->thread();
    if (pThread == QThread::currentThread()) {
        m_pTimer->stop();
        QObject::disconnect(m_pTimer, nullptr, m_pReceiver, nullptr);
    }
    // Deleted by their thread's event loop once the current delivery is
    // over (the receiver takes the QTimer, its child, first). A thread that
    // runs no event loop cannot be inside a timeout, and would never run
    // the deferred deletion: there they go at once.
    if (QAbstractEventDispatcher::instance(pThread)) {
        m_pReceiver->deleteLater();
    } else {
        delete m_pReceiver;
    }
}

void CTimerQT::vLanceTimer(unsigned int nMillisecondes) {
    m_pTimer->start(static_cast<int>(std::min<unsigned>(nMillisecondes, 0x7fffffff)));
    m_bActif = 1;
}

void CTimerQT::vStopTimer() {
    m_pTimer->stop();
    m_bActif = 0;
}

#include "SystemTimer.moc"
