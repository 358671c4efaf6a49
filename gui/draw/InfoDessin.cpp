/*
 * Gives drawing code a painter on whatever target the context was built for, and moves rectangles
 * and clips by the context's offset. The painter is made on first need by piGetPeintreNoRef, on
 * which clipping and drawing sequences rely, and is kept until the context releases it. The static
 * factories borrow the painter service for a single call and give it back before returning. The
 * cached library shop and the scratch painter are shared by the whole module and live until
 * OBJ_TermineDessin.
 */
#include "gui/draw/InfoDessin.h"

#include <QtGui/QRegion>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/gdi/Matrice.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/draw/HashTableFont.h"

namespace {

// The message of a missing painter service (gui/messages.txt).
constexpr unsigned kMessagePeintreAbsent = 6198;

// The library shop, cached on first use, and the scratch painter. Both are
// cleared at the module's last stop (OBJ_TermineDessin).
ILibShop* gpiLibShopDessin = nullptr;
// Holds the single reference that s_piGetPeintreTemp lends out uncounted.
IPeintre* gpiPeintreTemp = nullptr;

// Adds the message to what the shop's query put in the error.
void SignalePeintreAbsent(CXError* pclErreur) {
    if (pclErreur) pclErreur->AddUserMessage(KLL_pstGetMyModuleInfo(), kMessagePeintreAbsent);
}

tagRECT stDecale(const tagRECT& r, int dx, int dy) { return tagRECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
CRectangle2D clRect(const tagRECT& r) { return CRectangle2D(r); }

}  // namespace

// The module's first start and last stop (gui/composante/ModuleOBJ.cpp):
// the font cache table, the scratch painter and the cached library shop.
void OBJ_DemarreDessin() { CTHashTableFont::s_Cree(); }
void OBJ_TermineDessin() {
    CInfoDessin::s_DetruitPeintreTemp();
    CTHashTableFont::s_Detruit();
}

// ---- Construction ----

CInfoDessin::CInfoDessin(void* hDC) { m_hDC = hDC; }

CInfoDessin::CInfoDessin(void* hDC, const tagPOINT& ptOffset, uint32_t dwFlags) {
    m_hDC = hDC;
    m_nOffsetX = ptOffset.x;
    m_nOffsetY = ptOffset.y;
    m_dwFlags = dwFlags;
}

CInfoDessin::CInfoDessin(QPaintDevice* pDevice, const QRegion* pRegion) {
    m_pDevice = pDevice;
    // Just the address is kept, so the region must outlive the bRectVisible calls made on this
    // context.
    m_pRegion = pRegion;
}

// No device or native record is set, so a null painter here gives a context on which nothing is
// drawn.
CInfoDessin::CInfoDessin(IPeintre* piPeintre) { m_piPeintreExterne = piPeintre; }

CInfoDessin::CInfoDessin(void* pContexteGraphique, int nLargeur, int nHauteur, uint32_t dwFlags) {
    m_pContexteGraphique = pContexteGraphique;
    m_nLargeur = nLargeur;
    m_nHauteur = nHauteur;
    m_dwFlags = dwFlags;
}

CInfoDessin::CInfoDessin(const CInfoDessin& clSource) { _Copie(clSource); }

CInfoDessin& CInfoDessin::operator=(const CInfoDessin& clSource) {
    if (this == &clSource) return *this;
    // Take the reference first: the source may share our painter.
    if (clSource.m_piPeintre) clSource.m_piPeintre->AddRef();
    // Has to come before _InitMembre, which clears the painter pointer without releasing it.
    LiberePeintre();
    _InitMembre();
    _Copie(clSource);
    // With a source painter counted once, the early AddRef makes 2, _Copie makes 3 and this brings
    // it back to 2, one for each context.
    if (m_piPeintre) m_piPeintre->Release();  // _Copie took one more
    return *this;
}

// Overwrites the painter pointer without releasing the old one, so the target must hold none. If
// the source has not made its painter yet, nothing is shared and each context later makes its own.
void CInfoDessin::_Copie(const CInfoDessin& s) {
    m_hDC = s.m_hDC;
    m_nOffsetX = s.m_nOffsetX;
    m_nOffsetY = s.m_nOffsetY;
    m_dwFlags = s.m_dwFlags;
    m_pDevice = s.m_pDevice;
    m_pContexteGraphique = s.m_pContexteGraphique;
    m_nLargeur = s.m_nLargeur;
    m_nHauteur = s.m_nHauteur;
    m_nMotTexte = s.m_nMotTexte;
    m_piPeintreExterne = s.m_piPeintreExterne;
    m_piPeintre = s.m_piPeintre;
    if (m_piPeintre) m_piPeintre->AddRef();
}

void CInfoDessin::_InitMembre() {
    m_hDC = m_hDC2 = nullptr;
    m_nOffsetX = m_nOffsetY = 0;
    m_dwFlags = 0;
    m_pDevice = nullptr;
    m_pContexteGraphique = nullptr;
    m_nLargeur = m_nHauteur = 0;
    m_pRegion = nullptr;
    m_dwFlagsPeripherique = 0;
    m_piPeintre = m_piPeintreExterne = nullptr;
    m_nMotTexte = 0;
    m_dReserve = 0;
    m_clRectInvalidation = CRectF();
    m_bRectInvalidation = false;
}

void CInfoDessin::LiberePeintre() {
    // The member is cleared before Release, so code that runs during the release and comes back to
    // this context finds no painter instead of a dying one.
    IPeintre* pi = m_piPeintre;
    m_piPeintre = nullptr;
    if (pi) pi->Release();
}

// ---- Painter ----

ILibShop* CInfoDessin::__s_piGetLibShop() { return CInformationDLL::ms_piLibShop; }

IMainPnt* CInfoDessin::_s_piGetMainPnt(CXError* pclErreur) {
    // Only a shop that was found is kept; while ms_piLibShop is still null, each call looks again.
    if (!gpiLibShopDessin) gpiLibShopDessin = __s_piGetLibShop();
    IMainPnt* pi = gpiLibShopDessin ? static_cast<IMainPnt*>(gpiLibShopDessin->pQueryProxy(
                                          PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, pclErreur))
                                    : nullptr;
    if (!pi) SignalePeintreAbsent(pclErreur);
    return pi;
}

IPeintre* CInfoDessin::piGetPeintreNoRef(CXError* pclErreur) {
    if (IPeintre* pi = piGetPeintreNoRefNoCreation()) return pi;
    IMainPnt* piMain = _s_piGetMainPnt(pclErreur);
    if (!piMain) return nullptr;
    // The Qt device wins over the native record. With neither, the painter stays null and the next
    // call tries again. The device flags are read only here, so SetFlagsPeripherique has no effect
    // on a painter already made.
    if (m_pDevice) m_piPeintre = piMain->piCreePeintreQt(m_pDevice, m_dwFlagsPeripherique);
    else if (m_hDC) m_piPeintre = piMain->piCreePeintrePeripherique(m_hDC, m_dwFlagsPeripherique);
    piMain->ReleaseMainPnt();
    return m_piPeintre;
}

IPeintre* CInfoDessin::piGetPeintre(CXError* pclErreur) {
    IPeintre* pi = piGetPeintreNoRef(pclErreur);
    if (pi) pi->AddRef();
    return pi;
}

IPeintre* CInfoDessin::piCreePeintreMemoire(const CSize2D& clTaille, int nType, uint32_t dwFlags, CXError* pclErreur) {
    IMainPnt* piMain = _s_piGetMainPnt(pclErreur);
    if (!piMain) return nullptr;
    IPeintre* pi = piMain->piCreePeintreHorsEcran(clTaille.cx, clTaille.cy, nType, dwFlags);
    piMain->ReleaseMainPnt();
    return pi;
}

IImagePNT* CInfoDessin::piCreeImagePNT(IPeintre*, CXError* pclErreur, int) {
    IMainPnt* piMain = _s_piGetMainPnt(pclErreur);
    if (!piMain) return nullptr;
    IImagePNT* pi = piMain->piCreeImageVide();
    piMain->ReleaseMainPnt();
    return pi;
}

IImagePNT* CInfoDessin::piCreeImagePNTFromIImage(IImage* piImage, CXError* pclErreur) {
    IMainPnt* piMain = _s_piGetMainPnt(pclErreur);
    if (!piMain) return nullptr;
    IImagePNT* pi = piMain->piCreeImageDepuisIImage(piImage);
    piMain->ReleaseMainPnt();
    return pi;
}

QPaintDevice* CInfoDessin::pGetDevicePourWidget() { return m_pDevice; }

bool CInfoDessin::s_bEstPNTDisponible(CXError& clErreur) {
    IMainPnt* piMain = _s_piGetMainPnt(&clErreur);
    if (piMain) piMain->ReleaseMainPnt();
    // The pointer is only compared with null; the service has already been given back and must not
    // be called here.
    return piMain != nullptr;
}

bool CInfoDessin::s_bGDIPlusActif(CXError* pclErreur) {
    IMainPnt* piMain = _s_piGetMainPnt(pclErreur);
    if (!piMain) return false;
    const bool b = piMain->bGDIPlusDisponible();
    piMain->ReleaseMainPnt();
    return b;
}

IPolice* CInfoDessin::s_piCreePolice(CXError* pclErreur) {
    IMainPnt* piMain = _s_piGetMainPnt(pclErreur);
    if (!piMain) return nullptr;
    auto* pi = static_cast<IPolice*>(piMain->piCreePoliceService());
    piMain->ReleaseMainPnt();
    return pi;
}

void* CInfoDessin::s_piCreeZoneDessinVirtuelle(CXError* pclErreur) {
    IMainPnt* piMain = _s_piGetMainPnt(pclErreur);
    if (!piMain) return nullptr;
    void* p = piMain->piCreeZoneDessinVirtuelle();
    piMain->ReleaseMainPnt();
    return p;
}

// These five factories return null without touching the error, so a caller must test the result
// and cannot expect a message.
IPeintre* CInfoDessin::s_piCreePeintreFenetre(void*, CXError*) { return nullptr; }
IPeintre* CInfoDessin::s_piCreePeintreDC(void*, const tagRECT*, CXError*) { return nullptr; }
IPeintre* CInfoDessin::s_piCreePeintreBitmap(void*, CXError*) { return nullptr; }
IImagePNT* CInfoDessin::s_piCreeImageBitmap(void*, CXError*) { return nullptr; }
void* CInfoDessin::s_piGetDessinateurCadre(CXError*) { return nullptr; }

IPeintre* CInfoDessin::s_piGetPeintreTemp() {
    // A failed creation leaves the pointer null and is tried again at the next call; no error
    // object is passed, so it goes unreported.
    if (!gpiPeintreTemp) gpiPeintreTemp = piCreePeintreMemoire(CSize2D(1, 1), 0, 0, nullptr);
    return gpiPeintreTemp;
}

void CInfoDessin::s_DetruitPeintreTemp() {
    IPeintre* pi = gpiPeintreTemp;
    gpiPeintreTemp = nullptr;
    if (pi) pi->Release();
    gpiLibShopDessin = nullptr;
}

// ---- Offsets ----

void CInfoDessin::AppliqueOffset(tagPOINT* p) const { p->x += m_nOffsetX, p->y += m_nOffsetY; }
void CInfoDessin::AppliqueOffset(CPointF* p) const { p->x += m_nOffsetX, p->y += m_nOffsetY; }
// All four sides move, so the size is kept: with offset (5, 3), the rectangle 10, 10, 30, 20
// becomes 15, 13, 35, 23. The CRectF form gets the same effect by moving x and y alone, as it
// stores a width and a height.
void CInfoDessin::AppliqueOffset(tagRECT* p) const { *p = stDecale(*p, m_nOffsetX, m_nOffsetY); }
void CInfoDessin::AppliqueOffset(CRectF* p) const { p->x += m_nOffsetX, p->y += m_nOffsetY; }
void CInfoDessin::AppliqueOffset(CRectangle2D* p) const { p->Offset(m_nOffsetX, m_nOffsetY); }
void CInfoDessin::AppliqueOffsetPolygon(CPoint2D* p, int nNb) const {
    for (int i = 0; i < nNb; ++i) p[i].x += m_nOffsetX, p[i].y += m_nOffsetY;
}
void CInfoDessin::AppliqueOffsetInverse(tagRECT* p) const { *p = stDecale(*p, -m_nOffsetX, -m_nOffsetY); }

void CInfoDessin::AppliqueTranslationOffset(IPeintre* piPeintre) const {
    if (!piPeintre) return;
    CMatrice m;
    m.clTranslation(m_nOffsetX, m_nOffsetY);
    // Coordinates that also went through AppliqueOffset would be moved twice: with an offset of 5,
    // a point at 10 would land at 20.
    piPeintre->SetTransformation(&m);
}

// ---- Clipping ----

int CInfoDessin::nSauveClipping(int) {
    // The result says only whether a state was saved, not which one, so nested saves must be
    // restored innermost first and once each. The context's offset is not part of what is saved: a
    // caller that used AjouterOffset in between has to undo it itself.
    IPeintre* pi = piGetPeintreNoRef(nullptr);
    if (!pi) return 0;
    pi->SauveEtat();
    return 1;
}

int CInfoDessin::nSauveClippingEtIntersectRect(const tagRECT* pRect, int nReserve) {
    const int nJeton = nSauveClipping(nReserve);
    // Without a saved state no clip is set, since RestaureClipping would ignore the token 0 and
    // leave the clip in place.
    if (nJeton) ClipIntersectRect(pRect);
    return nJeton;
}

int CInfoDessin::nSauveClippingEtExcludeRect(const tagRECT* pRect, int nReserve) {
    const int nJeton = nSauveClipping(nReserve);
    if (nJeton) ClipExcludeRect(pRect);
    return nJeton;
}

void CInfoDessin::ClipIntersectRect(const tagRECT* pRect) {
    IPeintre* pi = pRect ? piGetPeintreNoRef(nullptr) : nullptr;
    // The offset is added at the moment of the call; a later AjouterOffset does not move a clip
    // already set.
    if (pi) pi->ClipRectangle(clRect(stDecale(*pRect, m_nOffsetX, m_nOffsetY)), CLIP_INTERSECTE);
}

void CInfoDessin::ClipExcludeRect(const tagRECT* pRect) {
    IPeintre* pi = pRect ? piGetPeintreNoRef(nullptr) : nullptr;
    if (pi) pi->ClipRectangle(clRect(stDecale(*pRect, m_nOffsetX, m_nOffsetY)), CLIP_EXCLUT);
}

void CInfoDessin::RestaureClipping(int nJeton, int) {
    if (nJeton == 0) return;
    // This must reach the painter that saved the state. Calling LiberePeintre in between would
    // make a new painter here and restore a state it never saved.
    if (IPeintre* pi = piGetPeintreNoRef(nullptr)) pi->RestaureEtat();
}

bool CInfoDessin::bRectVisible(const tagRECT* pRect) const {
    if (!pRect || !m_pRegion) return true;
    // The region is compared in surface coordinates, hence the offset. With left 0, right 10 and
    // an offset of 5, r runs from 5 to 15 and the Qt rectangle covers pixels 5 to 14.
    const tagRECT r = stDecale(*pRect, m_nOffsetX, m_nOffsetY);
    // Right and bottom are outside: the Qt rectangle runs to right - 1, bottom - 1.
    return m_pRegion->intersects(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
}

// ---- Drawing sequences ----

void CInfoDessin::DemarreDessin() {
    // Each opening needs its own TermineDessin on the same painter.
    if (IPeintre* pi = piGetPeintreNoRef(nullptr)) pi->OuvreDessin();
}

void CInfoDessin::TermineDessin() {
    if (IPeintre* pi = piGetPeintreNoRef(nullptr)) pi->FermeDessin();
}

void CInfoDessin::s_RedemarreDessinEnCours(IPeintre* piPeintre, int nNb) {
    if (!piPeintre) return;
    // The painter is taken as external, so the end of this local context does not release it. A
    // count of zero or less opens nothing.
    CInfoDessin clInfo(piPeintre);
    for (int i = 0; i < nNb; ++i) clInfo.DemarreDessin();
}

void CInfoDessin::s_ClonePeintre(IPeintre* piDestination, IPeintre* piSource, const CRectangle2D& rSource,
                                 const CRectangle2D& rDestination) {
    if (!piDestination || !piSource) return;
    // The copy's mode record: its size word alone.
    const int32_t anParametres[3] = {12, 0, 0};
    // Opening and closing stay paired even when the source has no surface; in that case nothing is
    // copied. The surface arrives with a reference, released once the copy is done.
    piDestination->OuvreDessin();
    if (ISurfacePNT* piSurface = piSource->piGetSurface()) {
        piDestination->CopieSurface(piSurface, rSource, rDestination, anParametres, 0, 255);
        piSurface->Release();
    }
    piDestination->FermeDessin();
}

// The handles are neither read nor freed, so they remain the caller's after the null result.
void* hDIBFromBitmap(void*, void*, void*) { return nullptr; }
void* hReducColor(void*, int) { return nullptr; }
