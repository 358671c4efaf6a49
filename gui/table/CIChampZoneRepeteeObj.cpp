// The looper's interface aggregate: each slot reaches the looper, its table
// part or its row template.
#include "gui/table/CIChampZoneRepeteeObj.h"

#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "gui/application/Exe.h"
#include "gui/listes/CIChampListeT_impl.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributZR.h"
#include "gui/tablelogic/ColonneDeTable.h"

// Puts the looper behind its interface, in the same forwarding manner as the table's aggregate.
// Most of the work goes through pclGetZR() to the looper, while pclConteneur() supplies the row
// template as the container of child controls. Attributes are held as columns, so their slots rely
// on column operations and on indices that start at 0. Texts read from the looper pass through
// pszOuVideAgregatZR, which turns a null into an empty string. The slots keep no copy of what they
// read or write, so the looper must be alive for each call.
template class CIObjetAPCodeOBJTableT<IChampZoneRepeteeObj, CIFenCommunT<IChampZoneRepeteeObj, CChamp>>;
// Each interface type produces its own family of classes from these templates, so the
// instantiations made for IChampTable do not serve the looper and the four have to be repeated.
template class CIFenCommunT<IChampZoneRepeteeObj, CChamp>;
template class CIChampT<IChampZoneRepeteeObj>;
template class CIChampListeT<IChampZoneRepeteeObj>;

void CChampZoneRepeteeObj::CreateAgregat() {
    // Whichever creation runs first fixes the type of the aggregate: one that is already set is
    // kept, even if it was not made here. On a control without one, the looper gets its own class
    // and so answers through IChampZoneRepeteeObj.
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIChampZoneRepeteeObj(this));
}

// The container layer is wrapped round the list aggregate and receives this class as a template
// argument, the usual way to let a base template reach a member of its derived class, such as
// pclConteneur().
CIChampZoneRepeteeObj::CIChampZoneRepeteeObj(CChampZoneRepeteeObj* pclZR)
    : CIConteneurChampT<CIChampListeT<IChampZoneRepeteeObj>, CIChampZoneRepeteeObj>(pclZR) {}
CIChampZoneRepeteeObj::~CIChampZoneRepeteeObj() = default;

// The cast is unchecked and rests on the constructor, which accepts only a CChampZoneRepeteeObj.
// The slots do not test the result for null.
CChampZoneRepeteeObj* CIChampZoneRepeteeObj::pclGetZR() const {
    return static_cast<CChampZoneRepeteeObj*>(this->m_pclFenCommun);
}

// The controls the looper holds are those of its row template.
CConteneurChamp* CIChampZoneRepeteeObj::pclConteneur() const { return pclGetZR()->pclGetConteneurZR(); }

namespace {
// Used in both directions: getters pass their result through it so that the caller gets no null,
// and setters pass their argument through it so that no string is set from null. It copies
// nothing: a text that is not null is the source's own pointer and lives only as long as that
// source.
const wchar_t* pszOuVideAgregatZR(const wchar_t* psz) { return psz ? psz : L""; }
}  // namespace

// ---------------------------------------------------------------------------
// Attributes

CColonneDeTable* CIChampZoneRepeteeObj::AjouteAttribut(const wchar_t* pszNom) {
    return pclGetZR()->AjouteAttribut(pszNom);
}
// 3: the object type of an attribute column.
CColonneDeTable* CIChampZoneRepeteeObj::InsereAttribut(const wchar_t* pszNom, int nPosition) {
    // Uses the general column insertion with the type fixed, so a caller cannot insert another
    // kind of column through this slot. nPosition is passed on without a range check.
    return pclGetZR()->ColonneInsere(pszNom, 3, nPosition);
}
// An attribute is removed as the column it is held as, hence the column operation behind an
// attribute slot.
void CIChampZoneRepeteeObj::SupprimeAttribut(int nIndice) { pclGetZR()->ColonneSupprime(nIndice); }
const wchar_t* CIChampZoneRepeteeObj::pszGetNomAttribut(int nIndice) {
    return pszOuVideAgregatZR(pclGetZR()->pszGetNomAttribut(nIndice));
}
void CIChampZoneRepeteeObj::ChangeNomAttribut(int nIndice, const wchar_t* pszNom) {
    pclGetZR()->ChangeNomAttribut(nIndice, pszNom);
}
// The same count that bounds PIGetAttribut, so a loop from 0 to this value minus 1 passes that
// slot's range test at each step.
int CIChampZoneRepeteeObj::nGetNbAttributExec() { return pclGetZR()->nGetNbColonneEtAttribut(); }
// The first colour is the second row style's, the second the first's.
void CIChampZoneRepeteeObj::SetCouleurLignes_OBOSLETE(uint32_t clPremiere, uint32_t clSeconde) {
    // The arguments keep the caller's order here. The crossing with the row styles takes place
    // further on, in the looper, so swapping them at this point would undo it.
    pclGetZR()->SetCouleurLignes_OBOSLETE(clPremiere, clSeconde);
}
void CIChampZoneRepeteeObj::GetCouleurLignes_OBSOLETE(uint32_t* pclPremiere, uint32_t* pclSeconde) {
    pclGetZR()->GetCouleurLignes_OBSOLETE(pclPremiere, pclSeconde);
}
void CIChampZoneRepeteeObj::EchangeAttribut(int nIndice1, int nIndice2) {
    pclGetZR()->EchangeAttribut(nIndice1, nIndice2);
}
void CIChampZoneRepeteeObj::SetChampAssocieAttribut(int nIndice, const wchar_t* pszNomChamp, int nPropriete) {
    pclGetZR()->SetChampAssocieAttribut(nIndice, pszNomChamp, nPropriete);
}
// Null out of range; else the attribute's interface with one more reference.
void* CIChampZoneRepeteeObj::PIGetAttribut(int nIndice) {
    CChampZoneRepeteeObj* p = pclGetZR();
    // With 3 attributes, the indices 0 to 2 pass, while 3 and -1 give null before an interface is
    // created. Because the result carries a reference for the caller, the caller has to release it
    // when done.
    if (nIndice < 0 || nIndice >= p->nGetNbColonneEtAttribut()) return nullptr;
    return p->pICreateAndGetColonne(nIndice);
}
const wchar_t* CIChampZoneRepeteeObj::pszGetChampAssocieAttribut(int nIndice, int* pnPropriete) {
    // There are two results: the control's name by return value and the property through
    // pnPropriete. The helper replaces only a null name and does nothing about pnPropriete, so a
    // caller who needs a known value there should set it before the call.
    return pszOuVideAgregatZR(pclGetZR()->pszGetChampAssocieAttribut(nIndice, pnPropriete));
}

// ---------------------------------------------------------------------------
// Columns of elements, widths, actions, editing

void CIChampZoneRepeteeObj::SetNbColonneZR(int nColonnes) { pclGetZR()->SetNbColonneZR(nColonnes); }
// Counts the columns in which the elements are laid out, taken from nGetNbColonneListe. It is not
// the number of attributes, which nGetNbAttributExec gives.
int CIChampZoneRepeteeObj::nGetNbColonneZR() { return pclGetZR()->nGetNbColonneListe(); }
void CIChampZoneRepeteeObj::SetLargeurColonneInitiale(int nLargeur) { pclGetZR()->SetLargeurColonneInitiale(nLargeur); }
// Rotated by 90 degrees, the rotated value (the row height).
int CIChampZoneRepeteeObj::nGetLargeurColonneInitiale() { return pclGetZR()->nGetLargeurColonneInitiale(); }
void CIChampZoneRepeteeObj::SetActionPossible(int eAction) { pclGetZR()->SetActionPossible(eAction); }
// Taken from the member and not from a method, so it shows what SetActionPossible left there.
int CIChampZoneRepeteeObj::eGetActionPossible() { return pclGetZR()->m_eActionUserConf; }
// Stored as received, with no setter of the looper involved; the getter is the one that reduces it
// to true or false.
void CIChampZoneRepeteeObj::SetHEnregistreEnSortie(int b) { pclGetZR()->m_bSauveLigneSurSortie = b; }
bool CIChampZoneRepeteeObj::bGetHEnregistreEnSortie() { return pclGetZR()->m_bSauveLigneSurSortie != 0; }
void CIChampZoneRepeteeObj::SetSaisieAuto(int b) { pclGetZR()->SetSaisieAuto(b != 0); }
bool CIChampZoneRepeteeObj::bGetSaisieAuto() { return pclGetZR()->m_bSaisieAuto != 0; }
void CIChampZoneRepeteeObj::SetNQBloqueEnSaisie(int n) { pclGetZR()->m_bNQBloqueEnSaisie = n; }
// Returned as a number, without the != 0 applied by bGetSaisieAuto, so the caller sees the stored
// value itself.
int CIChampZoneRepeteeObj::nGetNQBloqueEnSaisie() { return pclGetZR()->m_bNQBloqueEnSaisie; }

// ---------------------------------------------------------------------------
// Export

// The module's forced code page, whatever the looper's own.
uint32_t CIChampZoneRepeteeObj::dwGetCodePageExport() { return OBJ_dwGetCodePageForce(); }
int CIChampZoneRepeteeObj::nGetAttributFromName(const wchar_t* pszNom) {
    return pclGetZR()->nGetAttributFromName(pszNom);
}
// The count depends on nOption, and PIGetAttributExport takes the same parameter. Use one value
// for both, since an index is meaningful only under the option whose count bounded it.
int CIChampZoneRepeteeObj::nGetNbAttributExport(int nOption) { return pclGetZR()->nGetNbAttributExport(nOption); }
// No range check is made here, unlike in PIGetAttribut: the index and the option go straight to
// the looper.
void* CIChampZoneRepeteeObj::PIGetAttributExport(int nIndice, int nOption) {
    return pclGetZR()->PIGetAttributExport(nIndice, nOption);
}

// ---------------------------------------------------------------------------
// Breaks: the table part's, by index

int CIChampZoneRepeteeObj::nAjouteRupture(const wchar_t* pszRubrique) { return pclGetZR()->nAjouteRupture(pszRubrique); }
// The break index is passed on as received, here and in the slots that follow; none of them
// compares it with nGetNbRupture first.
void CIChampZoneRepeteeObj::SupprimeRupture(int nRupture) { pclGetZR()->SupprimeRupture(nRupture); }
int CIChampZoneRepeteeObj::nGetNbRupture() { return pclGetZR()->nGetNbRupture(); }
int CIChampZoneRepeteeObj::nInsereRupture(const wchar_t* pszRubrique, int nPosition) {
    return pclGetZR()->nInsereRupture(pszRubrique, nPosition);
}
// The interface carries the flag as an int; b != 0 makes 2 or -1 count as on before the looper
// sees it.
void CIChampZoneRepeteeObj::SetHautDeRupture(int nRupture, int b) { pclGetZR()->SetHautDeRupture(nRupture, b != 0); }
bool CIChampZoneRepeteeObj::bGetHautDeRupture(int nRupture) { return pclGetZR()->bGetHautDeRupture(nRupture); }
void CIChampZoneRepeteeObj::SetBasDeRupture(int nRupture, int b) { pclGetZR()->SetBasDeRupture(nRupture, b != 0); }
bool CIChampZoneRepeteeObj::bGetBasDeRupture(int nRupture) { return pclGetZR()->bGetBasDeRupture(nRupture); }
void CIChampZoneRepeteeObj::SetNomRubriqueRupture(int nRupture, const wchar_t* pszRubrique) {
    pclGetZR()->SetNomRubriqueRupture(nRupture, pszRubrique);
}
const wchar_t* CIChampZoneRepeteeObj::pszGetNomRubriqueRupture(int nRupture) {
    // The caller gets an empty string when the looper has no name to return, so null and an empty
    // name cannot be told apart from outside.
    return pszOuVideAgregatZR(pclGetZR()->pszGetNomRubriqueRupture(nRupture));
}
// The attribute number and the rubric name of a break are set through separate slots, and nothing
// here updates one when the other changes.
void CIChampZoneRepeteeObj::SetNumAttributRupture(int nRupture, int nAttribut) {
    pclGetZR()->SetNumAttributRupture(nRupture, nAttribut);
}
int CIChampZoneRepeteeObj::nGetNumAttributRupture(int nRupture) { return pclGetZR()->nGetNumAttributRupture(nRupture); }
// The type is lost on the way out: the caller receives a void* and has to know which interface
// lies behind it.
void* CIChampZoneRepeteeObj::piGetHautDeRupture(int nRupture) { return pclGetZR()->piGetHautDeRupture(nRupture); }
void* CIChampZoneRepeteeObj::piGetBasDeRupture(int nRupture) { return pclGetZR()->piGetBasDeRupture(nRupture); }
int CIChampZoneRepeteeObj::nGetHauteurHautDeRupture(int nRupture) {
    return pclGetZR()->nGetHauteurHautDeRupture(nRupture);
}
int CIChampZoneRepeteeObj::nGetHauteurBasDeRupture(int nRupture) { return pclGetZR()->nGetHauteurBasDeRupture(nRupture); }
void CIChampZoneRepeteeObj::SetHauteurHautDeRupture(int nRupture, int nHauteur) {
    pclGetZR()->SetHauteurHautDeRupture(nRupture, nHauteur);
}
void CIChampZoneRepeteeObj::SetHauteurBasDeRupture(int nRupture, int nHauteur) {
    pclGetZR()->SetHauteurBasDeRupture(nRupture, nHauteur);
}
void* CIChampZoneRepeteeObj::piDetacheRupture(int nRupture) { return pclGetZR()->piDetacheRupture(nRupture); }
// piRupture is untyped and goes through unchecked, so the caller alone is responsible for passing
// a break, as piDetacheRupture returns one.
int CIChampZoneRepeteeObj::nAttacheRupture(void* piRupture, int nPosition) {
    return pclGetZR()->nAttacheRupture(piRupture, nPosition);
}
void CIChampZoneRepeteeObj::EchangeRupture(int nRupture1, int nRupture2) {
    pclGetZR()->EchangeRupture(nRupture1, nRupture2);
}

// ---------------------------------------------------------------------------
// Displayed values, resizing, parents of child controls

// False when the control, the value or the text is missing.
bool CIChampZoneRepeteeObj::bGetValeurAffFromMem_OBSOLETE(IChamp* piChamp, const CAny* pclValeur, CTString* psTexte) {
    // The three pointers are tested before the looper is reached, so a refused call leaves the
    // text untouched. The looper can answer false as well, which means that false alone does not
    // tell the caller which of the two happened.
    if (!piChamp || !pclValeur || !psTexte) return false;
    return pclGetZR()->bGetValeurAffFromMem_OBSOLETE(piChamp, pclValeur, psTexte);
}
// The height setting is a plain member, whereas the width setting below goes through methods of
// the looper both for reading and for writing. Do not assume that the two can be changed in the
// same way.
void CIChampZoneRepeteeObj::SetFAARedimHauteur(int b) { pclGetZR()->m_bFAARedimHauteur = b; }
bool CIChampZoneRepeteeObj::bGetFAARedimHauteur() { return pclGetZR()->m_bFAARedimHauteur != 0; }
// The user's resizing of the elements' width.
void CIChampZoneRepeteeObj::SetFAARedimLargeur(int b) { pclGetZR()->SetUserRedimLargeurElement(b != 0); }
bool CIChampZoneRepeteeObj::bGetFAARedimLargeur() { return pclGetZR()->bGetUserRedimLargeurElement(); }
// Has the same conditions as the _OBSOLETE slot but delivers the text in a CXYString<wchar_t>
// instead of a CTString. Both pass piChamp on as an interface, without the conversion to CChamp
// needed for the parent window of a break.
bool CIChampZoneRepeteeObj::bGetValeurAffFromMem_DSTR(IChamp* piChamp, const CAny* pclValeur,
                                                      CXYString<wchar_t>* psTexte) {
    if (!piChamp || !pclValeur || !psTexte) return false;
    return pclGetZR()->bGetValeurAffFromMem_DSTR(piChamp, pclValeur, psTexte);
}
HWND_CHAMP CIChampZoneRepeteeObj::hGetHwndParentChamp() { return pclGetZR()->hGetHwndParentChamp(); }
HWND_CHAMP CIChampZoneRepeteeObj::hGetHwndParentChampRupture(IChamp* piChamp) {
    // Starts as null and stays so when there is no interface or when the object behind it is not a
    // CChamp. The looper is asked in either case, so the answer for no particular control is its
    // own.
    CChamp* pclChamp = nullptr;
    if (piChamp) pclChamp = dynamic_cast<CChamp*>(piChamp->pclGetObjet());
    return pclGetZR()->hGetHwndParentChampRupture(pclChamp);
}
// The columns without the automatic attributes.
int CIChampZoneRepeteeObj::nGetNbAttributEdition() { return pclGetZR()->_nGetNbColonneSansAttAuto(); }
// The background the row's controls are drawn on.
uint32_t CIChampZoneRepeteeObj::clGetCouleurDefautChampAtLigne(int64_t nLigne) {
    // The row is narrowed from int64_t to long. Where long has 32 bits, as on Windows, rows up to
    // 2147483647 come through unchanged. The second argument is fixed at 0.
    return pclGetZR()->clGetCoulFondFenSupportAt(static_cast<long>(nLigne), 0);
}
bool CIChampZoneRepeteeObj::bGetEnrouleAutoRupture() { return pclGetZR()->m_bFaaEnrouleRupture != 0; }
void CIChampZoneRepeteeObj::SetEnrouleAutoRupture(int b) { pclGetZR()->m_bFaaEnrouleRupture = b; }
// A real setting for the looper, passed on and read back through its methods. The table's
// aggregate, by contrast, ignores the setter and answers true.
void CIChampZoneRepeteeObj::SetUneInstanceParLigne(int b) { pclGetZR()->SetUneInstanceParLigne(b != 0); }
bool CIChampZoneRepeteeObj::bGetUneInstanceParLigne() { return pclGetZR()->bGetUneInstanceParLigne(); }
void CIChampZoneRepeteeObj::SetNomAttIndexAlphabetique(const wchar_t* pszNom) {
    // Null is stored as an empty string, so a caller can clear the name by passing null.
    pclGetZR()->m_sNomAttIndexAlphabetique.Set(pszOuVideAgregatZR(pszNom));
}
const wchar_t* CIChampZoneRepeteeObj::pszGetNomAttIndexAlphabetique() {
    return pszOuVideAgregatZR(pclGetZR()->m_sNomAttIndexAlphabetique.pszGet());
}
int CIChampZoneRepeteeObj::eGetDeplacementAuto() { return pclGetZR()->eGetDeplacementAuto(); }
// eMode goes on as an int with no range check, so the looper decides what to do with an unknown
// mode.
void CIChampZoneRepeteeObj::SetDeplacementAuto(int eMode) { pclGetZR()->SetDeplacementAuto(eMode); }

// ---------------------------------------------------------------------------
// Extra elements, swiping, loading

bool CIChampZoneRepeteeObj::bGetActiveAjoutElemSuppl() { return pclGetZR()->m_bAjoutElemSuppl != 0; }
// Only sets the switch; the name and the limit of the extra elements are separate members and stay
// as they are.
void CIChampZoneRepeteeObj::SetActiveAjoutElemSuppl(int b) { pclGetZR()->m_bAjoutElemSuppl = b; }
const wchar_t* CIChampZoneRepeteeObj::pszGetNomFIAjoutElemSuppl() {
    return pszOuVideAgregatZR(pclGetZR()->m_sTexteAjoutElemSuppl.pszGet());
}
void CIChampZoneRepeteeObj::SetNomFIAjoutElemSuppl(const wchar_t* pszNom) {
    // The interface's name is kept in m_sTexteAjoutElemSuppl, with null turned into an empty
    // string first.
    pclGetZR()->m_sTexteAjoutElemSuppl.Set(pszOuVideAgregatZR(pszNom));
}
// Answers the full 64 bits of the member, although the setter below takes only an int.
int64_t CIChampZoneRepeteeObj::nGetNbMaxAjoutElemSuppl() { return pclGetZR()->m_llNbMaxAjoutElemSuppl; }
// The 32-bit limit widened with its sign.
void CIChampZoneRepeteeObj::SetNbMaxAjoutElemSuppl(int n) { pclGetZR()->m_llNbMaxAjoutElemSuppl = n; }
const wchar_t* CIChampZoneRepeteeObj::vpszGetNomDefautFIAjoutElemSuppl() {
    // The default has to be asked for explicitly: pszGetNomFIAjoutElemSuppl answers an empty
    // string when no name is set and does not fall back on this one.
    return pszOuVideAgregatZR(pclGetZR()->vpszGetNomDefautFIAjoutElemSuppl());
}
// pszNom is passed on as it is, null included. The names written directly into a string member are
// guarded by the helper, but here a method of the looper receives the pointer and decides.
void CIChampZoneRepeteeObj::SetFIBalayageSurLigne(const wchar_t* pszNom) { pclGetZR()->SetFIBalayageSurLigne(pszNom); }
const wchar_t* CIChampZoneRepeteeObj::pszGetFIBalayageSurLigne() {
    return pszOuVideAgregatZR(pclGetZR()->sGetFIBalayageSurLigne().pszGet());
}
// The selection code run on a click in a control, as version 20 did.
bool CIChampZoneRepeteeObj::bGetExecCodeSelIosAndroidCompat20() { return pclGetZR()->bGetCodeSelectionSurClicChamp(); }
void CIChampZoneRepeteeObj::SetExecCodeSelIosAndroidCompat20(int b) {
    // The interface names a compatibility mode, but the looper keeps only a switch for the click
    // behaviour, and this slot maps one onto the other.
    pclGetZR()->SetCodeSelectionSurClicChamp(b != 0);
}
bool CIChampZoneRepeteeObj::bGetAfficheEtatChargement() { return pclGetZR()->m_bAvancementVisible != 0; }
// Only the visibility switch changes; the name stored by SetNomFIEtatChargement is kept, so
// turning the display off and on again does not lose it.
void CIChampZoneRepeteeObj::SetAfficheEtatChargement(int b) { pclGetZR()->m_bAvancementVisible = b; }
void CIChampZoneRepeteeObj::SetNomFIEtatChargement(const wchar_t* pszNom) {
    pclGetZR()->m_sImageChargement.Set(pszOuVideAgregatZR(pszNom));
}
const wchar_t* CIChampZoneRepeteeObj::pszGetNomFIEtatChargement() {
    // An empty result means that no name is stored; the default for a language comes from the next
    // slot and is not substituted here.
    return pszOuVideAgregatZR(pclGetZR()->m_sImageChargement.pszGet());
}
const wchar_t* CIChampZoneRepeteeObj::pszGetNomDefautFIEtatChargement(int nLangue) {
    // The looper borrows the static method of the table class, so for a given language a looper
    // and a table ask the same source. The result is returned without the helper, as it does not
    // come from the looper.
    return CChampTable::s_pszGetNomDefautFIEtatChargement(nLangue);
}

// ---------------------------------------------------------------------------
// One internal window per row, search, gallery, column anchoring

void CIChampZoneRepeteeObj::SetContenuDifferentParLigneFI(int b) { pclGetZR()->SetContenuDifferentParLigneFI(b != 0); }
bool CIChampZoneRepeteeObj::bGetContenuDifferentParLigneFI() { return pclGetZR()->bGetContenuDifferentParLigneFI(); }
int CIChampZoneRepeteeObj::eGetModeDechargement1FIParLigne() { return pclGetZR()->eGetModeDechargement1FIParLigne(); }
// A setter despite its name.
void CIChampZoneRepeteeObj::SGetModeDechargement1FIParLigne(int eMode) {
    // This is the writing side of eGetModeDechargement1FIParLigne. It returns nothing, so the mode
    // has to be read through that slot.
    pclGetZR()->SetModeDechargement1FIParLigne(eMode);
}
// Modes, unlike flags, travel as plain ints in both directions, here and in the gallery and
// anchoring slots: no != 0 is applied, since it would merge the nonzero modes, and no range is
// checked.
int CIChampZoneRepeteeObj::eGetModeRechercheZR() { return pclGetZR()->nGetModeRechercheZR(); }
void CIChampZoneRepeteeObj::SetModeRechercheZR(int eMode) { pclGetZR()->SetModeRechercheZR(eMode); }
void CIChampZoneRepeteeObj::SetModeGalerie(int eMode) { pclGetZR()->SetOptionGalerie(eMode); }
int CIChampZoneRepeteeObj::eGetModeGalerie() { return pclGetZR()->nGetOptionGalerie(); }
// The name is passed on without the helper, so a null reaches the looper as null.
void CIChampZoneRepeteeObj::SetChampGalerie(const wchar_t* pszNom) { pclGetZR()->SetChampGalerie(pszNom); }
const wchar_t* CIChampZoneRepeteeObj::pszGetChampGalerie() { return pszOuVideAgregatZR(pclGetZR()->sGetChampGalerie().pszGet()); }
bool CIChampZoneRepeteeObj::bGetPopupAutoDansGalerie() { return pclGetZR()->bGetPopupAutoDansGalerie(); }
void CIChampZoneRepeteeObj::SetPopupAutoDansGalerie(int b) { pclGetZR()->SetPopupAutoDansGalerie(b != 0); }
void CIChampZoneRepeteeObj::SetModeAncrageColonneZR(int eMode) { pclGetZR()->SetModeAncrageColonne(eMode); }
int CIChampZoneRepeteeObj::eGetModeAncrageColonneZR() { return pclGetZR()->eGetModeAncrageColonne(); }
// Where the first element is shown; nothing for no rectangle.
void CIChampZoneRepeteeObj::GetRectAffichage1erCelluleEd(RECT* prc) {
    // Rows count from 0, so this is the rectangle of the first one, and all four sides are copied
    // into the caller's. The test has to come first because the copy writes through prc.
    if (prc) *prc = pclGetZR()->rcGetRectLigne(0);
}
// The member is an action number, of which this slot shows only whether it is nonzero.
bool CIChampZoneRepeteeObj::bGetAjouteOuSupprimeDansSourceMosa() { return pclGetZR()->m_nActionSourceMosa != 0; }
// Writes b over the whole number. If the member held 2, writing back the true just read would
// leave 1, so write only when the setting is really meant to change.
void CIChampZoneRepeteeObj::SetAjouteOuSupprimeDansSourceMosa(int b) { pclGetZR()->m_nActionSourceMosa = b; }
