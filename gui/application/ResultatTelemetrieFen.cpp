#include "gui/application/ResultatTelemetrieFen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include "base/abi/IParamResultatTlm.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "gui/application/CrochetAppel.h"
#include "gui/application/Exe.h"
#include "gui/application/ThreadPrincipalAsync.h"

namespace {

bool bSurThreadPrincipal() {
    QCoreApplication* pApplication = QCoreApplication::instance();
    return !pApplication || QThread::currentThread() == pApplication->thread();
}

// Runs a counted callback on the GUI thread, later; at once when there is
// no Qt application (no other thread to hand it to).
void ExecuteSurThreadPrincipal(IKLThreadCallback* pi) {
    if (!_ExecuteLambdaThreadPrincipalAsync(pi)) pi->vExecute();
}

// A counted callback for the GUI thread; the last release destroys it.
class CTacheComptee : public IKLThreadCallback {
public:
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    void vExecute() override {}

protected:
    virtual ~CTacheComptee() = default;

private:
    std::atomic<int32_t> m_nRef{1};
};

// An answer handed to the GUI thread: applied there, then notified.
class CReponseAsync final : public CTacheComptee {
public:
    CReponseAsync(CAsyncKL_Base* pclAsync, bool bSucces, const wchar_t* pszTexte)
        : m_pclAsync(pclAsync), m_bSucces(bSucces), m_sTexte(pszTexte) {
        m_pclAsync->vAddRef();
    }
    void vExecute() override {
        m_pclAsync->_Applique(m_bSucces, m_sTexte.pszGet());
        m_pclAsync->pclGetResultat()->_OnREsultatRequeteRecu();
    }

private:
    ~CReponseAsync() override { m_pclAsync->vRelease(); }
    CAsyncKL_Base* m_pclAsync;
    bool m_bSucces;
    CTString m_sTexte;
};

// The destruction of an answer object dropped by another thread: the
// window and the results object it holds are given back on the GUI thread.
class CDestructionAsync final : public CTacheComptee {
public:
    explicit CDestructionAsync(CAsyncKL_Base* pcl) : m_pclAsync(pcl) {}

private:
    ~CDestructionAsync() override { delete m_pclAsync; }
    CAsyncKL_Base* m_pclAsync;
};

}  // namespace

// ---------------------------------------------------------------------------
// The answer objects

CAsyncKL_Base::CAsyncKL_Base(CResultatTelemetrieFen* pclResultat, uint32_t nRequete)
    : m_pclResultat(pclResultat), m_pclFen(pclResultat->pclGetFenetre()), m_nRequete(nRequete) {
    m_pclResultat->vAddRef();
    if (m_pclFen) CResultatReqKlTlm::s_riFenetre().AddRefFen(m_pclFen);
}

CAsyncKL_Base::~CAsyncKL_Base() {
    if (m_pclFen) CResultatReqKlTlm::s_riFenetre().ReleaseFen(m_pclFen);
    m_pclResultat->vRelease();
}

int CAsyncKL_Base::vRelease() {
    const int n = --m_nRef;
    if (n != 0) return n;
    if (bSurThreadPrincipal()) {
        delete this;
    } else {
        auto* pcl = new CDestructionAsync(this);
        ExecuteSurThreadPrincipal(pcl);
        pcl->vRelease();
    }
    return 0;
}

void CAsyncKL_Base::_Repond(bool bSucces, const wchar_t* pszTexte) {
    auto* pcl = new CReponseAsync(this, bSucces, pszTexte);
    ExecuteSurThreadPrincipal(pcl);
    pcl->vRelease();
}

void CAsyncKL_Utilisation::_Applique(bool bSucces, const wchar_t* pszTexte) {
    CResultatReqKlTlm& rcl = pclGetResultat()->rclGetResultats();
    if (bSucces)
        rcl.ParseResReqUtilisation(pszTexte, nGetRequete());
    else
        rcl.SetEnErreur(pszTexte, nGetRequete());
}

void CAsyncKL_Bug::_Applique(bool bSucces, const wchar_t* pszTexte) {
    pclGetResultat()->rclGetResultats().ParseResReqBug(bSucces ? pszTexte : L"", nGetRequete());
}

// ---------------------------------------------------------------------------
// The window's results object

CResultatTelemetrieFen::CResultatTelemetrieFen(CFenPrincipale* pclFen)
    : m_pclFen(pclFen), m_clResultats(pclFen),
      m_piParam(CResultatReqKlTlm::s_riFenetre().piGetParamResultTlm(pclFen)) {}

CResultatTelemetrieFen::~CResultatTelemetrieFen() {
    if (m_piCallBack) m_piCallBack->vRelease();
}

int CResultatTelemetrieFen::vAddRef() { return ++m_nRef; }

int CResultatTelemetrieFen::vRelease() {
    const int n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

void CResultatTelemetrieFen::SetCallBackChangeEtat(ICallBackTlmFen* piCallBack) {
    if (piCallBack) piCallBack->vAddRef();
    ICallBackTlmFen* piAvant;
    {
        std::lock_guard<std::mutex> verrou(m_mutexCallBack);
        piAvant = m_piCallBack;
        m_piCallBack = piCallBack;
    }
    if (piAvant) piAvant->vRelease();
}

void CResultatTelemetrieFen::SetParamConnectionTlm(IParamResultatTlm* piParam) { m_piParam = piParam; }

void CResultatTelemetrieFen::_OnREsultatRequeteRecu() {
    {
        std::lock_guard<std::mutex> verrou(m_mutexCallBack);
        if (!m_piCallBack) return;
    }
    ExecuteSurThreadPrincipal(this);
}

void CResultatTelemetrieFen::vExecute() {
    ICallBackTlmFen* pi;
    {
        std::lock_guard<std::mutex> verrou(m_mutexCallBack);
        pi = m_piCallBack;
        if (pi) pi->vAddRef();
    }
    if (!pi) return;
    pi->vOnChangeEtat(this);
    pi->vRelease();
}

IVM* CResultatTelemetrieFen::_piGetVM() const {
    if (m_piVM) return m_piVM;
    return gpclExe ? gpclExe->piGetVM() : nullptr;
}

bool CResultatTelemetrieFen::bChargeKvlTlm() { return _piGetVM() != nullptr; }

bool CResultatTelemetrieFen::sbChargeKvlTlmPourTelecommande() { return gpclExe && gpclExe->piGetVM(); }

void CResultatTelemetrieFen::ExecuteReqTlm(const CCritereResTlm& clCritere) {
    if (m_clResultats.bVisiteOkCritete(clCritere)) return;
    _ExecRequeteSrv(clCritere);
}

void CResultatTelemetrieFen::vVisiteResultatReq(IVisiteurResultatTlm* piVisiteur, const CCritereResTlm& clCritere) {
    m_clResultats.VisiteTout(piVisiteur, clCritere);
}

void CResultatTelemetrieFen::vGetCritere(CCritereResTlm* pclCritere) {
    if (pclCritere) m_clResultats.GetCritere(*pclCritere);
}

double CResultatTelemetrieFen::vdGetMaxUtilisationParJourParUser() { return m_clResultats.dGetMaMoyenneUtilisation(); }

int CResultatTelemetrieFen::veGetEtatExec(CTString* psErreur) { return m_clResultats.eGetEtat(psErreur); }

void CResultatTelemetrieFen::SetPartieCritereResTlmEd(const STCritereResTlmEd& st) {
    m_clResultats.SetPartieCritereResTlmEd(st);
}

bool CResultatTelemetrieFen::_bInitCodeKL() {
    if (!m_piParam || !_piGetVM()) return false;
    const wchar_t* pszUrl = m_piParam->vpszGetUrlCompleteServeur();
    if (!pszUrl || !*pszUrl) return false;
    // The account's texts are passed straight on, never kept here.
    __ExecKL_(L"SetParamConnexion", "ssss", pszUrl, m_piParam->vpszGetUser(), m_piParam->vpszGetPassword(),
              m_piParam->vpszGetIDConfiguration());
    return true;
}

void CResultatTelemetrieFen::_ExecRequeteSrv(const CCritereResTlm& clCritere) {
    if (!_bInitCodeKL()) return;
    const uint32_t nRequete = m_clResultats.SetEnAttente(clCritere);
    _OnREsultatRequeteRecu();
    CTString sNom;
    CResultatReqKlTlm::s_riFenetre().GetNomFen(m_pclFen, sNom);
    // Each procedure takes its own reference on the answer object it keeps.
    CAsyncKL_Base* pclUtilisation = new CAsyncKL_Utilisation(this, nRequete);
    __ExecKL_(L"GetStatsUTilisation_Async", "ssssp", sNom.pszGet(), clCritere.szDateMin, clCritere.szDateMax,
              clCritere.szUnite, static_cast<void*>(static_cast<IAsyncKL*>(pclUtilisation)));
    pclUtilisation->vRelease();
    CAsyncKL_Base* pclBug = new CAsyncKL_Bug(this, nRequete);
    __ExecKL_(L"GetStatsBug_Async", "ssssp", sNom.pszGet(), clCritere.szDateMin, clCritere.szDateMax,
              clCritere.szUnite, static_cast<void*>(static_cast<IAsyncKL*>(pclBug)));
    pclBug->vRelease();
}

bool CResultatTelemetrieFen::__ExecKL_(const wchar_t* pszNom, const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    const bool b = __ExecKL_va_list(nullptr, pszNom, pszFormat, args);
    va_end(args);
    return b;
}

bool CResultatTelemetrieFen::__ExecKL_R(CAny* pclResultat, const wchar_t* pszNom, const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    const bool b = __ExecKL_va_list(pclResultat, pszNom, pszFormat, args);
    va_end(args);
    return b;
}

bool CResultatTelemetrieFen::__ExecKL_va_list(CAny* pclResultat, const wchar_t* pszNom, const char* pszFormat,
                                             va_list args) {
    IVM* piVM = _piGetVM();
    if (!piVM || !pszNom || !pszFormat) return false;
    CXErrorModule clErreur;
    IAppelMethode* piProcedure = piVM->piTrouveProcedureCollection(kszCOLLECTION, pszNom, &clErreur);
    if (!piProcedure) return false;
    bool bOk = false;
    if (IVM* piVMAppel = piProcedure->piGetVMPourAppel(&clErreur)) {
        CAvantApresAppelVMpourFctObj clGarde(piVMAppel);
        clGarde.AvantAppel();
        int nEmpiles = 0;
        bool bEmpiles = true;
        for (const char* p = pszFormat; *p && bEmpiles; ++p) {
            int b = 0;
            switch (*p) {
            case 's': {
                const wchar_t* psz = va_arg(args, const wchar_t*);
                b = piVMAppel->bEmpileChaine(psz ? psz : L"", &clErreur);
                break;
            }
            case 'd': b = piVMAppel->bEmpileEntier(va_arg(args, int), &clErreur); break;
            case 'p': b = piVMAppel->bEmpilePointeur(va_arg(args, void*), &clErreur); break;
            default: break;
            }
            if (b)
                ++nEmpiles;
            else
                bEmpiles = false;
        }
        if (bEmpiles) {
            piVMAppel->PrepareAppel();
            if (pclResultat) piVMAppel->SetResultatAppel(pclResultat);
            bOk = piProcedure->bAppelle(nEmpiles, &clErreur) != 0;
        } else if (nEmpiles > 0) {
            piVMAppel->DepileParametres(nEmpiles);
        }
        clGarde.ApresAppel();
        piVMAppel->LibereVMPourAppel();
    }
    piProcedure->nRelease();
    return bOk;
}
