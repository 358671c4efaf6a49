// The table control's interface aggregate: each slot reaches the table.
#include "gui/table/CIChampTable.h"

#include "gui/listes/CIChampListeT_impl.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/IColonneDeTable.h"

// Puts the table control behind its interface as a thin forwarding layer: a call enters through a
// slot, goes through pclGetTable() to the concrete CChampTable, and the result comes back the same
// way. Flags arrive as int; some are reduced with != 0 and given to a setter of the table, others
// are stored as received in a member and reduced only when read. A slot that writes a member
// directly triggers no other work, so the setting counts from the next time the table reads it.
// CreateAgregat must have run before a slot can be called, since it builds the object that carries
// them.
template class CIObjetAPCodeOBJTableT<IChampTable, CIFenCommunT<IChampTable, CChamp>>;
// An explicit instantiation emits the members of the class it names but not those of its bases,
// hence one line for each template layer. The header declares the same four as extern, so files
// that include it emit no copies of their own and link to these.
template class CIFenCommunT<IChampTable, CChamp>;
template class CIChampT<IChampTable>;
template class CIChampListeT<IChampTable>;

void CChampTable::CreateAgregat() {
    // Only the first call allocates. Later calls find the aggregate already set and keep it, so
    // interface pointers handed out earlier still refer to the same object.
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIChampTable(this));
}

// The table goes up to the base as a general control pointer. The parameter type is what
// guarantees that the cast back down in pclGetTable() finds a CChampTable.
CIChampTable::CIChampTable(CChampTable* pclTable) : CIChampListeT<IChampTable>(pclTable) {}
CIChampTable::~CIChampTable() = default;

// static_cast makes no check at run time; it holds because the constructor accepts only a
// CChampTable. The slots use the result without testing it, so the table must be alive whenever
// one of them is called.
CChampTable* CIChampTable::pclGetTable() const { return static_cast<CChampTable*>(pclGetChamp()); }

// ---------------------------------------------------------------------------
// Columns and rows

CColonneDeTable* CIChampTable::ColonneAjoute(const wchar_t* pszNom, int nType) {
    return pclGetTable()->ColonneAjoute(pszNom, nType);
}
CColonneDeTable* CIChampTable::ColonneInsere(const wchar_t* pszNom, int nType, int nIndice) {
    return pclGetTable()->ColonneInsere(pszNom, nType, nIndice);
}
void CIChampTable::ColonneSupprime(int nIndice) { pclGetTable()->ColonneSupprime(nIndice); }
void CIChampTable::ColonneChangeLargeur(int nCol, int nLargeur) { pclGetTable()->ColonneChangeLargeur(nCol, nLargeur); }
int64_t CIChampTable::TableAjoute(const CAny* ptabValeurs, unsigned nFlags) {
    return pclGetTable()->TableAjoute(ptabValeurs, nFlags);
}
int64_t CIChampTable::TableAjoute_55(const wchar_t* pszTexte, unsigned nFlags) {
    return pclGetTable()->TableAjoute_55(pszTexte, nFlags);
}
int64_t CIChampTable::nTableOccurrence() { return pclGetTable()->nListeOccurrence(); }
int CIChampTable::nGetSigmaLargeurColVisible(int nNbColonne) {
    return pclGetTable()->nGetSigmaLargeurColVisible(nNbColonne);
}
int CIChampTable::nGetSigmaLargeurColVisible() { return pclGetTable()->nGetSigmaLargeurColVisible(); }
int CIChampTable::eGetZoneFromPosNC(int nX, int nY, int* pnCol) {
    return pclGetTable()->eGetZoneFromPosNC(nX, nY, pnCol);
}
int CIChampTable::nGetNbColonneExec() { return pclGetTable()->nGetNbColonneExec(); }

// The column of that creation index takes the alignment as its own setter
// checks it; a number that names no column changes nothing.
void CIChampTable::SetColonneAlign(int nCol, int eAlign) {
    // The (void) drops the result of bSetHAlign on purpose: the slot returns nothing, so a caller
    // who needs to know whether the alignment was accepted has to read it back from the column.
    if (CColonneDeTable* pclColonne = pclGetTable()->pclGetColonneSure(nCol)) (void)pclColonne->bSetHAlign(eAlign);
}
void* CIChampTable::pICreateAndGetColonne(int nCol) {
    CChampTable* p = pclGetTable();
    // The bound is the count from nGetNbColonneEtAttribut, not the one from nGetNbColonneExec.
    // With a count of 6, the numbers 0 to 5 pass, while 6 and -1 give null before the table is
    // asked to create anything.
    if (nCol < 0 || nCol >= p->nGetNbColonneEtAttribut()) return nullptr;
    return p->pICreateAndGetColonne(nCol);
}
// The arguments true and nullptr are fixed here, so a caller of the interface cannot vary them.
bool CIChampTable::xTableEnregistre() { return pclGetTable()->xTableEnregistre(true, nullptr); }
void CIChampTable::TableSupprime(int64_t nLigne) { pclGetTable()->TableSupprime(nLigne); }
void CIChampTable::TableEchangeColonne(int nCol1, int nCol2) { pclGetTable()->TableEchangeColonne(nCol1, nCol2); }
void CIChampTable::SetActionPossible(int eAction) { pclGetTable()->SetActionPossible(eAction); }
// Reads the member directly, while writing goes through the table's SetActionPossible. The answer
// is therefore what the table has kept, which need not be the last value passed in.
int CIChampTable::eGetActionPossible() { return pclGetTable()->m_eActionUserConf; }

// ---------------------------------------------------------------------------
// Rectangles, the column given as an interface, insertion from a text

void CIChampTable::GetRectColonne(RECT* prc, int nCol) { pclGetTable()->GetRectColonneEx(nCol, prc, 1); }
// Goes from the interface to the concrete column and then calls the table's overload that takes a
// column object, not the one that builds a column from a name and a type. A null interface, or an
// object of another class, adds nothing and the caller is not told.
void CIChampTable::ColonneAjoute(IColonneDeTable* piColonne) {
    if (!piColonne) return;
    // dynamic_cast yields null both for a null object and for one that is not a CColonneDeTable,
    // so the single test below covers the two cases.
    auto* pclColonne = dynamic_cast<CColonneDeTable*>(piColonne->pclGetObjetAPCode());
    if (pclColonne) pclGetTable()->ColonneAjoute(pclColonne);
}
int64_t CIChampTable::xTableInsere_55(const wchar_t* pszTexte, int64_t nLigne, unsigned nFlags) {
    return pclGetTable()->xnTableInsere_55(pszTexte, nLigne, nFlags);
}
void CIChampTable::GetRectInitialColonne(RECT* prc, int nCol) { pclGetTable()->GetRectInitialColonne(nCol, prc); }

// ---------------------------------------------------------------------------
// Editing, growing column, widths

void CIChampTable::SetSaisieAuto(int b) { pclGetTable()->SetSaisieAuto(b != 0); }
// Reading and writing take different paths: the read tests the member, the write calls the table's
// SetSaisieAuto with b != 0, so 2 and -1 both arrive there as true.
bool CIChampTable::bGetSaisieAuto() { return pclGetTable()->m_bSaisieAuto != 0; }
void CIChampTable::SetNumColGrowing(int nCol) { pclGetTable()->SetNumColGrowing(nCol); }
// Answers the stored number as it is, without checking that a column with that number exists.
int CIChampTable::nGetNumColGrowing() { return pclGetTable()->m_nNumColGrowing; }
void CIChampTable::GetRectUtile(RECT* prc) {
    // With no rectangle there is nowhere to write, so the table is not called at all.
    // GetRectColonne and GetRectInitialColonne differ: they pass the pointer on as received.
    if (prc) pclGetTable()->GetRectUtile(prc);
}
void CIChampTable::AjusteLargeurColonnes(int bDepuisFichier) { pclGetTable()->AjusteLargeurColonnes(bDepuisFichier != 0); }
// Neither this slot nor its getter applies != 0, unlike the flags around them: the value is
// treated as a number in spite of the b in the member's name.
void CIChampTable::SetNQBloqueEnSaisie(int n) { pclGetTable()->m_bNQBloqueEnSaisie = n; }
int CIChampTable::nGetNQBloqueEnSaisie() { return pclGetTable()->m_bNQBloqueEnSaisie; }
void CIChampTable::SetEnterPourSaisie(int b) { pclGetTable()->m_bEnterPourSaisie = b; }
// The setter stores its int without reducing it, so the comparison belongs here: whatever nonzero
// value the member holds is answered as true.
bool CIChampTable::bGetEnterPourSaisie() { return pclGetTable()->m_bEnterPourSaisie != 0; }
void CIChampTable::SetMenuCtxAuto(int b) { pclGetTable()->SetMenuCtxAuto(b != 0); }
bool CIChampTable::bGetMenuCtxAuto() { return pclGetTable()->m_bMenuCtxAuto != 0; }
// The matching setter, SetHauteurTitre_UNUSED, has an empty body in the header, so a caller can
// read this height but cannot impose one through that slot.
int CIChampTable::nGetHauteurTitre() { return pclGetTable()->m_nHauteurTitre; }

// ---------------------------------------------------------------------------
// Stored settings

void CIChampTable::SetHEnregistreEnSortie(int b) { pclGetTable()->m_bSauveLigneSurSortie = b; }
// The setting has two names: HEnregistreEnSortie in the interface and m_bSauveLigneSurSortie in
// the table. Look for both before changing how it behaves.
bool CIChampTable::bGetHEnregistreEnSortie() { return pclGetTable()->m_bSauveLigneSurSortie != 0; }
void CIChampTable::SetAutoChangeHauteurLigne(int b) { pclGetTable()->m_bAutoChangeHauteurLigne = b; }
bool CIChampTable::bGetAutoChangeHauteurLigne() { return pclGetTable()->m_bAutoChangeHauteurLigne != 0; }
void CIChampTable::SetModeCompat55(int b) { pclGetTable()->m_bModeCompat55 = b; }
bool CIChampTable::bGetModeCompat55() { return pclGetTable()->m_bModeCompat55 != 0; }
void CIChampTable::SetUseNQiltre(int b) { pclGetTable()->m_bUseNQiltre = b; }
bool CIChampTable::bGetUseNQiltre() { return pclGetTable()->m_bUseNQiltre != 0; }
void CIChampTable::SetSauveConfiguration(int n) { pclGetTable()->m_nModeSauveConfig = n; }
// Answers an int in spite of its b prefix: the mode comes back as stored, so testing it only for
// true or false would lose the difference between nonzero modes.
int CIChampTable::bGetSauveConfiguration() { return pclGetTable()->m_nModeSauveConfig; }
void CIChampTable::SetOperationAutomatique(int b) { pclGetTable()->SetOperationAutomatique(b != 0); }
bool CIChampTable::bGetOperationAutomatique() { return pclGetTable()->m_bOperationAuto != 0; }
void CIChampTable::SetPosOperationAutomatiqueSousTable(int b) {
    pclGetTable()->SetPosOperationAutomatiqueSousTable(b != 0);
}
// The table holds a position number, but this slot shows only whether it is nonzero; two different
// nonzero positions look the same to the caller.
bool CIChampTable::bGetPosOperationAutomatiqueSousTable() { return pclGetTable()->m_nPosOperationAuto != 0; }

// ---------------------------------------------------------------------------
// Totals, export, titles, column names

void CIChampTable::SetLibelleOperationAutomatique(int nOperation, const wchar_t* pszLibelle) {
    // NB_OPERATION is one past the last valid number: with ten operations, 9 is accepted while 10
    // and -1 are ignored. The test has to come first because the result of clGetOperation is used
    // directly as an object, with no null to test for.
    if (nOperation < 0 || nOperation >= CAllOperationColonne::NB_OPERATION) return;
    pclGetTable()->clGetTotaux().clGetOperation(nOperation).SetLibelle(pszLibelle);
}
const wchar_t* CIChampTable::pszGetLibelleOperationAutomatique(int nOperation) {
    // An unknown number gives an empty string rather than null, so a caller can show the result
    // without a test of its own. For a valid number the operation's own pointer is returned
    // unchanged.
    if (nOperation < 0 || nOperation >= CAllOperationColonne::NB_OPERATION) return L"";
    return pclGetTable()->clGetTotaux().clGetOperation(nOperation).pszGetLibelle();
}
int CIChampTable::nGetNbLigneOperationAutomatique() { return pclGetTable()->nGetNbLigneOperationAutomatique(); }
uint32_t CIChampTable::dwGetCodePageExport() { return pclGetTable()->dwGetCodePageExport(); }
void CIChampTable::SetTitreMultilignes(int b) { pclGetTable()->SetTitreMultilignes(b != 0); }
bool CIChampTable::bGetTitreMultilignes() { return pclGetTable()->bGetTitreMultilignes(); }
int CIChampTable::nGetNumColFromName(const wchar_t* pszNom) { return pclGetTable()->nGetNumColFromName(pszNom); }
void CIChampTable::SetMenuAutoVisibiliteColonne(int b) { pclGetTable()->m_bMenuVisibiliteColonne = b; }
bool CIChampTable::bGetMenuAutoVisibiliteColonne() { return pclGetTable()->m_bMenuVisibiliteColonne != 0; }
// bRepeint is passed on as the int received, where SetTitreMultilignes first reduces its flag with
// != 0.
void CIChampTable::MAJHauteurTitre(int bRepeint) { pclGetTable()->MAJHauteurTitre(bRepeint); }
void CIChampTable::SetFaaMemoriseHistoriqueSaisie(int b) { pclGetTable()->SetFaaMemoriseHistoriqueSaisie(b != 0); }
bool CIChampTable::bGetFaaMemoriseHistoriqueSaisie() { return pclGetTable()->bGetFaaMemoriseHistoriqueSaisie(); }
void CIChampTable::SetFAARedimHauteur(int b) { pclGetTable()->m_bFAARedimHauteur = b; }
bool CIChampTable::bGetFAARedimHauteur() { return pclGetTable()->m_bFAARedimHauteur != 0; }
// Turns a display position into a creation index, the numbering SetColonneAlign works with. The
// two differ once columns are shown in another order than they were created, so a position must be
// converted here before it is given to such a slot.
int CIChampTable::nGetIndiceDeCreationColonneFromNumAff(int nPosition) {
    return pclGetTable()->nGetNumColCreationFromNumAff(nPosition);
}

// ---------------------------------------------------------------------------
// Breaks

int CIChampTable::nAjouteRupture(const wchar_t* pszRubrique) { return pclGetTable()->nAjouteRupture(pszRubrique); }
// No slot of this group checks nRupture: the index reaches the table as received, and an unknown
// one is the table's to handle. The column interface and operation captions above, by contrast,
// are range-checked in their slots.
void CIChampTable::SupprimeRupture(int nRupture) { pclGetTable()->SupprimeRupture(nRupture); }
int CIChampTable::nGetNbRupture() { return pclGetTable()->nGetNbRupture(); }
int CIChampTable::nInsereRupture(const wchar_t* pszRubrique, int nPosition) {
    return pclGetTable()->nInsereRupture(pszRubrique, nPosition);
}
void CIChampTable::SetHautDeRupture(int nRupture, int b) { pclGetTable()->SetHautDeRupture(nRupture, b != 0); }
bool CIChampTable::bGetHautDeRupture(int nRupture) { return pclGetTable()->bGetHautDeRupture(nRupture); }
void CIChampTable::SetBasDeRupture(int nRupture, int b) { pclGetTable()->SetBasDeRupture(nRupture, b != 0); }
bool CIChampTable::bGetBasDeRupture(int nRupture) { return pclGetTable()->bGetBasDeRupture(nRupture); }
void CIChampTable::SetNomRubriqueRupture(int nRupture, const wchar_t* pszRubrique) {
    pclGetTable()->SetNomRubriqueRupture(nRupture, pszRubrique);
}
// The table's pointer goes out untouched. The empty string that replaces a null in the text
// getters further down is not applied here.
const wchar_t* CIChampTable::pszGetNomRubriqueRupture(int nRupture) {
    return pclGetTable()->pszGetNomRubriqueRupture(nRupture);
}
void CIChampTable::SetNumAttributRupture(int nRupture, int nAttribut) {
    pclGetTable()->SetNumAttributRupture(nRupture, nAttribut);
}
int CIChampTable::nGetNumAttributRupture(int nRupture) { return pclGetTable()->nGetNumAttributRupture(nRupture); }
// The result is a void*, so the compiler cannot check what the caller converts it to; the caller
// must know the interface it expects.
void* CIChampTable::piGetHautDeRupture(int nRupture) { return pclGetTable()->piGetHautDeRupture(nRupture); }
void* CIChampTable::piGetBasDeRupture(int nRupture) { return pclGetTable()->piGetBasDeRupture(nRupture); }
int CIChampTable::nGetHauteurHautDeRupture(int nRupture) { return pclGetTable()->nGetHauteurHautDeRupture(nRupture); }
int CIChampTable::nGetHauteurBasDeRupture(int nRupture) { return pclGetTable()->nGetHauteurBasDeRupture(nRupture); }
void CIChampTable::SetHauteurHautDeRupture(int nRupture, int nHauteur) {
    pclGetTable()->SetHauteurHautDeRupture(nRupture, nHauteur);
}
void CIChampTable::SetHauteurBasDeRupture(int nRupture, int nHauteur) {
    pclGetTable()->SetHauteurBasDeRupture(nRupture, nHauteur);
}
// Gives an untyped pointer, and nAttacheRupture takes one. Since void* carries no type, nothing at
// compile time stops a pointer to something other than a break from being attached.
void* CIChampTable::piDetacheRupture(int nRupture) { return pclGetTable()->piDetacheRupture(nRupture); }
int CIChampTable::nAttacheRupture(void* piRupture, int nPosition) {
    return pclGetTable()->nAttacheRupture(piRupture, nPosition);
}
void CIChampTable::EchangeRupture(int nRupture1, int nRupture2) { pclGetTable()->EchangeRupture(nRupture1, nRupture2); }

// ---------------------------------------------------------------------------
// Saved position, editing, parents of child controls, selection modes

bool CIChampTable::bGetSauvePositionEtSelection() { return pclGetTable()->m_bRestaurePosEtSelection != 0; }
// Only stores the choice in m_bRestaurePosEtSelection; no position or selection is saved or
// restored at the moment of the call.
void CIChampTable::SetSauvePositionEtSelection(int b) { pclGetTable()->m_bRestaurePosEtSelection = b; }
int CIChampTable::nGetHauteurMinRedimLigneEdition() { return pclGetTable()->nGetHauteurMinRedimLigneEdition(); }
int CIChampTable::nGetNbColonneEdition() { return pclGetTable()->nGetNbColonneEdition(); }
HWND_CHAMP CIChampTable::hGetHwndParentChamp() { return pclGetTable()->hGetHwndParentChamp(); }
// Finds the CChamp behind the interface, since the table's operation works on the concrete
// control. A null piChamp does not end the call: the table is still asked, with a null control.
HWND_CHAMP CIChampTable::hGetHwndParentChampRupture(IChamp* piChamp) {
    CChamp* pclChamp = nullptr;
    // An object that is not a CChamp also ends up as null here, so the table cannot tell it from a
    // missing control.
    if (piChamp) pclChamp = dynamic_cast<CChamp*>(piChamp->pclGetObjet());
    return pclGetTable()->hGetHwndParentChampRupture(pclChamp);
}
bool CIChampTable::bGetEnrouleAutoRupture() { return pclGetTable()->m_bFaaEnrouleRupture != 0; }
void CIChampTable::SetEnrouleAutoRupture(int b) { pclGetTable()->m_bFaaEnrouleRupture = b; }
void CIChampTable::GetRectLibelleTitreCol(int nCol, RECT* prc) { pclGetTable()->GetRectLibelleTitreCol(nCol, prc); }
int CIChampTable::eGetSelectionParColonne() { return pclGetTable()->eGetSelectionParColonne(); }
// n is reduced to on or off before the table sees it, whereas eGetSelectionParColonne answers an
// int. Writing back a 2 read there would pass just true.
void CIChampTable::SetSelectionParColonne(int n) { pclGetTable()->SetSelectionParColonne(n != 0); }
int CIChampTable::eGetSelectionParCellule() { return pclGetTable()->eGetSelectionParCellule(); }
void CIChampTable::SetSelectionParCellule(int n) { pclGetTable()->SetSelectionParCellule(n != 0); }
int CIChampTable::nCalcMeilleureLargeurColonneEd(int nCol) { return pclGetTable()->nCalcMeilleureLargeurColonneEd(nCol); }

// ---------------------------------------------------------------------------
// Multi-column header, title height

void CIChampTable::SetEnteteMulti(int b) { pclGetTable()->SetEnteteMulti(b != 0); }
bool CIChampTable::bGetEnteteMulti() { return pclGetTable()->m_bEnteteMulti != 0; }
void* CIChampTable::piGetEnteteMulti() { return pclGetTable()->piGetEnteteMulti(); }
// A conversion, not a setter: nHauteur goes through the table's nConvertKVVersKVKM and the result
// is returned. The slot itself stores nothing, so the caller has to apply the height it gets.
int CIChampTable::nGetHauteurStyleAFixerPourHauteurTitre(int nHauteur) {
    return pclGetTable()->nConvertKVVersKVKM(nHauteur);
}

// ---------------------------------------------------------------------------
// Alphabetical index, extra elements, loading, hover details

void CIChampTable::SetNomAttIndexAlphabetique(const wchar_t* pszNom) {
    // A null name is stored as an empty string, so passing null clears the setting and Set is not
    // handed a null pointer.
    pclGetTable()->m_sNomAttIndexAlphabetique.Set(pszNom ? pszNom : L"");
}
const wchar_t* CIChampTable::pszGetNomAttIndexAlphabetique() {
    const wchar_t* psz = pclGetTable()->m_sNomAttIndexAlphabetique.pszGet();
    // The fallback spares callers a null test. The pointer comes from the table's own string, so a
    // caller that keeps the text beyond a later SetNomAttIndexAlphabetique should copy it.
    return psz ? psz : L"";
}
bool CIChampTable::bGetActiveAjoutElemSuppl() { return pclGetTable()->m_bAjoutElemSuppl != 0; }
void CIChampTable::SetActiveAjoutElemSuppl(int b) { pclGetTable()->m_bAjoutElemSuppl = b; }
// What the interface calls a name is kept in m_sTexteAjoutElemSuppl; the getter and the setter
// below share that one string.
const wchar_t* CIChampTable::pszGetNomFIAjoutElemSuppl() {
    const wchar_t* psz = pclGetTable()->m_sTexteAjoutElemSuppl.pszGet();
    return psz ? psz : L"";
}
void CIChampTable::SetNomFIAjoutElemSuppl(const wchar_t* pszNom) {
    pclGetTable()->m_sTexteAjoutElemSuppl.Set(pszNom ? pszNom : L"");
}
int64_t CIChampTable::nGetNbMaxAjoutElemSuppl() { return pclGetTable()->m_llNbMaxAjoutElemSuppl; }
// The conversion keeps the sign: -1 stays -1 in 64 bits and does not become 4294967295. A limit
// above 2147483647 cannot be given through this slot, although the getter is wide enough to report
// one.
void CIChampTable::SetNbMaxAjoutElemSuppl(int n) { pclGetTable()->SetNbMaxAjoutElemSuppl(static_cast<int64_t>(n)); }
const wchar_t* CIChampTable::vpszGetNomDefautFIAjoutElemSuppl() {
    return pclGetTable()->vpszGetNomDefautFIAjoutElemSuppl();
}
bool CIChampTable::bGetAfficheEtatChargement() { return pclGetTable()->m_bAvancementVisible != 0; }
void CIChampTable::SetAfficheEtatChargement(int b) { pclGetTable()->m_bAvancementVisible = b; }
void CIChampTable::SetNomFIEtatChargement(const wchar_t* pszNom) {
    // The name is kept in m_sImageChargement, and null is again turned into an empty string before
    // it is stored.
    pclGetTable()->m_sImageChargement.Set(pszNom ? pszNom : L"");
}
const wchar_t* CIChampTable::pszGetNomFIEtatChargement() {
    const wchar_t* psz = pclGetTable()->m_sImageChargement.pszGet();
    return psz ? psz : L"";
}
const wchar_t* CIChampTable::pszGetNomDefautFIEtatChargement(int nLangue) {
    // A static method, called without a table instance, so the default cannot depend on the name
    // this table has been given.
    return CChampTable::s_pszGetNomDefautFIEtatChargement(nLangue);
}
// The setting is held in m_nValeurConservee2, whose name gives no hint of this use. Anything else
// that writes that member would also change the answer given here.
bool CIChampTable::bGetAfficheFIDetailLigneSurvol() { return pclGetTable()->m_nValeurConservee2 != 0; }
void CIChampTable::SetAfficheFIDetailLigneSurvol(int b) { pclGetTable()->m_nValeurConservee2 = b; }

// ---------------------------------------------------------------------------
// Column margins and row height, Mosa sources

void CIChampTable::GetMargeColonne(RECT* prc) { pclGetTable()->GetMargeColonne(prc); }
void CIChampTable::SetMargeColonne(const RECT* prc) {
    // The null test must precede *prc, because SetMargeColonne takes the rectangle itself and not
    // a pointer. Passing null leaves the margins as they were.
    if (prc) pclGetTable()->SetMargeColonne(*prc);
}
// Read from m_nHauteurLigneDefaut directly, while writing goes through the table's own setter; the
// answer is the height that the table has kept.
int CIChampTable::nGetHauteurLigneSansMarge() { return pclGetTable()->m_nHauteurLigneDefaut; }
void CIChampTable::SetHauteurLigneSansMarge(int nHauteur) { pclGetTable()->SetHauteurLigneSansMarge(nHauteur); }
bool CIChampTable::bGetAjouteOuSupprimeDansSourceMosa() { return pclGetTable()->m_nActionSourceMosa != 0; }
// Stores b itself, while the getter reports only whether the member is nonzero. If the member held
// 2, reading the setting and writing it back would leave 1.
void CIChampTable::SetAjouteOuSupprimeDansSourceMosa(int b) { pclGetTable()->m_nActionSourceMosa = b; }
