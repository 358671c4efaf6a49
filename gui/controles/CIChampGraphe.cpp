// The chart control's interface aggregate: the image slots answer as the
// image control's aggregate does (except the frame animation ones, which a
// chart does not have), and every chart slot reaches the control's
// operation of that name, with these differences: the kind and the depth
// are answered as last stored (no pull), the seven texts are texts 0 to 6,
// and a series buffer that the control refuses answers false.
#include "gui/controles/CIChampGraphe.h"

#include "base/errors/XError.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/champ/CIChampT.h"
#include "gui/controles/ChampGraphe.h"
#include "gui/habillage/Decor9Images.h"

// Exposes a chart control through IChampGraphe. Nearly every slot is a single call to the control,
// which keeps the settings and exchanges them with the bound chart; the aggregate keeps no chart
// data. On the way, int flags become booleans, the titles and bubbles become numbered texts, and
// numbers and colours pass unchanged. Two axis flags are read from the miscellaneous block through
// pstDiversTire, and SetSeries turns a refused buffer into a false answer. Range checks are not
// made here, so a limit on a setting has to be enforced by the control.
template class CIObjetAPCodeOBJTableT<IChampGraphe, CIFenCommunT<IChampGraphe, CChamp>>;
template class CIFenCommunT<IChampGraphe, CChamp>;
template class CIChampT<IChampGraphe>;

void CChampGraphe::CreateAgregat() {
    // The aggregate is made on the first call only, so that the pointer registered with the
    // control does not change under those who hold it.
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIChampGraphe(this));
}

CIChampGraphe::CIChampGraphe(CChampGraphe* pclGraphe) : CIChampImageT<IChampGraphe>(pclGraphe) {}

CIChampGraphe::~CIChampGraphe() = default;

// The cast is unchecked and relies on the constructor taking only a CChampGraphe. The control has
// an operation of the same name that answers something else, the chart bound to it, so the two
// must not be confused when chaining calls.
CChampGraphe* CIChampGraphe::pclGetGraphe() const { return static_cast<CChampGraphe*>(pclGetChamp()); }

namespace {

// The miscellaneous block, pulled first when a chart is bound.
STGrapheInfoDivers* pstDiversTire(CChampGraphe* pcl) {
    // Here pclGetGraphe is the control's: null means that no chart is bound, in which case there
    // is nothing to pull and the block is answered as last stored.
    if (pcl->pclGetGraphe()) pcl->bSynchroDivers(1, false);
    // The callers read a field through this pointer at once and without a null test, so
    // pstGetDivers has to answer a block even when no chart is bound.
    return pcl->pstGetDivers();
}

}  // namespace

// ---- Chart slots ----
// Setters pull the block when a chart is bound, write the field and push
// the block back; getters pull and read (ChampGrapheBaseCommun.cpp).

void CIChampGraphe::SetTitre(const wchar_t* psz) { pclGetGraphe()->bSetTexte(0, psz); }
// The setter and the getter of a text must use the same number: a title written at 0 is read back
// at 0, and a mismatch would compile and expose another text.
const wchar_t* CIChampGraphe::pcszGetTitre() { return pclGetGraphe()->pcszGetTexte(0); }
void CIChampGraphe::SetTitreAxeX(const wchar_t* psz) { pclGetGraphe()->bSetTexte(1, psz); }
const wchar_t* CIChampGraphe::pcszGetTitreAxeX() { return pclGetGraphe()->pcszGetTexte(1); }
void CIChampGraphe::SetTitreAxeY(const wchar_t* psz) { pclGetGraphe()->bSetTexte(2, psz); }
const wchar_t* CIChampGraphe::pcszGetTitreAxeY() { return pclGetGraphe()->pcszGetTexte(2); }
// The four bubble texts follow the three titles in the same numbering, from 3 here to 6 for
// SetBulleNuage. Another text would need a number of its own, known to the control.
void CIChampGraphe::SetBulle(const wchar_t* psz) { pclGetGraphe()->bSetTexte(3, psz); }
const wchar_t* CIChampGraphe::pcszGetBulle() { return pclGetGraphe()->pcszGetTexte(3); }
void CIChampGraphe::SetBulleSecteur(const wchar_t* psz) { pclGetGraphe()->bSetTexte(4, psz); }
const wchar_t* CIChampGraphe::pcszGetBulleSecteur() { return pclGetGraphe()->pcszGetTexte(4); }
void CIChampGraphe::SetBulleBoursier(const wchar_t* psz) { pclGetGraphe()->bSetTexte(5, psz); }
const wchar_t* CIChampGraphe::pcszGetBulleBoursier() { return pclGetGraphe()->pcszGetTexte(5); }
void CIChampGraphe::SetBulleNuage(const wchar_t* psz) { pclGetGraphe()->bSetTexte(6, psz); }
const wchar_t* CIChampGraphe::pcszGetBulleNuage() { return pclGetGraphe()->pcszGetTexte(6); }
// The two masks are not part of the numbered texts: each has its own pair of operations in the
// control.
void CIChampGraphe::SetMasqueValeur(const wchar_t* psz) { pclGetGraphe()->SetMasqueValeur(psz); }
const wchar_t* CIChampGraphe::pcszGetMasqueValeur() { return pclGetGraphe()->pcszGetMasqueValeur(); }
void CIChampGraphe::SetMasquePourcentage(const wchar_t* psz) { pclGetGraphe()->SetMasquePourcentage(psz); }
const wchar_t* CIChampGraphe::pcszGetMasquePourcentage() { return pclGetGraphe()->pcszGetMasquePourcentage(); }
// The step is handed over as given; zero or a negative step is not filtered here.
void CIChampGraphe::SetPasX(double d) { pclGetGraphe()->SetPasX(d); }
double CIChampGraphe::dGetPasX() { return pclGetGraphe()->dGetPasX(); }
void CIChampGraphe::SetPasY(double d) { pclGetGraphe()->SetPasY(d); }
double CIChampGraphe::dGetPasY() { return pclGetGraphe()->dGetPasY(); }
// Each bound travels alone and is not compared with the other. A caller moving the X range from
// 0..10 to 20..30 that sets the minimum first goes through 20..10 for a moment; setting the
// maximum first goes through 0..30 instead.
void CIChampGraphe::SetOrigineXMin(double d) { pclGetGraphe()->SetOrigineXMin(d); }
double CIChampGraphe::dGetOrigineXMin() { return pclGetGraphe()->dGetOrigineXMin(); }
void CIChampGraphe::SetOrigineXMax(double d) { pclGetGraphe()->SetOrigineXMax(d); }
double CIChampGraphe::dGetOrigineXMax() { return pclGetGraphe()->dGetOrigineXMax(); }
void CIChampGraphe::SetOrigineYMin(double d) { pclGetGraphe()->SetOrigineYMin(d); }
double CIChampGraphe::dGetOrigineYMin() { return pclGetGraphe()->dGetOrigineYMin(); }
void CIChampGraphe::SetOrigineYMax(double d) { pclGetGraphe()->SetOrigineYMax(d); }
double CIChampGraphe::dGetOrigineYMax() { return pclGetGraphe()->dGetOrigineYMax(); }
// Flags cross the interface as int and are reduced to a boolean here, so 4 or -1 switches the grid
// on like 1. The matching getter answers a bool directly.
void CIChampGraphe::SetQuadrillageX(int b) { pclGetGraphe()->SetQuadrillageX(b != 0); }
bool CIChampGraphe::bGetQuadrillageX() { return pclGetGraphe()->bGetQuadrillageX(); }
void CIChampGraphe::SetQuadrillageY(int b) { pclGetGraphe()->SetQuadrillageY(b != 0); }
bool CIChampGraphe::bGetQuadrillageY() { return pclGetGraphe()->bGetQuadrillageY(); }
void CIChampGraphe::SetTypeGraphe(int n) { pclGetGraphe()->SetTypeGraphe(n); }
// Since this is the stored kind, a change made in the chart itself shows here only once the
// control's copy has been refreshed. The neighbouring getters that do pull can therefore be more
// recent than this one.
int CIChampGraphe::eGetTypeGraphe() { return pclGetGraphe()->nGetTypeGrapheCourant(); }
// Choices such as this position are plain int on the interface, so the compiler accepts a number
// outside the enumeration and this slot passes it on.
void CIChampGraphe::SetPosTitre(int n) { pclGetGraphe()->SetPosTitre(n); }
int CIChampGraphe::eGetPosTitre() { return pclGetGraphe()->eGetPosTitre(); }
void CIChampGraphe::SetPosLegende(int n) { pclGetGraphe()->SetPosLegende(n); }
int CIChampGraphe::eGetPosLegende() { return pclGetGraphe()->eGetPosLegende(); }
void CIChampGraphe::SetProfondeur(int n) { pclGetGraphe()->SetProfondeur(n); }
// Like the kind, the depth comes from the control's stored copy; using the pulling getter instead
// would change what callers read while a chart is bound.
int CIChampGraphe::nGetProfondeur() { return pclGetGraphe()->nGetProfondeurCourante(); }
void CIChampGraphe::SetDegrade(int b) { pclGetGraphe()->SetDegrade(b != 0); }
bool CIChampGraphe::bGetDegrade() { return pclGetGraphe()->bGetDegrade(); }
void CIChampGraphe::SetAxeXHorizontal(int b) { pclGetGraphe()->SetAxeXHorizontal(b != 0); }
bool CIChampGraphe::bGetAxeXHorizontal() { return pclGetGraphe()->bGetAxeXHorizontal(); }
void CIChampGraphe::SetAxeHDroite(int b) { pclGetGraphe()->SetAxeHDroite(b != 0); }
// The flag is read straight from the block instead of through a getter of the control. The
// comparison with 0 turns the stored field into a clean boolean.
bool CIChampGraphe::bGetAxeHDroite() { return pstDiversTire(pclGetGraphe())->bAxeHDroite != 0; }
void CIChampGraphe::SetAxeVHaut(int b) { pclGetGraphe()->SetAxeVHaut(b != 0); }
// This makes its own pull: reading this flag and bGetAxeHDroite one after the other synchronises
// the block twice when a chart is bound.
bool CIChampGraphe::bGetAxeVHaut() { return pstDiversTire(pclGetGraphe())->bAxeVHaut != 0; }
void CIChampGraphe::SetMenu(int b) { pclGetGraphe()->SetMenu(b != 0); }
bool CIChampGraphe::bGetMenu() { return pclGetGraphe()->bGetMenu(); }
// This switch is separate from the bubble texts: turning it off calls another operation than
// SetBulle and writes no text.
void CIChampGraphe::SetBulleActive(int b) { pclGetGraphe()->SetBulleActive(b != 0); }
bool CIChampGraphe::bGetBulleActive() { return pclGetGraphe()->bGetBulleActive(); }
void CIChampGraphe::SetLogarithmique(int b) { pclGetGraphe()->SetLogarithmique(b != 0); }
bool CIChampGraphe::bGetLogarithmique() { return pclGetGraphe()->bGetLogarithmique(); }
void CIChampGraphe::SetEspacement(int n) { pclGetGraphe()->SetEspacement(n); }
int CIChampGraphe::nGetEspacement() { return pclGetGraphe()->nGetEspacement(); }
void CIChampGraphe::SetTaillePt(int n) { pclGetGraphe()->SetTaillePt(n); }
int CIChampGraphe::nGetTaillePt() { return pclGetGraphe()->nGetTaillePt(); }
void CIChampGraphe::SetLigne(int b) { pclGetGraphe()->SetLigne(b != 0); }
bool CIChampGraphe::bGetLigne() { return pclGetGraphe()->bGetLigne(); }
void CIChampGraphe::SetSpline(int b) { pclGetGraphe()->SetSpline(b != 0); }
bool CIChampGraphe::bGetSpline() { return pclGetGraphe()->bGetSpline(); }
// The angle is neither reduced nor bounded on the way: 370 reaches the control as 370.
void CIChampGraphe::SetAngle(double d) { pclGetGraphe()->SetAngle(d); }
double CIChampGraphe::dGetAngle() { return pclGetGraphe()->dGetAngle(); }
void CIChampGraphe::SetBlancTournant(int b) { pclGetGraphe()->SetBlancTournant(b != 0); }
bool CIChampGraphe::bGetBlancTournant() { return pclGetGraphe()->bGetBlancTournant(); }
void CIChampGraphe::SetPaletteCouleur(int n) { pclGetGraphe()->SetPaletteCouleur(n); }
int CIChampGraphe::nGetPaletteCouleur() { return pclGetGraphe()->nGetPaletteCouleur(); }
// The view settings of the 3DX family have their own operations in the control, apart from
// SetRotationX, SetRotationY and SetRotationZ further down; writing one family does not call the
// other.
void CIChampGraphe::Set3DXRotation(double d) { pclGetGraphe()->Set3DXRotation(d); }
double CIChampGraphe::dGet3DXRotation() { return pclGetGraphe()->dGet3DXRotation(); }
void CIChampGraphe::Set3DXElevation(double d) { pclGetGraphe()->Set3DXElevation(d); }
double CIChampGraphe::dGet3DXElevation() { return pclGetGraphe()->dGet3DXElevation(); }
void CIChampGraphe::Set3DXDistance(double d) { pclGetGraphe()->Set3DXDistance(d); }
double CIChampGraphe::dGet3DXDistance() { return pclGetGraphe()->dGet3DXDistance(); }
void CIChampGraphe::Set3DXAutoZoom(int b) { pclGetGraphe()->Set3DXAutoZoom(b != 0); }
bool CIChampGraphe::bGet3DXAutoZoom() { return pclGetGraphe()->bGet3DXAutoZoom(); }
// The parameter is a single byte, so a wider number is reduced before the slot is entered: a
// caller passing 300 sends 44 (300 - 256). Callers have to bound the value to 0..255 themselves.
void CIChampGraphe::Set3DXAlpha(uint8_t by) { pclGetGraphe()->Set3DXAlpha(by); }
uint8_t CIChampGraphe::byGet3DXAlpha() { return pclGetGraphe()->byGet3DXAlpha(); }
void CIChampGraphe::Set3DX_LightX(float f) { pclGetGraphe()->Set3DX_LightX(f); }
float CIChampGraphe::fGet3DX_LightX() { return pclGetGraphe()->fGet3DX_LightX(); }
void CIChampGraphe::Set3DX_LightY(float f) { pclGetGraphe()->Set3DX_LightY(f); }
float CIChampGraphe::fGet3DX_LightY() { return pclGetGraphe()->fGet3DX_LightY(); }
void CIChampGraphe::Set3DXTypeAnimation(int n) { pclGetGraphe()->Set3DXTypeAnimation(n); }
int CIChampGraphe::nGet3DXTypeAnimation() { return pclGetGraphe()->nGet3DXTypeAnimation(); }
void CIChampGraphe::Set3DXLegendeSuperpose(int b) { pclGetGraphe()->Set3DXLegendeSuperpose(b != 0); }
bool CIChampGraphe::bGet3DXLegendeSuperpose() { return pclGetGraphe()->bGet3DXLegendeSuperpose(); }
void CIChampGraphe::Set3DXCouleurPlanX(uint32_t cl) { pclGetGraphe()->Set3DXCouleurPlanX(cl); }
// In spite of the b in its name this answers a 32-bit colour, taken from clGet3DXCouleurPlanX, and
// the same goes for the Y and Z planes. Testing it as a flag would take the colour 0 for a no.
uint32_t CIChampGraphe::bGet3DXCouleurPlanX() { return pclGetGraphe()->clGet3DXCouleurPlanX(); }
void CIChampGraphe::Set3DXCouleurPlanY(uint32_t cl) { pclGetGraphe()->Set3DXCouleurPlanY(cl); }
uint32_t CIChampGraphe::bGet3DXCouleurPlanY() { return pclGetGraphe()->clGet3DXCouleurPlanY(); }
void CIChampGraphe::Set3DXCouleurPlanZ(uint32_t cl) { pclGetGraphe()->Set3DXCouleurPlanZ(cl); }
uint32_t CIChampGraphe::bGet3DXCouleurPlanZ() { return pclGetGraphe()->clGet3DXCouleurPlanZ(); }
void CIChampGraphe::SetSeriesTitre(const wchar_t* psz) { pclGetGraphe()->SetSeriesTitre(psz); }
const wchar_t* CIChampGraphe::pcszGetSeriesTitre() { return pclGetGraphe()->pcszGetSeriesTitre(); }
void CIChampGraphe::SetStyle() { pclGetGraphe()->SetStyle(); }
// Nothing comes back to the caller: both style slots are void and take no argument, so they only
// trigger the control's operation.
void CIChampGraphe::GetStyle() { pclGetGraphe()->GetStyle(); }
void CIChampGraphe::Redessine() { pclGetGraphe()->Redessine(); }

// A refused buffer (a count or a length beyond its end) answers false:
// no error leaves the interface.
bool CIChampGraphe::SetSeries(const void* pBuffer, uint32_t nTaille) {
    // A null pointer with a length is refused before the control can read from it, while null with
    // length 0 is let through as an empty buffer. So (null, 12) answers false at once and (null,
    // 0) reaches the control, whose answer is returned.
    if (!pBuffer && nTaille != 0) return false;
    try {
        // A false from the control and a CXError raised while it reads the buffer look the same to
        // the caller, which learns that the series were refused but not why.
        return pclGetGraphe()->SetSeries(pBuffer, nTaille);
    } catch (const CXError&) {
        return false;
    }
}

// The buffer obtained here is meant to go back through LibereSeries rather than be deleted by the
// caller, which keeps its release on the chart's side of the interface.
CSimpleBuffer* CIChampGraphe::pclGetSeries() { return pclGetGraphe()->pclGetSeries(); }
// The call goes to a static function of the common chart class and uses no control, so the release
// does not depend on which chart's aggregate receives it.
void CIChampGraphe::LibereSeries(CSimpleBuffer* pclBuffer) { CChampGrapheBaseCommun::LibereSeries(pclBuffer); }
// One pair of slots serves a whole family of flags: the first argument selects the flag and the
// second is its state. The selector is not checked here and has to be the same number when the
// flag is read back.
void CIChampGraphe::SetComplement(int eComplement, int b) { pclGetGraphe()->SetComplement(eComplement, b != 0); }
bool CIChampGraphe::bGetComplement(int eComplement) { return pclGetGraphe()->bGetComplement(eComplement); }
void CIChampGraphe::NotificationImport() { pclGetGraphe()->NotificationImport(); }
// The element number comes first and the colour second. Both are integers, so swapping them
// compiles without an error.
void CIChampGraphe::SetCouleurElement(int eElement, uint32_t cl) { pclGetGraphe()->SetCouleurElement(eElement, cl); }
uint32_t CIChampGraphe::clGetCouleurElement(int eElement) { return pclGetGraphe()->clGetCouleurElement(eElement); }
void CIChampGraphe::SetPersistance(int b) { pclGetGraphe()->SetPersistance(b != 0); }
bool CIChampGraphe::bGetPersistance() { return pclGetGraphe()->bGetPersistance(); }
void CIChampGraphe::SetAntialias(int b) { pclGetGraphe()->SetAntialias(b != 0); }
bool CIChampGraphe::bGetAntialias() { return pclGetGraphe()->bGetAntialias(); }
void CIChampGraphe::SetEspaceRangeSliderHorizontal(int n) { pclGetGraphe()->SetEspaceRangeSliderHorizontal(n); }
int CIChampGraphe::nGetEspaceRangeSliderHorizontal() { return pclGetGraphe()->nGetEspaceRangeSliderHorizontal(); }
void CIChampGraphe::SetEspaceRangeSliderVertical(int n) { pclGetGraphe()->SetEspaceRangeSliderVertical(n); }
int CIChampGraphe::nGetEspaceRangeSliderVertical() { return pclGetGraphe()->nGetEspaceRangeSliderVertical(); }
void CIChampGraphe::SetPositionnementManuel(int b) { pclGetGraphe()->SetPositionnementManuel(b != 0); }
bool CIChampGraphe::bGetPositionnementManuel() { return pclGetGraphe()->bGetPositionnementManuel(); }
// The margins are four separate settings. With a chart bound, changing all four makes four rounds
// of pull, write and push, not one.
void CIChampGraphe::SetMargeHaut(int n) { pclGetGraphe()->SetMargeHaut(n); }
int CIChampGraphe::nGetMargeHaut() { return pclGetGraphe()->nGetMargeHaut(); }
void CIChampGraphe::SetMargeBas(int n) { pclGetGraphe()->SetMargeBas(n); }
int CIChampGraphe::nGetMargeBas() { return pclGetGraphe()->nGetMargeBas(); }
void CIChampGraphe::SetMargeGauche(int n) { pclGetGraphe()->SetMargeGauche(n); }
int CIChampGraphe::nGetMargeGauche() { return pclGetGraphe()->nGetMargeGauche(); }
void CIChampGraphe::SetMargeDroite(int n) { pclGetGraphe()->SetMargeDroite(n); }
int CIChampGraphe::nGetMargeDroite() { return pclGetGraphe()->nGetMargeDroite(); }
// The title's edges, like the legend's below, are set one by one and not compared: moving a title
// from 10..50 to 200..240 by its top first leaves 200..50 until the bottom follows.
void CIChampGraphe::SetTopTitre(int n) { pclGetGraphe()->SetTopTitre(n); }
int CIChampGraphe::nGetTopTitre() { return pclGetGraphe()->nGetTopTitre(); }
void CIChampGraphe::SetLeftTitre(int n) { pclGetGraphe()->SetLeftTitre(n); }
int CIChampGraphe::nGetLeftTitre() { return pclGetGraphe()->nGetLeftTitre(); }
void CIChampGraphe::SetBottomTitre(int n) { pclGetGraphe()->SetBottomTitre(n); }
int CIChampGraphe::nGetBottomTitre() { return pclGetGraphe()->nGetBottomTitre(); }
void CIChampGraphe::SetRightTitre(int n) { pclGetGraphe()->SetRightTitre(n); }
int CIChampGraphe::nGetRightTitre() { return pclGetGraphe()->nGetRightTitre(); }
void CIChampGraphe::SetTopLegende(int n) { pclGetGraphe()->SetTopLegende(n); }
int CIChampGraphe::nGetTopLegende() { return pclGetGraphe()->nGetTopLegende(); }
void CIChampGraphe::SetLeftLegende(int n) { pclGetGraphe()->SetLeftLegende(n); }
int CIChampGraphe::nGetLeftLegende() { return pclGetGraphe()->nGetLeftLegende(); }
void CIChampGraphe::SetBottomLegende(int n) { pclGetGraphe()->SetBottomLegende(n); }
int CIChampGraphe::nGetBottomLegende() { return pclGetGraphe()->nGetBottomLegende(); }
void CIChampGraphe::SetRightLegende(int n) { pclGetGraphe()->SetRightLegende(n); }
int CIChampGraphe::nGetRightLegende() { return pclGetGraphe()->nGetRightLegende(); }
void CIChampGraphe::SetHauteurRef(int n) { pclGetGraphe()->SetHauteurRef(n); }
int CIChampGraphe::nGetHauteurRef() { return pclGetGraphe()->nGetHauteurRef(); }
void CIChampGraphe::SetLargeurRef(int n) { pclGetGraphe()->SetLargeurRef(n); }
int CIChampGraphe::nGetLargeurRef() { return pclGetGraphe()->nGetLargeurRef(); }
void CIChampGraphe::SetStoppeSurGraduationX(int b) { pclGetGraphe()->SetStoppeSurGraduationX(b != 0); }
bool CIChampGraphe::bGetStoppeSurGraduationX() { return pclGetGraphe()->bGetStoppeSurGraduationX(); }
// The percentage is not clamped here: 150 is passed on as 150.
void CIChampGraphe::SetPourcentageTrou(int n) { pclGetGraphe()->SetPourcentageTrou(n); }
int CIChampGraphe::nGetPourcentageTrou() { return pclGetGraphe()->nGetPourcentageTrou(); }
void CIChampGraphe::SetCouleurBordureAuto(int b) { pclGetGraphe()->SetCouleurBordureAuto(b != 0); }
bool CIChampGraphe::bGetCouleurBordureAuto() { return pclGetGraphe()->bGetCouleurBordureAuto(); }
void CIChampGraphe::SetDessinValeurNulle(int n) { pclGetGraphe()->SetDessinValeurNulle(n); }
int CIChampGraphe::eGetDessinValeurNulle() { return pclGetGraphe()->eGetDessinValeurNulle(); }
// The rectangle is written through prc, which is handed over untested. The names on the control's
// side are not uniform: the chart and the title use operations ending in Api, the legend one
// without it.
void CIChampGraphe::GetRectGraphe(RECT* prc) { pclGetGraphe()->GetRectGrapheApi(prc); }
void CIChampGraphe::GetRectLegende(RECT* prc) { pclGetGraphe()->GetRectLegende(prc); }
void CIChampGraphe::GetRectTitre(RECT* prc) { pclGetGraphe()->GetRectTitreApi(prc); }
void CIChampGraphe::SetDegradeHorizontal(int b) { pclGetGraphe()->SetDegradeHorizontal(b != 0); }
bool CIChampGraphe::bGetDegradeHorizontal() { return pclGetGraphe()->bGetDegradeHorizontal(); }
void CIChampGraphe::SetEchelleTemporelle(int b) { pclGetGraphe()->SetEchelleTemporelle(b != 0); }
bool CIChampGraphe::bGetEchelleTemporelle() { return pclGetGraphe()->bGetEchelleTemporelle(); }
void CIChampGraphe::SetPhong(int b) { pclGetGraphe()->SetPhong(b != 0); }
bool CIChampGraphe::bGetPhong() { return pclGetGraphe()->bGetPhong(); }
void CIChampGraphe::SetPourcentageBiseau(int n) { pclGetGraphe()->SetPourcentageBiseau(n); }
int CIChampGraphe::nGetPourcentageBiseau() { return pclGetGraphe()->nGetPourcentageBiseau(); }
void CIChampGraphe::SetOrientationGraduationsX(int n) { pclGetGraphe()->SetOrientationGraduationsX(n); }
int CIChampGraphe::eGetOrientationGraduationsX() { return pclGetGraphe()->eGetOrientationGraduationsX(); }
void CIChampGraphe::SetOrientationGraduationsY(int n) { pclGetGraphe()->SetOrientationGraduationsY(n); }
int CIChampGraphe::eGetOrientationGraduationsY() { return pclGetGraphe()->eGetOrientationGraduationsY(); }
void CIChampGraphe::SetMasqueGraduations(const wchar_t* psz) { pclGetGraphe()->SetMasqueGraduations(psz); }
const wchar_t* CIChampGraphe::pcszGetMasqueGraduations() { return pclGetGraphe()->pcszGetMasqueGraduations(); }
void CIChampGraphe::SetExcentrageGlobal(int n) { pclGetGraphe()->SetExcentrageGlobal(n); }
int CIChampGraphe::nGetExcentrageGlobal() { return pclGetGraphe()->nGetExcentrageGlobal(); }
void CIChampGraphe::SetTailleLegendeAuto(int b) { pclGetGraphe()->SetTailleLegendeAuto(b != 0); }
bool CIChampGraphe::bTailleLegendeAuto() { return pclGetGraphe()->bTailleLegendeAuto(); }
void CIChampGraphe::SetLegendeBordArrondi(int b) { pclGetGraphe()->SetLegendeBordArrondi(b != 0); }
bool CIChampGraphe::bLegendeBordArrondi() { return pclGetGraphe()->bLegendeBordArrondi(); }
void CIChampGraphe::SetAlgoGrapheBulle(int n) { pclGetGraphe()->SetAlgoGrapheBulle(n); }
int CIChampGraphe::eGetAlgoGrapheBulle() { return pclGetGraphe()->eGetAlgoGrapheBulle(); }
void CIChampGraphe::SetEchelleTailleBulle(int n) { pclGetGraphe()->SetEchelleTailleBulle(n); }
int CIChampGraphe::nGetEchelleTailleBulle() { return pclGetGraphe()->nGetEchelleTailleBulle(); }
void CIChampGraphe::SetUneInstanceParLigne(int b) { pclGetGraphe()->SetUneInstanceParLigne(b != 0); }
bool CIChampGraphe::bGetUneInstanceParLigne() { return pclGetGraphe()->bGetUneInstanceParLigne(); }
void CIChampGraphe::SetAutoriseChevauchementEtiquettes(int b) {
    pclGetGraphe()->SetAutoriseChevauchementEtiquettes(b != 0);
}
bool CIChampGraphe::bGetAutoriseChevauchementEtiquettes() {
    return pclGetGraphe()->bGetAutoriseChevauchementEtiquettes();
}
void CIChampGraphe::SetEtiquettesSecteurExterieures(int b) { pclGetGraphe()->SetEtiquettesSecteurExterieures(b != 0); }
bool CIChampGraphe::bGetEtiquettesSecteurExterieures() { return pclGetGraphe()->bGetEtiquettesSecteurExterieures(); }
void CIChampGraphe::SetLargeurEmbout(int n) { pclGetGraphe()->SetLargeurEmbout(n); }
int CIChampGraphe::nGetLargeurEmbout() { return pclGetGraphe()->nGetLargeurEmbout(); }
void CIChampGraphe::SetHauteurEmbout(int n) { pclGetGraphe()->SetHauteurEmbout(n); }
int CIChampGraphe::nGetHauteurEmbout() { return pclGetGraphe()->nGetHauteurEmbout(); }
void CIChampGraphe::SetPremiereValeurNonDessinee(int b) { pclGetGraphe()->SetPremiereValeurNonDessinee(b != 0); }
bool CIChampGraphe::bGetPremiereValeurNonDessinee() { return pclGetGraphe()->bGetPremiereValeurNonDessinee(); }
void CIChampGraphe::SetAlgoEntonnoir(int n) { pclGetGraphe()->SetAlgoEntonnoir(n); }
int CIChampGraphe::eGetAlgoEntonnoir() { return pclGetGraphe()->eGetAlgoEntonnoir(); }
void CIChampGraphe::SetPasZ(double d) { pclGetGraphe()->SetPasZ(d); }
double CIChampGraphe::dGetPasZ() { return pclGetGraphe()->dGetPasZ(); }
void CIChampGraphe::SetOrigineZMin(double d) { pclGetGraphe()->SetOrigineZMin(d); }
double CIChampGraphe::dGetOrigineZMin() { return pclGetGraphe()->dGetOrigineZMin(); }
void CIChampGraphe::SetOrigineZMax(double d) { pclGetGraphe()->SetOrigineZMax(d); }
double CIChampGraphe::dGetOrigineZMax() { return pclGetGraphe()->dGetOrigineZMax(); }
// These rotations reach other operations than Set3DXRotation, so a value written here is not the
// one dGet3DXRotation asks for.
void CIChampGraphe::SetRotationX(double d) { pclGetGraphe()->SetRotationX(d); }
double CIChampGraphe::dGetRotationX() { return pclGetGraphe()->dGetRotationX(); }
void CIChampGraphe::SetRotationY(double d) { pclGetGraphe()->SetRotationY(d); }
double CIChampGraphe::dGetRotationY() { return pclGetGraphe()->dGetRotationY(); }
void CIChampGraphe::SetRotationZ(double d) { pclGetGraphe()->SetRotationZ(d); }
double CIChampGraphe::dGetRotationZ() { return pclGetGraphe()->dGetRotationZ(); }
// The three plane grids are numbers, not flags like SetQuadrillageX: reducing them with b != 0
// would turn 2 or 3 into 1 and lose the choice.
void CIChampGraphe::SetQuadrillageXY(int n) { pclGetGraphe()->SetQuadrillageXY(n); }
int CIChampGraphe::nGetQuadrillageXY() { return pclGetGraphe()->nGetQuadrillageXY(); }
void CIChampGraphe::SetQuadrillageXZ(int n) { pclGetGraphe()->SetQuadrillageXZ(n); }
int CIChampGraphe::nGetQuadrillageXZ() { return pclGetGraphe()->nGetQuadrillageXZ(); }
void CIChampGraphe::SetQuadrillageYZ(int n) { pclGetGraphe()->SetQuadrillageYZ(n); }
int CIChampGraphe::nGetQuadrillageYZ() { return pclGetGraphe()->nGetQuadrillageYZ(); }
void CIChampGraphe::SetRepereDirect(int b) { pclGetGraphe()->SetRepereDirect(b != 0); }
bool CIChampGraphe::bGetRepereDirect() { return pclGetGraphe()->bGetRepereDirect(); }
void CIChampGraphe::SetMaillageSurface(int b) { pclGetGraphe()->SetMaillageSurface(b != 0); }
bool CIChampGraphe::bGetMaillageSurface() { return pclGetGraphe()->bGetMaillageSurface(); }
void CIChampGraphe::SetRotationSouris(int b) { pclGetGraphe()->SetRotationSouris(b != 0); }
bool CIChampGraphe::bGetRotationSouris() { return pclGetGraphe()->bGetRotationSouris(); }
bool CIChampGraphe::bGetAnimation() { return pclGetGraphe()->bGetAnimation(); }
void CIChampGraphe::SetAnimation(int b) { pclGetGraphe()->SetAnimation(b != 0); }
bool CIChampGraphe::bGetAvecMire() { return pclGetGraphe()->bGetAvecMire(); }
void CIChampGraphe::SetAvecMire(int b) { pclGetGraphe()->SetAvecMire(b != 0); }
// The slot says MireMultiple where the control says AvecMireMultiple. The getter and the setter
// both make that change of name and have to keep pointing to the same pair; bGetAvecMire is
// another setting.
bool CIChampGraphe::bGetMireMultiple() { return pclGetGraphe()->bGetAvecMireMultiple(); }
void CIChampGraphe::SetMireMultiple(int b) { pclGetGraphe()->SetAvecMireMultiple(b != 0); }
// Unlike SetRepereDirect just above, this takes a choice among several values, so the int goes
// through whole.
void CIChampGraphe::SetRepereOrthonorme(int n) { pclGetGraphe()->SetRepereOrthonorme(n); }
int CIChampGraphe::eGetRepereOrthonorme() { return pclGetGraphe()->eGetRepereOrthonorme(); }
void CIChampGraphe::SetModeProjectionNuage3D(int n) { pclGetGraphe()->SetModeProjectionNuage3D(n); }
int CIChampGraphe::eGetModeProjectionNuage3D() { return pclGetGraphe()->eGetModeProjectionNuage3D(); }
void CIChampGraphe::SetNbNiveauEchelleTemporelle(int n) { pclGetGraphe()->SetNbNiveauEchelleTemporelle(n); }
int CIChampGraphe::nGetNbNiveauEchelleTemporelle() { return pclGetGraphe()->nGetNbNiveauEchelleTemporelle(); }
// The value is unsigned in both directions: a caller passing -1 sends 4294967295, and no test here
// catches it.
void CIChampGraphe::SetTempsReel(uint32_t n) { pclGetGraphe()->SetTempsReel(n); }
uint32_t CIChampGraphe::nGetTempsReel() { return pclGetGraphe()->nGetTempsReel(); }
void CIChampGraphe::SetModeAffichageEchelleTemporelle(int n) { pclGetGraphe()->SetModeAffichageEchelleTemporelle(n); }
int CIChampGraphe::eGetModeAffichageEchelleTemporelle() { return pclGetGraphe()->eGetModeAffichageEchelleTemporelle(); }
void CIChampGraphe::SetTypeAxeSecondaire(int n) { pclGetGraphe()->SetTypeAxeSecondaire(n); }
int CIChampGraphe::eGetTypeAxeSecondaire() { return pclGetGraphe()->eGetTypeAxeSecondaire(); }

// The answer is an untyped pointer, which the caller casts to the interface it asked for by
// number. The compiler cannot check that pairing, so the number and the cast have to be changed
// together.
void* CIChampGraphe::vpiGetInterfaceGenerique(int n) { return pclGetGraphe()->vpiGetInterfaceGenerique(n); }
