// Reading through the chain, writing back, positions and effective names of
// a data link.
#include "gui/lien/LienNQ.h"

#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/lien/LienInterne.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/lien/ChaineErreur.h"
#include "gui/lien/RequeteLien.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace kvlien {
// nGenre picks the error text put in the value itself: 1 when the item could not be reached or
// read, 2 when a lookup had an empty key or found no record. The value passed in is overwritten,
// so anything that quotes it, such as a warning, has to run first.
void SetErreur(CAny* pclValeur, int nGenre) { *pclValeur = rclGetChaineErreur1(nGenre); }

// The value's text for a warning ("" when it has none).
CTString sTexteValeur(const CAny& clValeur) {
    // The returned pointer may refer to clTravail, so the text is copied into a CTString while
    // clTravail is still alive.
    CAny clTravail;
    int nOk = 0;
    return CTString(pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk));
}

CTString sTexte(const std::wstring& s) { return CTString(s.c_str()); }
}  // namespace kvlien

using namespace kvlien;

// ---------------------------------------------------------------------------
// Positions

CLienNQ::STPositionNQ::~STPositionNQ() { Libere(); }

// Holds at most one position: the previous one is freed before the new one is taken. The file name
// is kept with the handle because the restore needs both. Without a context, or when the save
// fails, the handle stays at POSITION_AUCUNE and a later RetourPositionNQ does nothing.
void CLienNQ::STPositionNQ::SauvePositionNQ(const wchar_t* pszFichier) {
    Libere();
    if (!m_piContexte) return;
    CMoteurNQ clMoteur(m_piContexte);
    uint32_t h = CMoteurNQ::POSITION_AUCUNE;
    if (clMoteur.bSauvePosition(pszFichier, &h, false, nullptr)) {
        m_hPosition = h;
        m_sFichier = pszFichier;
    }
}

// Works once per save, since the handle is forgotten at the end. The destructor only frees a
// position, so a caller that wants the file back on its record must call this explicitly.
void CLienNQ::STPositionNQ::RetourPositionNQ() {
    if (m_hPosition == CMoteurNQ::POSITION_AUCUNE || !m_piContexte) return;
    CMoteurNQ clMoteur(m_piContexte);
    if (!clMoteur.bRetourPosition(m_sFichier.pszGet(), m_hPosition, CMoteurNQ::RETOUR_4)) {
        // Mode 4 frees the handle when it restores; a failed restore may
        // leave it held.
        clMoteur.bLiberePosition(m_hPosition);
        clMoteur.bEffaceErreur();
    }
    // Forgotten whether the restore succeeded or not, so that the destructor does not free the
    // same handle again.
    m_hPosition = CMoteurNQ::POSITION_AUCUNE;
}

void CLienNQ::STPositionNQ::Libere() {
    if (m_hPosition == CMoteurNQ::POSITION_AUCUNE) return;
    if (m_piContexte) CMoteurNQ(m_piContexte).bLiberePosition(m_hPosition);
    m_hPosition = CMoteurNQ::POSITION_AUCUNE;
}

// ---------------------------------------------------------------------------
// Construction and names

CLienNQ::CLienNQ(EPropriete ePropriete) : m_ePropriete(ePropriete), m_clErreur(KLL_pstGetMyModuleInfo()) {}

// The link owns m_pclFormule and deletes it here, which is why the pointer must not be shared with
// another link.
CLienNQ::~CLienNQ() {
    LibereRubriqueCache();
    delete m_pclFormule;
}

// Resolves the file name once: the name of a query of the application when bNomRequeteApplication
// knows it, else the name as written. The result stays in m_sFichierEffectif, so code that changes
// m_sFichier must also empty the effective name or the old file goes on being used. Later calls
// return before the lookup, and *ppiRequete is then null. Fails when the file or the item is
// empty.
bool CLienNQ::STLienUnFichierNQ::bPreparePourUtilisation(IVM* piVM, IDescriptionRequeteKL** ppiRequete) {
    if (ppiRequete) *ppiRequete = nullptr;
    if (m_sFichier.nTaille() == 0 || m_sRubrique.nTaille() == 0) return false;
    if (m_sFichierEffectif.nTaille() != 0) return true;
    CTString sNomRequete;
    if (piVM && bNomRequeteApplication(piVM, m_sFichier.pszGet(), &sNomRequete, ppiRequete))
        m_sFichierEffectif = sNomRequete;
    else
        m_sFichierEffectif = m_sFichier;
    return m_sFichierEffectif.nTaille() != 0;
}

// The pointer belongs to stLien and holds only as long as its effective name is not changed. Null
// means that the link lacks a file or an item.
const wchar_t* CLienNQ::_pszGetNomFichierEffectif(STLienUnFichierNQ& stLien, IVM* piVM,
                                                  IDescriptionRequeteKL** ppiRequete) {
    if (!stLien.bPreparePourUtilisation(piVM, ppiRequete)) return nullptr;
    return stLien.m_sFichierEffectif.pszGet();
}

// Tells a key that points to nothing from one whose record is missing. Null, integer 0 and empty
// text count as empty; a value of another type, such as a real 0.0, does not.
bool CLienNQ::_bEstValLienVide(const CAny& clValeur) {
    if (clValeur.wGetType() & (ANY_FLAG_NULL | ANY_FLAG_NULLBD)) return true;
    const int n = clValeur.nGetTypeCode();
    if (bEstTypeEntier(n)) {
        int64_t ll = 0;
        return clValeur.nGetINT_64(&ll) == 0 && ll == 0;
    }
    if (bEstTypeChaine(n)) return bCanyEstChaineVide(clValeur);
    return false;
}

// ---------------------------------------------------------------------------
// Reading

bool CLienNQ::bGetValRubrique(CObjetAPCodeOBJ* pclChamp, INQContextExtended* piContexte, CAny* pclValeur,
                              STPositionsNQChainette* pstPositions, bool bTemporaire) {
    // Reads the primary item into pclValeur, then uses that value as the key of the first
    // secondary link, whose result becomes the key of the second. For example, a primary item
    // holding 12 makes the first link search for 12 and replace it with the item it reads.
    // Failures on the primary item leave an error text in pclValeur and raise a warning when there
    // is a control.
    if (!piContexte && pclChamp) piContexte = pclChamp->pclGetNQContext();
    IVM* piVM = pclChamp ? pclChamp->piGetVM() : nullptr;
    const wchar_t* pszFichier = _pszGetNomFichierEffectif(m_stLienPrimaire, piVM, nullptr);
    if (!pszFichier) {
        SetErreur(pclValeur, 1);
        if (pclChamp)
            pclChamp->LeveWarningExecChamp(PORTEE_WARNING_OBJET, LIENWRN_LECTURE, m_stLienPrimaire.m_sRubrique.pszGet(),
                                           m_stLienPrimaire.m_sFichier.pszGet(), L"");
        return false;
    }
    CMoteurNQ clMoteur(piContexte);
    CRubriqueNQ clRubrique;
    // Without a usable engine clRubrique stays empty, and the test that follows handles it like an
    // item that was not found.
    if (clMoteur) {
        if (bTemporaire)
            clRubrique = clMoteur.RubriqueTemporaire(pszFichier, m_stLienPrimaire.m_sRubrique.pszGet());
        else
            clRubrique = m_clCache.Prend(clMoteur, pszFichier, m_stLienPrimaire.m_sRubrique.pszGet());
    }
    if (!clRubrique) {
        // The cache is emptied so that the next read looks the item up again instead of reusing a
        // failed entry.
        m_clCache.Vide();
        SetErreur(pclValeur, 1);
        if (pclChamp)
            pclChamp->LeveWarningExecChamp(PORTEE_WARNING_OBJET, LIENWRN_LECTURE, m_stLienPrimaire.m_sRubrique.pszGet(),
                                           m_stLienPrimaire.m_sFichier.pszGet(),
                                           sTexte(clMoteur.sDerniereErreur()).pszGet());
        return false;
    }
    if (!clRubrique.bLit(pclValeur, m_stLienPrimaire.m_nIndice)) {
        SetErreur(pclValeur, 1);
        if (pclChamp)
            pclChamp->LeveWarningExecChamp(PORTEE_WARNING_OBJET, LIENWRN_LECTURE, m_stLienPrimaire.m_sRubrique.pszGet(),
                                           m_stLienPrimaire.m_sFichier.pszGet(), m_clErreur.pszGetUserMessage());
        return false;
    }
    clRubrique.Libere();
    // The second link is examined only inside the first: a chain with no first link stops at the
    // primary value, even if the second names a file.
    if (m_stLienSecondaire1.m_sFichier.nTaille() != 0) {
        if (!bChercheLien(pclChamp, piContexte, m_stLienSecondaire1, m_stLienSecondaire1.m_nIndice, pclValeur,
                          pstPositions ? &pstPositions->m_st1 : nullptr, 0))
            return false;
        if (m_stLienSecondaire2.m_sFichier.nTaille() != 0)
            return bChercheLien(pclChamp, piContexte, m_stLienSecondaire2, m_stLienSecondaire2.m_nIndice, pclValeur,
                                pstPositions ? &pstPositions->m_st2 : nullptr, 0);
    }
    return true;
}

bool CLienNQ::bChercheLien(CObjetAPCodeOBJ* pclChamp, INQContextExtended* piContexte,
                           STLienSecondaireUnFichierNQ& stLien, int nIndice, CAny* pclValeur,
                           STPositionNQ* pstPosition, unsigned nFlags) {
    // pclValeur is the key on entry and the value read on return. Bit 2 of nFlags silences the
    // warnings, as does a null control; bit 1 selects the other search option.
    const bool bAvertit = (nFlags & 2) == 0 && pclChamp != nullptr;
    if (!piContexte && pclChamp) piContexte = pclChamp->pclGetNQContext();
    const wchar_t* pszNomChamp = pclChamp ? pclChamp->pszGetName() : L"";
    // A text key is searched as text.
    CAny clCle(*pclValeur);
    if (bEstTypeChaine(pclValeur->nGetTypeCode())) {
        CAny clTravail;
        int nOk = 0;
        CTString sCle(pszGetCSTRFromCAnyRC(*pclValeur, &clTravail, &nOk));
        // An empty text key gives the error text without any search, so the linked file is not
        // moved.
        if (sCle.nTaille() == 0) {
            SetErreur(pclValeur, 2);
            if (bAvertit)
                pclChamp->LeveWarningExecChamp(PORTEE_WARNING_OBJET, LIENWRN_CLE_VIDE, pszNomChamp,
                                               stLien.m_sFichier.pszGet(), stLien.m_sRubrique.pszGet());
            return false;
        }
        SetCAnyTexte(&clCle, sCle.pszGet());
    }
    IVM* piVM = pclChamp ? pclChamp->piGetVM() : nullptr;
    const wchar_t* pszFichier = _pszGetNomFichierEffectif(stLien, piVM, nullptr);
    if (!pszFichier || !piContexte) return false;
    CMoteurNQ clMoteur(piContexte);
    // Saved before the search, because the search moves the file's current record. A position
    // without a context takes the one used here, since SauvePositionNQ does nothing without it.
    if (pstPosition) {
        if (!pstPosition->m_piContexte) pstPosition->m_piContexte = piContexte;
        pstPosition->SauvePositionNQ(pszFichier);
    }
    const uint64_t nOptions = (nFlags & 1) ? CMoteurNQ::RECHERCHE_PREMIER_BIS : CMoteurNQ::RECHERCHE_PREMIER;
    bool bTrouve;
    {
        // The file's filter would hide the record searched: suspended for
        // the search, resumed on every path.
        CSuspensionFiltre clFiltre(clMoteur, pszFichier, stLien.m_sRubriqueCle.pszGet());
        bTrouve = clMoteur.bRecherchePremier(pszFichier, stLien.m_sRubriqueCle.pszGet(), clCle, nOptions);
    }
    // Not finding the record is an expected outcome, so the engine's error is cleared. A null or 0
    // key then shows as an empty text with no warning, while a key such as 57 raises the warning
    // and becomes an error text. Both return false, which stops the chain.
    if (!bTrouve) {
        clMoteur.bEffaceErreur();
        if (_bEstValLienVide(*pclValeur)) {
            pclValeur->__SetType(ANYTYPE_KLDSTRW);
            pclValeur->SetValueFromUNICODE(L"");
        } else {
            // The warning quotes the key held in pclValeur, so it must come before SetErreur
            // replaces it.
            if (bAvertit)
                pclChamp->LeveWarningExecChamp(PORTEE_WARNING_OBJET, LIENWRN_INTROUVABLE, pszNomChamp,
                                               sTexteValeur(*pclValeur).pszGet(), stLien.m_sFichier.pszGet(),
                                               stLien.m_sRubrique.pszGet());
            SetErreur(pclValeur, 2);
        }
        return false;
    }
    CRubriqueNQ clRubrique = clMoteur.Rubrique(pszFichier, stLien.m_sRubrique.pszGet());
    if (!clRubrique) {
        // The reason is copied first, because bEffaceErreur clears the error it comes from.
        const CTString sRaison = sTexte(clMoteur.sDerniereErreur());
        clMoteur.bEffaceErreur();
        SetErreur(pclValeur, 1);
        if (bAvertit)
            pclChamp->LeveWarningExecChamp(PORTEE_WARNING_OBJET, LIENWRN_LECTURE, stLien.m_sRubrique.pszGet(),
                                           stLien.m_sFichier.pszGet(), sRaison.pszGet());
        return false;
    }
    if (!clRubrique.bLit(pclValeur, nIndice)) {
        SetErreur(pclValeur, 1);
        if (bAvertit)
            pclChamp->LeveWarningExecChamp(PORTEE_WARNING_OBJET, LIENWRN_LECTURE, stLien.m_sRubrique.pszGet(),
                                           stLien.m_sFichier.pszGet(), sTexte(clMoteur.sDerniereErreur()).pszGet());
    }
    return true;
}

void CLienNQ::RubriqueVersChamp(CObjetAPCodeOBJ* pclChamp, INQContextExtended* piContexte) {
    if (!pclChamp || m_stLienPrimaire.m_sFichier.nTaille() == 0) return;
    if (!piContexte) piContexte = pclChamp->pclGetNQContext();
    if (!piContexte) return;
    CMoteurNQ clMoteur(piContexte);
    // Declared outside the block so that the positions outlive the hook: the hook ends with the
    // block, and the positions are restored afterwards.
    STPositionsNQChainette stPositions(piContexte);
    {
        CCrochetVM clCrochet(clMoteur, pclChamp->piGetVM());
        CAny clValeur;
        // The result is not tested: when the read has put an error text in clValeur, that text is
        // what the control receives.
        bGetValRubrique(pclChamp, piContexte, &clValeur, &stPositions, false);
        if (clValeur.wGetType() & ANY_FLAG_NULLBD) {
            // For a control that does not support null, only the flag is removed; the underlying
            // value is passed on with its type.
            if (!pclChamp->vbSupporteNULLNQ())
                clValeur._SetTypeWord(static_cast<uint16_t>(clValeur.wGetType() & ~ANY_FLAG_NULLBD));
        }
        pclChamp->bSetPropriete(m_ePropriete, clValeur, nullptr);
    }
    // The read must not move the primary file: the positions saved on it
    // are restored, the second step's first, so that the first step's
    // (the record before the whole read) is the one left.
    if (m_stLienSecondaire2.m_sFichier.bEstEgalI(m_stLienPrimaire.m_sFichier)) stPositions.m_st2.RetourPositionNQ();
    // Example with both links on the primary file, at record 5: the first search saves 5 and moves
    // to 9, the second saves 9 and moves to 3. Restoring the second gives 9, then the first gives
    // 5. A position on another file is not restored, only freed when stPositions goes, so that
    // file stays on the record found.
    if (m_stLienSecondaire1.m_sFichier.bEstEgalI(m_stLienPrimaire.m_sFichier)) stPositions.m_st1.RetourPositionNQ();
}

// ---------------------------------------------------------------------------
// Writing

void CLienNQ::ChampVersRubrique(CObjetAPCodeOBJ* pclChamp) {
    if (!pclChamp || m_stLienPrimaire.m_sFichier.nTaille() == 0) return;
    // A chained control shows a looked-up value: never written back.
    if (m_stLienSecondaire1.m_sFichier.nTaille() != 0) return;
    INQContextExtended* piContexte = pclChamp->pclGetNQContext();
    if (!piContexte) return;
    const wchar_t* pszFichier = _pszGetNomFichierEffectif(m_stLienPrimaire, pclChamp->piGetVM(), nullptr);
    if (!pszFichier) return;
    CMoteurNQ clMoteur(piContexte);
    CRubriqueNQ clRubrique = clMoteur.Rubrique(pszFichier, m_stLienPrimaire.m_sRubrique.pszGet());
    if (!clRubrique) {
        clMoteur.bEffaceErreur();
        return;
    }
    CAny clValeur;
    // A property that cannot be read, or that the control does not implement, leaves the item as
    // it was.
    try {
        pclChamp->xGetPropriete(m_ePropriete, &clValeur);
    } catch (const CXError&) {
        return;
    } catch (const CXPropNomImplemente&) {
        return;
    }
    if (clValeur.nGetTypeCode() == ANYTYPE_VIDE) return;
    const int nTypeRubrique = eGetKLTypeFromNQType(clRubrique.nType());
    // A check box or option linked to a text item is stored as "O" or "N".
    if (pclChamp->pclCastToOptionInterrupteur() && clValeur.nGetTypeCode() == ANYTYPE_KLBOOL &&
        bEstTypeChaine(nTypeRubrique)) {
        // The null flag is read before SetCAnyTexte replaces the value, then put back on the new
        // text.
        const bool bNull = (clValeur.wGetType() & ANY_FLAG_NULLBD) != 0;
        SetCAnyTexte(&clValeur, bGetBOOLFromCAny(clValeur) ? L"O" : L"N");
        if (bNull) clValeur.SetNullBD();
    }
    if (nTypeRubrique == ANYTYPE_KLOBJET_135) {
        CAny clEnum;
        _StrVersEnum(clValeur, clRubrique, &clEnum);
        clValeur = clEnum;
    }
    clRubrique.bEcrit(clValeur, m_stLienPrimaire.m_nIndice);
    // The item is marked null after the value is written, either because the value carries the
    // flag or because the control itself reports a null.
    if ((clValeur.wGetType() & ANY_FLAG_NULLBD) || pclChamp->vbValeurEstNULLNQ())
        clRubrique.bMarqueNull(m_stLienPrimaire.m_nIndice);
}

bool CLienNQ::CAnyVersRubrique(const CAny& clValeur, INQContextExtended* piContexte, IVM* piVM) {
    // A chained link answers true although nothing is written, and does so before the context is
    // checked; true therefore does not prove that the item changed.
    if (m_stLienSecondaire1.m_sFichier.nTaille() != 0) return true;
    if (!piContexte || clValeur.nGetTypeCode() == ANYTYPE_VIDE) return false;
    return _bCAnyVersRubriquePourFichier1(clValeur, piContexte, piVM);
}

bool CLienNQ::_bCAnyVersRubriquePourFichier1(const CAny& clValeur, INQContextExtended* piContexte, IVM* piVM) {
    if (!piContexte) return false;
    const wchar_t* pszFichier = _pszGetNomFichierEffectif(m_stLienPrimaire, piVM, nullptr);
    if (!pszFichier) return false;
    CMoteurNQ clMoteur(piContexte);
    CRubriqueNQ clRubrique = clMoteur.Rubrique(pszFichier, m_stLienPrimaire.m_sRubrique.pszGet());
    if (!clRubrique) {
        clMoteur.bEffaceErreur();
        return false;
    }
    // The conversion works on a copy, to the item's own type; type 0 means no known equivalent,
    // and the value is written as it is. A failed conversion abandons the write. The null flag is
    // taken from the original value, not from the converted copy.
    CAny clEcrit(clValeur);
    const int nType = eGetKLTypeFromNQType(clRubrique.nType());
    if (nType != 0 && nType != clValeur.nGetTypeCode()) {
        if (clEcrit.__nCastTo(static_cast<uint16_t>(nType), nullptr, 1) != 0) return false;
    }
    if (!clRubrique.bEcrit(clEcrit, m_stLienPrimaire.m_nIndice)) return false;
    if (clValeur.wGetType() & ANY_FLAG_NULLBD) clRubrique.bMarqueNull(m_stLienPrimaire.m_nIndice);
    return true;
}

// The value passes through the second link, then the first, skipping those without a file, and the
// result is written to the primary item. bChercheLien replaces clCopie at each step, while
// clValeur stays intact for the error message. A failed step returns before anything is written to
// the primary item.
bool CLienNQ::bCAnyVersRubriqueAvecSupportChainette(const CAny& clValeur, CObjetAPCodeOBJ* pclChamp,
                                                    INQContextExtended* piContexte, CXError* pclErreur) {
    if (m_stLienPrimaire.m_sFichier.nTaille() == 0 || !piContexte || clValeur.nGetTypeCode() == ANYTYPE_VIDE)
        return false;
    CAny clCopie(clValeur);
    STLienSecondaireUnFichierNQ* tabLiens[2] = {&m_stLienSecondaire2, &m_stLienSecondaire1};
    for (STLienSecondaireUnFichierNQ* pstLien : tabLiens) {
        if (pstLien->m_sFichier.nTaille() == 0) continue;
        STPositionNQ stPosition(piContexte);
        if (!bChercheLien(pclChamp, piContexte, *pstLien, -1, &clCopie, &stPosition, 0)) {
            if (pclErreur)
                pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), LIENERR_CHAINE_ECRITURE,
                                        sTexteValeur(clValeur).pszGet(), pstLien->m_sFichier.pszGet(),
                                        pstLien->m_sRubrique.pszGet());
            return false;
        }
    }
    return _bCAnyVersRubriquePourFichier1(clCopie, piContexte, pclChamp ? pclChamp->piGetVM() : nullptr);
}
