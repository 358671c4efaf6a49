#include "gui/application/MessageBoxQT.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTextCodec>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "base/errors/XError.h"
#include "gui/application/AppelMainThread_QT.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"

namespace {

constexpr unsigned kERR_MSGBOX_ATTENTE = 10112;  // the GUI thread waits for the calling thread
constexpr unsigned kERR_MSGBOX_SANS_EXE = 10113;  // another thread, and no application object to hand it to

uint64_t _nThreadMsgBox() { return static_cast<uint64_t>(pthread_self()); }

// The calling thread's last error (one per thread: the boxes are asked from any).
thread_local std::unique_ptr<CXErrorModule> tlpclDerniereErreur;

int _nRefuse(unsigned nCode) {
    tlpclDerniereErreur = std::make_unique<CXErrorModule>(nCode);
    return -1;
}

// A box asked from another thread: made by the caller, shown by the GUI
// thread, found again through its number (the caller may have given up and
// dropped it by the time the hand-off reaches the GUI thread).
struct STDemande {
    QString sTexte;
    QString sTitre;
    unsigned nFlags = 0;
    int nReponse = -1;
    bool bFini = false;
    bool bAbandon = false;
    std::condition_variable cvFini;
};

std::mutex gmutexDemandes;
std::map<int64_t, std::shared_ptr<STDemande>> gtabDemandes;
int64_t gnDerniereDemande = 0;

bool _bSurThreadGUI() {
    if (gpclExe) return _nThreadMsgBox() == gpclExe->nGetThreadGUI();
    // Without the application object, the thread of the Qt application (or
    // none yet: the caller's thread will make it).
    QCoreApplication* pclApp = QCoreApplication::instance();
    return !pclApp || QThread::currentThread() == pclApp->thread();
}

// The box on the GUI thread.
int _nMessageBoxGUI(const QString& sTexte, const QString& sTitre, unsigned nFlags) {
    if (!CComposanteOBJ::s_pclGetApplicationQT()) return -1;
    QMessageBox::Icon eIcone = QMessageBox::Information;
    switch (nFlags & 0xF0) {
        case 0x10: eIcone = QMessageBox::Critical; break;
        case 0x20: eIcone = QMessageBox::Question; break;
        case 0x30: eIcone = QMessageBox::Warning; break;
        default: break;  // 0x40, 0 and the rest
    }
    using B = QMessageBox;
    static const B::StandardButton aaBoutons[7][3] = {
        {B::Ok, B::NoButton, B::NoButton},       {B::Ok, B::Cancel, B::NoButton},
        {B::Abort, B::Retry, B::Ignore},         {B::Yes, B::No, B::Cancel},
        {B::Yes, B::No, B::NoButton},            {B::Retry, B::Cancel, B::NoButton},
        {B::Cancel, B::Retry, B::Ignore},  // Cancel, Try again, Continue
    };
    const unsigned nBoutons = nFlags & 0x0F;
    const B::StandardButton* pBoutons = aaBoutons[nBoutons < 7 ? nBoutons : 0];
    QMessageBox clBoite(eIcone, sTitre, sTexte, QMessageBox::NoButton, nullptr);
    for (int i = 0; i < 3 && pBoutons[i] != B::NoButton; ++i) clBoite.addButton(pBoutons[i]);
    const int nChoix = clBoite.exec();
    const bool bContinuer = nBoutons == 6;
    switch (nChoix) {
        case B::Ok: return 1;
        case B::Cancel: return 2;
        case B::Abort: return 3;
        case B::Retry: return bContinuer ? 10 : 4;
        case B::Ignore: return bContinuer ? 11 : 5;
        case B::Yes: return 6;
        case B::No: return 7;
        default: return nChoix;
    }
}

// Another thread's box: handed to the GUI thread, then waited for. The wait
// gives up as soon as the GUI thread records a wait on this thread (it
// would never come back to its event loop to show or finish the box).
int _nMessageBoxAutreThread(const QString& sTexte, const QString& sTitre, unsigned nFlags) {
    if (!gpclExe) return _nRefuse(kERR_MSGBOX_SANS_EXE);
    const uint64_t nThreadGUI = gpclExe->nGetThreadGUI();
    const uint64_t nMoi = _nThreadMsgBox();
    if (CAttenteMainThread::s_bAttend(nThreadGUI, nMoi)) return _nRefuse(kERR_MSGBOX_ATTENTE);

    auto pstDemande = std::make_shared<STDemande>();
    pstDemande->sTexte = sTexte;
    pstDemande->sTitre = sTitre;
    pstDemande->nFlags = nFlags;
    int64_t nDemande;
    {
        std::lock_guard<std::mutex> verrou(gmutexDemandes);
        nDemande = ++gnDerniereDemande;
        gtabDemandes[nDemande] = pstDemande;
    }
    gpclExe->LanceActionGeneriqueVMMainThread(kACTION_MESSAGEBOX_QT, nDemande);

    std::unique_lock<std::mutex> verrou(gmutexDemandes);
    while (!pstDemande->bFini) {
        // The GUI thread's waits are recorded without telling anyone: look
        // again every few milliseconds.
        pstDemande->cvFini.wait_for(verrou, std::chrono::milliseconds(10));
        if (pstDemande->bFini) break;
        if (CAttenteMainThread::s_bAttend(nThreadGUI, nMoi)) {
            // Not shown yet: it never will be; shown: its answer is dropped.
            pstDemande->bAbandon = true;
            gtabDemandes.erase(nDemande);
            verrou.unlock();
            return _nRefuse(kERR_MSGBOX_ATTENTE);
        }
    }
    gtabDemandes.erase(nDemande);
    return pstDemande->nReponse;
}

QString _sDepuis1252(const char* psz) {
    if (!psz) return QString();
    static QTextCodec* pclCodec = QTextCodec::codecForName("Windows-1252");
    return pclCodec ? pclCodec->toUnicode(psz) : QString::fromLatin1(psz);
}

}  // namespace

void OBJ_ExecuteMessageBoxMainThread(int64_t nDemande) {
    std::shared_ptr<STDemande> pstDemande;
    {
        std::lock_guard<std::mutex> verrou(gmutexDemandes);
        auto it = gtabDemandes.find(nDemande);
        if (it == gtabDemandes.end() || it->second->bAbandon) return;
        pstDemande = it->second;
    }
    const int nReponse = _nMessageBoxGUI(pstDemande->sTexte, pstDemande->sTitre, pstDemande->nFlags);
    std::lock_guard<std::mutex> verrou(gmutexDemandes);
    pstDemande->nReponse = nReponse;
    pstDemande->bFini = true;
    pstDemande->cvFini.notify_all();
}

const CXError* OBJ_pclGetDerniereErreurMessageBox() { return tlpclDerniereErreur.get(); }

int __MessageBox_QT(const QString& sTexte, const QString& sTitre, unsigned nFlags) {
    tlpclDerniereErreur.reset();
    if (!_bSurThreadGUI()) return _nMessageBoxAutreThread(sTexte, sTitre, nFlags);
    return _nMessageBoxGUI(sTexte, sTitre, nFlags);
}

int OBJ_MessageBoxSysteme_W(QWidget* /*pParent*/, const wchar_t* pszTexte, const wchar_t* pszTitre, unsigned nFlags) {
    return __MessageBox_QT(pszTexte ? QString::fromWCharArray(pszTexte) : QString(),
                           pszTitre ? QString::fromWCharArray(pszTitre) : QString(), nFlags);
}

int OBJ_MessageBoxSysteme_A(QWidget* /*pParent*/, const char* pszTexte, const char* pszTitre, unsigned nFlags) {
    return __MessageBox_QT(_sDepuis1252(pszTexte), _sDepuis1252(pszTitre), nFlags);
}

extern "C" int MessageBox_QT_W(void* /*hOwner*/, const wchar_t* pszTexte, const wchar_t* pszTitre,
                               unsigned int nFlags) {
    return OBJ_MessageBoxSysteme_W(nullptr, pszTexte, pszTitre, nFlags);
}

extern "C" int MessageBox_QT_A(void* /*hOwner*/, const char* pszTexte, const char* pszTitre, unsigned int nFlags) {
    return OBJ_MessageBoxSysteme_A(nullptr, pszTexte, pszTitre, nFlags);
}
