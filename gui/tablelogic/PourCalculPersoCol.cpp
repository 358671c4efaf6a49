/*
 * Computes a column's custom total by calling up to three application procedures that pass one
 * accumulator along. vInitCalCul resolves the names, sets the accumulator to zero and calls the
 * start procedure. vItereCalcul and vTermineCalCul use only the handles already held, so a formula
 * built from names needs vInitCalCul first. The three calls go through _AppelCodeKL, which
 * replaces the accumulator only when the procedure has run successfully.
 */
#include "gui/tablelogic/PourCalculPersoCol.h"

#include <climits>

#include "base/abi/IVM.h"
#include "base/callbacks/Callback.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/objet/IObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

CPourCalculPersoCol::CPourCalculPersoCol(CColonneDeTable* pclColonne) : m_pclColonne(pclColonne) {}

CPourCalculPersoCol::CPourCalculPersoCol(CColonneDeTable* pclColonne, const wchar_t* pszInit, const wchar_t* pszItere,
                                         const wchar_t* pszFin)
    : m_pclColonne(pclColonne), m_sInit(pszInit), m_sItere(pszItere), m_sFin(pszFin) {}

CPourCalculPersoCol::CPourCalculPersoCol(CColonneDeTable* pclColonne, IAppelMethode* piInit, IAppelMethode* piItere,
                                         IAppelMethode* piFin)
    : m_pclColonne(pclColonne) {
    // The destructor releases every handle that is not null, so each one stored here needs its own
    // reference.
    if (piInit) piInit->nAddRef();
    if (piItere) piItere->nAddRef();
    if (piFin) piFin->nAddRef();
    m_piInit = piInit;
    m_piItere = piItere;
    m_piFin = piFin;
}

CPourCalculPersoCol::~CPourCalculPersoCol() {
    _Remplace(m_piInit, nullptr);
    _Remplace(m_piItere, nullptr);
    _Remplace(m_piFin, nullptr);
}

// Takes over the reference the caller holds on piNouveau without adding one. The field changes
// before the old handle is released, so it never points to a handle already given up.
void CPourCalculPersoCol::_Remplace(IAppelMethode*& piCible, IAppelMethode* piNouveau) {
    IAppelMethode* piAvant = piCible;
    piCible = piNouveau;
    if (piAvant) piAvant->nRelease();
}

// ---------------------------------------------------------------------------
// The record

void CPourCalculPersoCol::Serialise(CKVBuffer& clBuffer) const {
    clBuffer << uint32_t{0};
    clBuffer << m_sInit << m_sItere << m_sFin;
}

void CPourCalculPersoCol::Deserialise(CKVBuffer& clBuffer) {
    CLecteurChamp cl(clBuffer, clBuffer.nGetOffset());
    (void)cl.xLit<uint32_t>();
    CTString sInit, sItere, sFin;
    cl.xLitTexte(sInit);
    cl.xLitTexte(sItere);
    cl.xLitTexte(sFin);
    // Reached only once the three reads have succeeded, so names and handles change together.
    m_sInit.Transfert(sInit);
    m_sItere.Transfert(sItere);
    m_sFin.Transfert(sFin);
    // Handles resolved from the old names no longer apply.
    _Remplace(m_piInit, nullptr);
    _Remplace(m_piItere, nullptr);
    _Remplace(m_piFin, nullptr);
}

// ---------------------------------------------------------------------------
// Resolving and calling the procedures

IAppelMethode* CPourCalculPersoCol::_piRechAppelProcedure(const CTString& sNom) {
    if (!m_pclColonne || sNom.nTaille() == 0) return nullptr;
    IVM* piVM = m_pclColonne->piGetVM();
    if (!piVM) return nullptr;
    CXErrorModule clErreur;
    return piVM->piTrouveProcedure(sNom.pszGet(), nullptr, &clErreur);
}

void CPourCalculPersoCol::_InitIAppelMethodFromName() {
    // The step handle alone tells whether the names are resolved: while it is held, a missing
    // start or end handle is not looked up again. If the step is not found, the next start tries
    // all three names again.
    if (m_piItere || m_sItere.nTaille() == 0) return;
    _Remplace(m_piInit, _piRechAppelProcedure(m_sInit));
    _Remplace(m_piItere, _piRechAppelProcedure(m_sItere));
    _Remplace(m_piFin, _piRechAppelProcedure(m_sFin));
}

void CPourCalculPersoCol::_AppelCodeKL(IAppelMethode* piProcedure, int nNbParametre, const CAny* pclParam1,
                                       const CAny* pclParam2, CAny* pclResultat) {
    if (!piProcedure) return;
    CCallback clAppel;
    if (!clAppel.bInitFromAppelMethode(piProcedure)) return;
    CXErrorModule clErreur;
    // The column is the object the procedure runs for.
    void* pAgregat = m_pclColonne ? m_pclColonne->PIGetInterface() : nullptr;
    // dynamic_cast needs a class pointer to start from, so the void pointer is cast back first.
    // The reference is released at the end, after the call has run.
    auto* piAgregat = static_cast<CIObjetAPCodeOBJ*>(pAgregat);
    if (IObjetAPCode* piObjet = dynamic_cast<IObjetAPCode*>(piAgregat)) clAppel.SetCallingObject(piObjet, &clErreur);
    bool bOk = true;
    if (nNbParametre >= 1) bOk = clAppel.bEmpileAny(pclParam1, &clErreur);
    if (bOk && nNbParametre >= 2) bOk = clAppel.bEmpileAny(pclParam2, &clErreur);
    if (bOk) {
        CAny clRetour;
        if (clAppel.bExecute(&clRetour, &clErreur) && pclResultat) *pclResultat = clRetour;
    } else {
        // A parameter could not be pushed: the prepared call is dropped and the result keeps its
        // former value.
        clAppel.AnnuleExecution();
    }
    if (piAgregat) piAgregat->vRelease();
}

void CPourCalculPersoCol::vInitCalCul(CAny* pclAccumulateur) {
    _InitIAppelMethodFromName();
    if (!pclAccumulateur) return;
    CAny clZero;
    SetCAnyEntier(&clZero, 0);
    *pclAccumulateur = clZero;
    if (m_pclColonne) m_pclColonne->AffecteValeur(pclAccumulateur, clZero);
    // Without a start procedure, or when its call fails, the zero set above remains the starting
    // value.
    if (m_piInit) _AppelCodeKL(m_piInit, 0, nullptr, nullptr, pclAccumulateur);
}

void CPourCalculPersoCol::vItereCalcul(CAny* pclAccumulateur, const CAny& clValeur) {
    // The names were resolved when the computation started.
    if (!m_piItere || !pclAccumulateur) return;
    // The accumulator is both a parameter and the place of the answer, so the procedure is given a
    // copy.
    const CAny clAvant = *pclAccumulateur;
    // The value is the row's cell: the procedure may delete the row while
    // it still reads its parameter.
    const CAny clCopie = clValeur;
    _AppelCodeKL(m_piItere, 2, &clAvant, &clCopie, pclAccumulateur);
}

void CPourCalculPersoCol::vTermineCalCul(CAny* pclAccumulateur) {
    // Without an end procedure, the accumulator left by the last step is the total.
    if (!m_piFin || !pclAccumulateur) return;
    const CAny clAvant = *pclAccumulateur;
    _AppelCodeKL(m_piFin, 1, &clAvant, nullptr, pclAccumulateur);
}
