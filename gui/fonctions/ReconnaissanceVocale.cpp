// Voice commands kept for the platform's recognition.
#include "gui/fonctions/ReconnaissanceVocale.h"

#include "base/abi/IVM.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/valeurs/ValeursOBJ.h"

// Keeps phrases paired with procedures and calls the matching procedure for a phrase it is given.
// Commands are stored by value in a growable array, so copying, assignment and destruction keep
// the procedure's reference count balanced as elements move. The same test, bCommandeEgale,
// refuses an addition and picks the command to run, so the earliest match wins.
CCommandeVocale::CCommandeVocale(const wchar_t* pszPhrase, IAppelMethode* piProcedure, CFenPrincipale* pclFen)
    : m_sPhrase(pszPhrase ? pszPhrase : L""), m_pclFen(pclFen), m_piProcedure(piProcedure) {
    if (m_piProcedure) m_piProcedure->nAddRef();
}

CCommandeVocale::CCommandeVocale(const CCommandeVocale& cl)
    : m_sPhrase(cl.m_sPhrase), m_pclFen(cl.m_pclFen), m_piProcedure(cl.m_piProcedure) {
    if (m_piProcedure) m_piProcedure->nAddRef();
}

CCommandeVocale& CCommandeVocale::operator=(const CCommandeVocale& cl) {
    if (this == &cl) return *this;
    // The new reference is taken before the old one is dropped: when both commands share a
    // procedure, the count cannot reach zero in between.
    if (cl.m_piProcedure) cl.m_piProcedure->nAddRef();
    if (m_piProcedure) m_piProcedure->nRelease();
    m_sPhrase = cl.m_sPhrase;
    m_pclFen = cl.m_pclFen;
    m_piProcedure = cl.m_piProcedure;
    return *this;
}

CCommandeVocale::~CCommandeVocale() {
    if (m_piProcedure) m_piProcedure->nRelease();
}

bool CCommandeVocale::bCommandeEgale(const wchar_t* pszPhrase, CFenPrincipale* pclFen) const {
    // A command bound to a window does not match a null window, whereas an unbound one goes on to
    // the phrase test.
    if (m_pclFen && m_pclFen != pclFen) return false;
    if (m_sPhrase.bEstVide()) return true;
    return CXYString<wchar_t>::__s_nCompareSouple(m_sPhrase.pszGet(), -1, pszPhrase ? pszPhrase : L"", -1,
                                                  CXYString<wchar_t>::COMPARAISON_ENTIERE) == 0;
}

// ---------------------------------------------------------------------------

int CReconnaissanceVocaleBase::vnAjouteCommande(const wchar_t* pszPhrase, IAppelMethode* piProcedure,
                                                CFenPrincipale* pclFen) {
    // The test is one-way: an empty-phrase command blocks later additions for its window, but an
    // unbound command can follow a window-bound one with the same phrase.
    for (int i = 0; i < m_tabCommande.nGetNbElement(); ++i)
        if (m_tabCommande[i].bCommandeEgale(pszPhrase, pclFen)) return -1;
    m_tabCommande.Ajoute(CCommandeVocale(pszPhrase, piProcedure, pclFen), nPAS_COMMANDES);
    return m_tabCommande.nGetNbElement();
}

bool CReconnaissanceVocaleBase::vbSupprimeCommande(int nNumero) {
    if (nNumero < 1 || nNumero > m_tabCommande.nGetNbElement()) return false;
    // Later commands are renumbered: with three commands, removing number 2 makes number 3 the new
    // number 2.
    m_tabCommande.Supprime(nNumero - 1);
    return true;
}

IAppelMethode* CReconnaissanceVocaleBase::_piRechercheCommande(const wchar_t* pszPhrase,
                                                               CFenPrincipale* pclFen) const {
    for (int i = 0; i < m_tabCommande.nGetNbElement(); ++i)
        if (m_tabCommande[i].bCommandeEgale(pszPhrase, pclFen)) return m_tabCommande[i].piGetProcedure();
    return nullptr;
}

bool CReconnaissanceVocaleBase::_bExecuteCommande(const wchar_t* pszPhrase) {
    CFenPrincipale* pclFen = gpclExe ? gpclExe->pclGetFenActive() : nullptr;
    IAppelMethode* piProcedure = _piRechercheCommande(pszPhrase, pclFen);
    if (!piProcedure) return false;
    // The procedure may remove its own command: it is held for the call.
    piProcedure->nAddRef();
    bool bResultat = false;
    if (IVM* piVM = piProcedure->piGetVMPourAppel(nullptr)) {
        CAny clResultat;
        piVM->SetResultatAppel(&clResultat);
        if (piVM->bEmpileChaine(pszPhrase ? pszPhrase : L"", nullptr)) {
            if (piProcedure->bAppelle(1, nullptr)) bResultat = bGetBOOLFromCAny(clResultat);
        }
        // The machine is detached from clResultat before that local goes out of scope, even when
        // the push or the call failed.
        piVM->SetResultatAppel(nullptr);
        piVM->LibereVMPourAppel();
    }
    piProcedure->nRelease();
    return bResultat;
}
