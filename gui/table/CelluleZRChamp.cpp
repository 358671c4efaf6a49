/*
 * Reads and writes the properties of one control on one row of a repeated zone, a container column
 * or a break block. Writes go through _SetProp and reads through _GetPropDansNiveauPile; both ask
 * the container for the attribute tied to the control and property, then use its index with the
 * row to reach the stored value. Without an attribute, a read falls back on the control itself. A
 * cell registers with its table when built, and OublieTable cuts its pointers if the table goes
 * first. For break blocks, a small adapter plays the container and forwards to the block's table.
 */
#include "gui/table/CelluleZRChamp.h"

#include <climits>
#include <cwchar>
#include <string>

#include "base/abi/INiveauPile.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/controles/ChampConteneurChamp.h"
#include "gui/controles/SuperChamp.h"
#include "gui/objet/NiveauPile.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

// ---------------------------------------------------------------------------
// The stack level over a plain value: the remaining operations

void CIPileOBJPourProp::EmpileStringW(const wchar_t* psz) {
    m_pclResultat->__SetType(ANYTYPE_KLDSTRW, 0);
    // Null becomes empty text, so the result is typed text whatever the caller passes.
    m_pclResultat->SetValueFromUNICODE(psz ? psz : L"");
}

void CIPileOBJPourProp::EmpileStringA(const char* psz) {
    m_pclResultat->__SetType(ANYTYPE_KLDSTRA, 0);
    m_pclResultat->SetValueFromANSI(psz ? psz : "");
}

void CIPileOBJPourProp::EmpileChaine(const wchar_t* psz) { SetCAnyTexte(m_pclResultat, psz); }

bool CIPileOBJPourProp::bEmpileCAny(const CAny& clValeur) {
    // The caller may push the very object this level writes to; the test skips assigning it to
    // itself.
    if (&clValeur != m_pclResultat) *m_pclResultat = clValeur;
    return true;
}

int CIPileOBJPourProp::vnGetEntier() const { return nGetINTFromCAny(*m_pclResultat); }

// ---------------------------------------------------------------------------
// The attribute side of a break block: its table's attributes, except that
// no control is the block's main one and anchored controls have no position
// of their own on a break.

class CAttributsBlocRupture final : public IBaseAttribut {
public:
    explicit CAttributsBlocRupture(CBlocRuptureZR* pclBloc) : m_pclBloc(pclBloc) {}
    ~CAttributsBlocRupture() = default;

    bool vbAttributExisteSurChampEtProp(CChamp* pclChamp, int nPropriete) override {
        // Existence is decided by the same lookup the reads use, so the two cannot disagree; the
        // index is not wanted here.
        return vpclGetAttributAssocieChamp(pclChamp, nPropriete, nullptr) != nullptr;
    }
    CAttributBase* vpclGetAttributAssocieChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) override {
        if (CChampTable* pcl = _pclTable()) return pcl->vpclGetAttributAssocieChamp(pclChamp, nPropriete, pnIndice);
        // Without a table the index is still written: callers tell "no attribute" by -1, and would
        // otherwise read whatever their variable held before.
        if (pnIndice) *pnIndice = -1;
        return nullptr;
    }
    CAttributBase* vpclCreeAttributPourChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) override {
        if (CChampTable* pcl = _pclTable()) return pcl->vpclCreeAttributPourChamp(pclChamp, nPropriete, pnIndice);
        if (pnIndice) *pnIndice = -1;
        return nullptr;
    }
    bool vbChampLieAuFichieParcouru(CChamp* pclChamp) override {
        CChampTable* pcl = _pclTable();
        return pcl && pcl->vbChampLieAuFichieParcouru(pclChamp);
    }
    CConteneurChamp* vpclGetConteneur() override {
        CChampTable* pcl = _pclTable();
        return pcl ? pcl->vpclGetConteneur() : nullptr;
    }
    const wchar_t* vpszGetNom() override {
        CChampTable* pcl = _pclTable();
        return pcl ? pcl->vpszGetNom() : L"";
    }
    int64_t vnAjouteLigneVidePourSaisieAuto() override {
        CChampTable* pcl = _pclTable();
        // -1 is the failed add that _SetProp tests for, so a write through a block without table
        // stops there.
        return pcl ? pcl->nTableAjouteVide(1) : -1;
    }
    bool vbLigneSaisieAuto(long nLigne) override {
        CChampTable* pcl = _pclTable();
        return pcl && pcl->vbLigneSaisieAuto(nLigne);
    }
    // This keeps break cells out of the main-control case of _GetPropDansNiveauPile: without an
    // attribute, property 1 is read from the control itself.
    bool vbEstChampPrincipal() override { return false; }
    void vSetPropValeurCellule(int nCol, int64_t nLigne, const CAny& clValeur) override {
        if (CChampTable* pcl = _pclTable()) pcl->vSetPropValeurCellule(nCol, nLigne, clValeur);
    }
    const CAny* vpclGetCellValueConst(int nCol, int64_t nLigne) override {
        CChampTable* pcl = _pclTable();
        // The column number is checked before the table is asked. The null given for a bad column
        // or a missing table is read by the cell as a missing value and turned into empty text.
        return pcl && pcl->bIsValidNumCol(nCol) ? pcl->pclGetCellValueConst(nCol, nLigne, true) : nullptr;
    }
    void vGetPropXChampAncreSurLigne(CChamp*, int64_t, CAny* pclValeur) override {
        if (pclValeur) SetCAnyTexte(pclValeur, L"");
    }
    CChampTable& vrclGetChampTable() override { return *_pclTable(); }

private:
    // The table is looked up through the block at each call and not kept, so the adapter holds no
    // table pointer of its own that could go stale.
    CChampTable* _pclTable() const { return m_pclBloc ? m_pclBloc->pclGetTable() : nullptr; }
    CBlocRuptureZR* m_pclBloc;
};

// ---------------------------------------------------------------------------
// Construction and identity

namespace {
namespace cellule_zr {

IBaseAttribut* piConteneurDe(CChampZoneRepeteeObj* pclZR) {
    // Accepting null lets the public constructor delegate without a test: a cell made from no zone
    // simply has no container.
    if (!pclZR) return nullptr;
    IZROuColConteneur* pi = pclZR->vpiGetIZROuConteneur();
    return pi ? static_cast<IBaseAttribut*>(pi) : nullptr;
}

// Wide text types that an 8-bit compatible control hands back as 8-bit text.
bool bTexteLarge(const CAny& cl) {
    const unsigned n = cl.nGetTypeCode();
    return n == ANYTYPE_KLDSTRW || n == 20 || n == ANYTYPE_KLCARW || n == ANYTYPE_KLPSTRW;
}

// A value that holds nothing: the empty type, or the "no value" mark.
bool bSansValeur(const CAny& cl) { return cl.nGetTypeCode() == ANYTYPE_VIDE || (cl.wGetType() & 0x400) != 0; }

// Refused reads push this instead of returning with nothing, so the code that popped or inspects
// the level still finds one value, of text type.
void EmpileTexteVide(INiveauPile* piNiveau) {
    CAny cl;
    SetCAnyTexte(&cl, L"");
    piNiveau->vEmpileAny(cl);
}

}  // namespace cellule_zr
}  // namespace

namespace cz = cellule_zr;

CCelluleZRChamp::CCelluleZRChamp(CChampZoneRepeteeObj* pclZR, CChamp* pclChamp, int64_t nLigne)
    : CCelluleZRChamp(cz::piConteneurDe(pclZR), pclZR, pclChamp, nLigne) {}

CCelluleZRChamp::CCelluleZRChamp(IBaseAttribut* piConteneur, CChampTable* pclTable, CChamp* pclChamp, int64_t nLigne)
    : m_piConteneur(piConteneur), m_pclChamp(pclChamp), m_nLigne(nLigne), m_pclTableLiee(pclTable) {
    // The same pointer serves for joining the table's list here and leaving it in the destructor,
    // so it must change only when the table itself drops the cell.
    CObjetLieTable::sLie(m_pclTableLiee, this);
}

// After OublieTable the pointer is null and sDelie does nothing, so a table that has gone is not
// touched.
CCelluleZRChamp::~CCelluleZRChamp() { CObjetLieTable::sDelie(m_pclTableLiee, this); }

// Called by the table as it goes. With container and control both null, later reads give empty
// text and writes return at the first test of _SetProp; the row number is kept but leads nowhere.
void CCelluleZRChamp::OublieTable() {
    m_piConteneur = nullptr;
    m_pclChamp = nullptr;
    m_pclTableLiee = nullptr;
}

const wchar_t* CCelluleZRChamp::pszGetName() const { return m_pclChamp ? m_pclChamp->pszGetName() : L""; }

IVM* CCelluleZRChamp::piGetVM() { return m_pclChamp ? m_pclChamp->piGetVM() : nullptr; }

INQContextExtended* CCelluleZRChamp::pclGetNQContext() { return m_pclChamp ? m_pclChamp->pclGetNQContext() : nullptr; }

int CCelluleZRChamp::nGetIDObjet() {
    // The identifier depends on the control currently held, so it can change when a lookup by name
    // moves the cell to a child control.
    return m_pclChamp && m_pclChamp->vpclCastToFenetreInterne() ? nID_OBJET_FENETRE_INTERNE : nID_OBJET;
}

uint16_t CCelluleZRChamp::vwGetTypePourPropriete() { return m_pclChamp ? m_pclChamp->vwGetTypePourPropriete() : 31; }

const wchar_t* CCelluleZRChamp::pszNomSourceIFrame() { return m_pclChamp ? m_pclChamp->pszNomSourceIFrame() : nullptr; }

CObjetAPCodeOBJ* CCelluleZRChamp::vpclGetParentKL() { return m_pclChamp ? m_pclChamp->vpclGetParentKL() : nullptr; }

CConteneurChamp* CCelluleZRChamp::pclGetConteneur() { return m_piConteneur ? m_piConteneur->vpclGetConteneur() : nullptr; }

CObjetAPCodeOBJ* CCelluleZRChamp::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) {
    // Bit 4 alone does not ask for the cell's own name: flags 0 and 4 go straight to the children,
    // while 1 or 5 compare this name first.
    if ((nFlags & ~4) != 0 && vbIsNamedStandard(clNom)) return this;
    CSuperChamp* pclSuper = m_pclChamp ? m_pclChamp->pclCastToSuperChamp() : nullptr;
    if (!pclSuper) return nullptr;
    CObjetAPCodeOBJ* pclTrouve = pclSuper->vpclGetObjetAPCodeObjParNomStandard(clNom, 0);
    CChamp* pclFils = pclTrouve ? pclTrouve->pclCastToChamp() : nullptr;
    // A super control may answer with itself; that is not a child, and taking it as a match would
    // report success without moving the cell.
    if (!pclFils || pclFils == m_pclChamp) return nullptr;
    // The cell now stands for the child on the same row.
    m_pclChamp = pclFils;
    // No new object is made: the cell itself is redirected, so everyone holding it now sees the
    // child. Code that still needs the parent control must keep another cell for it.
    return this;
}

void CCelluleZRChamp::xGet_PropNom(CAny* pclResultat, const STProp*) {
    // A cell without container answers a null string, not an empty one.
    if (!m_piConteneur) {
        pclResultat->__SetType(ANYTYPE_KLPSTRW, 0);
        pclResultat->SetNull();
        return;
    }
    // Builds container, row and control into one name: row index 4 of container T with control C
    // gives "T[5].C", and a row still to be added gives "T[0].C".
    const wchar_t* pszConteneur = m_piConteneur->vpszGetNom();
    std::wstring s = pszConteneur ? pszConteneur : L"";
    s += L'[';
    // Rows count from 1 in names; the row still to be added has no number yet.
    s += std::to_wstring(m_nLigne == LIGNE_A_AJOUTER ? 0LL : static_cast<long long>(m_nLigne) + 1);
    s += L"].";
    s += pszGetName();
    CIPileOBJPourProp(pclResultat).EmpileStringW(s.c_str());
}

// ---------------------------------------------------------------------------
// Writing and reading

void CCelluleZRChamp::_SetProp(const CAny& clValeur, int nPropriete) {
    // Negative rows stand for no row, so the write is dropped without an error, as it is for a
    // cell whose table has gone.
    if (!m_piConteneur || m_nLigne < 0) return;
    // The row has to exist before the value is stored, since the store below needs a real index.
    // If the add fails, m_nLigne is left as it was and a later write tries again.
    if (m_nLigne == LIGNE_A_AJOUTER) {
        const int64_t nNouvelle = m_piConteneur->vnAjouteLigneVidePourSaisieAuto();
        if (nNouvelle < 0) return;
        // From here on the cell names the real row, so the next write goes to that row instead of
        // adding another.
        m_nLigne = nNouvelle;
    } else if (m_nLigne <= LONG_MAX && m_piConteneur->vbLigneSaisieAuto(static_cast<long>(m_nLigne))) {
        // The written row becomes real: a new automatic-entry row follows it.
        m_piConteneur->vnAjouteLigneVidePourSaisieAuto();
    }
    // The index starts at -1 so that a lookup which finds and creates nothing is recognised below,
    // and the value is then not stored.
    int nIndice = -1;
    CChampZoneRepeteeObj::s_pclCreeAttributPourChampEtProprieteSiEnexistant(m_piConteneur, m_pclChamp, nPropriete,
                                                                           &nIndice);
    if (nIndice < 0) return;
    m_piConteneur->vSetPropValeurCellule(nIndice, m_nLigne, clValeur);
}

// The single read path for properties. It tries the row's stored value first, then the control's
// own property, and pushes empty text where neither can answer.
void CCelluleZRChamp::_GetPropDansNiveauPile(int nPropriete, INiveauPile* piNiveau) {
    if (!piNiveau) return;
    if (!_bLigneLisible()) return cz::EmpileTexteVide(piNiveau);
    int nIndice = -1;
    // The index matters even when the attribute comes back null: for the main control, an index of
    // 0 or more is enough to read the stored value.
    CAttributBase* pclAttribut =
        m_piConteneur ? m_piConteneur->vpclGetAttributAssocieChamp(m_pclChamp, nPropriete, &nIndice) : nullptr;
    bool bAttribut = pclAttribut != nullptr;
    // The container's main control has its value in the container's own
    // attribute, bound or not.
    if (!bAttribut && nPropriete == 1 && m_piConteneur && m_piConteneur->vbEstChampPrincipal() && nIndice >= 0)
        bAttribut = true;
    // No stored value per row: what follows comes from the control, so apart from the X of an
    // anchored control the answer does not depend on the row.
    if (!bAttribut) {
        if (!m_pclChamp) return cz::EmpileTexteVide(piNiveau);
        // The X of an anchored control depends on the row.
        if (nPropriete == 8 && m_piConteneur && m_pclChamp->wGetFlagAutoResize() != 0) {
            CAny clX;
            m_piConteneur->vGetPropXChampAncreSurLigne(m_pclChamp, m_nLigne, &clX);
            piNiveau->vEmpileAny(clX);
            return;
        }
        CXErrorModule clErreur;
        // The control reports failure through its return value and clErreur; this turns it into an
        // exception, as the property methods have no result to report it with.
        if (!m_pclChamp->bGetValPropDansNiveauPile(nPropriete, piNiveau, &clErreur)) throw clErreur;
        return;
    }
    // The container cannot be null here, because bAttribut is only set after it has answered. The
    // returned pointer is not owned by the cell.
    const CAny* pclValeur = m_piConteneur->vpclGetCellValueConst(nIndice, m_nLigne);
    if (!pclValeur || cz::bSansValeur(*pclValeur)) return cz::EmpileTexteVide(piNiveau);
    if (m_pclChamp && m_pclChamp->vbPossedeCodeAffectationValeur()) {
        // The control's own conversion applies to the value.
        const CAny clCopie(*pclValeur);
        // The value is copied first because it belongs to the container, and assigning to the
        // control may run code that changes the stored one. Reading this way leaves the row's
        // value in the control, which is shared by the rows.
        m_pclChamp->xSetPropriete(1, clCopie);
        m_pclChamp->vxGetPropIPile_Valeur(piNiveau);
        return;
    }
    if (m_pclChamp && cz::bTexteLarge(*pclValeur) && m_pclChamp->bCompatAnsi()) {
        // The conversion works on a copy, so the stored value stays wide. The code page comes from
        // the attribute, or from the control when the main control was accepted without one.
        CAny clTexte(*pclValeur);
        const unsigned nCodePage = pclAttribut ? pclAttribut->dwGetCodePage() : m_pclChamp->dwGetCodePage();
        CFenCommun::__GetProp_CastA(nCodePage, &clTexte);
        piNiveau->vEmpileAny(clTexte);
        return;
    }
    piNiveau->vEmpileAny(*pclValeur);
}

void CCelluleZRChamp::_GetProp(int nPropriete, CAny* pclValeur) {
    // Wrapping the result in a stack level lets plain getters share the read path: what is pushed
    // lands directly in *pclValeur.
    CIPileOBJPourProp clPile(pclValeur);
    _GetPropDansNiveauPile(nPropriete, &clPile);
}

int CCelluleZRChamp::_nLitEntier(int nPropriete) {
    CAny cl;
    _GetProp(nPropriete, &cl);
    // 0 is the fallback when the value read gives no integer.
    return nGetINTFromCAnyValDefaut(cl, 0);
}

// ---------------------------------------------------------------------------
// Properties

void CCelluleZRChamp::vxGetPropIPile_Valeur(INiveauPile* piNiveau) { _GetPropDansNiveauPile(1, piNiveau); }

bool CCelluleZRChamp::vbGetProp_Visible() {
    CAny cl;
    _GetProp(73, &cl);
    const unsigned n = cl.nGetTypeCode();
    // The type is tested before the value: the empty text pushed for an unreadable row is neither
    // boolean nor integer, so such a cell counts as not visible.
    if (n != ANYTYPE_KLBOOL && n != ANYTYPE_KLI4) return false;
    return nGetINTFromCAnyValDefaut(cl, 0) != 0;
}

// This and the four position and size getters go through _GetProp, so a value stored for the row
// wins over the control's own.
int CCelluleZRChamp::vnGetProp_Etat() { return _nLitEntier(22); }
int CCelluleZRChamp::vnGetProp_X() { return _nLitEntier(8); }
int CCelluleZRChamp::vnGetProp_Y() { return _nLitEntier(9); }
int CCelluleZRChamp::vnGetProp_Largeur() { return _nLitEntier(11); }
int CCelluleZRChamp::vnGetProp_Hauteur() { return _nLitEntier(10); }

void CCelluleZRChamp::xSet_PropAnimation(const CAny&, const STProp*) {
    // Animation is refused on a cell for reading as well as writing, with the control's name in
    // the error; neither argument is looked at.
    throw CXErrorModule(nERREUR_ANIMATION, pszGetName());
}

void CCelluleZRChamp::xGet_PropAnimation(CAny*, const STProp*) {
    throw CXErrorModule(nERREUR_ANIMATION, pszGetName());
}

// Each expansion is a full setter that differs only by its property number.
#define KV_DEFINE_SET(nom, n) \
    void CCelluleZRChamp::xSet_Prop##nom(const CAny& clValeur, const STProp*) { _SetProp(clValeur, n); }
// The list macro supplies the name and number pairs for the setters, while the getters below are
// written out one by one. A property present in both must carry the same number, or a write and
// the read after it would reach different attributes.
KV_CELLULE_ZR_PROPS(KV_DEFINE_SET)
#undef KV_DEFINE_SET

#define KV_DEFINE_GET(nom, n) \
    void CCelluleZRChamp::xGet_Prop##nom(CAny* pclResultat, const STProp*) { _GetProp(n, pclResultat); }
KV_DEFINE_GET(Libelle, 5)
KV_DEFINE_GET(Note, 7)
KV_DEFINE_GET(MasqueSaisie, 16)
KV_DEFINE_GET(Taille, 17)
KV_DEFINE_GET(DeviseAffichage, 18)
KV_DEFINE_GET(DeviseMemoire, 19)
KV_DEFINE_GET(Couleur, 20)
KV_DEFINE_GET(CouleurFond, 21)
KV_DEFINE_GET(CadrageH, 40)
KV_DEFINE_GET(Image, 52)
KV_DEFINE_GET(BorneMin, 56)
KV_DEFINE_GET(BorneMax, 57)
KV_DEFINE_GET(TypeSaisie, 61)
KV_DEFINE_GET(ContenuInitial, 66)
KV_DEFINE_GET(FormatMemorise, 75)
KV_DEFINE_GET(Police, 80)
KV_DEFINE_GET(PoliceBarre, 112)
KV_DEFINE_GET(PoliceCondensee, 113)
KV_DEFINE_GET(PoliceEtendue, 114)
KV_DEFINE_GET(PoliceGras, 115)
KV_DEFINE_GET(PoliceItalique, 116)
KV_DEFINE_GET(PoliceLarge, 117)
KV_DEFINE_GET(PoliceNom, 118)
KV_DEFINE_GET(PoliceSouligne, 119)
KV_DEFINE_GET(PoliceTaille, 120)
KV_DEFINE_GET(PoliceAlphabet, 121)
KV_DEFINE_GET(Enfonce, 132)
KV_DEFINE_GET(RetraitGauche, 149)
KV_DEFINE_GET(Unicode, 155)
KV_DEFINE_GET(Contenu, 164)
KV_DEFINE_GET(TexteJauge, 165)
KV_DEFINE_GET(CouleurJauge, 175)
KV_DEFINE_GET(MargeInterCellules, 354)
#undef KV_DEFINE_GET

// ---------------------------------------------------------------------------
// Cells of container columns and of break blocks

CCelluleColContChamp::CCelluleColContChamp(CColonneDeTable* pclColonne, CChamp* pclChamp, int64_t nLigne)
    : CCelluleZRChamp(pclColonne && pclColonne->pclGetTable()
                          ? static_cast<IBaseAttribut*>(pclColonne->pclGetTable()->vpiGetIZROuConteneur())
                          : nullptr,
                      pclColonne ? pclColonne->pclGetTable() : nullptr, pclChamp, nLigne),
      m_pclColonne(pclColonne) {}

void CCelluleColContChamp::OublieTable() {
    // The base part drops the container, control and table; the column pointer belongs to this
    // class and must be cleared here too.
    CCelluleZRChamp::OublieTable();
    m_pclColonne = nullptr;
}

// The adapter is created in the call to the second constructor because the base class needs it as
// its container before this class's members exist. Passing it as an argument gives the base and
// m_pclAttributs the same pointer.
CCelluleRuptureTableChamp::CCelluleRuptureTableChamp(CBlocRuptureZR* pclBloc, CChamp* pclChamp, int64_t nLigne)
    : CCelluleRuptureTableChamp(pclBloc, pclBloc ? new CAttributsBlocRupture(pclBloc) : nullptr, pclChamp, nLigne) {}

CCelluleRuptureTableChamp::CCelluleRuptureTableChamp(CBlocRuptureZR* pclBloc, CAttributsBlocRupture* pclAttributs,
                                                     CChamp* pclChamp, int64_t nLigne)
    : CCelluleZRChamp(pclAttributs, pclBloc ? pclBloc->pclGetTable() : nullptr, pclChamp, nLigne),
      m_pclBloc(pclBloc),
      m_pclAttributs(pclAttributs) {}

// The cell owns its adapter. The base destructor, which runs afterwards, only uses the table
// pointer to leave the list and does not touch the container just deleted.
CCelluleRuptureTableChamp::~CCelluleRuptureTableChamp() { delete m_pclAttributs; }

void CCelluleRuptureTableChamp::OublieTable() {
    // The base clears its container pointer, so the adapter is no longer reached, although it
    // stays allocated until the destructor.
    CCelluleZRChamp::OublieTable();
    m_pclBloc = nullptr;
}

CCelluleRuptureTableRupture::CCelluleRuptureTableRupture(CRuptureZR* pclRupture, int64_t nLigne)
    : m_pclRupture(pclRupture), m_nLigne(nLigne), m_pclTableLiee(pclRupture ? pclRupture->pclGetTable() : nullptr) {
    // This cell does not derive its link from CCelluleZRChamp, so it joins, leaves and forgets the
    // table by itself.
    CObjetLieTable::sLie(m_pclTableLiee, this);
}

CCelluleRuptureTableRupture::~CCelluleRuptureTableRupture() { CObjetLieTable::sDelie(m_pclTableLiee, this); }

void CCelluleRuptureTableRupture::OublieTable() {
    m_pclRupture = nullptr;
    m_pclTableLiee = nullptr;
}

CObjetAPCodeOBJ* CCelluleRuptureTableRupture::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int) {
    if (!m_pclRupture) return nullptr;
    // The break looks the name up among its own objects; a result that is not a control is treated
    // as not found.
    CObjetAPCodeOBJ* pclTrouve = m_pclRupture->vpclGetObjetAPCodeObjParNomStandard(clNom, 0);
    CChamp* pclChamp = pclTrouve ? pclTrouve->pclCastToChamp() : nullptr;
    if (!pclChamp) return nullptr;
    // The block whose header or footer the break is.
    CBlocRuptureZR* pclBloc = nullptr;
    // A break does not give its block directly, so the table's blocks are searched for the one
    // whose header or footer is this very object, compared by address. The loop stops at the first
    // match.
    if (CChampTable* pclTable = m_pclRupture->pclGetTable())
        for (int i = 0, n = pclTable->nGetNbRupture(); i < n && !pclBloc; ++i)
            if (CBlocRuptureZR* pcl = pclTable->pclGetRupture(i);
                pcl && (&pcl->clGetHaut() == m_pclRupture || &pcl->clGetBas() == m_pclRupture))
                pclBloc = pcl;
    // Unlike the lookup of CCelluleZRChamp, this hands out a new cell on the same row and leaves
    // the break's cell unchanged. If no block matched, the new cell has no container and its
    // writes do nothing.
    auto* pclCellule = new CCelluleRuptureTableChamp(pclBloc, pclChamp, m_nLigne);
    // Counted from 0: the caller's reference is the first.
    pclCellule->CompteDepuisZero();
    return pclCellule;
}
