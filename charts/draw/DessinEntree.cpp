// Every drawing of a chart goes through Graphe::s_Dessine: it settles the
// kind the chart is drawn as (the pies switch to their 3D classes), replaces
// the chart object when that kind needs another class, and draws into the
// destination: the chart control's drawing support, a bitmap file, or an
// image made in memory. The painter comes from the painter module
// ("MainPnt", asked once from the library shop) or from the support.
#include <filesystem>
#include <string>
#include <system_error>

#include "base/abi/IGraphe.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/abi/VMServices.h"
#include "base/dates/Euro.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/runtime/DLLExecution.h"
#include "charts/draw/OutilsDessin.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/model/Graphe.h"

using namespace kvgrfdessin;

namespace {

// The component of the library shop that holds the currency-rate table.
constexpr int kCOMPOSANTE_TAUX_DE_CHANGE = 1;
// The painter's kind of an image painter.
constexpr int kTYPE_PEINTRE_IMAGE = 7;

// The flat pie kinds. s_Dessine maps them to their 3D classes: 0 to 31, 23 to 29 and 26 to 30.
bool bPie(int k) { return k == 0 || k == 23 || k == 26; }

// The zoom factors a support reports (1 and 1 when it cannot tell). Only a
// support above version 8 draws at a high resolution.
void FacteursSupport(ISupportDessinGraphe* piSupport, double* pdX, double* pdY) {
    double x = 1, y = 1;
    bool b = false;
    if (piSupport) {
        // Version 10 and above uses the current call, version 9 the obsolete one. At 8 or below
        // neither runs, b stays false and both factors end at 1.
        const int nVersion = piSupport->vnGetVersion();
        if (nVersion >= 10) b = piSupport->vbGetFacteurConversion(0, &x, &y);
        else if (nVersion > 8) b = piSupport->vbGetFacteurConversion_OBSOLETE(&x, &y);
    }
    // A factor that is no positive finite number is not used.
    if (!b || !(x > 0) || !(y > 0) || !std::isfinite(x) || !std::isfinite(y)) x = y = 1;
    *pdX = x;
    *pdY = y;
}

// The path with its backslashes turned into slashes; its directory made
// when missing. False when the directory cannot be made.
bool bPrepareChemin(const wchar_t* pszChemin, std::wstring* psChemin) {
    // A null path becomes empty; it then has no parent directory, so the function succeeds and the
    // outcome is left to the save itself.
    std::wstring s = pszChemin ? pszChemin : L"";
    // Outside Windows std::filesystem does not treat a backslash as a separator, so without this
    // step parent_path would find no directory in "out\a.bmp".
    for (wchar_t& c : s)
        if (c == L'\\') c = L'/';
    *psChemin = s;
    const std::filesystem::path dossier = std::filesystem::path(s).parent_path();
    // A bare file name such as "a.bmp" has no directory part and needs none made.
    if (dossier.empty()) return true;
    // The error_code overloads report a failure here instead of throwing through the drawing.
    std::error_code ec;
    if (std::filesystem::is_directory(dossier, ec)) return true;
    std::filesystem::create_directories(dossier, ec);
    // The result of create_directories is not used, since it is also false when the directory
    // already exists; the directory itself is tested again.
    return !ec && std::filesystem::is_directory(dossier, ec);
}

}  // namespace

// ---- Entry ----

void Graphe::s_Dessine(Graphe*& rpclGraphe, int bAttacheSeul, int bRafraichit) {
    // The caller's pointer is taken by reference because this call may delete the chart and put
    // another object in its place. Any other copy of the old pointer is dangling afterwards.
    Graphe* pclAncien = rpclGraphe;
    if (!pclAncien) return;
    // d refers to the requested parameters inside the old object, so it may be read only until
    // that object is deleted; k is a copy and outlives it.
    STGrapheInfoDivers& d = pclAncien->m_clParamDemande.stDivers;
    int k = d.eType;
    bool bReconstruit = false;
    if (k >= 29 && k <= 31) d.bSecteur3D = 0;
    if (bPie(k)) {
        // These two words come before the depth. With either one set, kind 0 becomes 31, while
        // with a depth alone kind 0 keeps its class and gets just the 3D flag.
        if (d.n208 || d.n212) {
            k = k == 0 ? 31 : k == 23 ? 29 : 30;
            d.bSecteur3D = 1;
        } else if (d.nProfondeur3D != 0) {
            if (k == 23) k = 29;
            else if (k == 26) k = 30;
            d.bSecteur3D = 1;
        } else if (pclAncien->m_clParamDessin.stDivers.bSecteur3D) {
            // The last drawing was in 3D and this one is flat. Kind 0 drawn with a depth has kept
            // type 0, so comparing kinds would see no change; bReconstruit forces the new object.
            d.bSecteur3D = 0;
            bReconstruit = true;
        }
    }
    pclAncien->ChangeTypeSeries(k, 0);
    // A child chart's series join the set as external data, drawn with the
    // child's kind over the chart's own (a clone keeps what it was given).
    // The child is the one this drawing asks (the requested parameters'
    // name): one removed since the last drawing is drawn no more.
    if (!pclAncien->m_bDureeViePropre) {
        // The external series are rebuilt for each drawing; without the clearing, the child's
        // series would be appended once more every time.
        pclAncien->m_clData.ClearExternalData();
        const CTString& sFils = pclAncien->m_clParamDemande.sFils;
        const Graphe* pclFils = s_piRegistre && sFils.nTaille() > 0 && pclAncien->vpclCastToGraphe2DAvecAxe()
                                    ? s_piRegistre->pclGrapheDuRegistre(pclAncien, sFils.pszGet())
                                    : nullptr;
        // A chart that names itself as its child is skipped, so its data is not appended to
        // itself.
        if (pclFils && pclFils != pclAncien)
            pclAncien->m_clData.AppendExternalData(pclFils->m_clData, pclFils->m_clParamDemande.stDivers.eType,
                                                  pclFils->m_clParamDemande);
    }
    // This is the kind of the last drawing, not the requested one: the object is replaced when the
    // class drawn before no longer suits.
    const int kDessine = pclAncien->m_clParamDessin.stDivers.eType;
    Graphe* pclGraphe = pclAncien;
    if (k != kDessine || bReconstruit) {
        Graphe* pclNouveau = s_pclNewGraphe(k);
        // Read before CopieGraphe so that the copy cannot hide an error met while creating the
        // object. That error wins; without one, the old chart's code is carried over.
        const int nCodeNouveau = pclNouveau->m_nErreur;
        pclNouveau->CopieGraphe(*pclAncien, false);
        pclNouveau->m_nErreur = nCodeNouveau != GRF_CODE_AUCUN ? nCodeNouveau : pclAncien->m_nErreur;
        // The origin is the requested kind, not the drawn one: a request for 23 drawn as 29 still
        // records 23.
        pclNouveau->vSetTypeOrigine(d.eType);
        // What the copy leaves: the links of the drawing.
        pclNouveau->m_piBoutique = pclAncien->m_piBoutique;
        pclNouveau->m_piMainPnt = pclAncien->m_piMainPnt;
        pclNouveau->m_piListener = pclAncien->m_piListener;
        pclNouveau->m_bAttacheChamp = pclAncien->m_bAttacheChamp;
        pclNouveau->m_bPremierDessin = pclAncien->m_bPremierDessin;
        pclNouveau->m_bCategorieHorizontaleInitiale = pclAncien->m_bCategorieHorizontaleInitiale;
        pclNouveau->m_bWarningExec = pclAncien->m_bWarningExec;
        // The attachment now belongs to the new object. With the flag down, _LibereDessin on the
        // old one no longer detaches the control.
        pclAncien->m_bAttacheChamp = false;
        pclNouveau->m_clData.bMAJDessin(pclNouveau);
        // Must come before the delete: the interface is handed over and repointed, so the old
        // chart holds nothing the control still uses.
        pclNouveau->_PrendInterface(*pclAncien);
        // The registry's entry moves to the new object; the old one goes.
        if (s_piRegistre && !pclAncien->m_bDureeViePropre) s_piRegistre->bRemplaceGraphe(pclAncien, pclNouveau);
        // Drops the old chart's reference on its painter while the object still exists.
        pclAncien->SetDestinationPeintre(nullptr);
        delete pclAncien;
        // From here pclAncien and d must not be used; the rest works on pclGraphe and k.
        rpclGraphe = pclGraphe = pclNouveau;
    }
    // Dessine puts this kind into the drawing parameters after copying them, so the request keeps
    // the kind the caller chose.
    pclGraphe->m_eTypeDessine = k;
    double x = 1, y = 1;
    // Read again at each drawing and stored in the request before Dessine copies it, so the
    // drawing follows the support's present zoom.
    FacteursSupport(pclGraphe->piGetSupportDessin(), &x, &y);
    pclGraphe->m_clParamDemande.dFacteurZoomX = x;
    pclGraphe->m_clParamDemande.dFacteurZoomY = y;
    pclGraphe->Dessine(bAttacheSeul, bRafraichit);
}

void Graphe::Dessine(int bAttacheSeul, int bRafraichit) {
    // Without a painter module the call stops before touching zones, parameters or destination, so
    // a later drawing can still try the same destination.
    if (!piGetMainPnt()) {
        m_nErreur = GRF_CODE_PAS_DE_PEINTRE;
        return;
    }
    InitTauxChange();
    // Cleared first, so a title or legend hidden since the last drawing does not leave its old
    // zone behind.
    for (tagRECT& rc : m_arcZones) rc = tagRECT{};
    m_rcTextes = m_rcTitre = m_rcLegende = tagRECT{};
    // A control drawn last time that is no longer the destination is left.
    if (m_clParamDessin.eDestination == GRF_DEST_CHAMP &&
        (m_clParamDemande.eDestination != GRF_DEST_CHAMP ||
         m_clParamDemande.piGetSupportDessin() != m_clParamDessin.piGetSupportDessin()))
        DetacheChamp();
    // Must follow the test above, which compares the request with the previous drawing's
    // parameters. The adjustments below change this copy and leave the request as it was.
    CopieParamPourDessin();
    STGrapheInfoDivers& d = m_clParamDessin.stDivers;
    // A negative value means s_Dessine has set no kind, and the copied one stays.
    if (m_eTypeDessine >= 0) d.eType = m_eTypeDessine;
    // The data is not refreshed in the middle of an animation (step 0 or above), nor for a chart
    // with its own lifetime.
    if (m_nEtapeAnimCourante < 0 && !m_bDureeViePropre) m_clData.bMAJDessin(this);
    // What this drawing uses of the parameters.
    if ((d.eType == 3 || d.eType == 4) && d.nProfondeur3D == 0) d.nProfondeur3D = 10;
    if (d.eType == 27 || d.eType == 28) d.bHorizontalCategorie = 0;
    // Kind 40 is drawn with vertical categories and no depth, and accepts only secondary axis
    // modes 2 and 3; any other mode, such as 0, becomes 3.
    if (d.eType == 40) {
        d.bHorizontalCategorie = 0;
        d.nProfondeur3D = 0;
        if (d.eModeAxeSecondaire != 2 && d.eModeAxeSecondaire != 3) d.eModeAxeSecondaire = 3;
    }
    // The orientation of the first drawing, known before it draws: its
    // image bars are drawn unturned.
    if (m_bPremierDessin) {
        m_bCategorieHorizontaleInitiale = m_clParamDessin.stDivers.bHorizontalCategorie != 0;
        m_bPremierDessin = false;
    }
    bool bOk = false;
    // For the control, attaching comes first so that the support has the chart's interface before
    // anything is drawn. The image and "none" destinations leave bOk false and end as a failed
    // drawing.
    switch (m_clParamDessin.eDestination) {
        case GRF_DEST_FICHIER: bOk = bEnregistreBMP(m_clParamDessin.sFichierDestination.pszGet()); break;
        case GRF_DEST_CHAMP: bOk = bAttacheChamp(0) && bDessineChamp(bAttacheSeul, bRafraichit); break;
        default: break;
    }
    if (!bOk) {
        // The next drawing does not try the same destination again.
        SetDestinationNULL(&m_clParamDemande);
        // Replaces whatever code the failing step had set.
        m_nErreur = GRF_CODE_DESSIN;
    }
    m_clData.SetDonneeModifiees(false);
    // The support is still found after a failure, because piGetSupportDessin looks first at the
    // drawing parameters, which SetDestinationNULL did not touch here. Supports below version 6
    // are not told.
    if (ISupportDessinGraphe* piSupport = piGetSupportDessin())
        if (piSupport->vnGetVersion() >= 6) piSupport->vDessinTermine(m_piInterface);
}

// The painter is borrowed from the support for one drawing: taken, set as the chart's destination,
// opened, drawn on, closed and given back. With bAttacheSeul the work is already done, as Dessine
// called bAttacheChamp before.
bool Graphe::bDessineChamp(int bAttacheSeul, int bRafraichit) {
    if (bAttacheSeul) return true;
    SetInfoXY(-1, -1);
    SetParamModifies(false);
    ISupportDessinGraphe* piSupport = piGetSupportDessin();
    IPeintre* piPeintre = piSupport ? piSupport->vpiGetPeintreGraphe() : nullptr;
    if (!piPeintre) {
        m_nErreur = GRF_CODE_DESSIN;
        return false;
    }
    SetDestinationPeintre(piPeintre);
    piPeintre->OuvreDessin();
    _CheckWarningExec();
    Draw();
    piPeintre->FermeDessin();
    // The chart's own reference goes before the painter is returned to the support, so m_piPeintre
    // does not outlast the loan.
    SetDestinationPeintre(nullptr);
    piSupport->vLiberePeintreGraphe(piPeintre);
    // The warning request serves for one drawing; the file and image exports lower it the same
    // way.
    m_bWarningExec = false;
    if (bRafraichit) piSupport->vInvalidate();
    return true;
}

// ---- The control ----

ISupportDessinGraphe* Graphe::piGetSupportDessin() const {
    // The support of the last drawing comes first; the requested one serves while the drawing
    // parameters hold none.
    ISupportDessinGraphe* pi = m_clParamDessin.piGetSupportDessin();
    return pi ? pi : m_clParamDemande.piGetSupportDessin();
}

// Never reports failure: without a support there is nothing to attach, and bDessineChamp fails
// later for lack of a painter. m_bAttacheChamp makes repeated calls hand the interface over once
// per attachment.
bool Graphe::bAttacheChamp(int) {
    ISupportDessinGraphe* piSupport = piGetSupportDessin();
    if (!piSupport) return true;
    if (!m_bAttacheChamp) {
        if (!m_piInterface && s_pfnCreeInterface) {
            m_piInterface = s_pfnCreeInterface(this);
            // The chart owns an interface it created itself, and LibereInterface frees it on that
            // condition alone.
            m_bPossedeInterface = m_piInterface != nullptr;
        }
        piSupport->vSetInterfaceGraphe(m_piInterface);
        m_bAttacheChamp = true;
    }
    return true;
}

void Graphe::DetacheChamp() {
    // The support must be fetched before the drawing parameters forget it below. The request is
    // left alone, so a new support already asked for survives the detachment.
    if (ISupportDessinGraphe* piSupport = piGetSupportDessin()) {
        piSupport->vSetInterfaceGraphe(nullptr);
        piSupport->vNotifieDetache();
    }
    m_clParamDessin.SetSupportDessin(nullptr);
    m_bAttacheChamp = false;
}

void Graphe::EffaceDessin(int) {
    // Has an effect only when the last drawing went to the control; a file or an image has nothing
    // to detach.
    if (m_clParamDessin.eDestination == GRF_DEST_CHAMP) DetacheChamp();
}

void Graphe::LibereInterface() {
    if (!m_piInterface) return;
    // The support forgets the interface before it is freed, so the control is not left with a
    // dangling pointer.
    if (ISupportDessinGraphe* piSupport = piGetSupportDessin()) piSupport->vSetInterfaceGraphe(nullptr);
    m_bAttacheChamp = false;
    // Kept in a local because the member is cleared before the release callback runs. An interface
    // the chart does not own stays in m_piInterface.
    IGraphe* pi = m_piInterface;
    if (m_bPossedeInterface) {
        m_bPossedeInterface = false;
        m_piInterface = nullptr;
        if (s_pfnLibereInterface) s_pfnLibereInterface(pi);
    }
}

// Moves the interface together with its ownership. Clearing both fields of the old chart keeps the
// interface from being freed twice, and the callback makes it refer to this chart.
void Graphe::_PrendInterface(Graphe& clAncien) {
    m_piInterface = clAncien.m_piInterface;
    m_bPossedeInterface = clAncien.m_bPossedeInterface;
    clAncien.m_piInterface = nullptr;
    clAncien.m_bPossedeInterface = false;
    if (m_piInterface && s_pfnRepointeInterface) s_pfnRepointeInterface(m_piInterface, this);
}

void Graphe::SetSupportDessin(ISupportDessinGraphe* piSupport) {
    m_clParamDemande.eDestination = GRF_DEST_CHAMP;
    m_clParamDemande.SetSupportDessin(piSupport);
    FacteursSupport(piSupport, &m_clParamDemande.dFacteurZoomX, &m_clParamDemande.dFacteurZoomY);
    bAttacheChamp(0);
}

void Graphe::SetDestinationNULL(CParamGraphe* pclParam) {
    if (!pclParam) return;
    pclParam->eDestination = GRF_DEST_AUCUNE;
    pclParam->SetSupportDessin(nullptr);
}

void Graphe::SetDestinationFichier(int eDestination, const wchar_t* pszChemin) {
    // Accepts the four destinations 0 to 3; any other value sets the error and leaves the earlier
    // request unchanged.
    if (eDestination < GRF_DEST_CHAMP || eDestination > GRF_DEST_AUCUNE) {
        m_nErreur = GRF_CODE_PARAMETRE;
        return;
    }
    m_clParamDemande.eDestination = eDestination;
    m_clParamDemande.sFichierDestination.Set(pszChemin ? pszChemin : L"");
}

// Answers for the last drawing, not for the request; an image in memory does not count as a
// destination.
bool Graphe::bDestinationValide() const {
    return m_clParamDessin.eDestination == GRF_DEST_CHAMP || m_clParamDessin.eDestination == GRF_DEST_FICHIER;
}

void* Graphe::hGetFenPrincipale() const {
    ISupportDessinGraphe* piSupport = m_clParamDessin.eDestination == GRF_DEST_CHAMP ? piGetSupportDessin() : nullptr;
    return piSupport ? piSupport->vhGetWndFenPrincipale() : nullptr;
}

// ---- Files and images ----

bool Graphe::bEnregistreBMP(const wchar_t* pszChemin) {
    SetInfoXY(-1, -1);
    const int eDessin = m_clParamDessin.eDestination;
    // Nothing is drawn to a file when the last drawing had no lasting destination and none is
    // requested. A call from Dessine passes, because its drawing destination is then the file.
    if ((eDessin == GRF_DEST_IMAGE || eDessin == GRF_DEST_AUCUNE) && m_clParamDemande.eDestination == GRF_DEST_AUCUNE) {
        m_nErreur = GRF_CODE_DESSIN;
        return false;
    }
    const tagSIZE st = GetTailleDestination();
    SetDestinationPeintre(nullptr);
    IMainPnt* piMainPnt = piGetMainPnt();
    if (!piMainPnt) {
        m_nErreur = GRF_CODE_PAS_DE_PEINTRE;
        return false;
    }
    // An absurd size is refused by the painter's limits.
    IPeintre* piPeintre = piMainPnt->piCreePeintreHorsEcran(st.cx, st.cy, kTYPE_PEINTRE_IMAGE, 0);
    if (!piPeintre) {
        m_nErreur = GRF_CODE_DESSIN;
        return false;
    }
    // The chart adds its own reference to the one received at creation, which is why two releases
    // follow the save: one through SetDestinationPeintre(nullptr), one on piPeintre.
    SetDestinationPeintre(piPeintre);
    CBrosse clBlanc{CCouleur(0xFFFFFF)};
    // Painted first, so whatever the chart leaves uncovered is white in the file.
    piPeintre->RemplitRectangle(&clBlanc, nullptr, clRectTaille(0, 0, st.cx, st.cy));
    _CheckWarningExec();
    Draw();
    m_bWarningExec = false;
    bool bOk = false;
    std::wstring sChemin;
    // bOk stays false when the directory cannot be made or the painter gives no image, and both
    // cases end in the same error.
    if (bPrepareChemin(pszChemin, &sChemin)) {
        if (IImagePNT* piImage = piPeintre->piGetImageSurface()) {
            _CXErrorModule6 clErreur;
            bOk = piImage->bSauveFichier(sChemin.c_str(), &clErreur);
            piImage->Release();
        }
    }
    SetDestinationPeintre(nullptr);
    piPeintre->Release();
    if (!bOk) m_nErreur = GRF_CODE_DESSIN;
    return bOk;
}

IImagePNT* Graphe::piEnregistreImage(tagSIZE stTaille) {
    // One bad dimension replaces both: 300 by 0 becomes the full destination size, not 300 by its
    // height.
    if (stTaille.cx <= 0 || stTaille.cy <= 0) stTaille = GetTailleDestination();
    IMainPnt* piMainPnt = piGetMainPnt();
    IPeintre* piPeintre =
        piMainPnt ? piMainPnt->piCreePeintreHorsEcran(stTaille.cx, stTaille.cy, kTYPE_PEINTRE_IMAGE, 0) : nullptr;
    if (!piPeintre) {
        m_nErreur = GRF_CODE_DESSIN;
        return nullptr;
    }
    // The rectangle and destination are lent to the image for the drawing and put back afterwards,
    // so tests such as bDestinationValide go on describing the real destination.
    const tagRECT rcAvant = m_clParamDessin.stRectDestination;
    const int eAvant = m_clParamDessin.eDestination;
    // The picture's last column and row are the rectangle's corner.
    m_clParamDessin.stRectDestination = rcDe(0, 0, stTaille.cx - 1, stTaille.cy - 1);
    m_clParamDessin.eDestination = GRF_DEST_IMAGE;
    SetInfoXY(-1, -1);
    SetDestinationPeintre(piPeintre);
    piPeintre->OuvreDessin();
    _CheckWarningExec();
    Draw();
    piPeintre->FermeDessin();
    m_bWarningExec = false;
    m_clParamDessin.stRectDestination = rcAvant;
    m_clParamDessin.eDestination = eAvant;
    // The image is taken while the painter still exists. Its reference passes to the caller, who
    // must release it as bEnregistreBMP does.
    IImagePNT* piImage = piPeintre->piGetImageSurface();
    SetDestinationPeintre(nullptr);
    piPeintre->Release();
    if (!piImage) m_nErreur = GRF_CODE_DESSIN;
    return piImage;
}

// ---- Painter ----

IMainPnt* Graphe::piGetMainPnt() {
    // A module found once is kept. A null result is not remembered as a failure, so the next call
    // asks again. The chart's own shop comes before the process-wide one.
    if (m_piMainPnt) return m_piMainPnt;
    ILibShop* piBoutique = m_piBoutique ? m_piBoutique : CInformationDLL::ms_piLibShop;
    if (!piBoutique) return nullptr;
    m_piMainPnt = static_cast<IMainPnt*>(piBoutique->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
    return m_piMainPnt;
}

void Graphe::SetDestinationPeintre(IPeintre* piPeintre) {
    if (piPeintre == m_piPeintre) return;
    // The new painter is referenced before the old one is released, and passing the same painter
    // again leaves the count alone. A null argument just drops the current one.
    if (piPeintre) piPeintre->AddRef();
    if (m_piPeintre) m_piPeintre->Release();
    m_piPeintre = piPeintre;
}

IPolice* Graphe::piCreePoliceGraphe(const tagLOGFONTW* pstLogFont, double dZoom) {
    if (!m_piPeintre) return nullptr;
    IPolice* piPolice = m_piPeintre->piCreeIPolice();
    if (!piPolice) return nullptr;
    tagLOGFONTW lf{};
    // Works on a copy, since the support receives a pointer to it and the chart's stored font must
    // not change.
    if (pstLogFont) lf = *pstLogFont;
    double dFacteur = 1;
    if (ISupportDessinGraphe* piSupport = piGetSupportDessin()) dFacteur = piSupport->vdFacteurPolice(&lf);
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (!(dFacteur > 0) || !std::isfinite(dFacteur)) dFacteur = 1;
    if (!(dZoom > 0) || !std::isfinite(dZoom)) dZoom = 1;
    // A height of -12 with factor 1 and zoom 1.5 gives -18. The caller owns the returned font and
    // must release it.
    lf.lfHeight = nPixel(lf.lfHeight * dFacteur * dZoom);
    piPolice->SetLogFontIPolice(&lf);
    return piPolice;
}

void Graphe::InitTauxChange() {
    ILibShop* piBoutique = m_piBoutique ? m_piBoutique : CInformationDLL::ms_piLibShop;
    void* hModule = piBoutique ? piBoutique->hGetLibrairie(kCOMPOSANTE_TAUX_DE_CHANGE) : nullptr;
    // Looked up anew for each drawing; null when the shop or its library cannot be reached.
    m_pclTauxChange = hModule ? CTauxDeChange::pRecupTaux(hModule) : nullptr;
}

void Graphe::vSauveAnciennesValeurs() { m_clData.SauveAnciennesValeurs(); }

void Graphe::_LibereDessin() {
    // The control is told only if this chart is still attached. After a replacement the new chart
    // carries the flag, so freeing the old one leaves the control alone.
    if (m_bAttacheChamp && m_clParamDessin.eDestination == GRF_DEST_CHAMP) DetacheChamp();
    SetDestinationPeintre(nullptr);
}
