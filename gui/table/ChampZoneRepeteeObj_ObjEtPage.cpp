// The looper's attributes: creating them by name and for the controls and
// properties of its rows, naming and binding them, the exported ones, row
// stepping in multi-column loopers, editability of a row, and keeping the
// controls in step with the row whose content changes or is browsed.
#include <algorithm>
#include <cwchar>
#include <vector>

#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/SuperChamp.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributZR.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/Util_ObjEtPage.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Passed to the base's _pclCreeAttribut as its allocator, so that attributes made there are
// CAttributZR; the unchecked downcasts in this class rest on it.
CAttributBase* pclAllocAttributZR(CChampTable* pclTable, const wchar_t* pszNom) {
    return new CAttributZR(pclTable, pszNom);
}

// Bound to the value (1) or its alias (5).
constexpr int kBIT_PROPRIETE_ALIAS = 4;

}  // namespace

// ---------------------------------------------------------------------------
// Creating attributes

CColonneDeTable* CChampZoneRepeteeObj::_vpclNewColonneDeTable(const wchar_t* pszNom, int) {
    return new CAttributZR(this, pszNom);
}

// The index is set to -1 before the base is called, so a refused creation cannot leave the caller
// with an older number. bAuto separates attributes the looper makes for its controls (true) from
// those asked for by name through AjouteAttribut (false).
CAttributZR* CChampZoneRepeteeObj::_pclCreeAttribut(const wchar_t* pszNom, bool bAuto, int* pnIndice) {
    if (pnIndice) *pnIndice = -1;
    CAttributBase* pcl = CChampTable::_pclCreeAttribut(pszNom, pclAllocAttributZR, bAuto, pnIndice);
    return pcl ? static_cast<CAttributZR*>(pcl) : nullptr;
}

CAttributZR* CChampZoneRepeteeObj::AjouteAttribut(const wchar_t* pszNom) { return _pclCreeAttribut(pszNom, false, nullptr); }

CAttributBase* CChampZoneRepeteeObj::vpclAjouteAttributRuptureOuZR(const wchar_t* pszNom, int* pnIndice) {
    return _pclCreeAttribut(pszNom, true, pnIndice);
}

// ---------------------------------------------------------------------------
// Attributes by number

CAttributBase* CChampZoneRepeteeObj::pclGetAttribut(int n) {
    // A valid number can still give null, when the column is not an attribute; that is why the
    // loops below test every result even though they stay within the column count.
    if (!bIsValidNumCol(n)) return nullptr;
    CColonneDeTable* pcl = pclGetColonneByCreateOrder(n);
    return pcl ? pcl->vpclCastToAttributBase() : nullptr;
}

const wchar_t* CChampZoneRepeteeObj::pszGetNomAttribut(int n) {
    CAttributBase* pcl = pclGetAttribut(n);
    // Callers get an empty string rather than null, both for a wrong number and for an attribute
    // without a name.
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}

void CChampZoneRepeteeObj::ChangeNomAttribut(int n, const wchar_t* pszNom) {
    if (CAttributBase* pcl = pclGetAttribut(n)) pcl->SetName(pszNom);
}

void CChampZoneRepeteeObj::EchangeAttribut(int a, int b) {
    if (!bIsValidNumCol(a) || !bIsValidNumCol(b)) return;
    TableEchangeColonne(a, b);
}

void CChampZoneRepeteeObj::SetChampAssocieAttribut(int n, const wchar_t* pszNomChamp, int nPropriete) {
    CAttributBase* pcl = pclGetAttribut(n);
    if (!pcl) return;
    // Only null removes the binding. An empty name is not null and goes through the normal path
    // below.
    if (!pszNomChamp) {
        // The binding goes: name, control and the description's name.
        pcl->SetNomChampAssocieParNom(nullptr);
        pcl->SetNomChampAssocie(nullptr);
        pcl->_SetChampAssocie(nullptr);
        return;
    }
    const CTString sNom(pszNomChamp);
    // Name and property are stored before vInitSurOnCreate, which looks for the control from them;
    // called earlier, it would work from the old binding.
    pcl->SetNomChampAssocieParNom(sNom.pszGet());
    pcl->SetProprieteAssociee(nPropriete);
    // A control of another name is no longer the bound one; the control of
    // the new name is found among the looper's controls.
    CChamp* pclAvant = pcl->pclGetChampAssocie();
    // The bound control is dropped only when its name differs, so changing just the property keeps
    // the control already found.
    if (pclAvant) {
        CNomStandardPile clNom(sNom.pszGet());
        if (!pclAvant->vbIsNamedStandard(clNom)) pcl->_SetChampAssocie(nullptr);
    }
    pcl->vInitSurOnCreate();
}

const wchar_t* CChampZoneRepeteeObj::pszGetChampAssocieAttribut(int n, int* pnPropriete) {
    CAttributBase* pcl = pclGetAttribut(n);
    // A wrong number reports PROP_AUCUNE here, while eGetPropAssocieAttribut answers -1 for the
    // same case.
    if (pnPropriete) *pnPropriete = pcl ? pcl->nGetProprieteAssociee() : CAttributBase::PROP_AUCUNE;
    return pcl ? pcl->pszGetNomChampAssocie() : L"";
}

int CChampZoneRepeteeObj::nGetNbAttributAutomatique() {
    int nNombre = 0;
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i)
        if (CAttributBase* pcl = pclGetAttribut(i); pcl && pcl->bEstAttributAuto()) ++nNombre;
    return nNombre;
}

int CChampZoneRepeteeObj::nGetAttributFromName(const wchar_t* pszNom) {
    // An empty name never matches, so unnamed attributes cannot be found this way. When several
    // attributes answer to the name, the lowest number wins.
    if (!pszNom || !*pszNom) return -1;
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i)
        if (CAttributBase* pcl = pclGetAttribut(i); pcl && pcl->bIsNamed(pszNom)) return i;
    return -1;
}

int CChampZoneRepeteeObj::eGetPropAssocieAttribut(int n) {
    CAttributBase* pcl = pclGetAttribut(n);
    return pcl ? pcl->nGetProprieteAssociee() : -1;
}

CChamp* CChampZoneRepeteeObj::pclGetChampAssocieAttribut(int n) {
    CAttributBase* pcl = pclGetAttribut(n);
    return pcl ? pcl->pclGetChampAssocie() : nullptr;
}

// Counts an attribute as soon as it carries the property, even with no control bound to it;
// _bAttributExisteSurProp also requires the control.
bool CChampZoneRepeteeObj::bAttributSurPropExiste(int nPropriete) {
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i)
        if (CAttributBase* pcl = pclGetAttribut(i); pcl && pcl->nGetProprieteAssociee() == nPropriete) return true;
    return false;
}

// The stricter test, used before rows are tried for focus: without a bound control, an attribute
// on the property has nothing to show or hide.
bool CChampZoneRepeteeObj::_bAttributExisteSurProp(int nPropriete) {
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i)
        if (CAttributBase* pcl = pclGetAttribut(i);
            pcl && pcl->pclGetChampAssocie() && pcl->nGetProprieteAssociee() == nPropriete)
            return true;
    return false;
}

// Clearing bit 4 folds the alias onto the value: 1 stays 1 and 5 becomes 1, while 4 gives 0 and 22
// gives 18, both refused. A null attribute is not exported.
bool CChampZoneRepeteeObj::sbEstAttributExporte(const CAttributBase* pclAttribut) {
    return pclAttribut && (pclAttribut->nGetProprieteAssociee() & ~kBIT_PROPRIETE_ALIAS) == 1;
}

// Uses the same test as PIGetAttributExport, so the count is exactly the upper bound of the ranks
// accepted there. The parameter is ignored.
int CChampZoneRepeteeObj::nGetNbAttributExport(int) {
    int nNombre = 0;
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i)
        if (sbEstAttributExporte(pclGetAttribut(i))) ++nNombre;
    return nNombre;
}

// k is a rank among exported attributes, not an attribute number. With properties 1, 22 and 5 on
// attributes 0, 1 and 2, k = 1 skips attribute 1 and returns the column of attribute 2. A rank
// past the last one gives null.
void* CChampZoneRepeteeObj::PIGetAttributExport(int k, int) {
    if (k < 0) return nullptr;
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i) {
        if (!sbEstAttributExporte(pclGetAttribut(i))) continue;
        if (k-- == 0) return pICreateAndGetColonne(i);
    }
    return nullptr;
}

int CChampZoneRepeteeObj::_vnRechercheAttributLieARubrique(const wchar_t* pszRubrique) {
    if (!pszRubrique || !*pszRubrique) return -1;
    // Works on the columns themselves, without the cast to attribute, and returns the creation
    // number of the first one linked to the item.
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i)
        if (CColonneDeTable* pcl = pclGetColonneByCreateOrder(i); pcl && pcl->bEstLieARubriqueAffichage(pszRubrique))
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Automatic attributes

CAttributBase* CChampZoneRepeteeObj::s_pclCreeAttributPourChampEtProprieteSiEnexistant(IBaseAttribut* piCible,
                                                                                      CChamp* pclChamp, int nPropriete,
                                                                                      int* pnIndice) {
    if (pnIndice) *pnIndice = -1;
    if (!piCible || !pclChamp) return nullptr;
    // Looking up before creating makes the call repeatable: a second call for the same control and
    // property returns the first attribute instead of adding a duplicate.
    if (CAttributBase* pcl = piCible->vpclGetAttributAssocieChamp(pclChamp, nPropriete, pnIndice)) return pcl;
    // The failed lookup also received this pointer, so the index is cleared again before the
    // creation fills it.
    if (pnIndice) *pnIndice = -1;
    return piCible->vpclCreeAttributPourChamp(pclChamp, nPropriete, pnIndice);
}

bool CChampZoneRepeteeObj::_sbEstBoutonOnOff(CChamp* pclChamp) {
    // The cast gives null for a null control as well as for another kind, so callers need no test
    // of their own.
    auto* pcl = dynamic_cast<CBouton*>(pclChamp);
    return pcl && pcl->bEstOnOff();
}

bool CChampZoneRepeteeObj::_sbIlFautCreerUnAttributAutoSurChamp(CChamp* pclChamp) {
    if (!pclChamp) return false;
    switch (pclChamp->nGetIDObjet()) {
        case 2: case 5: case 6: case 7: case 14: case 16: case 47: case 72: case 132:
            return true;
        default:
            // An on/off button keeps a value per row like a check box.
            return _sbEstBoutonOnOff(pclChamp) || pclChamp->vbAvecCalculDansRupture();
    }
}

// A control inside a super control needs no value attribute of its own when the super control
// already has one on property 1.
bool CChampZoneRepeteeObj::_s_bChampDansSuperChampAvecAttributSurValeur(IBaseAttribut* piCible, CChamp* pclChamp) {
    CSuperChamp* pclSuper = pclChamp ? pclChamp->pclGetSuperChampOwner() : nullptr;
    return pclSuper && piCible && piCible->vbAttributExisteSurChampEtProp(pclSuper, 1);
}

void CChampZoneRepeteeObj::sCreeAttributsPourUnChamp(IBaseAttribut* piCible, CChamp* pclChamp) {
    if (!piCible || !pclChamp) return;
    int nIndice = -1;
    // The second branch is also reached by a control set aside because of its super control: if it
    // is linked to the browsed file, it still gets its value attribute.
    if (_sbIlFautCreerUnAttributAutoSurChamp(pclChamp) &&
        !_s_bChampDansSuperChampAvecAttributSurValeur(piCible, pclChamp))
        s_pclCreeAttributPourChampEtProprieteSiEnexistant(piCible, pclChamp, 1, &nIndice);
    else if (piCible->vbChampLieAuFichieParcouru(pclChamp))
        s_pclCreeAttributPourChampEtProprieteSiEnexistant(piCible, pclChamp, 1, &nIndice);
    // These two come on top of the value attribute and do not depend on the branch taken above. An
    // on/off button therefore ends with attributes on both 1 and 132.
    if (pclChamp->nGetIDObjet() == 72) s_pclCreeAttributPourChampEtProprieteSiEnexistant(piCible, pclChamp, 187, &nIndice);
    if (_sbEstBoutonOnOff(pclChamp)) s_pclCreeAttributPourChampEtProprieteSiEnexistant(piCible, pclChamp, 132, &nIndice);
}

void CChampZoneRepeteeObj::_CreeAttributPourSaisie() {
    CTTableauPtr<CChamp> tab;
    vGetListeTousLesChampsFils(tab);
    for (int i = 0, n = tab.nGetNbElement(); i < n; ++i)
        if (CChamp* pcl = tab[i]) sCreeAttributsPourUnChamp(this, pcl);
}

// Only adds what the new link calls for; attributes made for the earlier link stay.
void CChampZoneRepeteeObj::onModifLiaisonFichierChamp(CChamp* pclChamp) { sCreeAttributsPourUnChamp(this, pclChamp); }

CAttributZR* CChampZoneRepeteeObj::_pclCreeAttributPourChampZR(CChamp* pclChamp, int nPropriete, int* pnIndice) {
    // A local index is kept because the number is needed below even when the caller passes no
    // pointer.
    int nIndice = -1;
    CAttributBase* pcl = _pclCreeAttributPourChamp(pclChamp, nPropriete, &nIndice);
    if (pnIndice) *pnIndice = nIndice;
    if (!pcl) return nullptr;
    // Properties 73 and 22 are the ones whose empty cell would change how existing rows look;
    // other properties leave the cells of existing rows empty.
    if (bVivant() && (nPropriete == 73 || nPropriete == 22) && nIndice >= 0) {
        // Rows already there show the control as it is, not as hidden or
        // greyed by an empty cell.
        CAny clDefaut;
        pcl->vSetDefaultValue(&clDefaut);
        // A zero default is what an empty cell already amounts to, so the pass over all rows is
        // spared.
        if (!bCanyEstZero(clDefaut))
            for (long i = 0, n = nGetNbElement(); i < n; ++i)
                if (CAny* pclCellule = pclGetCellValueWriteOK(nIndice, i)) *pclCellule = clDefaut;
    }
    if (nIndice == 1 && bVivant()) Invalidate(nullptr, 0);
    return static_cast<CAttributZR*>(pcl);
}

// ---------------------------------------------------------------------------
// Row stepping

int64_t CChampZoneRepeteeObj::_vnGetNumLigneSuivanteDirect(int64_t nLigne, int nOption) {
    // Outside option 1 or without several columns, the step is one row. Nothing is clamped to the
    // row count: callers must check the result.
    if (nOption != 1 || !bMultiColonneZR()) return nLigne + 1;
    const int nColonnes = nGetNbColonneListe();
    // Without breaks each line is full, so the row below is a fixed distance away: with 3 columns,
    // row 4 leads to row 7.
    if (!bMultiColonneZRAvecRuputure()) return nLigne + nColonnes;
    // With breaks a line may be short, so the next line is found by asking for the first row of
    // the line that holds a following row. A result not above nLigne means that row is still on
    // the same line.
    int64_t nSuivante = nGetNumElem1erColZRMCAvecRuputure(static_cast<long>(nLigne + 1));
    if (nSuivante > nLigne || nColonnes <= 1) return nSuivante;
    // Rank 1 was tried above. With rows 3, 4 and 5 on one line of 3 columns, starting from 3: rows
    // 4 and 5 both lead back to 3, then k = 3 asks for row 6, which starts the next line and is
    // returned.
    for (int k = 2; k <= nColonnes; ++k) {
        nSuivante = nGetNumElem1erColZRMCAvecRuputure(static_cast<long>(nLigne + k));
        if (nSuivante > nLigne) return nSuivante;
    }
    return nSuivante;
}

int64_t CChampZoneRepeteeObj::_vnGetNumLignePrecedenteDirect(int64_t nLigne, int nOption) {
    if (nOption != 1 || !bMultiColonneZR()) return nLigne - 1;
    // The result may be negative, which tells the caller there is no row above: with 3 columns,
    // row 1 gives -2.
    if (!bMultiColonneZRAvecRuputure()) return nLigne - nGetNbColonneListe();
    // Answered here so that the line lookup is never asked about row -1.
    if (nLigne <= 0) return nLigne - 1;
    // Meant for a start on the first row of a line: from 6, row 5 leads to 3. From the middle of a
    // line, row 4 also leads to 3, the start of its own line.
    return nGetNumElem1erColZRMCAvecRuputure(static_cast<long>(nLigne - 1));
}

bool CChampZoneRepeteeObj::_vbHauteurLigneDiverse() {
    // Breaks in a multi-column looper make line heights differ whatever the base table answers, so
    // a single height cannot be assumed.
    return CChampTable::_vbHauteurLigneDiverse() || bMultiColonneZRAvecRuputure();
}

// ---------------------------------------------------------------------------
// Editability

bool CChampZoneRepeteeObj::_bEstSaisissable(CChamp* pclChamp, int nOption) {
    // This list is narrower than the one for automatic attributes: kinds 16 and 47 keep a value
    // per row but take no input. Option 1 is the strict reading that also leaves out images.
    if (!pclChamp) return false;
    switch (pclChamp->nGetIDObjet()) {
        case 2: case 5: case 6: case 7: case 14: case 72: case 132:
            return true;
        case 8:
            // An image takes input only through its click code.
            return nOption != 1 && pclChamp->vbTraitementExiste(18);
        default:
            return pclChamp->vpclCastToTable() != nullptr;
    }
}

// The row is not used: the answer depends on the controls alone and is the same for every row. A
// control counts only if it both takes clicks in the looper and is editable under nOption.
bool CChampZoneRepeteeObj::_bAucunChampEnSaisie(int64_t, int nOption) {
    CTTableauPtr<CChamp> tab;
    vGetListeTousLesChampsFils(tab);
    for (int i = 0, n = tab.nGetNbElement(); i < n; ++i)
        if (CChamp* pcl = tab[i]; pcl && pcl->vbPrendClicDansZR() && _bEstSaisissable(pcl, nOption)) return false;
    return true;
}

bool CChampZoneRepeteeObj::bSaisieAutoriseeZR(int64_t nLigne, int nOption) {
    return vbSaisieAutorisee() && !_bAucunChampEnSaisie(nLigne, nOption);
}

bool CChampZoneRepeteeObj::_vbSaisieAuto() { return CChampTable::_vbSaisieAuto(); }

// ---------------------------------------------------------------------------
// Content change of a row and browsing

void CChampZoneRepeteeObj::_AttributVersPropChamp(int64_t nLigne, int nAttribut, unsigned) {
    if (nLigne < 0) return;
    // Every attribute goes in the order that puts the input type, content
    // and mask before the values that depend on them.
    if (nAttribut < 0) {
        // The -1 passed here is a property (all of them), not an attribute number: the five
        // arguments select the overload that sorts before applying.
        _AttributVersPropChamp(nLigne, -1, 0, nullptr, nullptr);
        return;
    }
    const int nDebut = nAttribut >= 0 ? nAttribut : 0;
    const int nFin = nAttribut >= 0 ? nAttribut + 1 : nGetNbColonneEtAttribut();
    for (int i = nDebut; i < nFin; ++i) {
        CAttributBase* pcl = pclGetAttribut(i);
        if (!pcl || !pcl->pclGetChampAssocie()) continue;
        _AffectValDansPropChamp(pcl->pclGetChampAssocie(), pcl, pcl->nGetProprieteAssociee(),
                                vpclGetCellValueConst(i, nLigne));
    }
}

// ---------------------------------------------------------------------------
// Applying a row to the template

int CChampZoneRepeteeObj::nRangPropriete(int nPropriete) {
    // Input type, content, maximum, remembered format, input mask.
    static constexpr int s_anOrdre[] = {61, 164, 57, 75, 16};
    // A property outside the list ranks 5, after all the listed ones: 61 gives 0, 16 gives 4, 1
    // gives 5.
    for (int i = 0; i < 5; ++i)
        if (s_anOrdre[i] == nPropriete) return i;
    return 5;
}

int CChampZoneRepeteeObj::nCompareInfoMAJAttChamp(const STInfoMAJAttChamp& a, const STInfoMAJAttChamp& b) {
    const int nRangA = nRangPropriete(a.nPropriete), nRangB = nRangPropriete(b.nPropriete);
    // Rank comes before attribute number: attribute 3 on property 61 (rank 0) is applied before
    // attribute 0 on property 1 (rank 5).
    if (nRangA != nRangB) return nRangA < nRangB ? -1 : 1;
    if (a.nAttribut != b.nAttribut) return a.nAttribut < b.nAttribut ? -1 : 1;
    return 0;
}

void CChampZoneRepeteeObj::_AttributVersPropChamp(int64_t nLigne, int nPropriete, int nFiltre, CFenSupportChampZR*,
                                                  CChamp* pclChamp) {
    // -1 means no choice of property and is turned into an empty list, which the function below
    // reads as every property.
    if (nPropriete == -1)
        _AttributVersPropChampSelon(nLigne, nullptr, 0, nFiltre, pclChamp);
    else
        _AttributVersPropChampSelon(nLigne, &nPropriete, 1, nFiltre, pclChamp);
}

void CChampZoneRepeteeObj::_AttributVersPropChampSelon(int64_t nLigne, const int* pnPropriete, int nNbPropriete,
                                                       int nFiltre, CChamp* pclChamp) {
    const int nNbAttribut = nGetNbColonneEtAttribut();
    if (nLigne < 0 || nLigne >= nGetNbElement() || nNbAttribut <= 0) return;
    // Puts back the earlier value instead of false, so a nested call does not lower the flag while
    // the outer one is still applying. While it is up, vonModifChampZR returns at once, and values
    // shown in the controls are not written back into the current row.
    struct CGarde {
        bool& b;
        bool bAvant;
        ~CGarde() { b = bAvant; }
    } clGarde{m_bAppliqueAttributs, m_bAppliqueAttributs};
    m_bAppliqueAttributs = true;

    // The work is listed completely before any control is touched, because ordering needs the full
    // list and the setters may change the attributes.
    std::vector<STInfoMAJAttChamp> tabInfo;
    for (int i = 0; i < nNbAttribut; ++i) {
        CAttributBase* pcl = pclGetAttribut(i);
        if (!pcl) continue;
        const int nProp = pcl->nGetProprieteAssociee();
        if (nNbPropriete > 0 && std::find(pnPropriete, pnPropriete + nNbPropriete, nProp) == pnPropriete + nNbPropriete)
            continue;
        CChamp* pclLie = pcl->pclGetChampAssocie();
        // Bit 1 keeps the controls in a break, bit 2 those outside one. Neither set keeps both
        // groups; both set keeps none.
        if (nFiltre & 3) {
            if (!pclLie) continue;
            const bool bRupture = pclLie->bDansRupture(CChamp::RUP_TOUS, nullptr);
            if ((nFiltre & 1) && !bRupture) continue;
            if ((nFiltre & 2) && bRupture) continue;
        }
        if (pclChamp && pclChamp != pclLie) continue;
        // Bit 0x10 narrows further to controls that adapt to their content. On either branch an
        // attribute without a control is dropped, so every listed entry has one.
        if (nFiltre & 0x10) {
            if (!pclLie || !pclLie->vbEstAdapteAuContenu(nullptr)) continue;
        } else if (!pclLie) {
            continue;
        }
        tabInfo.push_back({i, nProp, pclLie});
    }
    std::stable_sort(tabInfo.begin(), tabInfo.end(), [](const STInfoMAJAttChamp& a, const STInfoMAJAttChamp& b) {
        return nCompareInfoMAJAttChamp(a, b) < 0;
    });

    for (const STInfoMAJAttChamp& st : tabInfo) {
        const CAny* pclValeur = vpclGetCellValueConst(st.nAttribut, nLigne);
        // No cell means nothing to apply: the control keeps what it shows.
        if (!pclValeur) continue;
        CAny clImage;
        if (st.pclChamp->nGetIDObjet() == 8 && (st.nPropriete == 1 || st.nPropriete == 52)) {
            // The conversion works on a copy, leaving the stored cell as it was. If it fails,
            // pclValeur still points at the cell and the raw value is applied.
            clImage = *pclValeur;
            if (TransformeValImageEnIImagePnt(nLigne, st.nAttribut, st.pclChamp, false, clImage)) pclValeur = &clImage;
        }
        // Event code run by the setter may remove the attribute: it is
        // looked up again.
        CAttributBase* pclAttribut = pclGetAttribut(st.nAttribut);
        if (!pclAttribut || pclAttribut->pclGetChampAssocie() != st.pclChamp) continue;
        st.pclChamp->SetInAttributVersPropChamp(1);
        // Lowers the control's mark on every way out of this turn, including an exception from the
        // setter.
        struct CGardeChamp {
            CChamp* p;
            ~CGardeChamp() { p->SetInAttributVersPropChamp(0); }
        } clGardeChamp{st.pclChamp};
        _AffectValDansPropChamp(st.pclChamp, pclAttribut, st.nPropriete, pclValeur);
    }
}

// Tells the input code whether an automatic row must become real, and whether a row just emptied
// should go again.
bool CChampZoneRepeteeObj::bLigneVide(int64_t nLigne) {
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i) {
        CAttributBase* pcl = pclGetAttribut(i);
        // Only value attributes (property 1) of editable controls count, so a row holding just a
        // colour or a state is still empty. Option 3 lets an image with click code count too.
        if (!pcl || pcl->nGetProprieteAssociee() != 1 || !_bEstSaisissable(pcl->pclGetChampAssocie(), 3)) continue;
        const CAny* p = vpclGetCellValueConst(i, nLigne);
        // A missing cell settles the answer at once, without looking at the remaining attributes.
        if (!p) return true;
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(*p, &clTravail, &nOk);
        if (psz && *psz) return false;
    }
    // Also reached when no attribute qualifies: a looper without editable values has only empty
    // rows.
    return true;
}

void CChampZoneRepeteeObj::_vonModifContenuLigne(long nLigne, int nColonne, unsigned nOptions) {
    if (vbLigneSaisieAuto(nLigne)) return;
    // Done before the re-entry test, so that changes made by the row's own display code still
    // reach the search cache.
    _GestCacheRechercheOnModifContenuLigne(nLigne);
    // Display code or a setter below may change cells and come back here; the outer call finishes
    // the work, and the nested one stops.
    if (m_bInModifContenuLigne) return;
    struct CGarde {
        bool& b;
        ~CGarde() { b = false; }
    } clGarde{m_bInModifContenuLigne};
    m_bInModifContenuLigne = true;

    if (!(nOptions & 0x80)) {
        if (bMultiColonneZRAvecRuputure()) clGetCacheHauteur().SetInvalide();
        _InitChargementEnTacheDeFond(nLigne);
        // The row may be replaced by another one when the changed attribute belongs to a break.
        // Everything from here on works on the returned row, including the comparison with the
        // current row.
        nLigne = static_cast<long>(_nGetNumLignesSiAttRupture_onModif(nLigne, nColonne));
    }
    if (!(nOptions & 8) && !m_bInPCodeAffichageZR) {
        // The row's display code: now in direct access or when the row is
        // shown, else marked to run when it is next shown.
        if (bGetAccesDirect() || vbIsLigneVisible(nLigne, 0)) {
            struct CGardeAffichage {
                bool& b;
                ~CGardeAffichage() { b = false; }
            } clGardeAffichage{m_bInPCodeAffichageZR};
            m_bInPCodeAffichageZR = true;
            // A refusal ends the whole step: neither the control, nor the size, nor the base table
            // is updated.
            if (!_vbExecutePCodeAffichage(nLigne)) return;
        } else if (nLigne >= 0 && nLigne < nGetNbElement()) {
            m_tabElem[static_cast<size_t>(nLigne)].dwFlags |= STElemListe::AFFICHAGE_A_EXECUTER;
        }
    }
    CAttributBase* pclAttribut = pclGetAttribut(nColonne);
    const bool bLigneFocus = nLigne >= 0 && nLigne == nGetLigneFocus();
    // Bit 1 asks for the value to go straight into the control being edited. It is held back
    // during a transfer, and when a value is already on its way into a control, so that a setter
    // cannot start itself again.
    if ((nOptions & 1) && m_bEnSaisieZR && bLigneFocus && pclAttribut && !vbEnTransfert() &&
        !m_bInAffectValDansPropChamp) {
        // Released however the control's setter ends (it may throw).
        struct CGardeAffecte {
            bool& b;
            ~CGardeAffecte() { b = false; }
        } clGardeAffecte{m_bInAffectValDansPropChamp};
        m_bInAffectValDansPropChamp = true;
        _AffectValDansPropChamp(pclAttribut->pclGetChampAssocie(), pclAttribut, pclAttribut->nGetProprieteAssociee(),
                                vpclGetCellValueConst(nColonne, nLigne));
    }
    _bGestAdapteTailleSelonContenuAt(nLigne);
    // Runs whether or not option bit 1 was given, so the control of the row in input follows its
    // cell in both cases.
    if (bLigneFocus && pclAttribut && m_bEnSaisieZR && pclAttribut->pclGetChampAssocie())
        _AttributVersPropChamp(nLigne, nColonne, 0);
    // The base is called last and with -1 in place of the column, so it treats the change as one
    // of the whole row.
    CChampTable::_vonModifContenuLigne(nLigne, -1, nOptions);
}

void CChampZoneRepeteeObj::_vParcourtExterne_Term() {
    CChampTable::_vParcourtExterne_Term();
    // Browsing leaves the controls holding the last row visited, so the current row is applied
    // again. Without a current row they are left as they are.
    const long nFocus = nGetLigneFocus();
    if (nFocus >= 0) _AttributVersPropChamp(nFocus, -1, 0);
}

void CChampZoneRepeteeObj::_vSetPosParcourtExterne(int64_t nLigne) {
    // The position is stored before the row is applied, so code run by the setters already reads
    // the new one. -1 only clears the position; _vParcourtExterne_Term restores the controls.
    m_llPosParcours = nLigne;
    if (nLigne != -1) _AttributVersPropChamp(nLigne, -1, 0);
}

// ---------------------------------------------------------------------------
// The table's column selection and magnifier modes

void CChampTable::ColonneSelectPlus(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    // An already selected column returns here, so repeated calls cause no redraw.
    // ColonneSelectMoins mirrors this.
    if (!pcl || pcl->bGetSelectionnee()) return;
    pcl->SetSelectionnee(true);
    InvalidateTitreColonne(nCol);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampTable::ColonneSelectMoins(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl || !pcl->bGetSelectionnee()) return;
    pcl->SetSelectionnee(false);
    InvalidateTitreColonne(nCol);
    if (bVivant()) Invalidate(nullptr, 0);
}

bool CChampTable::bColonneIsSelected(int nCol) const {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    // An unknown column number reads as not selected.
    return pcl && pcl->bGetSelectionnee();
}

// Both ends of the range are accepted: 31978 and 31989 pass, 31977 and 31990 do not.
bool CChampTable::s_bModeLoupeValide(int nMode) { return nMode == -1 || nMode == 0 || (nMode >= 31978 && nMode <= 31989); }
