// The rotary knob: angles, geometry, record and its conversion to and from
// a plain slider.
#include "gui/controles/PotarRotatif.h"

#include <cmath>

#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/CIPotarRotatif.h"
#include "gui/controles/ControleurChampPotentiometreRotatif.h"
#include "gui/controles/VueChampPotar.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/style/StylePotar.h"

namespace kvpotarrot {
namespace {

// About 180 divided by pi: turns the radians of atan2 into degrees.
constexpr double dDEGRES_PAR_RADIAN = 57.29577951471995;

// Clears the style's slider-form flag when the conversion ends, also on an error.
class CFormeLineaire {
public:
    explicit CFormeLineaire(CStylePotarRot* p) : m_p(p) {
        if (m_p) m_p->SetFormeLineaire(true);
    }
    // Sets the flag to false rather than to its earlier value, so two of these objects must not be
    // nested on one style: the inner one would end the slider form for both.
    ~CFormeLineaire() {
        if (m_p) m_p->SetFormeLineaire(false);
    }
    // A copy would clear the flag when destroyed, while the first object still needs it.
    CFormeLineaire(const CFormeLineaire&) = delete;
    CFormeLineaire& operator=(const CFormeLineaire&) = delete;

private:
    CStylePotarRot* m_p;
};

}  // namespace
}  // namespace kvpotarrot

// Only the lower ruler is switched off. The upper one keeps the slider's default, so a new knob
// still reserves a ruler band in UpdateGeometry.
CPotarRotatif::CPotarRotatif() { m_bRegleInf = 0; }

int32_t CPotarRotatif::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CPotarRotatif>(ppObjet); }

const int32_t* CPotarRotatif::pclGetTablePcodeUtilise() {
    static const int32_t s_tab[] = {14, 28, -1};
    return s_tab;
}

bool CPotarRotatif::_bFormeLineaire() const {
    const CStylePotarRot* p = pclGetStylePotarRot();
    return p && p->bGetFormeLineaire();
}

// The type number depends on the same flag as the record's body, so 12 goes with a record without
// angles and 13 with one that has them.
uint32_t CPotarRotatif::dwGetIdSerial() { return _bFormeLineaire() ? 12 : dwGetId(); }

// An aggregate already present is kept, so repeated calls create only one.
void CPotarRotatif::CreateAgregat() {
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIPotarRotatif(this));
}

int CPotarRotatif::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStylePotarRot(piGetContextePolice());
    return 0;
}

// The cast is unchecked: it relies on hResCreateStyle having created the style. Null stays null.
CStylePotarRot* CPotarRotatif::pclGetStylePotarRot() const { return static_cast<CStylePotarRot*>(pclGetStyle()); }

int CPotarRotatif::hResInit() { return CPotar::hResInit() < 0 ? static_cast<int>(0x80004005u) : 0; }

CVueBase* CPotarRotatif::vpclCreateVue(int nType) {
    return nType == 1 || nType == 3 ? new CVueChampPotentiometreRotatif(this) : nullptr;
}

CControleurBase* CPotarRotatif::vpclCreateControleur(int nType) {
    return nType == 1 || nType == 3 ? new CControleurChampPotentiometreRotatif(this) : nullptr;
}

// The const_cast is there to call GetCouleurs from a const method. Without a thumb the result is a
// default CCouleur.
CCouleur CPotarRotatif::clGetColCursor() const {
    const CPotarCurseur* p = pclGetCurseur();
    CCouleur cl;
    if (p) const_cast<CPotarCurseur*>(p)->GetCouleurs(nullptr, nullptr, &cl);
    return cl;
}

void CPotarRotatif::SetColCursor(CCouleur cl) {
    if (CPotarCurseur* p = pclGetCurseur()) p->SetCouleurFond(cl);
}

// ---------------------------------------------------------------------------
// Angles and geometry

int CPotarRotatif::nGetAngleForValue(int64_t nValeur) const {
    // Equal bounds would divide by zero below; the pointer then rests at the start angle.
    if (m_nMax == m_nMin) return m_nAngleMin;
    // Linear interpolation in 64 bits, so that wide bounds do not overflow; the division drops the
    // fraction. With bounds 0 to 100 and angles 225 to 495, value 50 gives 225 + 50 * 270 / 100 =
    // 360.
    int64_t a = m_nAngleMin + (nValeur - m_nMin) * (int64_t{m_nAngleMax} - m_nAngleMin) / (int64_t{m_nMax} - m_nMin);
    // Brought back in whole turns; a value far out of the bounds takes as
    // many steps as it needs, counted at once.
    if (a > int64_t{m_nAngleMin} + 360) a -= ((a - m_nAngleMin - 360 + 359) / 360) * 360;
    // Rounds the missing turns up. With the same settings, value -10 gives 198, which is 27 short
    // of the start, so one turn is added and the result is 558.
    if (a < m_nAngleMin) a += ((m_nAngleMin - a + 359) / 360) * 360;
    return static_cast<int>(a);
}

int CPotarRotatif::nGetValFromAngle(double dAngle) const {
    // An empty sweep would divide by zero below; every angle then stands for the minimum.
    if (m_nAngleMax == m_nAngleMin) return m_nMin;
    const double d = (dAngle - m_nAngleMin) * static_cast<double>(int64_t{m_nMax} - m_nMin);
    // Converting a double outside the int32 range, or NaN, to an integer is undefined, so the
    // product is limited first and NaN becomes 0.
    const double dBorne = std::isnan(d) ? 0.0 : d < double{INT32_MIN} ? double{INT32_MIN} : d > double{INT32_MAX} ? double{INT32_MAX} : d;
    // The division truncates instead of rounding: with bounds 0 to 100 and angles 225 to 495, 360
    // degrees gives 13500 / 270 = 50, but 359 gives 13400 / 270 = 49. The sum is in 64 bits
    // because adding the minimum can leave the int range.
    const int64_t n = static_cast<int64_t>(static_cast<int32_t>(dBorne)) / (int64_t{m_nAngleMax} - m_nAngleMin) + m_nMin;
    return static_cast<int>(n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : n);
}

double CPotarRotatif::fGetAngleForPos(int nX, int nY) const {
    double a = 0;
    // The exact centre has no direction and counts as 0 before the base angle is removed. A point
    // straight above gives -90; minus a base of -90 that is 0, and one turn brings it to 360 for a
    // start of 225.
    if (nX != m_nCentreX || nY != m_nCentreY)
        a = std::atan2(static_cast<double>(nY) - m_nCentreY, static_cast<double>(nX) - m_nCentreX) * kvpotarrot::dDEGRES_PAR_RADIAN;
    a -= m_nAngleBase;
    while (a > m_nAngleMin + 360.0) a -= 360.0;
    while (a < m_nAngleMin) a += 360.0;
    return a;
}

// The remainder keeps the sign in C++, hence the correction: -90 becomes 270. The end angle is not
// adjusted, so set the start first and SetAngleMax after it.
void CPotarRotatif::SetAngleMin(int n) {
    n %= 360;
    if (n < 0) n += 360;
    m_nAngleMin = n;
}

void CPotarRotatif::SetAngleBase(int n) {
    n %= 360;
    if (n < 0) n += 360;
    m_nAngleBase = n;
}

// Both ends of the range are kept: an end equal to the start is an empty sweep, start + 360 a full
// turn. With a start of 225, 135 becomes 495 and 600 becomes 240.
void CPotarRotatif::SetAngleMax(int n) {
    int64_t a = n;
    const int64_t nHaut = int64_t{m_nAngleMin} + 360;
    if (a > nHaut) a -= ((a - nHaut + 359) / 360) * 360;
    if (a < m_nAngleMin) a += ((m_nAngleMin - a + 359) / 360) * 360;
    m_nAngleMax = static_cast<int>(a);
}

void CPotarRotatif::UpdateGeometry(int, int) {
    int nLargeur = 0, nHauteur = 0;
    GetTailleZoneClient(&nLargeur, &nHauteur);
    m_nCentreX = nLargeur / 2;
    m_nCentreY = nHauteur / 2;
    // Half the smaller side, less one pixel at each edge. A 102 by 80 area gives 39; with a ruler
    // shown, the band takes int(7.8) = 7 and leaves a radius of 32.
    m_nRayon = ((nLargeur < nHauteur ? nLargeur : nHauteur) - 2) / 2;
    m_nAngleCurseur = nGetAngleForValue(m_nValeur);
    // Cleared first, so that hiding both rulers gives the whole radius back to the knob.
    m_nBandeRegle = 0;
    if (m_bRegleSup || m_bRegleInf) {
        m_nBandeRegle = static_cast<int>(m_nRayon * 0.2);
        m_nRayon -= m_nBandeRegle;
    }
}

// ---------------------------------------------------------------------------
// Record and conversion

void CPotarRotatif::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CPotar::_vSerialize(clBuffer, clOptions);
    if (_bFormeLineaire()) return;
    // The leading zero is a placeholder that the reader skips; the eight fields after it must keep
    // this order.
    clBuffer << int32_t{0} << m_nAngleMin << m_nAngleMax << m_nAngleBase << m_bCercleInterne << m_bContourSecteurs
             << m_nBandeRegle << m_nRayon << m_eCursorType;
}

void CPotarRotatif::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CPotar::_vDeserialize(clBuffer, clOptions);
    if (_bFormeLineaire()) return;
    int32_t an[9] = {};
    // The nine words are read in one block, so a short record changes none of the knob's fields,
    // although the slider's part has already been applied.
    if (!clBuffer.Get(an, sizeof an)) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, 0, static_cast<unsigned>(sizeof an));
    }
    // Assigned directly, without the setters' normalisation, so the angles come back exactly as
    // written.
    m_nAngleMin = an[1];
    m_nAngleMax = an[2];
    m_nAngleBase = an[3];
    m_bCercleInterne = an[4];
    m_bContourSecteurs = an[5];
    m_nBandeRegle = an[6];
    m_nRayon = an[7];
    m_eCursorType = an[8];
}

// The flag must be up before the read starts: _vDeserialize then stops after the slider's part,
// and the knob keeps its own angles.
void CPotarRotatif::xCreateFromPotarLin(CSimpleBuffer& clBuffer) {
    kvpotarrot::CFormeLineaire clForme(pclGetStylePotarRot());
    xFromBuffer(&clBuffer);
}

void CPotarRotatif::xSaveAsPotarLin(CSimpleBuffer* pclBuffer) {
    kvpotarrot::CFormeLineaire clForme(pclGetStylePotarRot());
    xToBuffer(pclBuffer);
}

// ---------------------------------------------------------------------------
// Properties the knob does not offer

void CPotarRotatif::xSet_PropVertical(const CAny&, const STProp*) { throw CXPropNomImplemente(); }
// Reading throws as well as writing, although the orientation still travels in the record through
// the slider's part.
void CPotarRotatif::xGet_PropVertical(CAny*, const STProp*) { throw CXPropNomImplemente(); }
void CPotarRotatif::xSet_PropImage(const CAny&, const STProp*) { throw CXPropNomImplemente(); }
void CPotarRotatif::xGet_PropImage(CAny*, const STProp*) { throw CXPropNomImplemente(); }
void CPotarRotatif::xSet_PropImageFond(const CAny&, const STProp*) { throw CXPropNomImplemente(); }
void CPotarRotatif::xGet_PropImageFond(CAny*, const STProp*) { throw CXPropNomImplemente(); }
void CPotarRotatif::xSet_PropImageEtat(const CAny&, const STProp*) { throw CXPropNomImplemente(); }
void CPotarRotatif::xGet_PropImageEtat(CAny*, const STProp*) { throw CXPropNomImplemente(); }

// The factory's creation function for type 13.
int32_t OBJ_hResCreateInstancePotarRotatif(void** ppObjet) { return CPotarRotatif::hResCreateInstance(ppObjet); }
