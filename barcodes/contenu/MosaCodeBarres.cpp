/*
 * Keeps the state of one bar code and carries it both ways: out to a parameter set, through the
 * encoder, and in from a QR result, through the decoder. The object holds one reference to a memo
 * image of its own, which a reset replaces; copies and assignments write into that memo, so two
 * objects do not share a picture through them. A type, kind or level still at its reset value is
 * not passed on, and the parameter set then keeps its own.
 */
#include "barcodes/contenu/MosaCodeBarres.h"

#include "barcodes/contenu/DecodeSousTypeContenu.h"
#include "barcodes/contenu/EncodeSousTypeContenu.h"
#include "barcodes/entree/ComposanteBARC.h"
#include "barcodes/entree/InfoDessin.h"
#include "barcodes/entree/ModuleBARC.h"
#include "barcodes/qrlecture/QRDecoderResult.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/gdi/ParamCodeBarre.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/KLMemoImage.h"

ITypeDescription* CMosaCodeBarres::vpiGetTypeReel() { return BARC_piGetTypeCodeBarres(); }

namespace {
constexpr unsigned ERR_PROPORTION = 67;
}

// The reset can run here because the member initialisers have already made the image pointer null.
CMosaCodeBarres::CMosaCodeBarres() : CObjetComposante(1) { _RAZ(); }

CMosaCodeBarres::~CMosaCodeBarres() {
    if (m_pclImage) m_pclImage->dwRelease();
}

CMosaCodeBarres* CMosaCodeBarres::s_pclCreeObjet(CCtxInfo*, CXError*) { return new CMosaCodeBarres(); }

void CMosaCodeBarres::_RAZ() {
    m_nTypeContenu = 0;
    m_nTypeCodeBarres = 0;
    m_clContenu.__SetType(ANYTYPE_KLPSTRW, 0);
    m_sValeurBrute = CXYString<wchar_t>();
    m_nCorrectionErreur = -1;
    m_dwOptions = 0;
    // The memo is replaced, not emptied: a caller still holding a reference from GetImage keeps
    // the old picture. The new one gets its reference before the old one is released.
    auto* pclImage = new CKLMemoImage();
    pclImage->AddRef();
    if (m_pclImage) m_pclImage->dwRelease();
    m_pclImage = pclImage;
    m_dProportionImage = 0;
}

void CMosaCodeBarres::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    if (!piSource) return;
    // The source must be a CMosaCodeBarres, as the cast from the untyped pointer checks nothing.
    CopieObjet(pclCtx, pclErreur, static_cast<const CMosaCodeBarres*>(piSource->vpGetObjetC()));
}

void CMosaCodeBarres::CopieObjet(CCtxInfo*, CXError*, const CMosaCodeBarres* p) {
    if (!p || p == this) return;
    m_nTypeContenu = p->m_nTypeContenu;
    m_nTypeCodeBarres = p->m_nTypeCodeBarres;
    p->m_clContenu.Duplique(&m_clContenu);
    m_sValeurBrute = p->m_sValeurBrute;
    m_nCorrectionErreur = p->m_nCorrectionErreur;
    m_dwOptions = p->m_dwOptions;
    m_dProportionImage = p->m_dProportionImage;
    if (m_pclImage && p->m_pclImage) m_pclImage->CopieFrom(*p->m_pclImage);
}

bool CMosaCodeBarres::SetProportionImage(CCtxInfo*, CXError* pclErreur, double d) {
    static const int kPart[4] = {7, 15, 25, 30};
    // A level outside 0 to 3, such as the reset value -1, gives a limit of 0, so any positive
    // share is refused. The level must therefore be set before the share.
    const int p = m_nCorrectionErreur >= 0 && m_nCorrectionErreur <= 3 ? kPart[m_nCorrectionErreur] : 0;
    // A quarter of the recovery part, taken relative to the enlarged total. Level 2 has p = 25: (1
    // - 100/125) * 100 * 0.25 = 5. Level 3 gives about 5.77, shown as 5 in the error message.
    const double dLimite = p ? (1 - 100.0 / (p + 100)) * 100 * 0.25 : 0;
    if (d > dLimite) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo40, ERR_PROPORTION, p, static_cast<int>(dLimite));
        return false;
    }
    m_dProportionImage = d;
    return true;
}

CKLMemoImage* CMosaCodeBarres::GetImage(CCtxInfo*, CXError*) {
    // The reference added here belongs to the caller, who must release it.
    if (m_pclImage) m_pclImage->AddRef();
    return m_pclImage;
}

void CMosaCodeBarres::SetImage(CCtxInfo*, CXError*, const CKLMemoImage* pclImage) {
    if (pclImage && m_pclImage && pclImage != m_pclImage) m_pclImage->CopieFrom(*pclImage);
}

void CMosaCodeBarres::SetContenuInternal(const CAny& v, int nTypeContenu) {
    v.Duplique(&m_clContenu);
    m_nTypeContenu = nTypeContenu;
}

bool CMosaCodeBarres::bInitParamCodeBarreFromMosa(CParamCodeBarre* pclParam, CXError* pclErreur, IVM* piVM) {
    // Type, level, options and kind go in before the encoder runs, because it reads type and kind
    // back from the set. A number outside 1 to 26, such as the reset value 0, is not passed on.
    if (m_nTypeCodeBarres >= 1 && m_nTypeCodeBarres <= 26)
        pclParam->vSetTypeCodeBarre(static_cast<eTYPECODEBARRE>(m_nTypeCodeBarres));
    if (m_nCorrectionErreur != -1) pclParam->vSetLevelCorrection(m_nCorrectionErreur);
    // The test leaves out the top bit: options with only that bit set count as none, but otherwise
    // the whole value is passed.
    if (m_dwOptions & 0x7FFFFFFFu) pclParam->vSetOption(m_dwOptions);
    if (m_nTypeContenu != 0) pclParam->vSetSousTypeEncodage(static_cast<ETypeSousEncodage>(m_nTypeContenu));
    // A failure does not stop the filling; it is returned after the picture and its share are set.
    const bool b = CEncodeSousTypeContenu::bEncodeSousTypeContenu(pclParam, m_clContenu, pclErreur, piVM);
    // The picture: an empty painter image loaded from the memo through the
    // virtual machine's image loader. An empty memo gives an image without
    // size, which the symbol ignores.
    IImagePNT* piImage = nullptr;
    if (piVM && m_pclImage) {
        if (IMainPnt* piMain = CInfoDessin::__s_piGetMainPnt(nullptr)) piImage = piMain->piCreeImageVide();
        if (piImage) piImage->bChargePourMemoImage(m_pclImage, piVM->piGetImageLoader(), nullptr);
    }
    // The set takes over this function's reference.
    pclParam->vSetImage(piImage);
    pclParam->vSetProportionImage(m_dProportionImage);
    return b;
}

bool CMosaCodeBarres::bInitMosaFromQRCode(CQRDecoderResult* pclResultat, IVM* piVM, int nType) {
    // The reset must come first, since it would wipe the fields filled below. It also drops the
    // options and picture of an earlier use.
    _RAZ();
    m_nCorrectionErreur = pclResultat->eLevel;
    m_sValeurBrute = pclResultat->clText;
    // The decoder stores the content and its kind in this object; no error object is passed, as
    // any text gives a content.
    CDecodeSousTypeContenu::bDecodeSousTypeContenu(m_sValeurBrute, this, nullptr, piVM);
    m_nTypeCodeBarres = nType;
    return true;
}
