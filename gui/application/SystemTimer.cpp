#include "gui/application/SystemTimer.h"

#include <QtCore/QTimer>

#include <algorithm>
#include <vector>

namespace {
// The Qt timers whose timeout is being delivered on this thread (nested
// when a tick runs a local event loop): one of them may not be deleted
// while Qt still delivers its signal.
thread_local std::vector<QTimer*> t_vTimersEnTic;
}  // namespace

CTimerQT::CTimerQT() : m_pTimer(new QTimer) {
    QTimer* pTimer = m_pTimer;
    QObject::connect(m_pTimer, &QTimer::timeout, m_pTimer, [this, pTimer] {
        t_vTimersEnTic.push_back(pTimer);
        receiveTick();  // may free this object: nothing of it is read after
        t_vTimersEnTic.pop_back();
    });
}

CTimerQT::~CTimerQT() {
    m_pTimer->stop();
    QObject::disconnect(m_pTimer, nullptr, nullptr, nullptr);
    if (std::find(t_vTimersEnTic.begin(), t_vTimersEnTic.end(), m_pTimer) != t_vTimersEnTic.end()) {
        m_pTimer->deleteLater();  // freed by the event loop once its signal is delivered
    } else {
        delete m_pTimer;
    }
    if (m_piHandler) m_piHandler->Release();
}

void CTimerQT::vSetTickHandler(IOnTicTimer* piHandler) {
    if (piHandler) piHandler->AddRef();
    IOnTicTimer* piAncien = m_piHandler;
    m_piHandler = piHandler;
    if (piAncien) piAncien->Release();
}

void CTimerQT::vLanceTimer(unsigned int nMillisecondes) {
    m_pTimer->start(static_cast<int>(std::min<unsigned>(nMillisecondes, 0x7fffffff)));
    m_bActif = 1;
}

void CTimerQT::vStopTimer() {
    m_pTimer->stop();
    m_bActif = 0;
}

void CTimerQT::receiveTick() {
    IOnTicTimer* piHandler = m_piHandler;
    if (!piHandler) return;
    // The timer too is held: the handler may release the last reference
    // that its owner had.
    vAddRef();
    piHandler->AddRef();
    piHandler->vOnTic();
    piHandler->Release();
    vRelease();
}
