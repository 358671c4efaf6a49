// The window's interface aggregate: the slots of its three tables that are
// not shared with controls (those are in gui/champ/CIFenCommunT_impl.h,
// instantiated here for the window's interface). The window's own slots
// forward to the window, store or read its settings, or answer the neutral
// value of this platform.
#include "gui/champ/CIFenPrincipale.h"

#include "base/runtime/DLLExecution.h"
#include "gui/application/Exe.h"
#include "gui/champ/CIFenCommunT_impl.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/PlanDeLaFenetre.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/style/Style.h"

// Connects the window's interface tables to the CFenPrincipale behind m_pclFenCommun, mostly with
// one-line slots. A call arrives with the interface's plain types, is adapted where the window
// wants something else (a reference, an enum, a bool), and the window's answer comes back, with
// many flags folded to 1 or 0. The settings live in the window and not in the aggregate, so a
// value stored through a slot is the one the window's own code sees. Some setters call a window
// method, others write the member directly and trigger nothing more from here, and others are
// empty. Destroy names CFenQT explicitly, which bypasses virtual dispatch and runs that class's
// version.
template class CIObjetAPCodeOBJTableT<IFenPrincipale, CIFenCommunT<IFenPrincipale, CFenPrincipale>>;
// The two explicit instantiations pair with the extern template declarations at the end of the
// header. Units that include the header are told not to generate these members themselves, so
// dropping one of these lines can leave them with unresolved symbols at link time. The template
// bodies must be visible at this point, which is why the _impl header is included above.
template class CIFenCommunT<IFenPrincipale, CFenPrincipale>;

// The pointer goes straight up to the base and is not tested. The slots below dereference it
// without a check, so it must be non-null and the window must outlive the use of its aggregate.
CIFenPrincipale::CIFenPrincipale(CFenPrincipale* pclFen)
    : CIConteneurChampT<CIFenCommunT<IFenPrincipale, CFenPrincipale>, CIFenPrincipale>(pclFen) {}
// Defined here and not in the class body. It is the first virtual function the class declares, so
// with ABIs that use a key function (Itanium C++, for example) this definition also decides that
// the class's virtual table is emitted in this unit.
CIFenPrincipale::~CIFenPrincipale() = default;

// The shared slots a window answers in its own way
void CIFenPrincipale::Destroy() { m_pclFenCommun->CFenQT::Destroy(); }
int CIFenPrincipale::nGetLargeur() { return m_pclFenCommun->nGetLargeur(); }
int CIFenPrincipale::nGetHauteur() { return m_pclFenCommun->nGetHauteur(); }
int CIFenPrincipale::nGetLargeurInitiale() { return m_pclFenCommun->nGetLargeurInitiale(); }
// The interface and the window each have their own type for the state, so the value crosses by
// number. The cast checks nothing: a state numbered 2 in the window reaches the caller as the
// FEN_ETAT numbered 2, whatever its name. The two numberings must therefore stay aligned when a
// state is added.
IFenCommun::FEN_ETAT CIFenPrincipale::eGetState() {
    return static_cast<IFenCommun::FEN_ETAT>(m_pclFenCommun->eGetState());
}

// ---------------------------------------------------------------------------
// IFenPrincipale

// Controls, record, opening
void CIFenPrincipale::xSauve(CSimpleBuffer* pclBuffer) { m_pclFenCommun->xSauve(pclBuffer); }
void CIFenPrincipale::xCree(CSimpleBuffer* pclBuffer) {
    // The window's xCree takes a reference, so the pointer has to be tested before it is
    // dereferenced. With a null buffer the window keeps its current content and the caller gets no
    // sign that nothing was read.
    if (pclBuffer) m_pclFenCommun->xCree(*pclBuffer);
}
// The conversion to exactly 1 or 0 gives interface callers a stable int, whatever nonzero value or
// bool the window answers. Most flag getters below follow the same pattern; keep it when adding
// one, because a caller may compare the result with 1.
int CIFenPrincipale::bOuvre(int nFlag, IVM* piVM) { return m_pclFenCommun->bOuvre(nFlag, piVM) ? 1 : 0; }
int CIFenPrincipale::bDoModal() { return m_pclFenCommun->bDoModal() ? 1 : 0; }
void CIFenPrincipale::ChangePositionChamp(CChamp* pclChamp, int nPosition, int eOrdre) {
    m_pclFenCommun->ChangePositionChamp(pclChamp, nPosition, eOrdre);
}
// The mode goes through SetModeOuvertureVM, whereas the getter reads eGetModeOuverture. What is
// read back is therefore what the window made of eMode, not a value remembered in this layer.
void CIFenPrincipale::SetModeOuverture(int eMode) { m_pclFenCommun->SetModeOuvertureVM(eMode); }
int CIFenPrincipale::eGetModeOuverture() { return m_pclFenCommun->eGetModeOuverture(); }
// Hands out the raw window without adding a reference. A caller that keeps the pointer beyond the
// current call must hold a reference of its own.
CFenPrincipale* CIFenPrincipale::pclGetFenPrincipale() { return m_pclFenCommun; }

// User context, background, style, icon
void CIFenPrincipale::SetUSerContext(uint32_t dwContexte) { m_pclFenCommun->m_stInterface.dwUserContext = dwContexte; }
// The name only: the image is loaded by ChargeImageFond or when drawn.
void CIFenPrincipale::SetImageFond(const wchar_t* pszNom) { m_pclFenCommun->SetImageFond(pszNom); }
// The text is not copied in this layer, so the pointer is valid for as long as the window keeps
// that string. Copy it before setting another name.
const wchar_t* CIFenPrincipale::pszGetImageFond() { return m_pclFenCommun->pszGetImageFond(); }
void CIFenPrincipale::ChargeImageFond() { m_pclFenCommun->ChargeImageFond(); }
IStyle* CIFenPrincipale::pICreateAndGetStyle() { return m_pclFenCommun->pICreateAndGetStyle(); }
void CIFenPrincipale::SetIcone(const wchar_t* pszNom) { m_pclFenCommun->SetIcone(pszNom); }
const wchar_t* CIFenPrincipale::pszGetIcone() { return m_pclFenCommun->pszGetIcone(); }

// Frame elements: the status bar, title bar and system menu are the record's
// and are not changed through the interface on this platform.
void CIFenPrincipale::SetBarreMessage(int) {}
// Answers from the window although the setter above ignores its argument. SetBarreMessage(1)
// followed by this getter gives the same result as before the call; the title bar and system menu
// pairs below behave alike.
int CIFenPrincipale::bGetBarreMessage() { return m_pclFenCommun->bGetBarreMessage() ? 1 : 0; }
void CIFenPrincipale::SetBarreDeTitre(int) {}
int CIFenPrincipale::bGetBarreDeTitre() { return m_pclFenCommun->bGetBarreDeTitre() ? 1 : 0; }
void CIFenPrincipale::SetMenuSysteme(int) {}
int CIFenPrincipale::bGetMenuSysteme() { return m_pclFenCommun->bGetMenuSysteme() ? 1 : 0; }
void CIFenPrincipale::SetIconeReduction(int b) {
    // The comparison is on raw values, not on truth: with 1 stored, passing 2 counts as a change
    // and is written, while the getter still folds both to 1. Nothing but the flag is touched
    // here, so the frame is not refreshed by this call.
    if (m_pclFenCommun->m_bIconeReduction != b) m_pclFenCommun->m_bIconeReduction = b;
}
int CIFenPrincipale::bGetIconeReduction() { return m_pclFenCommun->bGetIconeReduction() ? 1 : 0; }
void CIFenPrincipale::SetIconeAgrandissement(int b) {
    if (m_pclFenCommun->m_bIconeAgrandissement != b) m_pclFenCommun->m_bIconeAgrandissement = b;
}
int CIFenPrincipale::bGetIconeAgrandissement() { return m_pclFenCommun->bGetIconeAgrandissement() ? 1 : 0; }
// A plain store: no layout or scrolling work is started from here, unlike slots such as
// SetGenreMDI that go through a window method.
void CIFenPrincipale::SetAscenceurAuto(int b) { m_pclFenCommun->m_bAscenceurAuto = b; }
int CIFenPrincipale::bGetAscenceurAuto() { return m_pclFenCommun->bGetAscenceurAuto() ? 1 : 0; }
void CIFenPrincipale::SetGenreMDI(int eGenre) { m_pclFenCommun->SetGenreMDI(eGenre); }
int CIFenPrincipale::eGetGenreMDI() { return m_pclFenCommun->eGetGenreMDI(); }

// Menus, data context, parent
IMenu* CIFenPrincipale::pIGetMenu() { return m_pclFenCommun->pIGetMenu(); }
IMenu* CIFenPrincipale::pIGetCtxMenu(const wchar_t* pszNom) { return m_pclFenCommun->pIGetCtxMenu(pszNom); }
void CIFenPrincipale::AddCtxMenu(IMenu* piMenu) { m_pclFenCommun->AddCtxMenu(piMenu); }
// The pointer is passed on as received, null included, so the meaning of a null rectangle is
// decided in the window and not in this slot.
void CIFenPrincipale::SetReductionZoneMDI(const RECT* prc) { m_pclFenCommun->SetReductionZoneMDI(prc); }
void CIFenPrincipale::GetReductionZoneMDI(RECT* prc) { m_pclFenCommun->GetReductionZoneMDI(prc); }
// The window is given a real bool, so the int is reduced by comparison with 0: 1, 2 and -1 all
// become true.
void CIFenPrincipale::SetCreateNewNQContext(int b) { m_pclFenCommun->SetCreateNewNQContext(b != 0); }
int CIFenPrincipale::bGetCreateNewNQContext() { return m_pclFenCommun->bGetCreateNewNQContext() ? 1 : 0; }
void CIFenPrincipale::SetParent(IFenPrincipale* piParent) {
    m_pclFenCommun->SetParent(piParent);
}
// The index is forwarded without a range check; its valid range is the window's affair.
const wchar_t* CIFenPrincipale::pszGetCtxMenuName(int i) { return m_pclFenCommun->pszGetCtxMenuName(i); }
// Returned without the usual folding to 1 or 0, as is bGroupeExiste below. Test the result for
// nonzero instead of comparing it with 1.
int CIFenPrincipale::bDeleteCtxMenu(const wchar_t* pszNom) { return m_pclFenCommun->bDeleteCtxMenu(pszNom); }
void CIFenPrincipale::MAJPresenceMenu() {}

// Groups
int CIFenPrincipale::CreeGroupe(const wchar_t* pszNom) { return m_pclFenCommun->CreeGroupe(pszNom); }
void CIFenPrincipale::SupprimeGroupe(const wchar_t* pszNom) { m_pclFenCommun->SupprimeGroupe(pszNom); }
int CIFenPrincipale::RenommeGroupe(const wchar_t* pszAncien, const wchar_t* pszNouveau) {
    return m_pclFenCommun->RenommeGroupe(pszAncien, pszNouveau);
}
const wchar_t* CIFenPrincipale::pszGetNomGroupe(int i) { return m_pclFenCommun->pszGetNomGroupe(i); }
int CIFenPrincipale::bGroupeExiste(const wchar_t* pszNom) { return m_pclFenCommun->bGroupeExiste(pszNom); }

// Frame and settings
int CIFenPrincipale::nGetHauteurBarreMessage() { return 0; }
int CIFenPrincipale::bGetRedimentionnable() { return m_pclFenCommun->bGetRedimentionnable() ? 1 : 0; }
// Stores the flag without calling a window method, so a window already on screen is not told about
// the change from here.
void CIFenPrincipale::SetRedimentionnable(int b) { m_pclFenCommun->m_bRedimentionnable = b; }
void CIFenPrincipale::SetTypeCadre(int eType) {
    // Goes to the window's setter on a real change only. With type 2 in place, passing 2 again
    // does nothing, while passing 3 runs SetTypeCadre once; repeated assignments thus do not
    // repeat whatever work the window attaches to a frame change.
    if (m_pclFenCommun->eGetTypeCadre() != eType) m_pclFenCommun->SetTypeCadre(eType);
}
int CIFenPrincipale::eGetTypeCadre() { return m_pclFenCommun->eGetTypeCadre(); }
void CIFenPrincipale::FermeToutesLesFilles() {
    m_pclFenCommun->FermeToutesLesFilles();
}
void CIFenPrincipale::SetDessinGrip(int) {}
// A fixed answer, independent of the empty setter above: SetDessinGrip(1) does not make this
// return 1. The grip slots further down follow the same rule.
int CIFenPrincipale::bGetMDessinGrip() { return 0; }
void CIFenPrincipale::SetGestionGrandePolice(int eGestion) { m_pclFenCommun->m_eGestionGrandePolice = eGestion; }
int CIFenPrincipale::eGetGestionGrandePolice() { return m_pclFenCommun->eGetGestionGrandePolice(); }
void CIFenPrincipale::SetUseDecorFond9image(int b) { m_pclFenCommun->SetUseDecorFond9image(b); }
int CIFenPrincipale::bGetUseDecorFond9image() { return m_pclFenCommun->bGetUseDecorFond9image() ? 1 : 0; }
// Null for every window here, even when bGetUseDecorFond9image answers 1, so a caller must test
// the pointer and not rely on that flag.
void* CIFenPrincipale::PIGetDecor9Images() { return nullptr; }
void CIFenPrincipale::SetDeplaceParZoneClient(int b) { m_pclFenCommun->m_bDeplaceParZoneClient = b; }
int CIFenPrincipale::bDeplaceParZoneClient() { return m_pclFenCommun->bDeplaceParZoneClient() ? 1 : 0; }
// Leaves the destination window as it was; no setting is transferred.
void CIFenPrincipale::CopieTo(IFenPrincipale*) {}
void CIFenPrincipale::SetContextHelpBtn(int b) {
    if (m_pclFenCommun->m_bContextHelpBtn != b) m_pclFenCommun->m_bContextHelpBtn = b;
}
int CIFenPrincipale::bGetContextHelpBtn() { return m_pclFenCommun->bGetContextHelpBtn() ? 1 : 0; }
void CIFenPrincipale::SetNomFicherAideCtx(const wchar_t* pszNom) {
    // Null is turned into an empty text before the assignment, because a string class cannot be
    // relied on to accept a null pointer. Clearing the name with null or with an empty text
    // therefore stores the same value. The other slots that store a text directly use the same
    // guard.
    m_pclFenCommun->m_sFichierAide = pszNom ? pszNom : L"";
}
const wchar_t* CIFenPrincipale::pszGetNomFicherAideCtx() { return m_pclFenCommun->pszGetNomFicherAideCtx(); }
void CIFenPrincipale::SetGripInvisible(int) {}
int CIFenPrincipale::bGetGripInvisible() { return 0; }
// The resolution and its copy; the copy is what is read.
void CIFenPrincipale::SetResolutionPolice(int nResolution) {
    // The two fields must be written together. The getter reads the copy, so writing the first
    // field alone would leave the old value visible to callers. After SetResolutionPolice(96) both
    // hold 96 and nGetResolutionPolice returns 96.
    m_pclFenCommun->m_stInterface.nResolutionPolice = nResolution;
    m_pclFenCommun->m_stInterface.nResolutionPoliceCopie = nResolution;
}
int CIFenPrincipale::nGetResolutionPolice() { return m_pclFenCommun->m_stInterface.nResolutionPoliceCopie; }
// Stored only: the countdown starts when the window opens.
void CIFenPrincipale::SetFermetureAuto(const wchar_t* pszBouton, int nDelai) {
    // The button name and the delay form one setting and are replaced together: passing null for
    // the name does not keep the previous button, it empties it. The delay is stored as given,
    // zero and negative values included.
    m_pclFenCommun->m_sBoutonFermetureAuto = pszBouton ? pszBouton : L"";
    m_pclFenCommun->m_nDelaisFermetureAuto = nDelai;
}
int CIFenPrincipale::nGetDelaisFermetureAuto() { return m_pclFenCommun->nGetDelaisFermetureAuto(); }
const wchar_t* CIFenPrincipale::pszGetBoutonFermetureAuto() { return m_pclFenCommun->pszGetBoutonFermetureAuto(); }
// The rectangle is left untouched, not zeroed. A caller that reads it afterwards must have
// initialised it first. The same holds for the other empty slots below that take an output
// pointer.
void CIFenPrincipale::GetRectGrip(RECT*) {}
void CIFenPrincipale::SetSauvePositionFenetre(int b) { m_pclFenCommun->m_bSauvePositionFenetre = b; }
int CIFenPrincipale::bGetSauvePositionFenetre() { return m_pclFenCommun->bGetSauvePositionFenetre() ? 1 : 0; }
void CIFenPrincipale::SetGroupeVisibleSiActif(const wchar_t* pszGroupes) {
    // The whole list is kept as one text. It is neither split nor checked against the existing
    // groups at this point, so a name unknown to the window is accepted.
    m_pclFenCommun->m_sGroupesVisibleSiActif = pszGroupes ? pszGroupes : L"";
}
const wchar_t* CIFenPrincipale::pszGetGroupesVisibleSiActif() { return m_pclFenCommun->pszGetGroupesVisibleSiActif(); }
// The value passed is fixed to true, and no slot of this class passes false. For callers of these
// slots, entering edition mode is a one-way step.
void CIFenPrincipale::SetModeEditionVrai() { m_pclFenCommun->SetModeEdition(true); }
void CIFenPrincipale::SetAjouteLibFermeAuto(int b) { m_pclFenCommun->m_bAjouteLibFermeAuto = b; }
int CIFenPrincipale::bGetAjouteLibFermeAuto() { return m_pclFenCommun->bGetAjouteLibFermeAuto() ? 1 : 0; }
void CIFenPrincipale::SetNomImagePersonnaliseeGrip(const wchar_t*) {}
// Answers null and not an empty text, so the result has to be tested before it is read as a
// string.
const wchar_t* CIFenPrincipale::pszGetNomImagePersonnaliseeGrip() { return nullptr; }

// Status bar cells: the bar keeps none on this platform.
void CIFenPrincipale::AjouteCaseBarreMessage(const wchar_t*, int) {}
void CIFenPrincipale::SupprimeCaseBarreMessage(int) {}
// Returns 0 for every name. The value therefore does not show that a cell of that name exists.
int CIFenPrincipale::nGetNumCaseBarreFromName(const wchar_t*) { return 0; }
// The count and the cell below are asked of the window and not answered by a constant, so the two
// replies come from the same source and stay consistent with each other.
int CIFenPrincipale::nGetNbCaseBarreMessage() { return m_pclFenCommun->nGetNbCaseBarreMessage(); }
void* CIFenPrincipale::pIGetCaseBarreMessage(int nCase) { return m_pclFenCommun->pIGetCaseBarreMessage(nCase); }
void CIFenPrincipale::GetRectCaseBarreMessage(int, RECT*) {}
void CIFenPrincipale::SetDetoureFenetre(int) {}
int CIFenPrincipale::bGetDetoureFenetre() { return 0; }
void CIFenPrincipale::SetStyleCadreCaseBarreMessage(int, int) {}
// Despite its name this slot changes nothing: it takes a cell number but no style, and it answers
// 1 for every cell.
int CIFenPrincipale::eSetStyleCadreCaseBarreMessage(int) { return 1; }
void CIFenPrincipale::AjoutePICaseBarreMessage(void*) {}
IObjetAPCodeOBJ* CIFenPrincipale::pIGetChampPopUp(int n) { return m_pclFenCommun->pIGetChampPopUp(n); }

// Named streams
void* CIFenPrincipale::piCreeFlux(const wchar_t* pszNom) { return m_pclFenCommun->piCreeFlux(pszNom); }
void CIFenPrincipale::SupprimeFlux(const wchar_t* pszNom) { m_pclFenCommun->SupprimeFlux(pszNom); }
void CIFenPrincipale::RenommeFlux(const wchar_t* pszAncien, const wchar_t* pszNouveau) {
    m_pclFenCommun->RenommeFlux(pszAncien, pszNouveau);
}
int CIFenPrincipale::nGetNbFlux() { return m_pclFenCommun->nGetNbFlux(); }
// The index goes through unchecked; nGetNbFlux gives the current number of streams. Creating or
// deleting a stream during a loop can change that number, so do not keep it across such a call.
void* CIFenPrincipale::piGetFlux(int i) { return m_pclFenCommun->piGetFlux(i); }
int CIFenPrincipale::bFluxExiste(const wchar_t* pszNom) { return m_pclFenCommun->bFluxExiste(pszNom) ? 1 : 0; }

// Pocket platform, anchoring, code of user functions
void CIFenPrincipale::SetTypeCE(int eType) { m_pclFenCommun->SetTypeCE(eType); }
int CIFenPrincipale::eGetTypeCE() { return m_pclFenCommun->eGetTypeCE(); }
void CIFenPrincipale::SetBtnOKBarreDeTitreCE(int b) { m_pclFenCommun->SetBtnOKBarreDeTitreCE(b); }
int CIFenPrincipale::bGetBtnOKBarreDeTitreCE() { return m_pclFenCommun->bGetBtnOKBarreDeTitreCE() ? 1 : 0; }
// Writes the flag into m_stInterface without going through a window method. Controls are not moved
// by this call; the flag has to be in place before the code that depends on it runs.
void CIFenPrincipale::SetDesactiveAncrage(int b) { m_pclFenCommun->m_stInterface.bDesactiveAncrage = b; }
void CIFenPrincipale::SetSizeBaseAncrage(int nLargeur, int nHauteur) {
    m_pclFenCommun->SetSizeBaseAncrage(nLargeur, nHauteur);
}
void CIFenPrincipale::DeclareCodeCUF(int nCode) { m_pclFenCommun->DeclareCodeCUF(nCode); }
void CIFenPrincipale::SetCUFAutorise(int b) { m_pclFenCommun->SetCUFAutorise(b); }
int CIFenPrincipale::bGetCUFAutorise() { return m_pclFenCommun->bGetCUFAutorise() ? 1 : 0; }
void CIFenPrincipale::UnDeclareCodeCUF(int nCode) { m_pclFenCommun->UnDeclareCodeCUF(nCode); }
// Answers 0 for every letter, so a caller that searches for an unused letter will accept the first
// one it tries.
int CIFenPrincipale::bLettreAppelUtilisee(unsigned int) { return 0; }
void CIFenPrincipale::ForceAlphabetEdition(int nAlphabet) { m_pclFenCommun->ForceAlphabetEdition(nAlphabet); }
void CIFenPrincipale::GetRectBoutonMCU(RECT* prc) { m_pclFenCommun->GetRectBoutonMCU(prc); }

// Opening and closing animations
void CIFenPrincipale::SetTypeAnimOuverture(uint32_t dw) { m_pclFenCommun->SetTypeAnimOuverture(dw); }
uint32_t CIFenPrincipale::dwGetTypeAnimOuverture() { return m_pclFenCommun->dwGetTypeAnimOuverture(); }
// Type and duration are separate settings, for opening as for closing. This slot does not pass a
// type along, so a caller that wants to define an animation completely makes both calls.
void CIFenPrincipale::SetDureeAnimOuverture(uint32_t dw) { m_pclFenCommun->SetDureeAnimOuverture(dw); }
uint32_t CIFenPrincipale::dwGettDureeAnimOuverture() { return m_pclFenCommun->dwGettDureeAnimOuverture(); }
void CIFenPrincipale::SetTypeAnimFermeture(uint32_t dw) { m_pclFenCommun->SetTypeAnimFermeture(dw); }
uint32_t CIFenPrincipale::dwGetTypeAnimFermeture() { return m_pclFenCommun->dwGetTypeAnimFermeture(); }
void CIFenPrincipale::SetDureeAnimFermeture(uint32_t dw) { m_pclFenCommun->SetDureeAnimFermeture(dw); }
uint32_t CIFenPrincipale::dwGettDureeAnimFermeture() { return m_pclFenCommun->dwGettDureeAnimFermeture(); }

// Settings
void CIFenPrincipale::SetAdapterTaille(int b) { m_pclFenCommun->m_bAdapterTaille = b; }
int CIFenPrincipale::bGetAdapterTaille() { return m_pclFenCommun->bGetAdapterTaille() ? 1 : 0; }
void CIFenPrincipale::SetEffetSurFenInactives(int b) { m_pclFenCommun->SetEffetSurFenInactives(b); }
int CIFenPrincipale::bGetEffetSurFenInactives() { return m_pclFenCommun->bGetEffetSurFenInactives() ? 1 : 0; }
void CIFenPrincipale::SetNomPhysique(const wchar_t* pszNom) { m_pclFenCommun->SetNomPhysique(pszNom); }
const wchar_t* CIFenPrincipale::pszGetNomPhysique() { return m_pclFenCommun->pszGetNomPhysique(); }
void CIFenPrincipale::SetPosMenuSiDetoure(int, int) {}
// Neither integer is written. Callers must give both a value before the call if they read them
// afterwards.
void CIFenPrincipale::GetPosMenuSiDetoure(int*, int*) {}
void CIFenPrincipale::GetRectMenuPourEdition(RECT*) {}
void CIFenPrincipale::SetDeplaceSourisSurBtnDefaut(int b) { m_pclFenCommun->m_bDeplaceSourisSurBtnDefaut = b; }
int CIFenPrincipale::bGetDeplaceSourisSurBtnDefaut() { return m_pclFenCommun->bGetDeplaceSourisSurBtnDefaut() ? 1 : 0; }
void CIFenPrincipale::SetEmuleCadreVista(int) {}
int CIFenPrincipale::bGetEmuleCadreVista() { return 0; }
void CIFenPrincipale::SetReductionCadreKV(const RECT*) {}
void CIFenPrincipale::GetReductionCadreKVI(RECT*) {}
int CIFenPrincipale::bFenDansComposant() { return m_pclFenCommun->bFenDansComposant() ? 1 : 0; }
void CIFenPrincipale::SetListeModele(const wchar_t* pszListe) {
    // Replaces the whole list; nothing is appended to the previous one, and null leaves an empty
    // list.
    m_pclFenCommun->m_sListeModele = pszListe ? pszListe : L"";
}
const wchar_t* CIFenPrincipale::pszGetListeModele() { return m_pclFenCommun->pszGetListeModele(); }
void CIFenPrincipale::SetDesactiveFAA_OBSOLETE(uint32_t) {}
uint32_t CIFenPrincipale::dwGetDesactiveFAA_OBSOLETE() { return 0; }
int CIFenPrincipale::bGetCadreSystemeSousVista() { return m_pclFenCommun->bGetCadreSystemeSousVista() ? 1 : 0; }
void CIFenPrincipale::SetCadreSystemeSousVista(int b) { m_pclFenCommun->m_bCadreSystemeSousVista = b; }
// Reads the field that SetUSerContext writes, with no interpretation. It holds 32 bits, so a
// pointer of a 64-bit build does not fit in it.
uint32_t CIFenPrincipale::dwGetUSerContext() { return m_pclFenCommun->m_stInterface.dwUserContext; }
void CIFenPrincipale::SetFondeDegrade(int b) { m_pclFenCommun->SetFondeDegrade(b); }
int CIFenPrincipale::bGetFondeDegrade() { return m_pclFenCommun->bGetFondeDegrade() ? 1 : 0; }
// With one reference on the gradient (the caller releases it).
IFondDegrade* CIFenPrincipale::piGetFondDegrade() { return m_pclFenCommun->piGetFondDegrade(); }

// Images, templates, migration, toolbar
void CIFenPrincipale::SetModeAucuneImagePourRAD(int b) {
    // Both sides are folded to 1 or 0 first, so two different nonzero values count as the same
    // mode. With the mode on, passing 5 compares 1 with 1 and nothing is called; passing 0
    // compares 1 with 0 and the window's setter runs. Without the folding, 5 would look like a
    // change each time.
    if ((m_pclFenCommun->bGetModeAucuneImagePourRAD() ? 1 : 0) != (b ? 1 : 0))
        m_pclFenCommun->SetModeAucuneImagePourRAD(b);
}
int CIFenPrincipale::bGetModeAucuneImagePourRAD() { return m_pclFenCommun->bGetModeAucuneImagePourRAD() ? 1 : 0; }
void CIFenPrincipale::SetModeMigreVersNouveau(int b) { m_pclFenCommun->SetModeMigreVersNouveau(b); }
void CIFenPrincipale::SetParamPlateformeCE_OBSOLETE(void* p) { m_pclFenCommun->SetParamPlateformeCE_OBSOLETE(p); }
void CIFenPrincipale::SetRectUtileGabarit(const RECT* prc) {
    // The window takes the rectangle by reference, so null cannot be forwarded. It is ignored and
    // the previous rectangle stays in force; null is not a way to clear it.
    if (prc) m_pclFenCommun->SetRectUtileGabarit(*prc);
}
void CIFenPrincipale::GetRectUtileGabarit(RECT* prc) {
    // With a null pointer nothing is asked of the window. The slot returns void, so the caller
    // cannot tell this case from a successful read.
    if (prc) m_pclFenCommun->GetRectUtileGabarit(prc);
}
void* CIFenPrincipale::piGetTableEveAnimChampOB() { return nullptr; }
void CIFenPrincipale::SetAutoCompacteBarreDOutil(int b) { m_pclFenCommun->SetAutoCompacteBarreDOutil(b); }
int CIFenPrincipale::bGetAutoCompacteBarreDOutil() { return 0; }
int CIFenPrincipale::bBarreDOutilPresente() { return 0; }
void CIFenPrincipale::SetThumbnailButtonCallback(void* pCallback) {
    // The callback crosses as an untyped pointer, so the compiler cannot verify its signature. It
    // must be exactly what the window's method expects.
    m_pclFenCommun->SetThumbnailButtonCallback(pCallback);
}
int CIFenPrincipale::VisiteTout(void* piVisiteur, int eMode) { return m_pclFenCommun->VisiteTout(piVisiteur, eMode); }
void CIFenPrincipale::SetIPlateformeCE(IPlateforme* pi) { m_pclFenCommun->SetIPlateformeCE(pi); }
void CIFenPrincipale::DessineChaineGraphique(IPeintre* piPeintre, const wchar_t* pszTexte, const RECT* prc,
                                             unsigned int nFlags) {
    // The rectangle is needed by reference, so a null one means that nothing is drawn. The painter
    // and the text are not tested here and reach the window as they are.
    if (prc) m_pclFenCommun->DessineChaineGraphique(piPeintre, pszTexte, *prc, nFlags);
}
void CIFenPrincipale::ForceCodePageEdition(int nCodePage) { m_pclFenCommun->ForceCodePageEdition(nCodePage); }

// Mobile platforms
void CIFenPrincipale::SetOrienationFenAndroid(int eOrientation) {
    m_pclFenCommun->SetOrienationFenAndroid(eOrientation);
}
int CIFenPrincipale::eGetOrienationFenAndroid() { return m_pclFenCommun->eGetOrienationFenAndroid(); }
void CIFenPrincipale::SetBackNeFermePasAndroid(int b) { m_pclFenCommun->SetBackNeFermePasAndroid(b); }
int CIFenPrincipale::bGetBackNeFermePasAndroid() { return m_pclFenCommun->bGetBackNeFermePasAndroid() ? 1 : 0; }
void CIFenPrincipale::FermeFen() { m_pclFenCommun->FermeFen(); }
void CIFenPrincipale::FenEtat1erPlan() {}
void CIFenPrincipale::SetNbOptionMenuPrincipalePhone7(int) {}
int CIFenPrincipale::nGetNbOptionMenuPrincipalePhone7() { return 0; }
void CIFenPrincipale::SetAvecActionBar(int) {}
int CIFenPrincipale::bGetAvecActionBar() { return 0; }
// Null goes with the 0 answered by bGetAvecActionBar just above. If one of the two answers
// changes, the other must change with it.
void* CIFenPrincipale::piGetActionBar() { return nullptr; }
int CIFenPrincipale::bGetPopover() { return m_pclFenCommun->bGetPopover() ? 1 : 0; }
void CIFenPrincipale::SetPopover(int b) { m_pclFenCommun->m_bPopover = b; }
void CIFenPrincipale::SetCBOnOuvreSansContexteKLE(void* pCallback) {
    m_pclFenCommun->SetCBOnOuvreSansContexteKLE(pCallback);
}
void* CIFenPrincipale::pGetIOSViewController() { return nullptr; }
int CIFenPrincipale::bGetWidgetAndroid() { return m_pclFenCommun->bGetWidgetAndroid() ? 1 : 0; }
void CIFenPrincipale::SetWidgetAndroid(int b) { m_pclFenCommun->m_bWidgetAndroid = b; }
int CIFenPrincipale::nGetFrequenceRefreshWidget() { return m_pclFenCommun->nGetFrequenceRefreshWidget(); }
// Stores the number as given, without a range check, and reschedules nothing by itself.
void CIFenPrincipale::SeFrequenceRefreshWidget(int n) { m_pclFenCommun->m_nFrequenceRefreshWidget = n; }
const wchar_t* CIFenPrincipale::pszGetImagePreviewWidget() { return m_pclFenCommun->pszGetImagePreviewWidget(); }
void CIFenPrincipale::SetImagePreviewWidget(const wchar_t* pszImage) {
    m_pclFenCommun->m_sImagePreviewWidget = pszImage ? pszImage : L"";
}

// Density, layouts, sliding menus, edition
int CIFenPrincipale::nGetFacteurVga() { return m_pclFenCommun->nGetFacteurVga(); }
void CIFenPrincipale::SetFacteurVga(int n) { m_pclFenCommun->SetFacteurVga(n); }
void CIFenPrincipale::SetPlatformeMobile_PourMigrationPre21(int) {}
void* CIFenPrincipale::piGetTableAgencementFen() { return m_pclFenCommun->piGetTableAgencementFen(); }
void* CIFenPrincipale::piGetSlidingMenu() { return nullptr; }
void* CIFenPrincipale::piGetMaFenetreCoulissanteGauche() { return nullptr; }
void* CIFenPrincipale::piGetMaFenetreCoulissanteDroite() { return nullptr; }
void CIFenPrincipale::SetBarreSysIos(int eBarre) { m_pclFenCommun->m_eBarreSysIos = eBarre; }
int CIFenPrincipale::eGetTBarreSysIos() { return m_pclFenCommun->eGetTBarreSysIos(); }
void* CIFenPrincipale::piGetIFIPourFSelecteur() { return nullptr; }
void CIFenPrincipale::SetImageLoaderEd(void*) {}
void CIFenPrincipale::SetAvecGabaritEd(int n) { m_pclFenCommun->SetAvecGabaritEd(n); }
void CIFenPrincipale::SetInfoSimulationObj(void*) {}
int CIFenPrincipale::VisiteGroupe(void* piVisiteur) { return m_pclFenCommun->VisiteGroupe(piVisiteur); }
// The slot and the window's method have different names: the opening parameters of the interface
// are the window's piGetParametreFenetre. Search for that name when following the call.
IParametreFenetre* CIFenPrincipale::piGetParametreOuvre() { return m_pclFenCommun->piGetParametreFenetre(); }
int CIFenPrincipale::nGetDpiEd() { return m_pclFenCommun->vnGetDeviceCapsLogPixels(0); }
void* CIFenPrincipale::vpiImageFenetre() { return nullptr; }
int CIFenPrincipale::bAppliqueModifEditionEnExec() { return 0; }
int CIFenPrincipale::nConvertPoint(POINT* ppt, int nOptions) { return m_pclFenCommun->nConvertPoint(ppt, nOptions); }
int CIFenPrincipale::nConvertRect(RECT* prc, int nOptions) { return m_pclFenCommun->nConvertRect(prc, nOptions); }
void* CIFenPrincipale::piGetModifE3() { return nullptr; }

// Telemetry, units, templates, keyboard
void CIFenPrincipale::SetParamResultTlm(IParamResultatTlm* piParametres) {
    // A bare assignment: this line makes no explicit AddRef or Release on the old or the new
    // object. Check who keeps the parameters alive before changing their lifetime.
    m_pclFenCommun->m_stInterface.piParamResultTlm = piParametres;
}
int CIFenPrincipale::bGetUniteMultiplateforme() { return m_pclFenCommun->bGetUniteMultiplateforme() ? 1 : 0; }
void CIFenPrincipale::SetUniteMultiplateforme(int b) { m_pclFenCommun->SetUniteMultiplateforme(b); }
int CIFenPrincipale::nConvertUnite2D(int nValeur, int eDe, int eVers) {
    // The interface carries units as plain ints and the casts restore the window's enum without
    // checking the range, so an unknown number reaches the window unchanged. The order matters:
    // source unit first, then target, and swapping them asks for the inverse conversion.
    return m_pclFenCommun->nConvertUnite2D(nValeur, static_cast<CFenPrincipale::EUnite2D>(eDe),
                                     static_cast<CFenPrincipale::EUnite2D>(eVers));
}
void CIFenPrincipale::GetResultTlmEd(void*) {}
void CIFenPrincipale::SetGabaritFaaEd(void*) {}
int CIFenPrincipale::eGetModeChangeGabaritSurOuvre() { return m_pclFenCommun->eGetModeChangeGabaritSurOuvre(); }
void CIFenPrincipale::SetModeChangeGabaritSurOuvre(int eMode) { m_pclFenCommun->m_eModeChangeGabarit = eMode; }
int CIFenPrincipale::eGetModeClavierVirtuel() { return m_pclFenCommun->eGetModeClavierVirtuel(); }
void CIFenPrincipale::SetModeClavierVirtuel(int eMode) { m_pclFenCommun->m_eModeClavierVirtuel = eMode; }
void* CIFenPrincipale::piGetPullToRefresh() { return nullptr; }
IPlanDeLaFenetre* CIFenPrincipale::piGetPlanDeLaFenetre() { return m_pclFenCommun->piGetPlanDeLaFenetre(); }
void CIFenPrincipale::vSetInfoFenetreProjet(void*) {}
int CIFenPrincipale::bHasOffsetSystemBarIphoneX() { return m_pclFenCommun->bHasOffsetSystemBarIphoneX() ? 1 : 0; }
// The member's name differs from the slot's: this is the flag behind the system bar offset. It is
// stored without asking for a new layout.
void CIFenPrincipale::SetOffsetSystemBarIphoneX(int b) { m_pclFenCommun->m_bOffsetBarreSysteme = b; }
CPaletteDonneCouleur* CIFenPrincipale::piGetPaletteSiGabarit(int bCree) {
    return m_pclFenCommun->piGetPaletteSiGabarit(bCree);
}

// Edition, themes, page sheet
void CIFenPrincipale::SetInfoLangueEd(void*) {}
// The 0 here and in the restore slot below tells the caller that no panel configuration was
// written or read.
int CIFenPrincipale::bSauveConfigPanneauEd() { return 0; }
int CIFenPrincipale::bRestaureConfigPanneauEd() { return 0; }
void CIFenPrincipale::GetRectInterneSansPanneau(RECT* prc) {
    // A null pointer ends the call quietly; otherwise the window fills the caller's rectangle.
    if (prc) m_pclFenCommun->GetRectInterneSansPanneau(prc);
}
int CIFenPrincipale::SetRegleMetierEd(void*) { return 0; }
int CIFenPrincipale::onModifRegleMetierEd() { return 0; }
void CIFenPrincipale::SetEst1ereFenetreDuProjetEd(int) {}
// Writes nothing to the buffer, and the text counterpart below reads nothing. Saving and
// rebuilding a window go through xSauve and xCree instead.
void CIFenPrincipale::xSauve_New(CSimpleBuffer*) {}
void CIFenPrincipale::xCree_DeserialisationTexte(const wchar_t*) {}
void CIFenPrincipale::SetInvalidateObserver(void* pObservateur) { m_pclFenCommun->SetInvalidateObserver(pObservateur); }
int CIFenPrincipale::VisiteChampDuGroupe(const wchar_t* pszGroupe, void* piVisiteur) {
    return m_pclFenCommun->VisiteChampDuGroupe(pszGroupe, piVisiteur);
}
bool CIFenPrincipale::bGetIgnoreThemeSombre() { return m_pclFenCommun->bGetIgnoreThemeSombre(); }
// This slot takes a real bool while the setting is stored as a number, hence the explicit 1 or 0.
void CIFenPrincipale::SetbIgnoreThemeSombre(bool b) { m_pclFenCommun->m_bIgnoreThemeSombre = b ? 1 : 0; }
bool CIFenPrincipale::bChangeThemeVersFonceEd() { return false; }
void CIFenPrincipale::SetModePageSheet(bool b) {
    // The stored number is turned into a bool before the comparison. Compared directly, a stored 2
    // would differ from true, which is promoted to 1, and the mode would seem to change when it
    // does not. With 1 stored and b true, both sides are true and nothing is written.
    if ((m_pclFenCommun->m_bModePageSheet != 0) != b) m_pclFenCommun->m_bModePageSheet = b ? 1 : 0;
}
bool CIFenPrincipale::bGetModePageSheet() { return m_pclFenCommun->bGetModePageSheet(); }

// ---------------------------------------------------------------------------
// IConteneurChamp: the window's container part. AddChamp, DelChamp and
// InitListeZOrder are the container's virtual operations, which the window
// answers in its own way.

CConteneurChamp* CIFenPrincipale::pclConteneur() const { return m_pclFenCommun; }
