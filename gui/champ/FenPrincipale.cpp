#include "gui/champ/FenPrincipale.h"

#include <QtWidgets/QWidget>

#include "base/abi/IVM.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/fenetre/OpGraphOnResize.h"
#include "gui/fenetre/PositionneurFen.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/fenetre/InfoCreationFen.h"

CFenPrincipale::~CFenPrincipale() {
    // A deferred keyboard order still waiting is dropped with its receiver.
    delete m_pOrdreTabQT;
    m_pOrdreTabQT = nullptr;
    // Controls still noted for their overlap lists no longer point here,
    // and the window no longer waits for them to be made.
    OublieListesEnAttente();
    // A layout's hold of the controls is over by now; what it took over is
    // let go all the same.
    m_nTenueChamps = 1;
    RelacheChampsAgencement();
    // Its release may have noted none again; forgotten all the same.
    OublieListesEnAttente();
    // The automatic closing's timer never ticks for a window that is gone.
    DeleteTimerFermeAuto();
    // The interface aggregate first: it points back to the whole window.
    _DetruitAgregatFen();
    // The controls go while the window is still whole: they neither
    // undeclare themselves nor look at its name tables any more.
    m_bDetruite = 1;
    m_stFermeture.bEnDestruction = 1;
    _RetireDeLaListeDesFenetreOuverte();
    if (gpclExe) gpclExe->OublieFenActive(this);
    // A data context the window took a share of goes back while the code
    // context it was shared with still exists.
    _LibereContexteNQPossede();
    // A code context still held (an opening that failed half-way, a window
    // released without being closed) forgets the window before it goes; no
    // code runs for a window being destroyed, so no end notice.
    if (IVM* piVM = m_piVMFenetre) {
        m_piVMFenetre = nullptr;
        piVM->bAttacheObjet(nullptr, nullptr);
        piVM->LibereContexte();
    }
    // No reference to a control outlives its release.
    m_pclChampFocus = nullptr;
    _VideTout(1);
    // The window owns its view and controller: deleted once its controls are gone.
    _LibereVueEtControleur();
    // An asynchronous caller still waiting is never answered by this window.
    m_stFermeture.pfnCallback = nullptr;
    _LibereEtat();
}

// DeclareChamp, UnDeclareChamp, bChampDeclare: FenPrincipaleChamps.cpp.

tagSIZE CFenPrincipale::stGetGrowAncrageFen() {
    const tagSIZE stUtile = stGetTailleClientUtile();
    const tagSIZE stRef = stGetTailleReference();
    return tagSIZE{stUtile.cx - stRef.cx, stUtile.cy - stRef.cy};
}

// GestionChampsAutoRedim: FenPrincipaleOuverture.cpp, with the anchoring.

// ---- view (V) ----
// (Includes of this block: the view, the application object's image
// loading, the painter's images and the image style.)
#include <cwchar>

#include "base/abi/IImagePNT.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/gdi/StyleImage.h"
#include "gui/application/Exe.h"
#include "gui/champ/VueFenPrincipale_QT.h"
#include "gui/style/StyleFenPrincipale.h"

CVueBase* CFenPrincipale::vpclCreateVue(int nType) {
    return nType == CVueBase::TYPE_QT ? new CVueFenPrincipale_QT(this) : nullptr;
}

CFenPrincipale::STImageFondVue::~STImageFondVue() {
    if (piImage) piImage->Release();
    delete pclStyle;
}

void CFenPrincipale::_ChargeImageFondVue() {
    const wchar_t* pszNom = pszGetImageFond();
    if (!pszNom) pszNom = L"";
    STImageFondVue& st = m_stImageFondVue;
    if (st.bEssaye && std::wcscmp(st.sNom.pszGet() ? st.sNom.pszGet() : L"", pszNom) == 0) return;
    if (st.piImage) {
        st.piImage->Release();
        st.piImage = nullptr;
    }
    st.sNom = pszNom;
    // Without the application object nothing loads yet: tried again later.
    st.bEssaye = gpclExe != nullptr;
    // The mode without images shows none.
    if (!*pszNom || !gpclExe || bGetModeAucuneImagePourRAD()) return;
    // A name that does not load draws nothing: no error is raised from a paint.
    IVM* piVM = _vpiGetVMChargeImage();
    IImageLoader* piLoader = piVM ? piVM->piGetImageLoader() : nullptr;
    CXErrorModule clErreur;
    tagSIZE stTaille{0, 0};
    gpclExe->ChargeImagePNT(piLoader, pszNom, nullptr, &st.piImage, &stTaille, 100, 0, &clErreur);
}

IImagePNT* CFenPrincipale::_piGetImageFondVue() {
    _ChargeImageFondVue();
    return m_stImageFondVue.piImage;
}

CStyleImage* CFenPrincipale::_pclGetStyleImageFond() {
    if (!_piGetImageFondVue()) return nullptr;
    if (CStyleFenPrincipale* pclStyle = pclGetStyleFen()) return &pclStyle->clGetImageFond();
    if (!m_stImageFondVue.pclStyle) m_stImageFondVue.pclStyle = new CStyleImageLocal;
    return m_stImageFondVue.pclStyle;
}
// ---- end of view ----
