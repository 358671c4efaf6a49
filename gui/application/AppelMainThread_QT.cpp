/*
 * Connects the call signal to its slot a single time, and keeps a process-wide list of thread
 * waits. Building a wait object adds a pair to the list, destroying it takes one equal pair out,
 * and the query scans what is there. One mutex guards these three steps.
 */
#include "gui/application/AppelMainThread_QT.h"

#include "gui/application/Exe.h"

#include <pthread.h>

#include <utility>
#include <vector>

namespace {

// The recorded waits (thread that waits, thread waited for); few at a time.
std::mutex gmutexAttentes;
std::vector<std::pair<uint64_t, uint64_t>> gtabAttentes;

}  // namespace

CAttenteMainThread::CAttenteMainThread(uint64_t nThreadAttendu)
    : m_nThreadQuiAttend(static_cast<uint64_t>(pthread_self())), m_nThreadAttendu(nThreadAttendu) {
    std::lock_guard<std::mutex> verrou(gmutexAttentes);
    gtabAttentes.emplace_back(m_nThreadQuiAttend, m_nThreadAttendu);
}

CAttenteMainThread::~CAttenteMainThread() {
    std::lock_guard<std::mutex> verrou(gmutexAttentes);
    for (auto it = gtabAttentes.begin(); it != gtabAttentes.end(); ++it) {
        // Nested waits of one thread on the same other thread give equal pairs. Leaving the loop
        // after one erasure keeps the outer wait recorded.
        if (it->first == m_nThreadQuiAttend && it->second == m_nThreadAttendu) {
            gtabAttentes.erase(it);
            break;
        }
    }
}

bool CAttenteMainThread::s_bAttend(uint64_t nThreadQuiAttend, uint64_t nThreadAttendu) {
    std::lock_guard<std::mutex> verrou(gmutexAttentes);
    for (const auto& st : gtabAttentes)
        if (st.first == nThreadQuiAttend && st.second == nThreadAttendu) return true;
    return false;
}

void CAppelMainThread_QT::initCall() {
    std::lock_guard<std::mutex> verrou(m_mutex);
    if (m_bConnecte) return;
    // A second connection of the same pair would run the slot twice per emission, hence the flag
    // tested under the mutex.
    connect(this, SIGNAL(sendCall(qint32,qint64)), this, SLOT(receiveCall(qint32,qint64)), Qt::AutoConnection);
    m_bConnecte = true;
}

void CAppelMainThread_QT::receiveCall(qint32 nAction, qint64 nArgument) {
    if (gpclExe) {
        gpclExe->ReceiveActionGeneriqueVMMainThread(static_cast<unsigned int>(nAction),
                                                    static_cast<unsigned long>(nArgument));
    }
}
