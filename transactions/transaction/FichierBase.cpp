#include "transactions/transaction/FichierBase.h"

#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <thread>

#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQUtil.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "base/text/xEmulUnicode.h"
#include "base/values/Any.h"
#include "transactions/module/ModuleTRS.h"
#include "transactions/transaction/Transaction.h"
#include "transactions/transaction/detail/OutilsFichiers.h"

int CFichierBase::s_nAttenteLockMs = 50;

namespace {

constexpr uint64_t OPTION_BLOCAGE = 0x90;  // the record stays locked by this process
constexpr uint64_t OPTION_LECTURE = 128;

void Attend(int nMs) { std::this_thread::sleep_for(std::chrono::milliseconds(nMs)); }

// Whether every character of the text is 7-bit ASCII.
bool bAnsi7(const wchar_t* psz) {
    for (; *psz; ++psz)
        if (static_cast<unsigned>(*psz) > 0x7F) return false;
    return true;
}

// Paths are UTF-8 on this platform.
std::string sVersUTF8(const std::wstring& s) {
    std::string u;
    for (wchar_t c : s) {
        char sz[8];
        const int n = UTF32ToUTF8(c, sz);
        u.append(sz, static_cast<size_t>(n > 0 ? n : 0));
    }
    return u;
}

bool bCheminExiste(const std::wstring& s) {
    struct stat st;
    return ::stat(sVersUTF8(s).c_str(), &st) == 0;
}

}  // namespace

namespace {
// Counts the fork() calls this process descends from: a kept lock file is
// this process's own only while it is the count it was kept with (no
// system call, as getpid() would cost, at every take).
std::atomic<unsigned> g_nFourches{0};
unsigned nFourche() {
    static const bool s_bInstalle = [] {
        ::pthread_atfork(nullptr, nullptr, [] { g_nFourches.fetch_add(1, std::memory_order_relaxed); });
        return true;
    }();
    (void)s_bInstalle;
    return g_nFourches.load(std::memory_order_relaxed);
}
}  // namespace

CFichierBase::CFichierBase(CTransaction* pclTransaction) : m_pclTransaction(pclTransaction) {}

CFichierBase::~CFichierBase() {
    // Its records' locks go with its close.
    if (m_pclTransaction) m_pclTransaction->RetireDeblocagesDifferes(this);
    if (m_nNbLock <= 0 && !m_bLockDiffere) return;
    // What was written under the lock is committed before it goes.
    if (m_pclTransaction->bDiffereLiberations() || m_bLockDiffere) m_pclTransaction->bValideEtLibere();
    if (m_nNbLock > 0) {
        m_nNbLock = 0;
        _RelacheLock();
    }
}

INQContextExtended* CFichierBase::piContexte() const { return m_pclTransaction->piGetContexte(); }

bool CFichierBase::_bLectureSansErreur() { return piContexte()->vnGetLastErrorCode() == 0; }

template <typename F>
bool CFichierBase::_bAvecReparation(F fn) {
    if (fn()) return true;
    if (bErreurIndex_TenteCorrection(nullptr, false) && fn()) return true;
    piContexte()->vnGetLastErrorCode();
    return false;
}

// A read fails only on a real error: one that found nothing answers true
// (the caller sees it through bhTrouve).
template <typename F>
bool CFichierBase::_bLecture(F fn) {
    return _bAvecReparation(fn) || _bLectureSansErreur();
}

void CFichierBase::GetLastNQError(CXError* pclErreur) {
    if (!pclErreur) return;
    if (CXError* pe = piContexte()->vpclGetLastError()) pclErreur->Copy(*pe);
}

// ---- Open, create, close ----

bool CFichierBase::_bhOuvre() {
    INQContextExtended* pi = piContexte();
    if (_bAvecReparation([&] { return pi->vbHOuvre(pszNom(), m_sMotDePasse.c_str(), 3); })) {
        m_bOuvert = 1;
        m_sCheminOuvert.clear();
        return true;
    }
    GetLastNQError(m_pclTransaction->pclGetLastError());
    return false;
}

bool CFichierBase::_bhCreation(unsigned nMode) {
    if (!piContexte()->vbHCreation(pszNom(), m_sMotDePasse.c_str(), nMode)) {
        piContexte()->vnGetLastErrorCode();
        return false;
    }
    m_bOuvert = 1;
    m_sCheminOuvert.clear();
    return true;
}

bool CFichierBase::_bhCreationSiInexistant(CXError* pclErreur) {
    if (!bLOCK(pclErreur)) return false;
    INQContextExtended* pi = piContexte();
    const bool b = _bAvecReparation([&] { return pi->vbHCreationSiInexistant(pszNom(), m_sMotDePasse.c_str()); });
    UNLOCK();
    if (!b) {
        GetLastNQError(m_pclTransaction->pclGetLastError());
        return false;
    }
    m_bOuvert = 1;
    m_sCheminOuvert.clear();
    return true;
}

bool CFichierBase::bHOuvreEtCreationSiInexistant(unsigned nMode) {
    if (m_bOuvert) return true;
    std::wstring sChemin;
    if (_bGetNomPhysiqueComplet(pszNom(), &sChemin, true) && bCheminExiste(sChemin)) return _bhOuvre();
    return _bhCreation(nMode);
}

bool CFichierBase::_bEstVide() {
    int64_t n = 0;
    return piContexte()->vbHNbEnr(&n, pszNom(), 1) && n == 0;
}

bool CFichierBase::bFichierPresent() {
    // An open file's path is the one it was opened at (the engine refuses
    // a new directory for an open file, and the value files' descriptions
    // are the module's own): worked out once while it stays open.
    if (m_bOuvert && !m_sCheminOuvert.empty()) return bCheminExiste(m_sCheminOuvert);
    std::wstring sChemin;
    if (!_bGetNomPhysiqueComplet(pszNom(), &sChemin, true)) return false;
    if (m_bOuvert) m_sCheminOuvert = sChemin;
    return bCheminExiste(sChemin);
}

bool CFichierBase::_bhFerme(CXError* pclErreur, bool bSupprimer) {
    if (!bLOCK(pclErreur)) return false;
    const bool bVide = bSupprimer || _bEstVide();
    std::wstring sAvecExtension, sSansExtension;
    if (bVide) {
        _bGetNomPhysiqueComplet(pszNom(), &sAvecExtension, true);
        _bGetNomPhysiqueComplet(pszNom(), &sSansExtension, false);
    }
    // The saved values' records whose unlock was kept go first: the close
    // would let them go with the file.
    m_pclTransaction->DebloqueDifferes();
    if (!piContexte()->vbHFerme(pszNom())) {
        piContexte()->vnGetLastErrorCode();
        UNLOCK();
        return false;
    }
    m_bOuvert = 0;
    m_sCheminOuvert.clear();
    if (bVide) {
        // Nothing of an empty file is worth keeping: the data file and the
        // index, memo and full-text files the engine may have made.
        if (!sAvecExtension.empty()) CDiskFile::bDelete(sAvecExtension.c_str(), nullptr);
        if (!sSansExtension.empty())
            for (const wchar_t* pszExt : {L".ndx", L".mmo", L".ftx"})
                CDiskFile::bDelete((sSansExtension + pszExt).c_str(), nullptr);
    }
    UNLOCK();
    return true;
}

// ---- Records ----

bool CFichierBase::_bhAjoute() {
    if (piContexte()->vbHAjoute(pszNom(), OPTION_BLOCAGE)) return true;
    piContexte()->vnGetLastErrorCode();
    return false;
}

bool CFichierBase::bHAjoute(CXError* pclErreur) {
    if (!bLOCK(pclErreur)) return false;
    const bool b = bEssaisBornes([&] { return _bhAjoute(); });
    if (!b) GetLastNQError(pclErreur);
    UNLOCK();
    return b;
}

bool CFichierBase::bHModifie() {
    if (bEssaisBornes([&] { return piContexte()->vbHModifie(pszNom(), 0, OPTION_BLOCAGE); })) return true;
    piContexte()->vnGetLastErrorCode();
    return false;
}

bool CFichierBase::bhBloque(int64_t llNumEnr, int nMode) {
    if (piContexte()->vbHBloque(pszNom(), llNumEnr, nMode)) return true;
    piContexte()->vnGetLastErrorCode();
    return false;
}

bool CFichierBase::bhSupprime(int64_t llNumEnr) {
    INQContextExtended* pi = piContexte();
    return _bAvecReparation([&] { return pi->vbHSupprime(pszNom(), llNumEnr); });
}

void CFichierBase::LacheEnregSupprime(int64_t llNumEnr) {
    if (m_pclTransaction->bDiffereLiberations())
        m_pclTransaction->DiffereDeblocage(this, llNumEnr);
    else
        DebloqueEnreg(llNumEnr);
}

void CFichierBase::DebloqueEnreg(int64_t llNumEnr) { piContexte()->vbHDebloque(pszNom(), llNumEnr); }

int64_t CFichierBase::llhNumEnr() {
    int64_t n = 0;
    if (piContexte()->vbHNumEnr(&n, pszNom())) return n;
    piContexte()->vnGetLastErrorCode();
    return 0;
}

bool CFichierBase::hEnDehors() {
    int b = 0;
    if (!piContexte()->vbHEnDehors(&b, pszNom())) piContexte()->vnGetLastErrorCode();
    return b != 0;
}

bool CFichierBase::bhTrouve() {
    int b = 0;
    if (!piContexte()->vbHTrouve(&b, pszNom())) piContexte()->vnGetLastErrorCode();
    return b != 0;
}

bool CFichierBase::bHErreurBlocage() {
    int b = 0;
    piContexte()->vbHErreurBlocage(&b);
    return b != 0;
}

bool CFichierBase::bAttendBlocage(int nEssai) {
    if (nEssai >= NB_ESSAIS_BORNES || !bHErreurBlocage()) return false;
    m_pclTransaction->AvantAttente();
    Attend(ATTENTE_BLOCAGE_MS);
    return true;
}

bool CFichierBase::bHFiltreI4(const wchar_t* pszRubrique, int nValeur) {
    CAny clValeur;
    clValeur.__SetType(8);
    clValeur.SetValue(&nValeur);
    wchar_t* pszFiltre = nullptr;
    const bool b = piContexte()->vbHFiltreRubrique(&pszFiltre, pszNom(), pszRubrique, &clValeur, 0, 0);
    if (pszFiltre) piContexte()->vLibereTexte(pszFiltre);
    if (!b) piContexte()->vnGetLastErrorCode();
    return b;
}

bool CFichierBase::bHDesactiveFiltre() {
    if (piContexte()->vbHDesactiveFiltre(pszNom(), 0)) return true;
    piContexte()->vnGetLastErrorCode();
    return false;
}

bool CFichierBase::bhLit() {
    INQContextExtended* pi = piContexte();
    return _bLecture([&] { return pi->vbHLit(pszNom(), 0, OPTION_LECTURE); });
}

bool CFichierBase::bhLitAt(int64_t llNumEnr) {
    INQContextExtended* pi = piContexte();
    return _bLecture([&] { return pi->vbHLit(pszNom(), llNumEnr, OPTION_LECTURE); });
}

bool CFichierBase::bhLitRecherchePremier(const wchar_t* pszRubrique, int nValeur) {
    INQContextExtended* pi = piContexte();
    return _bLecture([&] { return pi->vbHLitRecherchePremier(pszNom(), pszRubrique, &nValeur, -1, OPTION_LECTURE); });
}

bool CFichierBase::bhLitRechercheDernier(const wchar_t* pszRubrique, int nValeur) {
    INQContextExtended* pi = piContexte();
    return _bLecture([&] { return pi->vbHLitRechercheDernier(pszNom(), pszRubrique, &nValeur, -1, OPTION_LECTURE); });
}

bool CFichierBase::bhRechercheDernier(const wchar_t* pszRubrique, int nValeur) {
    INQContextExtended* pi = piContexte();
    return _bLecture([&] { return pi->vbHRechercheDernier(pszNom(), pszRubrique, &nValeur, -1, OPTION_LECTURE); });
}

bool CFichierBase::bhLitDernierAvecFiltre(const wchar_t* pszRubrique) {
    INQContextExtended* pi = piContexte();
    uint64_t nOptions = 0x4000;
    const bool b = _bLecture([&] {
        const bool bLu = pi->vbHLitDernierFiltre(pszNom(), pszRubrique, nOptions);
        nOptions = 0x80;  // the retry after a repair
        return bLu;
    });
    return b;
}

bool CFichierBase::bhLitPrecedent(const wchar_t* pszRubrique) {
    INQContextExtended* pi = piContexte();
    return _bLecture([&] { return pi->vbHLitPrecedent(pszNom(), pszRubrique, OPTION_LECTURE); });
}

bool CFichierBase::bhLitSuivant(const wchar_t* pszRubrique) {
    INQContextExtended* pi = piContexte();
    return _bLecture([&] { return pi->vbHLitSuivant(pszNom(), pszRubrique, OPTION_LECTURE); });
}

bool CFichierBase::bhPrecedent(const wchar_t* pszRubrique) {
    INQContextExtended* pi = piContexte();
    return _bLecture([&] { return pi->vbHPrecedent(pszNom(), pszRubrique, OPTION_LECTURE); });
}

// ---- Item values ----

namespace {
template <typename T>
bool bEcritOctets(INQContextExtended* pi, const wchar_t* pszFichier, const wchar_t* pszRubrique, T v) {
    INQValeurRubrique* p = pi->vpiGetValeurRubrique(pszFichier, pszRubrique);
    if (!p) return false;
    const bool b = p->vbSetBuffer(&v, sizeof v, -1, 0);
    p->vRelease();
    return b;
}
template <typename T>
T LitOctets(INQContextExtended* pi, const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    T v{};
    INQValeurRubrique* p = pi->vpiGetValeurRubrique(pszFichier, pszRubrique);
    if (!p) return v;
    uint32_t n = sizeof v;
    if (!p->vbGetBuffer(&v, &n, -1, 0)) v = T{};
    p->vRelease();
    return v;
}
}  // namespace

bool CFichierBase::_bSetValRubriqueI4(const wchar_t* pszRubrique, int nValeur) {
    return bEcritOctets(piContexte(), pszNom(), pszRubrique, static_cast<int32_t>(nValeur));
}
bool CFichierBase::_bSetValRubriqueI8(const wchar_t* pszRubrique, int64_t llValeur) {
    return bEcritOctets(piContexte(), pszNom(), pszRubrique, llValeur);
}
int CFichierBase::_nGetValRubriqueI4(const wchar_t* pszRubrique) {
    return LitOctets<int32_t>(piContexte(), pszNom(), pszRubrique);
}
int64_t CFichierBase::_llGetValRubriqueI8(const wchar_t* pszRubrique) {
    return LitOctets<int64_t>(piContexte(), pszNom(), pszRubrique);
}
bool CFichierBase::_bGetValRubriqueBOOL(const wchar_t* pszRubrique) {
    return LitOctets<uint8_t>(piContexte(), pszNom(), pszRubrique) != 0;
}

bool CFichierBase::__bGetValRubriqueBuffer(const wchar_t* pszRubrique, void* pPlace, uint32_t nTaille) {
    std::memset(pPlace, 0, nTaille);
    INQValeurRubrique* p = piContexte()->vpiGetValeurRubrique(pszNom(), pszRubrique);
    if (!p) return false;
    uint32_t n = nTaille;
    const bool b = p->vbGetBuffer(pPlace, &n, -1, 0);
    p->vRelease();
    return b;
}

bool CFichierBase::__bSetValRubriqueBuffer(const wchar_t* pszRubrique, const void* pData, uint32_t nTaille) {
    INQValeurRubrique* p = piContexte()->vpiGetValeurRubrique(pszNom(), pszRubrique);
    if (!p) return false;
    const bool b = p->vbSetBuffer(pData, nTaille, -1, 0);
    p->vRelease();
    return b;
}

bool CFichierBase::__bGetValRubriqueChaine(const wchar_t* pszRubrique, std::wstring* psValeur) {
    psValeur->clear();
    INQValeurRubrique* p = piContexte()->vpiGetValeurRubrique(pszNom(), pszRubrique);
    if (!p) return false;
    CAny clValeur;
    const bool b = p->vbGetValeur(&clValeur);
    p->vRelease();
    if (b) *psValeur = sTexteAny(clValeur);
    return b;
}

bool CFichierBase::__bSetValRubriqueChaine(const wchar_t* pszRubrique, const wchar_t* pszTexte, bool bTest,
                                           CXError* pclErreur) {
    if (!pszTexte) pszTexte = L"";
    INQValeurRubrique* p = piContexte()->vpiGetValeurRubrique(pszNom(), pszRubrique);
    if (!p) return false;
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLDSTRW);
    clValeur.SetValueFromUNICODE(pszTexte);
    if (!p->vbSetValeur(&clValeur)) {
        p->vRelease();
        return false;
    }
    if (bTest && p->vnGetType() == 2 && *pszTexte && !bAnsi7(pszTexte)) {
        // An 8-bit item keeps what its code page holds: the text must come
        // back as it was given, or the name stored would name another file.
        CAny clRelu;
        std::wstring sRelu;
        if (p->vbGetValeur(&clRelu)) sRelu = sTexteAny(clRelu);
        if (sRelu != pszTexte) {
            p->vRelease();
            if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo14, TRSERR_NOM_8BITS, sRelu.c_str());
            return false;
        }
    }
    p->vRelease();
    return true;
}

// ---- Lock file ----

bool CFichierBase::bLOCK(CXError* pclErreur) {
    if (m_nNbLock > 0) {
        ++m_nNbLock;
        return true;
    }
    if (m_bLockDiffere) {
        // Still held: taken back.
        m_pclTransaction->RetireLockDiffere(this);
        m_bLockDiffere = false;
        m_nNbLock = 1;
        return true;
    }
    std::wstring sChemin;
    if (!_bGetNomPhysiqueComplet(vpszGetNomLogiquePourLock(), &sChemin, false)) {
        // Without the data file's name there is no lock file to share: never
        // a lock file named after nothing in the current directory.
        if (pclErreur) {
            pclErreur->SetUserError(&gstMyModuleInfo14, TRSERR_FICHIER_VERROU, vpszGetNomLogiquePourLock());
            piContexte()->vnGetLastErrorCode();
        }
        return false;
    }
    sChemin += L".LOCK";
    int nEchecs = 0;
    for (;;) {
        if (!m_sCheminGarde.empty()) {
            if (_bRepriseGarde(sChemin)) break;
        } else if (m_clLock.bOpen(sChemin.c_str(), IXStream::eACCESS_READWRITE, IXStream::eSHARE_WRITELOCK,
                                  IXStream::eCREATE_CREATE, IXStream::eFLAG_NONE, nullptr)) {
            // The holder before us deletes the file when it lets it go: what
            // we locked may be a file no path names any more while a third
            // process locks a new one under the path. Hold the lock only when
            // the path still names the file locked.
            if (_bCheminNommeTenu(sChemin)) break;
            m_clLock.Close();
            continue;
        }
        const int nErreur = errno;
        if (!m_sCheminGarde.empty() && nErreur != CDiskFile::nERREUR_CONFLIT) {
            // Not the kept file's conflict: it is closed, and opened again.
            m_clLock.Close();
            m_sCheminGarde.clear();
            continue;
        }
        if ((nErreur & ~2) != CDiskFile::nERREUR_CONFLIT && ++nEchecs >= NB_ESSAIS_BORNES) {
            if (pclErreur) {
                pclErreur->SetUserError(&gstMyModuleInfo14, TRSERR_FICHIER_VERROU, sChemin.c_str());
                pclErreur->SetSystemError(nErreur, nullptr);
            }
            return false;
        }
        // The holder may wait for what this process keeps: the engine's
        // write lock, a lock file let go, a record.
        m_pclTransaction->AvantAttente();
        Attend(s_nAttenteLockMs);
    }
    m_sCheminLock = sChemin;
    m_nNbLock = 1;
    return true;
}

void CFichierBase::UNLOCK() {
    if (m_nNbLock <= 0) return;
    if (--m_nNbLock > 0) return;
    if (m_pclTransaction->bDiffereLiberations()) {
        m_bLockDiffere = true;
        m_pclTransaction->DiffereLock(this);
        return;
    }
    _RelacheLock();
}

void CFichierBase::RelacheLockDiffere(bool bSupprime) {
    if (!m_bLockDiffere) return;
    m_bLockDiffere = false;
    _RelacheLock(bSupprime);
}

void CFichierBase::_RelacheLock(bool bSupprime) {
    // Deleted while still held: a waiter that locks it afterwards finds that
    // the path no longer names it and starts again. Left in place, the next
    // holder locks the same file.
    if (bSupprime) CDiskFile::bDelete(m_sCheminLock.c_str(), nullptr);
    if (!bSupprime && m_clLock.bUnlock(0, 0)) {
        m_sCheminGarde = m_sCheminLock;
        m_nFourcheGarde = nFourche();
    } else {
        m_clLock.Close();
    }
    m_sCheminLock.clear();
}

bool CFichierBase::_bCheminNommeTenu(const std::wstring& sChemin) {
    struct stat stTenu, stChemin;
    return m_clLock.bStatOuvert(&stTenu) && ::stat(sVersUTF8(sChemin).c_str(), &stChemin) == 0 &&
           stTenu.st_dev == stChemin.st_dev && stTenu.st_ino == stChemin.st_ino;
}

bool CFichierBase::_bRepriseGarde(const std::wstring& sChemin) {
    // A child of fork() shares the kept file with its parent, whose lock
    // would then be its own: it opens its own.
    if (m_sCheminGarde != sChemin || m_nFourcheGarde != nFourche()) {
        errno = 0;
        return false;
    }
    if (!m_clLock.bLock(0, 0)) return false;
    // Deleted by another holder meanwhile: the path names a new file, or
    // none.
    if (_bCheminNommeTenu(sChemin)) {
        m_sCheminGarde.clear();
        return true;
    }
    m_clLock.bUnlock(0, 0);
    errno = 0;
    return false;
}

// ---- Names ----

void CFichierBase::_GetExtension(const wchar_t* pszNomLogique, std::wstring* psExtension) {
    psExtension->clear();
    if (INQDataSourceDescription* pd = piContexte()->vpiGetDescriptionFichier(pszNomLogique)) {
        if (const wchar_t* psz = pd->vpszGetExtension()) *psExtension = psz;
        pd->vRelease();
    }
    if (psExtension->empty()) {
        *psExtension = L".fic";
        return;
    }
    if ((*psExtension)[0] != L'.') psExtension->insert(0, 1, L'.');
    *psExtension = sMinusculeSansAccent(*psExtension);
}

bool CFichierBase::_bGetNomPhysiqueComplet(const wchar_t* pszNomLogique, std::wstring* psChemin, bool bAvecExtension) {
    psChemin->clear();
    if (!pszNomLogique) pszNomLogique = pszNom();
    CAny clRepertoire, clNom;
    if (!piContexte()->vbHGetPropriete(&clRepertoire, pszNomLogique, -1, 2) ||
        !piContexte()->vbHGetPropriete(&clNom, pszNomLogique, -1, 1))
        return false;
    const std::wstring sRepertoire = sTexteAny(clRepertoire);
    std::wstring sNom = sTexteAny(clNom);
    if (sNom.size() > 260) sNom.resize(260);
    sNom = sMinusculeSansAccent(sNom);
    *psChemin = sRepertoire + L"/" + sNom;
    if (bAvecExtension && sNom.find(L'.') == std::wstring::npos) {
        std::wstring sExtension;
        _GetExtension(pszNomLogique, &sExtension);
        *psChemin += sExtension;
    }
    return true;
}

// ---- Index repair ----

bool CFichierBase::bErreurIndex_TenteCorrection(const wchar_t* pszNomFichier, bool bForce) {
    if (!m_pclTransaction->bRecuperationEnCours()) return false;
    if (!pszNomFichier) pszNomFichier = pszNom();
    INQContextExtended* pi = piContexte();
    const int nCode = pi->vnGetLastErrorCode();
    if (!(nCode == 70021 || nCode == 70046 || nCode == 70302 || nCode == 70052 || bForce)) return false;
    if (pi->vbHReindexe(pszNomFichier, 0, 0, 4, 0)) return true;
    if (pi->vnGetLastErrorCode() != 70100) return false;
    pi->vbHFerme(pszNomFichier);
    if (pi->vbHReindexe(pszNomFichier, 0, 0, 4, 0)) return true;
    pi->vnGetLastErrorCode();
    return false;
}

bool CFichierBase::_bAjoutDescriptionRubrique(INQDataSourceDescription* pd, const wchar_t* pszRubrique, int nType,
                                              int nTaille, bool bCle) {
    INQItemDescription* pr = m_pclTransaction->piNouvelleDescriptionRubrique();
    if (!pr) return false;
    bool b = pr->vbSetNomRubrique(pszRubrique) && pr->vbSetTypeRubrique(nType);
    if (b && (nType == 29 || nType == 2)) b = pr->vbSetTailleRubrique(nTaille);
    if (b && bCle) b = pr->vbSetTypeCle(1);
    b = b && pr->vbSetOptions(L"##FASTSORT##\t\t") && piContexte()->vbHAjouteRubriqueDescription(pd, pr);
    pr->vReleaseDescription();
    return b;
}
