// A control's value besides the program's: the initial value and reset, the
// data-file link (CLienNQ) and the binding to a member of a dynamic object,
// the errors of a binding, and the value kept between runs in the user's
// persistent values under the control's configuration key.
#include <cwchar>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Messages of bindings and transfers (gui/messages.txt).
constexpr unsigned MSG_TRANSFERT_CHAMP = 5898;     // %s: the control
constexpr unsigned ERR_LIAISON_CREATION = 10419;   // %s: the control, %s: the cause
constexpr unsigned ERR_LIAISON_EXECUTION = 10085;  // %s: the control, %s: the cause
// A binding error the caller handles itself: never shown.
constexpr unsigned ERR_LIAISON_SILENCIEUSE = 70420;

// The persistent values of a control.
constexpr const wchar_t* PERSIST_QUID = L"QUID";
constexpr const wchar_t* PERSIST_CHECKSUM = L"Checksum";
constexpr const wchar_t* PERSIST_VAL = L"Val";
constexpr const wchar_t* PERSIST_VALFORCE = L"ValForce";

bool bEgalSansCasse(const wchar_t* a, const wchar_t* b, size_t n) { return wcsncasecmp(a, b, n) == 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Initial value

bool CChamp::vbResetValue(int /*nCause*/) {
    if (m_clValeurInitiale.nGetTypeCode() == 0) return false;
    try {
        xSet_PropValeur(m_clValeurInitiale, nullptr);
    } catch (const CXPropNomImplemente&) {
        // A control without a value has nothing to reset.
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Data-file link

bool CChamp::vbSetLienAsText(const wchar_t* pszLien, CXError* pclErreur) {
    if (!pszLien) pszLien = L"";
    const wchar_t* pszEgal = std::wcschr(pszLien, L'=');
    // A text that cannot be parsed is refused (10075 from the link).
    if (!pszEgal) return m_clLienNQ.bSetLienAsText(pszLien, this, pclErreur);
    // "BASE=FILE": the link's file is found under another base file.
    if (pszEgal[1] && wcscasecmp(pszEgal + 1, m_clLienNQ.stGetPrimaire().m_sFichier.pszGet()) == 0) {
        CTString sBase;
        sBase.Set(pszLien);
        sBase.Coupe(pszEgal - pszLien, sBase.nTaille() - (pszEgal - pszLien));
        m_clLienNQ.SetFichierBase(sBase.pszGet());
    }
    return true;
}

void CChamp::vResetLienNQ() { m_clLienNQ.bSetLienAsText(m_sLienNQInitial.pszGet(), this, nullptr); }

bool CChamp::vbRubriqueVersChamp(int /*nOptions*/, CXError* pclErreur) {
    m_clLienNQ.RubriqueVersChamp(this, nullptr);
    if (!bEstCibleMosa()) return true;
    CXError clLocal(KLL_pstGetMyModuleInfo());
    CXError* pcl = pclErreur ? pclErreur : &clLocal;
    if (bSourceVersCible(pcl, 0)) return true;
    pcl->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), MSG_TRANSFERT_CHAMP, pszGetName());
    return false;
}

bool CChamp::vbChampVersRubrique(int /*nOptions*/, CXError* pclErreur) {
    m_clLienNQ.ChampVersRubrique(this);
    if (!bEstCibleMosa()) return true;
    CXError clLocal(KLL_pstGetMyModuleInfo());
    CXError* pcl = pclErreur ? pclErreur : &clLocal;
    if (bCibleVersSource(pcl, 0)) return true;
    // A failure the binding did not describe is still a failure.
    if (pcl->eGetErrorLevel() == ERRORLEVEL_AUCUNE) pcl->SetErrorLevel(ERRORLEVEL_FATALE);
    pcl->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), MSG_TRANSFERT_CHAMP, pszGetName());
    return false;
}

bool CChamp::FichierVersUnChamp(const wchar_t* pszFichier, unsigned nOptions, CXError* pclErreur) {
    const bool bConcerne = !pszFichier || !*pszFichier ||
                           wcscasecmp(pszFichier, m_clLienNQ.stGetPrimaire().m_sFichier.pszGet()) == 0 ||
                           bEstLieASourceMosa(pszFichier);
    // A looper copies the values of the controls whose value its attributes
    // hold; until loopers exist no attribute holds one.
    if (!bConcerne) return true;
    return vbRubriqueVersChamp(static_cast<int>(nOptions), pclErreur);
}

void CChamp::FichierVersChamp(INQContextExtended* piContexte) {
    if (bModeEdition() && pclGetZoneRepeteeParent()) return;
    m_clLienNQ.RubriqueVersChamp(this, piContexte);
}

// ---------------------------------------------------------------------------
// Binding to a member of a dynamic object

bool CChamp::bEstLieASourceMosa(const wchar_t* pszSource) const {
    if (!pszSource || !*pszSource || !bEstCibleMosa()) return false;
    CTString sLien;
    if (pszSource[0] == L':' && m_sSourceLiaison.pszGet()[0] != L':') sLien.Set(L":");
    sLien.Add(m_sSourceLiaison.pszGet());
    const wchar_t* pszLien = sLien.pszGet();
    if (wcscasecmp(pszLien, pszSource) == 0) return true;
    const size_t nSource = std::wcslen(pszSource);
    // A member of the source: the source, then "." (never a longer name).
    return nSource < std::wcslen(pszLien) && bEgalSansCasse(pszLien, pszSource, nSource) && pszLien[nSource] == L'.';
}

void CChamp::_InitLienMosa() {
    if (!bEstCibleMosa() || !m_pclFenPrincipale || bModeEdition()) return;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    if (!bSetLiaisonSource(m_sSourceLiaison.pszGet(), &clErreur) && clErreur.bEstErreur())
        TraiteRuntimeErrorUserPourLiaison(0, 1, pszGetName(), nullptr, &clErreur);
}

// ---------------------------------------------------------------------------
// Errors of a binding

void CChamp::TraiteRuntimeErrorUserPourLiaison(unsigned nFlags, int bCreation, const wchar_t* pszNom,
                                               CXError* pclSortie, const CXError* pclCause) {
    CXError clLocal(KLL_pstGetMyModuleInfo());
    CXError* pcl = pclSortie ? pclSortie : &clLocal;
    CTString sCause;
    if (pclCause) {
        if (pclCause != pcl) pcl->vCopy(pclCause);
        sCause.Set(pclCause->pszGetUserMessage() ? pclCause->pszGetUserMessage() : L"");
    }
    pcl->RAZUserMessage();
    if (!pszNom) pszNom = L"";
    if (bCreation) {
        pcl->SetUserError(KLL_pstGetMyModuleInfo(), ERR_LIAISON_CREATION, pszNom, sCause.pszGet());
    } else {
        const bool bFin = pclCause && pclCause->eGetErrorLevel() == ERRORLEVEL_FIN_PROGRAMME;
        pcl->ChangeUserError(KLL_pstGetMyModuleInfo(), ERR_LIAISON_EXECUTION, pszNom, sCause.pszGet());
        if (bFin) pcl->SetErrorLevel(ERRORLEVEL_FIN_PROGRAMME);
    }
    if (nFlags & 0x40) pcl->SetErrorLevel(ERRORLEVEL_NONFATALE);
    if (!pclSortie && (!pclCause || pclCause->nGetUserErrorCode() != ERR_LIAISON_SILENCIEUSE))
        vShowRuntimeErrorUser(pcl);
}

void CChamp::vShowRuntimeErrorUser(CXError* pclErreur) {
    if (!pclErreur || pclErreur->eGetErrorLevel() == ERRORLEVEL_AUCUNE) return;
    // One display at a time: an error raised while one is shown is not shown again.
    if (m_byStatut2 & STATUT2_ERREUR_EXEC_AFFICHEE) return;
    m_byStatut2 |= STATUT2_ERREUR_EXEC_AFFICHEE;
    CFenCommunQT::vShowRuntimeErrorUser(pclErreur);
    m_byStatut2 &= static_cast<uint8_t>(~STATUT2_ERREUR_EXEC_AFFICHEE);
}

// ---------------------------------------------------------------------------
// Persistence of the value

namespace {

// Persistence needs the memorise flag, a window and a virtual machine.
bool bPeutPersister(CChamp& cl) {
    if (!cl.bGetValeurPersistantee() || !cl.pclGetFenPrincipale()) return false;
    return cl.piGetVM() || (gpclExe && gpclExe->piGetVM());
}

}  // namespace

void CChamp::_GetNomCleConfiguration(CTString& sNom) {
    sNom.Vide();
    if (!m_pclFenPrincipale) return;
    if (CChamp* pclSuperChamp = pclGetChampSuperChampOwner(); pclSuperChamp && pclSuperChamp != this)
        pclSuperChamp->_GetNomCleConfiguration(sNom);
    else
        sNom.Set(m_pclFenPrincipale->vpszGetPathRegData());
    sNom.Add(L'\\');
    sNom.Add(pszGetName());
}

int32_t CChamp::_nGetBaseCheckSumConfiguration() {
    uint32_t n = 0;
    if (!(m_byStatut2 & STATUT2_SANS_ID_PERSISTANCE)) {
        const uint64_t q = qwGetID();
        n = static_cast<uint32_t>((q >> 32) + (q & 0xFFFFFFFFu));
    }
    n += dwGetId() * 456u;
    return static_cast<int32_t>(n);
}

void CChamp::_vCalcCheckSumConfiguration(CTString& sCheckSum) {
    sCheckSum.printf(L"%d", static_cast<int>(_nGetBaseCheckSumConfiguration()));
}

void CChamp::_SauveMarquePersistance() {
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    if (!(m_byStatut2 & STATUT2_SANS_ID_PERSISTANCE)) {
        CTString sId;
        sId.printf(L"%llX", static_cast<unsigned long long>(qwGetID()));
        SavePersistantUserValue(sCle.pszGet(), PERSIST_QUID, sId.pszGet());
    }
    CTString sCheckSum;
    _vCalcCheckSumConfiguration(sCheckSum);
    SavePersistantUserValue(sCle.pszGet(), PERSIST_CHECKSUM, sCheckSum.pszGet());
}

bool CChamp::_vbMarquePersistanceOK() {
    CTString sCle, sLu;
    _GetNomCleConfiguration(sCle);
    if (!(m_byStatut2 & STATUT2_SANS_ID_PERSISTANCE)) {
        CTString sId;
        sId.printf(L"%llX", static_cast<unsigned long long>(qwGetID()));
        if (!bReadPersistantUserValue(sCle.pszGet(), PERSIST_QUID, &sLu)) return false;
        if (std::wcscmp(sLu.pszGet(), sId.pszGet()) != 0) return false;
    }
    CTString sCheckSum;
    _vCalcCheckSumConfiguration(sCheckSum);
    sLu.Vide();
    return bReadPersistantUserValue(sCle.pszGet(), PERSIST_CHECKSUM, &sLu) &&
           std::wcscmp(sLu.pszGet(), sCheckSum.pszGet()) == 0;
}

void CChamp::_SauveValeurPersistante() {
    if (!bPeutPersister(*this)) return;
    _SauveMarquePersistance();
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    CAny clValeur, clTravail;
    _vGetValeurPourPersistance(&clValeur);
    int nOk = 0;
    const wchar_t* psz = clValeur.nGetTypeCode() != 0 ? pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk) : L"";
    SavePersistantUserValue(sCle.pszGet(), PERSIST_VAL, psz ? psz : L"");
}

bool CChamp::_bRestaureValeurPersistante() {
    if (!bPeutPersister(*this) || !_vbMarquePersistanceOK()) return false;
    CTString sCle, sValeur;
    _GetNomCleConfiguration(sCle);
    if (!bReadPersistantUserValue(sCle.pszGet(), PERSIST_VAL, &sValeur)) return false;
    CAny clValeur;
    SetCAnyTexte(&clValeur, sValeur.pszGet());
    _vSetValeurPourPersistance(clValeur);
    return true;
}

void CChamp::_vGetValeurPourPersistance(CAny* pclValeur) {
    try {
        xGet_PropValeur(pclValeur, nullptr);
    } catch (const CXPropNomImplemente&) {
    }
}

void CChamp::_vSetValeurPourPersistance(const CAny& clValeur) {
    try {
        xSet_PropValeur(clValeur, nullptr);
    } catch (const CXPropNomImplemente&) {
    }
}

bool CChamp::_bGetSauveValeurForceFAA() {
    if (!m_bMemoriseValeur) return false;
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    return nReadPersistantUserValue_Int(sCle.pszGet(), PERSIST_VALFORCE, 0) != 0;
}

void CChamp::_CMD_ChangeFlagMemoriserCetteValeur() {
    if (!m_pclFenPrincipale) return;
    const bool bForce = _bGetSauveValeurForceFAA();
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    SavePersistantUserValue_Int(sCle.pszGet(), PERSIST_VALFORCE, bForce ? 0 : 1);
    if (bForce) {
        m_bMemoriseValeur = 0;
    } else {
        m_bMemoriseValeur = 1;
        _SauveValeurPersistante();
    }
    vSauveFaaMemoriser();
}

void CChamp::_CMD_ChangeFlagMemoriserValeurAff() {
    if (!m_pclFenPrincipale) return;
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    SavePersistantUserValue_Int(sCle.pszGet(), PERSIST_VALFORCE, 1);
    m_bMemoriseValeur = 1;
    _SauveValeurPersistante();
    vSauveFaaMemoriser();
}
