/*
 * Drives one symbology object through fixed stages: choose the type, hand over the text, generate
 * the sequence, lay it out in the destination rectangle, then paint. A setter stores its value
 * first and then reruns only the stages that depend on it, so a value given too early still counts
 * later. Each type change destroys the symbology and resets ratio, row height, module width and
 * correction level, so those settings must follow the type. An int result other than 0 from a
 * stage is an error code and stops the sequence.
 */
#include "barcodes/objet/CodeBarre.h"

#include <atomic>
#include <new>

#include "barcodes/aztec/CodeAztecCode.h"
#include "barcodes/entree/InfoDessin.h"
#include "barcodes/lineaire/FabriqueLineaire.h"
#include "barcodes/datamatrix/CodeDataMatrix.h"
#include "barcodes/matrix/CodePDF417.h"
#include "barcodes/maxicode/CodeMaxiCode.h"
#include "barcodes/qr/CodeQRCode.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/ParamCodeBarre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/runtime/MyModuleInfo.h"

namespace {

using Verrou = std::lock_guard<std::recursive_mutex>;

// The symbologies the module builds. Each comes with its own area; until
// then its type is refused like an unknown one.
CCodeBarreBase* s_pclCreeSymbologieModule(int eType, CReglagesCodeBarre* p) {
    // A failed allocation gives null like an unknown type, so _nSetTypeCodeBarre answers
    // CB_ERR_TYPE for both.
    switch (eType) {
    case CB_QRCODE: return new (std::nothrow) CCodeQRCode(p);
    case CB_MAXICODE: return new (std::nothrow) CCodeMaxiCode(p);
    case CB_AZTEC: return new (std::nothrow) CCodeAztecCode(p);
    case CB_PDF417: return new (std::nothrow) CCodePDF417(p);
    case CB_DATAMATRIX: return new (std::nothrow) CCodeDataMatrix(p);
    default: return pclCreeSymbologieLineaire(eType, p);
    }
}

// Shared by all the objects of the process, whose mutexes protect only themselves, hence the
// atomic. It is read at each type change; symbologies already made stay as they are.
std::atomic<CCodeBarre::PFN_CREESYMBOLOGIE> g_pfnFabrique{nullptr};

// The text factor when the caller gives none: the single-precision 6.92.
constexpr double FACTEUR_TEXTE_DEFAUT = static_cast<double>(6.92f);

// An all-zero rectangle stands for "no rectangle given". It counts as such only in
// calculation-only mode; otherwise it is laid out like any other.
bool s_bRectNul(const tagRECT& rc) { return rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0; }

}  // namespace

void CCodeBarre::s_SetFabriqueSymbologie(PFN_CREESYMBOLOGIE pfn) { g_pfnFabrique = pfn; }

CCodeBarre::CCodeBarre(int bCalculSeul) : m_bCalculSeul(bCalculSeul) {}

// The pointer is null until a type is accepted, and after a refused one; deleting null does
// nothing.
CCodeBarre::~CCodeBarre() { delete m_pclCodeBarreBase; }

// There is no reference count: the first call destroys the object, so it must come from new and no
// pointer to it may be used afterwards. The lock is not taken, since the mutex dies with the
// object.
void CCodeBarre::Release() { delete this; }

// Either pointer may be null when the caller wants only one of the two numbers.
void CCodeBarre::GetMatrixDimensions(int* pnNbRow, int* pnNbCol) {
    if (pnNbRow) *pnNbRow = m_nNbRow;
    if (pnNbCol) *pnNbCol = m_nNbCol;
}

// Sets the message and gives the code together, so that a caller can refuse in a single return.
int CCodeBarre::_nNonGenere() {
    pszSetLastErrorMessage(CB_MSG_NON_GENERE);
    return CB_ERR_NON_GENERE;
}

// The check digits belong to the previous text, so they go with it. The symbology does not see the
// new text until its own nSetChaine is called.
void CCodeBarre::_StockeChaine(const wchar_t* pszChaine) {
    m_sLastErrorMessage.Vide();
    m_sCheckDigits.Vide();
    m_sChaine = pszChaine;
}

// ---- Type ----

int CCodeBarre::_nSetTypeCodeBarre(int eType, unsigned int dwOptions) {
    m_sLastErrorMessage.Vide();
    m_eTypeCodeBarre = eType;
    // A direction without any alignment bit gets centre. This comes before the mask below, which
    // can still remove the bit when the symbology does not take it.
    if (!(dwOptions & CB_OPT_ALIGNH)) dwOptions |= CB_OPT_ALIGNH_CENTRE;
    if (!(dwOptions & CB_OPT_ALIGNV)) dwOptions |= CB_OPT_ALIGNV_CENTRE;
    m_dwOptions = dwOptions;
    // Zero means "not set" here. The symbology receives this object when it is built, and a value
    // other than 0 found afterwards is kept; otherwise the type's default fills it in.
    m_dRowHeight = 0;
    m_nRowWidth = 0;
    m_dRatio = 0;
    m_nErrorCorrectionLevel = -1;
    delete m_pclCodeBarreBase;
    // Cleared at once, so that a refused type leaves no dangling pointer and _bGenere answers
    // false.
    m_pclCodeBarreBase = nullptr;
    m_bSequenceGeneree = 0;
    const PFN_CREESYMBOLOGIE pfn = g_pfnFabrique.load();
    // An installed factory may answer null for a type it does not handle; the module's own choice
    // then applies.
    if (pfn) m_pclCodeBarreBase = pfn(eType, this);
    if (!m_pclCodeBarreBase) m_pclCodeBarreBase = s_pclCreeSymbologieModule(eType, this);
    if (!m_pclCodeBarreBase) {
        pszSetLastErrorMessage(CB_MSG_TYPE, eType);
        return CB_ERR_TYPE;
    }
    // The symbology gets only the options it knows. For example, vertical plus returned, with a
    // mask lacking the returned bit, leaves vertical and the alignments.
    m_dwOptions = m_pclCodeBarreBase->vnGetOptionsMask() & m_dwOptions;
    m_pclCodeBarreBase->SetOptions(m_dwOptions);
    if (m_dRatio == 0) m_dRatio = m_pclCodeBarreBase->vfGetDefaultRatio();
    if (m_dRowHeight == 0) m_dRowHeight = m_pclCodeBarreBase->vfGetDefaultRowHeight();
    return 0;
}

// Needs a symbology. The result goes into two flags: this object's, which nPaintDC tests, and the
// symbology's own. A failure clears both, so an earlier symbol no longer counts as generated.
int CCodeBarre::_nGenere() {
    const int n = m_pclCodeBarreBase->vnGenereSequence();
    m_bSequenceGeneree = n == 0;
    m_pclCodeBarreBase->m_bSequenceGeneree = n == 0;
    return n;
}

// Layout works on the generated sequence, so a failed generation returns before it. The stored
// rectangle and options are used again.
int CCodeBarre::_nUpdateSequenceBarCode() {
    if (const int n = _nGenere()) return n;
    return m_pclCodeBarreBase->nCalculateDimensions(m_rcDestination, m_dwOptions);
}

// ---- Initialising ----

int CCodeBarre::nInit(eTYPECODEBARRE eType, const wchar_t* pszChaine, const tagRECT& rc, unsigned int dwOptions,
                      int nNbRow, int nNbCol) {
    // The mutex is recursive because this method runs under nInitComplet's lock and itself calls
    // nSetRectangleDestination, which locks again.
    Verrou v(m_mutex);
    const tagRECT rcDestination = rc;  // rc may be the object's own rectangle
    // Text, rows and columns are stored before the type is tried: a refused type still leaves them
    // for the next attempt, and generation finds them in place.
    _StockeChaine(pszChaine);
    m_nNbRow = nNbRow;
    m_nNbCol = nNbCol;
    if (const int n = _nSetTypeCodeBarre(eType, dwOptions)) return n;
    if (const int n = m_pclCodeBarreBase->nSetChaine(m_sChaine.pszGet())) return n;
    if (const int n = _nGenere()) return n;
    m_pclCodeBarreBase->vSetCalculRectAuto(m_bCalculRectAuto);
    // Calculation alone needs no layout. The destination rectangle keeps its previous value on
    // this path.
    if (m_bCalculSeul && s_bRectNul(rcDestination)) return 0;
    return nSetRectangleDestination(rcDestination);
}

int CCodeBarre::nInitComplet(CParamCodeBarre* pclParam) {
    Verrou v(m_mutex);
    // Copied once, because both nInit and the test before the ratio need the same rectangle.
    const tagRECT rc = pclParam->vclGetRect();
    if (const int n = nInit(pclParam->veGetTypeCodeBarre(), pclParam->vpszGetChaine(), rc, pclParam->vdwGetOption(),
                            pclParam->vnGetNbRow(), pclParam->vnGetNbCol()))
        return n;
    // This hands over a reference to release. It is asked for only after nInit has succeeded, so
    // the early return above has nothing to give back; both paths below release it.
    IImagePNT* piImage = pclParam->vpiGetImage();
    if (!_bGenere()) {
        if (piImage) piImage->Release();
        return _nNonGenere();
    }
    // Called with null too, when the set has no picture. Our reference ends just after, so a
    // symbology that keeps the picture needs one of its own.
    const int nImage = m_pclCodeBarreBase->vnSetImage(piImage);
    if (piImage) piImage->Release();
    if (nImage) return nImage;
    if (const int n = m_pclCodeBarreBase->vnSetProportionImage(pclParam->vdGetProportionImage())) return n;
    if (!m_bCalculSeul) {
        nSetCouleurBarre(pclParam->vcoGetCouleurBarre());
        nSetCouleurFond(pclParam->vcoGetCouleurFond());
    }
    // These setters lay the symbol out again, so they are skipped in the very case where nInit
    // skipped the layout. A ratio of 0, or a height or width of 0 or less, leaves what the type
    // change set.
    if (!(m_bCalculSeul && s_bRectNul(rc))) {
        if (const double d = pclParam->vfGetRatio(); d != 0) {
            if (const int n = nSetRatio(d)) return n;
        }
        if (const double d = pclParam->vfGetHeight(); d > 0) {
            if (const int n = nSetRowHeight(d)) return n;
        }
        if (const int w = pclParam->vnGetWidth(); w > 0) {
            if (const int n = nSetRowWidth(w)) return n;
        }
    }
    // Comes last because it may generate again, and that layout then uses the ratio, height and
    // width just stored. With -1 nothing is called: the type change has already set -1.
    const int nNiveau = pclParam->vnGetLevelCorrection();
    return nNiveau != -1 ? nSetErrorCorrectionLevel(nNiveau) : 0;
}

// ---- One setting at a time ----

int CCodeBarre::nSetChaine(const wchar_t* pszChaine) {
    Verrou v(m_mutex);
    _StockeChaine(pszChaine);
    if (!m_pclCodeBarreBase) {
        // No type yet: there is no symbology to take the text; the text is
        // kept for the type that comes.
        pszSetLastErrorMessage(CB_MSG_TYPE, m_eTypeCodeBarre);
        return CB_ERR_TYPE;
    }
    if (const int n = m_pclCodeBarreBase->nSetChaine(m_sChaine.pszGet())) return n;
    return _nUpdateSequenceBarCode();
}

// The new symbology starts without text, so the stored one is handed to it again before
// generating. The destination rectangle survives the change of type.
int CCodeBarre::nSetTypeCodeBarre(eTYPECODEBARRE eType, unsigned int dwOptions) {
    Verrou v(m_mutex);
    if (const int n = _nSetTypeCodeBarre(eType, dwOptions)) return n;
    if (const int n = m_pclCodeBarreBase->nSetChaine(m_sChaine.pszGet())) return n;
    return _nUpdateSequenceBarCode();
}

int CCodeBarre::nSetRectangleDestination(tagRECT rc) {
    Verrou v(m_mutex);
    m_sLastErrorMessage.Vide();
    // Stored even when there is no symbol yet, so that a later text or type change lays out in it.
    m_rcDestination = rc;
    if (!_bGenere()) return _nNonGenere();
    return m_pclCodeBarreBase->nCalculateDimensions(rc, m_dwOptions);
}

// No new layout is needed for a colour, and the lock is not taken.
int CCodeBarre::nSetCouleurBarre(unsigned int cl) {
    m_clCouleurBarre = cl;
    return 0;
}

int CCodeBarre::nSetCouleurFond(unsigned int cl) {
    m_clCouleurFond = cl;
    return 0;
}

int CCodeBarre::nSetRatio(double dRatio) {
    Verrou v(m_mutex);
    m_dRatio = dRatio;
    if (!_bGenere()) return _nNonGenere();
    // A type without a ratio accepts the call and keeps the value unused; the next type change
    // resets it.
    if (!(m_pclCodeBarreBase->vnGetOptionsMask() & CB_OPT_RATIO)) return 0;
    return m_pclCodeBarreBase->nCalculateDimensions(m_rcDestination, m_dwOptions);
}

int CCodeBarre::nSetErrorCorrectionLevel(int nNiveau) {
    Verrou v(m_mutex);
    m_nErrorCorrectionLevel = nNiveau;
    // In these three types the level changes the encoded sequence, so a new layout alone would not
    // do.
    if (m_eTypeCodeBarre != CB_PDF417 && m_eTypeCodeBarre != CB_QRCODE && m_eTypeCodeBarre != CB_AZTEC) return 0;
    // Only the symbology is required, not a generated symbol: a text that failed at one level can
    // thus be tried again at another.
    if (!m_pclCodeBarreBase) return _nNonGenere();
    return _nUpdateSequenceBarCode();
}

int CCodeBarre::nSetRowHeight(double dHauteur) {
    Verrou v(m_mutex);
    m_dRowHeight = dHauteur;
    // The other types keep the height without a new layout and answer 0.
    if (m_eTypeCodeBarre != CB_PDF417) return 0;
    if (!_bGenere()) return _nNonGenere();
    return m_pclCodeBarreBase->nCalculateDimensions(m_rcDestination, m_dwOptions);
}

// Unlike the row height, this leads to a new layout for every type.
int CCodeBarre::nSetRowWidth(int nLargeur) {
    Verrou v(m_mutex);
    m_nRowWidth = nLargeur;
    if (!_bGenere()) return _nNonGenere();
    return m_pclCodeBarreBase->nCalculateDimensions(m_rcDestination, m_dwOptions);
}

// ---- Queries ----

int CCodeBarre::nGetRectangleMin(int& nLargeur, int& nHauteur) {
    Verrou v(m_mutex);
    if (!_bGenere()) return _nNonGenere();
    return m_pclCodeBarreBase->vnGetRectangleMin(nLargeur, nHauteur);
}

int CCodeBarre::nGetOptionsMask() {
    Verrou v(m_mutex);
    if (!_bGenere()) return _nNonGenere();
    return static_cast<int>(m_pclCodeBarreBase->vnGetOptionsMask());
}

int CCodeBarre::nGetPossibleMatrixDimensions(const wchar_t** ppszListe) {
    Verrou v(m_mutex);
    if (!_bGenere()) return _nNonGenere();
    const int n = m_pclCodeBarreBase->vnGetPossibleMatrixDimensions(&m_sPossibleMatrixDimensions);
    // The list points into this object's own string: it holds until the next such query or
    // Release. Without a symbol the caller's pointer is left untouched.
    if (ppszListe) *ppszListe = m_sPossibleMatrixDimensions.pszGet();
    return n;
}

int CCodeBarre::nGetRectDessinCodeBarre(tagRECT& rc) {
    Verrou v(m_mutex);
    if (!_bGenere()) return _nNonGenere();
    return m_pclCodeBarreBase->vnGetRectDessinCodeBarre(rc);
}

// Asking about a type really switches the object to it: the current symbol is destroyed and the
// options fall back to centred. The text is kept but not handed over, so nSetTypeCodeBarre or
// nInit must follow before painting.
int CCodeBarre::nGetTypeOptionsMask(eTYPECODEBARRE eType) {
    Verrou v(m_mutex);
    if (const int n = _nSetTypeCodeBarre(eType, 0)) return n;
    return static_cast<int>(m_pclCodeBarreBase->vnGetOptionsMask());
}

int CCodeBarre::nGetTypePossibleMatrixDimensions(const wchar_t** ppszListe, eTYPECODEBARRE eType) {
    Verrou v(m_mutex);
    if (const int n = _nSetTypeCodeBarre(eType, 0)) return n;
    const int n = m_pclCodeBarreBase->vnGetPossibleMatrixDimensions(&m_sPossibleMatrixDimensions);
    if (ppszListe) *ppszListe = m_sPossibleMatrixDimensions.pszGet();
    return n;
}

int CCodeBarre::nGetTypeDefaultRatio(double* pdRatio, eTYPECODEBARRE eType) {
    Verrou v(m_mutex);
    if (const int n = _nSetTypeCodeBarre(eType, 0)) return n;
    // Read from the symbology and not from m_dRatio, which may hold a value set while it was being
    // built.
    if (pdRatio) *pdRatio = m_pclCodeBarreBase->vfGetDefaultRatio();
    return 0;
}

int CCodeBarre::nGetTypeDefaultRowHeight(double* pdHauteur, eTYPECODEBARRE eType) {
    Verrou v(m_mutex);
    if (const int n = _nSetTypeCodeBarre(eType, 0)) return n;
    if (pdHauteur) *pdHauteur = m_pclCodeBarreBase->vfGetDefaultRowHeight();
    return 0;
}

// Answers 0 when no type has been accepted yet.
double CCodeBarre::vdSetFacteurPourPolice(double dFacteur) {
    return m_pclCodeBarreBase ? m_pclCodeBarreBase->dSetFacteurPolice(dFacteur) : 0;
}

// ---- Painting ----

int CCodeBarre::nPaintPeintre(IPeintre* piPeintre, float fFacteur) {
    Verrou v(m_mutex);
    m_sLastErrorMessage.Vide();
    tagRECT rcFond = m_rcDestination;
    // With automatic calculation, a right or bottom of -1 beside a left or top of 0 means "as
    // large as the symbol". A drawing from 20 to 220 gives a right edge of 200. Only the local
    // copy changes, so the marker stays in m_rcDestination.
    if (m_bCalculRectAuto && _bGenere()) {
        tagRECT rcDessin = {0, 0, 0, 0};
        m_pclCodeBarreBase->vnGetRectDessinCodeBarre(rcDessin);
        if (rcFond.left == 0 && rcFond.right == -1) rcFond.right = rcDessin.right - rcDessin.left;
        if (rcFond.top == 0 && rcFond.bottom == -1) rcFond.bottom = rcDessin.bottom - rcDessin.top;
    }
    const CBrosse clFond{CCouleur(m_clCouleurFond)};
    // The background is filled before the symbol is checked, so the area is covered even when the
    // call then answers an error.
    piPeintre->RemplitRectangle(&clFond, nullptr, CRectangle2D(rcFond));
    if (!_bGenere()) return _nNonGenere();
    // A factor of 0 tells the symbology to draw no text, so without the option the caller's factor
    // is dropped.
    double dFacteur = 0;
    if (m_dwOptions & CB_OPT_TEXTE) dFacteur = fFacteur != 0 ? static_cast<double>(fFacteur) : FACTEUR_TEXTE_DEFAUT;
    return m_pclCodeBarreBase->vnDessine(piPeintre, dFacteur);
}

int CCodeBarre::nPaintDC(void* pDC, float fFacteur) {
    // Having nothing to draw is no error here, whereas nPaintPeintre answers CB_ERR_NON_GENERE for
    // it.
    if (!m_bSequenceGeneree) return 0;
    CXError clErreur(&gstMyModuleInfo40);
    // The painter's main object is the module's, kept by its drawing context.
    IMainPnt* piMain = CInfoDessin::__s_piGetMainPnt(&clErreur);
    IPeintre* piPeintre = piMain ? piMain->piCreePeintrePeripherique(pDC, 0) : nullptr;
    if (!piPeintre) {
        // Without a main object, clErreur has already gone to the call that looked for it; only a
        // failed painter creation needs the message copied here.
        if (piMain) clErreur.SetUserErrorMessage(&gstMyModuleInfo40, CB_ERR_NON_GENERE, piMain->pszGetDerniereErreur());
        // Every part of the error that is present.
        const CTString sDump = clErreur.StringDump(static_cast<CXError::eXERROR_INFO>(0x80000FFFu));
        SetLastErrorMessage(sDump.pszGet());
        return CB_ERR_NON_GENERE;
    }
    const int n = nPaintPeintre(piPeintre, fFacteur);
    // The painter was created for this call alone and is released whether or not the drawing
    // succeeded.
    piPeintre->Release();
    return n;
}

// ---- Read-back ----

const wchar_t* CCodeBarre::pszLire(eTYPECODEBARRE eType, const int* pnPixels, int nHauteur, int nLargeur,
                                   unsigned int dwOptions, unsigned int nMode) {
    Verrou v(m_mutex);
    m_sLastErrorMessage.Vide();
    // Switching the type drops the current symbol, and reading does not generate a new one. The
    // returned text belongs to this object and holds until its text next changes.
    if (_nSetTypeCodeBarre(eType, dwOptions)) return nullptr;
    if (m_pclCodeBarreBase->vnLire(&m_sChaine, pnPixels, nHauteur, nLargeur, static_cast<int>(nMode))) return nullptr;
    return m_sChaine.pszGet();
}

// ---- Language values (the conversion is the CodeBarres type's, barcodes/contenu) ----

// Like the colour setters, it does not take the object's lock: it reads and
// writes the parameter set and the last error text only.
int CCodeBarre::vnConvertParamFromAny(CParamCodeBarre* pclParam, const CAny& clValeur, IVM* piVM) {
    // A null parameter set gets the same refusal as a missing conversion.
    if (ms_pfnConvertParam && pclParam) return ms_pfnConvertParam(this, pclParam, clValeur, piVM);
    pszSetLastErrorMessage(CB_MSG_NON_DISPONIBLE, L"vnConvertParamFromAny");
    return CB_ERR_NON_DISPONIBLE;
}

// Builds nothing: the answer is null for every text and type.
IObjetComposante* CCodeBarre::vpiCreeMosaCodeBarreFromChaine(IVM*, const CXYString<wchar_t>&, int) {
    return nullptr;
}
