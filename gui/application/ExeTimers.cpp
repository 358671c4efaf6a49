// The application object's timers, its hand-off to the GUI thread and its
// busy cursor.
//
// Timers: each record of the timer table owns a system timer whose tick
// handler calls KVCallBackTimerProc; real-time timers also fire from the
// multitask event pump (CheckTimerTempsReel), on the thread that created
// them only. A timer procedure runs inside the virtual machine's timer
// entry and may delete its own timer or any other one there: the tick keeps
// only copies of the record's fields, holds the timer while the procedure
// runs, and the real-time walk goes over a snapshot of the timers (each
// held), finding each record again before it uses it. The table has its own
// lock, never held while the virtual machine runs, since real-time timers
// are created, checked and deleted on threads other than the GUI thread.
#include <QtCore/QAbstractEventDispatcher>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

#include <pthread.h>

#include <algorithm>
#include <new>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/platform/WinApi.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/application/AppelMainThread_QT.h"
#include "gui/application/MessageBoxQT.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ErreursOBJ.h"

namespace {

uint64_t _nThreadCourant() { return static_cast<uint64_t>(pthread_self()); }

STTimerInfo* _pstCherche(std::vector<STTimerInfo>& tab, const ISystemTimer* piTimer) {
    for (STTimerInfo& st : tab) {
        if (st.piTimer == piTimer) return &st;
    }
    return nullptr;
}

}  // namespace

// ---- Timers ----

ISystemTimer* CExe::piCreeSystemTimer() { return new CTimerQT; }

void* CExe::hCreeTimerVM(int nPeriode, IVM* piVM, void* pData, CXError* pclErreur) {
    return _hCreeTimer(nPeriode, piVM, pData, pclErreur, false);
}

void* CExe::hCreeTimerTempReelVM(int nPeriode, IVM* piVM, void* pData, CXError* pclErreur) {
    return _hCreeTimer(nPeriode, piVM, pData, pclErreur, true);
}

void* CExe::_hCreeTimer(int nPeriode, IVM* piVM, void* pData, CXError* pclErreur, bool bTempsReel) {
    // The Qt application is made on the GUI thread only: a real-time timer
    // asked by a worker must not make that worker the GUI thread.
    if (_nThreadCourant() == m_nThreadGUI) CComposanteOBJ::s_pclGetApplicationQT();
    ISystemTimer* piTimer = piCreeSystemTimer();
    auto* pclHandler = new CTimerHandlerCallBack(&CExe::KVCallBackTimerProc, piTimer);
    piTimer->vSetTickHandler(pclHandler);
    // A thread without an event loop (a real-time timer made by a worker)
    // cannot run a Qt timer: there only the event pump fires it.
    if (QAbstractEventDispatcher::instance()) piTimer->vLanceTimer(static_cast<unsigned>(nPeriode));

    STTimerInfo st;
    st.piTimer = piTimer;
    st.pDonneeVM = pData;
    st.pclExe = this;
    st.piVM = piVM;
    st.bTempsReel = bTempsReel ? 1 : 0;
    st.nPeriode = static_cast<uint32_t>(nPeriode);
    st.nDernierAppel = 0;
    st.nThread = _nThreadCourant();
    if (piVM) piVM->nPrendVM();
    try {
        std::lock_guard<std::mutex> verrou(m_mutexTimer);
        m_tabTimer.push_back(st);
    } catch (const std::bad_alloc&) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_MEMOIRE);
        if (piVM) piVM->nRelacheVM();
        piTimer->vRelease();
        pclHandler->Release();
        return nullptr;
    }
    pclHandler->Release();
    return piTimer;
}

void CExe::SupprimeTimerVM(void* hTimer) {
    STTimerInfo st;
    {
        std::lock_guard<std::mutex> verrou(m_mutexTimer);
        auto it = std::find_if(m_tabTimer.begin(), m_tabTimer.end(),
                               [hTimer](const STTimerInfo& s) { return s.piTimer == hTimer; });
        if (it == m_tabTimer.end()) return;
        st = *it;
        m_tabTimer.erase(it);
    }
    // Outside the lock: the last release of the timer may run a tick's end.
    st.piTimer->vRelease();
    if (st.piVM) st.piVM->nRelacheVM();
}

bool CExe::bTimerTempsReelExiste() {
    std::lock_guard<std::mutex> verrou(m_mutexTimer);
    return std::any_of(m_tabTimer.begin(), m_tabTimer.end(), [](const STTimerInfo& s) { return s.bTempsReel != 0; });
}

void CExe::KVCallBackTimerProc(QWidget*, unsigned int, ISystemTimer* piTimer, unsigned long) {
    if (gpclExe && piTimer) gpclExe->_TicTimer(piTimer);
}

void CExe::_TicTimer(ISystemTimer* piTimer) {
    if (m_bTimerDesactive) return;
    IVM* piVM = nullptr;
    void* pData = nullptr;
    {
        std::lock_guard<std::mutex> verrou(m_mutexTimer);
        const STTimerInfo* pst = _pstCherche(m_tabTimer, piTimer);
        if (!pst) return;
        piVM = pst->piVM;
        pData = pst->pDonneeVM;
    }
    if (!piVM) return;
    piTimer->vAddRef();
    const bool bAvant = m_bInProcTimer;
    m_bInProcTimer = true;
    piVM->OnTimerVM(pData, 0, 0, 0);
    m_bInProcTimer = bAvant;
    piTimer->vRelease();
}

void CExe::CheckTimerTempsReel() {
    if (m_bTimerDesactive) return;
    const uint64_t nThread = _nThreadCourant();
    std::vector<ISystemTimer*> tabTimer;
    {
        std::lock_guard<std::mutex> verrou(m_mutexTimer);
        for (const STTimerInfo& st : m_tabTimer) {
            if (st.bTempsReel && st.nThread == nThread) {
                st.piTimer->vAddRef();  // held: its address cannot be taken by a new timer
                tabTimer.push_back(st.piTimer);
            }
        }
    }
    for (ISystemTimer* piTimer : tabTimer) {
        IVM* piVM = nullptr;
        void* pData = nullptr;
        {
            std::lock_guard<std::mutex> verrou(m_mutexTimer);
            STTimerInfo* pst = _pstCherche(m_tabTimer, piTimer);
            if (pst) {
                const uint32_t nMaintenant = GetTickCount();
                const uint32_t nPeriode = std::max<uint32_t>(pst->nPeriode, 1);
                if (static_cast<uint32_t>(nMaintenant - pst->nDernierAppel) >= nPeriode) {
                    pst->nDernierAppel = nMaintenant;
                    piVM = pst->piVM;
                    pData = pst->pDonneeVM;
                }
            }
        }
        if (piVM) {
            bool bSablierAvant;
            {
                std::lock_guard<std::recursive_mutex> verrou(m_mutexSablier);
                bSablierAvant = m_bSablierAffiche;
            }
            const bool bAvant = m_bInProcTimer;
            m_bInProcTimer = true;
            piVM->OnTimerVM(pData, 0, 0, 0);
            m_bInProcTimer = bAvant;
            // A procedure that showed the busy cursor and left it: taken away.
            std::lock_guard<std::recursive_mutex> verrou(m_mutexSablier);
            if (!bSablierAvant && m_bSablierAffiche && m_nNbSablier != 0) {
                if (qApp) QApplication::restoreOverrideCursor();
                m_bSablierAffiche = false;
                m_nNbSablier = 0;
            }
        }
        piTimer->vRelease();
    }
}

void CExe::_TermTimers() {
    std::lock_guard<std::mutex> verrou(m_mutexTimer);
    m_tabTimer.clear();
}

// ---- Hand-off to the GUI thread ----

void CExe::_InitAppelMainThread() { m_pclAppelMainThread = new CAppelMainThread_QT; }

void CExe::_TermAppelMainThread() {
    delete m_pclAppelMainThread;
    m_pclAppelMainThread = nullptr;
}

void CExe::LanceActionGeneriqueVMMainThread(int32_t nAction, int64_t nArgument) {
    m_pclAppelMainThread->initCall();
    m_pclAppelMainThread->emitCall(nAction, nArgument);
}

void CExe::ReceiveActionGeneriqueVMMainThread(int32_t nAction, int64_t nArgument) {
    // A message box asked from another thread (MessageBoxQT.h).
    if (nAction == kACTION_MESSAGEBOX_QT) return OBJ_ExecuteMessageBoxMainThread(nArgument);
    CFenPrincipale* pclFen = pclGetFenActive();
    if (!pclFen) return;
    IVM* piVM = s_Fenetres().piGetVM(pclFen);
    if (piVM) piVM->dwActionGenerique(static_cast<unsigned int>(nAction), static_cast<unsigned long>(nArgument));
}

// ---- Busy cursor ----

void CExe::SablierVrai() {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexSablier);
    if (m_nNbSablier == 0 && qApp) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_nNbSablier++;
    m_bSablierAffiche = true;
}

void CExe::SablierFaux() {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexSablier);
    if (m_nNbSablier == 0) return;
    if (m_nNbSablier <= 1) {
        if (qApp) QApplication::restoreOverrideCursor();
        m_bSablierAffiche = false;
        m_nNbSablier = 0;
    } else {
        m_nNbSablier--;
    }
}

void CExe::SablierFauxTous() {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexSablier);
    m_nNbSablier = 1;
    SablierFaux();
}

void CExe::SablierAnnuleTout() {
    // Under the lock as well: the count is shared with the other threads.
    std::lock_guard<std::recursive_mutex> verrou(m_mutexSablier);
    if (m_nNbSablier == 0) return;
    m_nNbSablier = 0;
    if (qApp) QApplication::restoreOverrideCursor();
    m_bSablierAffiche = false;
}
