#include "gui/application/AppelMainThread_QT.h"

#include "gui/application/Exe.h"

void CAppelMainThread_QT::initCall() {
    std::lock_guard<std::mutex> verrou(m_mutex);
    if (m_bConnecte) return;
    connect(this, SIGNAL(sendCall(qint32,qint64)), this, SLOT(receiveCall(qint32,qint64)), Qt::AutoConnection);
    m_bConnecte = true;
}

void CAppelMainThread_QT::receiveCall(qint32 nAction, qint64 nArgument) {
    if (gpclExe) {
        gpclExe->ReceiveActionGeneriqueVMMainThread(static_cast<unsigned int>(nAction),
                                                    static_cast<unsigned long>(nArgument));
    }
}
