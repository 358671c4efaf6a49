// Opening windows by name from the language: the loader that asks the
// virtual machine for a compiled window (its element request and the
// retries under other name fields and kinds), the opening road shared by
// Ouvre, OuvreFille, OuvreSoeur, the popups and the native entry points, and
// the small functions on window names, screens, help files and the preview
// image of a window file.
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/IVMData.h"
#include "base/errors/XError.h"
#include "base/files/EltProjetFile.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/KLBIN.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/fonctions/XArrayBase.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace {

// Errors of the opening functions.
enum : unsigned {
    kOUV_ERR_FENETRE_ABSENTE = 10001,     // no open window of that name (name)
    kOUV_ERR_ARGUMENT_SANS_CHAMP = 10009,  // an argument designates no control (its number)
    kOUV_ERR_CHARGEMENT = 10019,          // the window could not be loaded (name, message)
    kOUV_ERR_SANS_FENETRE = 10034,        // no window runs the calling code
    kOUV_ERR_NB_ARGUMENTS = 10051,        // too few arguments (count, count needed)
    kOUV_ERR_FENETRE_INTERNE = 10143,     // the element is an internal window (name)
    kOUV_ERR_OUVERTURE_REFUSEE = 10453,   // opening refused in the current context
};
// Message texts used inside error 10019 of a popup.
constexpr unsigned kMSG_POPUP_SANS_CHAMP = 3557;
constexpr unsigned kMSG_CHAMP_INTROUVABLE = 988;

// User codes of the virtual machine's refusals that the loader reads.
constexpr unsigned kVM_ELEMENT_INTROUVABLE = 1025;
constexpr unsigned kVM_LANGUE_ABSENTE = 1082;

// Kinds and request flags of the element request.
constexpr int kTYPE_FENETRE = 2;
constexpr int kTYPE_FENETRE_INTERNE = 8;
constexpr int32_t kREQ_ORDINAIRE = 4;
constexpr int32_t kREQ_BIBLIOTHEQUE = 0x1001;
constexpr int32_t kREQ_NOM_ALTERNATIF = 0x402;
constexpr int32_t kREQ_FEN_SYSTEME = 8;
constexpr int32_t kREQ_AUTRE_LANGUE = 0x8000;
constexpr int32_t kREQ_ORIGINE_BIBLIOTHEQUE = 0x1000;
// Room of the physical-name buffer, terminator included.
constexpr int kTAILLE_NOM_PHYSIQUE = 258;

// The product's own message and dialog windows.
bool bEstNomFenetreSysteme(const wchar_t* pszNom) {
    static const wchar_t* const apsz[] = {L"KORVANMESSAGEBOX",       L"KORVANQUESTIONDEFAUT_CE",
                                          L"KORVANQUESTIONDEFAUT",   L"KORVANDIALOGBOX",
                                          L"KORVANMOBILEDIALOGBOX",  L"KORVANMOBILEMESSAGEBOX"};
    if (!pszNom) return false;
    for (const wchar_t* psz : apsz)
        if (wcscasecmp(pszNom, psz) == 0) return true;
    return false;
}

// The value by which the virtual machine knows the caller in a request: the
// machine's own address, handed on unchanged.
void* pContexteRequete(IVM* piVM) { return piVM; }

// One element request and what it gives back.
struct CRequeteFenetre {
    STVMDataRequeteFichier st;
    CKVBuffer clBloc;
    wchar_t szNomPhysique[kTAILLE_NOM_PHYSIQUE] = {};

    CRequeteFenetre() {
        st.pclSortie = &clBloc;
        st.pszNomPhysique = szNomPhysique;
    }
    CRequeteFenetre(const CRequeteFenetre&) = delete;
    CRequeteFenetre& operator=(const CRequeteFenetre&) = delete;

    // Null on success; the machine's error otherwise (never null for a
    // failure: a machine that answers nothing sensible is a refusal).
    CXError* pclDemande(IVM* piVM) {
        clBloc.ClearAll();
        st.pclSortie = &clBloc;
        szNomPhysique[0] = 0;
        st.pszNomPhysique = szNomPhysique;
        CXError* pcl = piVM->pclChargeElement(&st);
        // The buffer stays terminated whatever the machine wrote.
        szNomPhysique[kTAILLE_NOM_PHYSIQUE - 1] = 0;
        return pcl;
    }
};

// A module error made of the virtual machine's (its level, codes and
// messages kept).
_CXErrorModule<1> clErreurDeVM(const CXError* pclVM) {
    _CXErrorModule<1> cl;
    if (pclVM) cl.vCopy(pclVM);
    return cl;
}

// Destroys the widget of a window (one that failed to open, or every open
// window for Utilise) and ends its code context; the caller then releases
// its reference.
void DetruitFenetreRatee(CFenPrincipale* pclFen) {
    if (!pclFen) return;
    if (QWidget* p = pclFen->pGetFenetre()) {
        QPointer<QWidget> pWidget(p);
        // The window lets the widget go first, so that its deletion tells
        // the window nothing.
        pclFen->CFenQT::Destroy();
        for (QWidget* pFils : pWidget->findChildren<QWidget*>())
            if (CFenQT::pclGetWindowFromWidget(pFils) == pclFen) CFenQT::SaveWindowInWidget(nullptr, pFils);
        delete pWidget.data();
    }
    pclFen->_TermVMFenetre();
    // A destroyed window is no longer an open window of the application.
    pclFen->_RetireDeLaListeDesFenetreOuverte();
    if (gpclExe && gpclExe->pclGetFenMessageLoopOwner() == pclFen) gpclExe->SetFenMessageLoopOwner(nullptr);
}

// The screen that holds the widget (the primary screen without one): its
// whole rectangle, or its work area when bTravail.
tagRECT rcEcranDe(QWidget* pWidget, bool bTravail) {
    QScreen* pEcran = nullptr;
    if (pWidget) pEcran = QGuiApplication::screenAt(pWidget->frameGeometry().center());
    if (!pEcran) pEcran = QGuiApplication::primaryScreen();
    tagRECT rc{0, 0, 0, 0};
    if (!pEcran) return rc;
    const QRect r = bTravail ? pEcran->availableGeometry() : pEcran->geometry();
    rc.left = r.x();
    rc.top = r.y();
    rc.right = r.x() + r.width();
    rc.bottom = r.y() + r.height();
    return rc;
}

CXYString<wchar_t> sTexteOuv(const wchar_t* psz) { return CXYString<wchar_t>(psz ? psz : L""); }

}  // namespace

// ---------------------------------------------------------------------------
// The loader

CFenPrincipale* CComposanteOBJ::_xpclsChargeFen(IVM* piVM, const wchar_t* pszNomDonne, CFenPrincipale* pclParent,
                                                const void* pstInfoRessource, unsigned nFlags, int eLangue) {
    if (!piVM) return nullptr;
    const bool bAutreLangue = (nFlags & eChargeAutreLangue) != 0;
    const bool bInterne = (nFlags & eChargeFenetreInterne) != 0;
    bool bBibliotheque = (nFlags & eChargeBibliotheque) != 0;

    // 1. Trailing spaces go when the application asks for it.
    CTString sNom(pszNomDonne ? pszNomDonne : L"");
    if (gpclExe && (gpclExe->nGetModeGestionErreur() & 1)) sNom.SansEspace();
    const wchar_t* pszNom = sNom.pszGet();

    // 2. The kind asked.
    const uint32_t dwTypeSuivant = gpclExe ? gpclExe->dwGetTypeKVFileOuvreSuivant() : 0;
    const int nType = dwTypeSuivant ? static_cast<int>(dwTypeSuivant)
                                    : (bInterne ? kTYPE_FENETRE_INTERNE : kTYPE_FENETRE);

    CRequeteFenetre r;
    r.st.pContexte = pContexteRequete(piVM);
    if (pclParent && pclParent->piGetVMFenetre())
        r.st.nContexteParent = reinterpret_cast<uintptr_t>(pContexteRequete(pclParent->piGetVMFenetre()));
    CXError* pclErreurVM = nullptr;
    bool bSucces = false;
    // A failure ignored: a reload in another language goes on without the
    // element when the machine has no element in that language.
    auto bLangueAbsenteIgnoree = [&](const CXError* pcl) {
        return bAutreLangue && pcl && pcl->nGetUserErrorCode() == kVM_LANGUE_ABSENTE;
    };

    if (pstInfoRessource) {
        // 3. One request for an element that comes from a resource.
        r.st.pszElement = pszNom;
        r.st.nTypeElement = kTYPE_FENETRE;
        r.st.nDrapeauxRequete = kREQ_ORDINAIRE;
        r.st.pstInfoRessource = pstInfoRessource;
        pclErreurVM = r.pclDemande(piVM);
        bSucces = pclErreurVM == nullptr;
        if (!bSucces && !bLangueAbsenteIgnoree(pclErreurVM)) {
            _CXErrorModule<1> cl = clErreurDeVM(pclErreurVM);
            if (!bInterne) {
                const CTString sMessage(cl.pszGetUserMessage());
                cl.RAZUserMessage();
                cl.SetUserError(&gstMyModuleInfo1, kOUV_ERR_CHARGEMENT, pszNom, sMessage.pszGet());
            }
            throw cl;
        }
    } else {
        // 4. The request record.
        int32_t nDrapeaux = kREQ_ORDINAIRE;
        if (nFlags & eChargeBibliotheque) nDrapeaux = kREQ_BIBLIOTHEQUE;
        if (nFlags & eChargeNomAlternatif) nDrapeaux = kREQ_NOM_ALTERNATIF;
        const bool bSysteme = bEstNomFenetreSysteme(pszNom);
        if (bSysteme) nDrapeaux |= kREQ_FEN_SYSTEME;
        if (bAutreLangue) nDrapeaux |= kREQ_AUTRE_LANGUE;
        if (nFlags & eChargeNomAlternatif) {
            r.st.pszElement = nullptr;
            r.st.pszNomAlternatif = pszNom;
        } else {
            r.st.pszElement = pszNom;
        }
        r.st.nTypeElement = nType;
        r.st.nDrapeauxRequete = nDrapeaux;
        if (nFlags & eChargeLangue) r.st.nLangueDemandee = eLangue;

        // 5. The request.
        pclErreurVM = r.pclDemande(piVM);
        bSucces = pclErreurVM == nullptr;
        if (bSucces && (nFlags & eChargeLangue) && r.st.nLangueRendue != eLangue) return nullptr;

        if (!bSucces && bAutreLangue) {
            // 6. A reload tries the internal window of that name.
            r.st.nTypeElement = kTYPE_FENETRE_INTERNE;
            CXError* pcl = r.pclDemande(piVM);
            if (!pcl) bSucces = true;
        }
        if (!bSucces) {
            const unsigned nCodeUtilisateur = pclErreurVM ? pclErreurVM->nGetUserErrorCode() : 0;
            // The first error is the one raised: keep a copy, the machine
            // reuses its object on the next request.
            _CXErrorModule<1> clPremiere = clErreurDeVM(pclErreurVM);
            if (!bAutreLangue && (nCodeUtilisateur == kVM_ELEMENT_INTROUVABLE || bSysteme)) {
                // 7. The name under the other fields, then the older call;
                // the first success stops the chain.
                // (a) the alternative name field.
                r.st.pszElement = nullptr;
                r.st.pszNomAlternatif = pszNom;
                if (bSysteme) r.st.nDrapeauxRequete = kREQ_BIBLIOTHEQUE;
                bSucces = r.pclDemande(piVM) == nullptr;
                if (!bSucces) {
                    // (b) the name field again, as a library element.
                    r.st.pszElement = pszNom;
                    r.st.pszNomAlternatif = nullptr;
                    r.st.nDrapeauxRequete = (r.st.nDrapeauxRequete & ~kREQ_ORDINAIRE) | kREQ_ORIGINE_BIBLIOTHEQUE;
                    bSucces = r.pclDemande(piVM) == nullptr;
                    if (!bSucces) {
                        // (c) the alternative field again.
                        r.st.pszElement = nullptr;
                        r.st.pszNomAlternatif = pszNom;
                        bSucces = r.pclDemande(piVM) == nullptr;
                    }
                    if (!bSucces) {
                        r.clBloc.ClearAll();
                        r.szNomPhysique[0] = 0;
                        bSucces = piVM->pclChargeElementAncien(0, pszNom, &r.clBloc, nType, 0) == nullptr;
                    }
                    if (bSucces) bBibliotheque = true;
                }
            } else if (bAutreLangue && nCodeUtilisateur == 0) {
                r.clBloc.ClearAll();
                bSucces = piVM->pclChargeElementAncien(0, pszNom, &r.clBloc, kTYPE_FENETRE_INTERNE, 0) == nullptr;
            }
            if (!bSucces && !bInterne && clPremiere.nGetUserErrorCode() == 0) {
                // 8. An element that exists only as an internal window.
                CRequeteFenetre rInterne;
                rInterne.st.pContexte = r.st.pContexte;
                rInterne.st.nContexteParent = r.st.nContexteParent;
                rInterne.st.pszElement = pszNom;
                rInterne.st.nTypeElement = kTYPE_FENETRE_INTERNE;
                rInterne.st.nDrapeauxRequete = kREQ_ORDINAIRE;
                if (rInterne.pclDemande(piVM) == nullptr) throw _CXErrorModule<1>(kOUV_ERR_FENETRE_INTERNE, pszNom);
            }
            if (!bSucces) {
                // 9. The machine's error as this module's.
                if (bAutreLangue && clPremiere.nGetUserErrorCode() == kVM_LANGUE_ABSENTE) {
                    // A reload without that language goes on without the element.
                } else {
                    if (!bInterne) {
                        const CTString sMessage(clPremiere.pszGetUserMessage());
                        clPremiere.RAZUserMessage();
                        clPremiere.SetUserError(&gstMyModuleInfo1, kOUV_ERR_CHARGEMENT, pszNom, sMessage.pszGet());
                    }
                    throw clPremiere;
                }
            }
        }
    }

    // 10. The window.
    CFenPrincipale* pclFen = nullptr;
    if (gpclExe && gpclExe->pclGetFenetrePourProchainChargement()) {
        // The window the application made beforehand: its reference is the caller's now.
        pclFen = gpclExe->pclGetFenetrePourProchainChargement();
        gpclExe->SetFenetrePourProchainChargement(nullptr);
    } else {
        pclFen = new CFenPrincipale();
    }
    try {
        if (r.szNomPhysique[0]) pclFen->SetNomPhysiqueChargement(r.szNomPhysique);
        if (bAutreLangue) pclFen->SetLuPourTraduction(true);
        pclFen->SetHandleCode(r.st.nHandleElement);
        if (r.st.piContexteNQ) pclFen->SetNQContext(r.st.piContexteNQ);
        if (bBibliotheque) pclFen->SetOriginKVLZTA(1, r.st.piBlocTraduction);
        pclFen->SetParent(pclParent);
        // The machine's block, as it wrote it, becomes the reading buffer:
        // a window's whole description is not copied.
        CKVBuffer clLecture;
        if (r.clBloc.bEstCode()) {
            clLecture.SetAll(r.clBloc.pbyGetData(), r.clBloc.nGetSize());
        } else {
            void* pBloc = nullptr;
            size_t nTaille = 0;
            r.clBloc.TakeUncodedMemory(&pBloc, &nTaille);
            clLecture.TransfertMemory(pBloc, nTaille);
        }
        pclFen->xCree(clLecture);
    } catch (...) {
        pclFen->nRelease();
        throw;
    }
    if (bAutreLangue) pclFen->DiscardFontCache();
    if (pstInfoRessource || (nFlags & eChargeSansCUF)) pclFen->SetCUFAutorise(0);
    return pclFen;
}

CFenPrincipale* CComposanteOBJ::xpclChargeFen(const wchar_t* pszNom, CFenPrincipale* pclParent) {
    IVM* piVM = appel_fonction::piVMAppelOuExe(pstGetAppel());
    return _xpclsChargeFen(piVM, pszNom, pclParent, nullptr, 0, 0);
}

// ---------------------------------------------------------------------------
// Opening

CFenPrincipale* CComposanteOBJ::_xpclsOuvreInternal(CComposanteOBJ* pclModule, int nPremier,
                                                    CXArrayBase<CAny>* ptabParam, IVM* piVM, const wchar_t* pszNom,
                                                    CFenPrincipale* pclParent, int eMode,
                                                    const void* pstInfoRessource, unsigned nFlags) {
    // 1. The module's machine, its opening mark and its pending resource.
    if (pclModule) {
        if (pclModule->pstGetAppel() && pclModule->pstGetAppel()->piVM) piVM = pclModule->pstGetAppel()->piVM;
        pclModule->SetOuvertureFenetreEnCours(true);
        if (void* p = pclModule->pGetParamOuvreInfoRessource()) pstInfoRessource = p;
    }
    // 2. The window name and its options.
    CTString sNomFenetre;
    STParamOuvre55 stParam;
    _sParseNomFenetre(pszNom ? pszNom : L"", &sNomFenetre, &stParam);
    // 3. The product's message boxes come from its library while the
    // application's own are not enabled.
    if (gpclExe && gpclExe->m_bMessageBoxPersoEnCours && !gpclExe->bMsgBoxPersonalisees() && !gpclExe->bEmuleMobile())
        nFlags |= eChargeBibliotheque;
    // 4. The loader; the pending resource is used once.
    CFenPrincipale* pclFen = nullptr;
    try {
        pclFen = _xpclsChargeFen(piVM, sNomFenetre.pszGet(), pclParent, pstInfoRessource, nFlags, 0);
    } catch (...) {
        if (pclModule) {
            pclModule->SetParamOuvreInfoRessource(nullptr);
            pclModule->SetOuvertureFenetreEnCours(false);
        }
        throw;
    }
    if (pclModule) pclModule->SetParamOuvreInfoRessource(nullptr);
    if (!pclFen) {
        if (pclModule) pclModule->SetOuvertureFenetreEnCours(false);
        return nullptr;
    }
    // An internal-window element opens in a support window that shows it:
    // its source control becomes a destination of the same element. The
    // support holds its own reference; an element with no source control
    // opens nothing.
    if (nFlags & eChargeFenetreInterne) {
        CFenPrincipale* pclSupport = CChampFenetreInterne::spclCreeFenetreSupportPourOuvre(pclFen, pclModule);
        if (!pclSupport) DetruitFenetreRatee(pclFen);
        pclFen->nRelease();
        if (!pclSupport) {
            if (pclModule) pclModule->SetOuvertureFenetreEnCours(false);
            return nullptr;
        }
        pclFen = pclSupport;
    }
    // 5. A child tells its parent when it closes; a modal window runs its
    // own loop, any other the loop of its parent. Then the options of the name.
    if (eMode & 1) pclFen->SetNotifieParent(true);
    if (!pclFen->bChargementSpecial()) {
        if (eMode & 2)
            pclFen->SetMessageLoop(pclFen);
        else if (pclParent && pclParent->pclGetMessageLoop())
            pclFen->SetMessageLoop(pclParent->pclGetMessageLoop());
        pclFen->Dispatch_NewFenPrinpale();
    }
    _SetParamOuverture(pclFen, &stParam);
    // 6. The opening road; a window that fails is destroyed and released
    // before the error goes on.
    try {
        sOuvreApresChargement(pclModule, pclFen, nPremier, ptabParam, piVM, eMode);
    } catch (const CXError& e) {
        DetruitFenetreRatee(pclFen);
        pclFen->nRelease();
        if (pclModule) pclModule->SetOuvertureFenetreEnCours(false);
        throw clErreurDeVM(&e);
    } catch (...) {
        DetruitFenetreRatee(pclFen);
        pclFen->nRelease();
        if (pclModule) pclModule->SetOuvertureFenetreEnCours(false);
        throw;
    }
    return pclFen;
}

CFenPrincipale* CComposanteOBJ::_xpclOuvreInternal(const wchar_t* pszNom, int nPremier, CFenPrincipale* pclParent,
                                                   int eMode) {
    try {
        IVM* piVM = appel_fonction::piVMAppelOuExe(pstGetAppel());
        return _xpclsOuvreInternal(this, nPremier, nullptr, piVM, pszNom, pclParent, eMode, nullptr, 0);
    } catch (const CXError& e) {
        // The name may be an internal window: it opens in a support window.
        _CXErrorModule<1> clPremiere = clErreurDeVM(&e);
        if (CFenPrincipale* pcl = _pclOuvreSpecialFenetreInterne(pszNom, nPremier, pclParent, eMode)) return pcl;
        throw clPremiere;
    }
}

CFenPrincipale* CComposanteOBJ::_pclOuvreSpecialFenetreInterne(const wchar_t* pszNom, int nPremier,
                                                               CFenPrincipale* pclParent, int eMode) {
    // The name loaded as an internal window (errors passed on unchanged),
    // opened in its support window; null when that fails too.
    try {
        IVM* piVM = appel_fonction::piVMAppelOuExe(pstGetAppel());
        return _xpclsOuvreInternal(this, nPremier, nullptr, piVM, pszNom, pclParent, eMode, nullptr,
                                   eChargeFenetreInterne);
    } catch (const CXError&) {
        return nullptr;
    }
}

// ---------------------------------------------------------------------------
// Whether a window exists

bool CComposanteOBJ::bFenetreExisteDansProjet(const wchar_t* pszNom, bool bLeve, IVM* piVM) {
    if (!pszNom) return false;
    if (!piVM) piVM = appel_fonction::piVMAppelOuExe(pstGetAppel());
    if (!piVM) return false;
    CRequeteFenetre r;
    r.st.pContexte = pContexteRequete(piVM);
    r.st.pszElement = pszNom;
    r.st.nTypeElement = kTYPE_FENETRE;
    r.st.nDrapeauxRequete = kREQ_ORDINAIRE;
    CXError* pcl = r.pclDemande(piVM);
    if (!pcl) return true;
    _CXErrorModule<1> clPremiere = clErreurDeVM(pcl);
    r.st.pszElement = nullptr;
    r.st.pszNomAlternatif = pszNom;
    if (!r.pclDemande(piVM)) return true;
    if (bLeve) throw _CXErrorModule<1>(kOUV_ERR_CHARGEMENT, pszNom, clPremiere.pszGetUserMessage());
    return false;
}

bool CComposanteOBJ::_bVerifieSiFenetreExisteDansProjet(const wchar_t* pszNom) {
    CTString sNom;
    STParamOuvre55 st;
    _sParseNomFenetre(pszNom ? pszNom : L"", &sNom, &st);
    return bFenetreExisteDansProjet(sNom.pszGet(), true, nullptr);
}

bool CComposanteOBJ::sbFenetreExisteDansProjet(const wchar_t* pszNom, IVM* piVM) {
    if (!pszNom || !piVM) return false;
    try {
        CRequeteFenetre r;
        r.st.pContexte = pContexteRequete(piVM);
        r.st.pszElement = pszNom;
        r.st.nTypeElement = kTYPE_FENETRE;
        r.st.nDrapeauxRequete = kREQ_ORDINAIRE;
        if (!r.pclDemande(piVM)) return true;
        r.st.pszElement = nullptr;
        r.st.pszNomAlternatif = pszNom;
        return r.pclDemande(piVM) == nullptr;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------------------
// Language functions

CAny CComposanteOBJ::Ouvre(CXYString<wchar_t> sNom) {
    CAny clResultat;
    IVM* piVM = appel_fonction::piVMAppelOuExe(pstGetAppel());
    // 1. Refused here, or every window closing: nothing opens.
    if (piVM && piVM->nOuvertureFenetreRefusee()) {
        RaiseError(&gstMyModuleInfo1, kOUV_ERR_OUVERTURE_REFUSEE);
        return clResultat;
    }
    if (gpclExe && gpclExe->bFermeToutEnCours()) return clResultat;
    // 2. Qt, the owner window, the data context of the next window.
    if (!pclApplicationQT()) return clResultat;
    CFenPrincipale* pclOwner = _pclGetFenCourante();
    if (pclOwner && !pclOwner->piGetVMFenetre() && !pclOwner->pGetFenetre()) pclOwner = nullptr;
    if (piVM && gpclExe) {
        if (IObjetContexteVM* pi = piVM->piGetObjetContexteCourant(); pi && pi->nGetGenre() == 2)
            gpclExe->SetContexteNQSuivant(pi->piGetContexte());
    }
    // 3. The window opens.
    CFenPrincipale* pclFen = nullptr;
    try {
        pclFen = _xpclOuvreInternal(sNom.pszGet(), 2, pclOwner, CFenPrincipale::eOuvreModale);
    } catch (const CXError& e) {
        RaiseErrorCopy(&e);
        return clResultat;
    }
    if (!pclFen) return clResultat;
    // 4. A window that died during its opening hands the loop it owns to
    // its first modal sister, which runs it.
    if (!pclFen->bVivant() && pclFen->nGetNbPossessionBoucle() > 0) {
        if (CFenPrincipale* pclSoeur = pclFen->pclFind1stSoeurModale()) {
            pclSoeur->AddRef();
            CFenPrincipale::ChangeMessageLoop(pclFen, pclSoeur);
            if (pclSoeur->bVivant()) pclSoeur->bDoModal();
            pclSoeur->nRelease();
        }
    }
    // 5. Its loop, while it is alive: the controls may take the focus
    // meanwhile, and the application's context control (which the loop's
    // closing clears) comes back afterwards.
    if (pclFen->bVivant()) {
        const bool bRefusFocus = gpclExe && (gpclExe->m_dwOptionFocus & 0x1u);
        if (gpclExe) gpclExe->m_dwOptionFocus &= ~0x1u;
        CObjetAPCodeOBJ* pclContextuel = gpclExe ? gpclExe->pclGetChampContextuel() : nullptr;
        const CTString sContextuel(gpclExe ? gpclExe->sGetNomChampContextuel().pszGet() : L"");
        if (pclContextuel) pclContextuel->AddRef();
        pclFen->IncrementeNbFilleModale();
        pclFen->bDoModal();
        pclFen->DecrementeNbFilleModale();
        if (gpclExe) {
            if (pclContextuel && !gpclExe->pclGetChampContextuel())
                gpclExe->SetChampContextuelExe(sContextuel.pszGet(), pclContextuel);
            if (bRefusFocus) gpclExe->m_dwOptionFocus |= 0x1u;
        }
        if (pclContextuel) pclContextuel->nRelease();
    } else if (gpclExe && gpclExe->pclGetFenMessageLoopOwner() == pclFen) {
        gpclExe->SetFenMessageLoopOwner(nullptr);
    }
    // 6. Its return value.
    clResultat = pclFen->clGetValeurRenvoyee();
    pclFen->nRelease();
    return clResultat;
}

void CComposanteOBJ::OuvreFille(CXYString<wchar_t> sNom) {
    IVM* piVM = appel_fonction::piVMAppelOuExe(pstGetAppel());
    if (!pclApplicationQT()) return;
    CFenPrincipale* pclOwner = nullptr;
    if (!gpclExe || !gpclExe->hGetHandleParentSuivant()) {
        pclOwner = _pclGetFenCourante();
        if (pclOwner) pclOwner->AddRef();
    }
    CFenPrincipale* pclFen = nullptr;
    try {
        pclFen = _xpclOuvreInternal(sNom.pszGet(), 2, pclOwner, CFenPrincipale::eOuvreRelatifParent);
    } catch (const CXError& e) {
        RaiseErrorCopy(&e);
    }
    if (pclOwner) {
        if (pclOwner->bVivant() && piVM && gpclExe) {
            if (IObjetContexteVM* pi = piVM->piGetObjetContexteCourant(); pi && pi->nGetGenre() == 2)
                gpclExe->SetContexteNQSuivant(pi->piGetContexte());
        }
        pclOwner->nRelease();
    }
    // The child stays open as long as its dialog, which holds the window:
    // the opening's reference goes (a child that died meanwhile goes with it).
    if (pclFen) pclFen->nRelease();
}

void CComposanteOBJ::OuvreSoeur(CXYString<wchar_t> sNom) {
    IVM* piVM = appel_fonction::piVMAppelOuExe(pstGetAppel());
    CFenPrincipale* pclOwner = _pclGetFenCourante();
    if (!pclOwner) {
        RaiseError(&gstMyModuleInfo1, kOUV_ERR_SANS_FENETRE);
        return;
    }
    if (!pclApplicationQT()) return;
    if (piVM && gpclExe) {
        if (IObjetContexteVM* pi = piVM->piGetObjetContexteCourant(); pi && pi->nGetGenre() == 2)
            gpclExe->SetContexteNQSuivant(pi->piGetContexte());
    }
    try {
        CFenPrincipale* pclFen =
            _xpclOuvreInternal(sNom.pszGet(), 2, pclOwner->pclGetFenParente(), CFenPrincipale::eOuvreDefaut);
        if (pclFen) pclFen->nRelease();  // the dialog holds the open window
    } catch (const CXError& e) {
        RaiseErrorCopy(&e);
    }
}

void CComposanteOBJ::_xOuvrePopUp(CAny* pclResultat, const wchar_t* pszNom, int nPosition, int nPremier,
                                  const wchar_t* pszNomChamp, CObjetAPCodeOBJ* pclChamp) {
    IVM* piVM = appel_fonction::piVMAppelOuExe(pstGetAppel());
    // 1. The calling window and the control the popup belongs to.
    CObjetAPCodeOBJ* pclAppelant = pclChamp;
    CObjetAPCodeOBJ* pclColonne = nullptr;
    CFenPrincipale* pclFenAppelante = nullptr;
    if (pclChamp) {
        pclFenAppelante = _pclGetObjetAppelantPopUp(nullptr, &pclAppelant, &pclColonne);
        pclAppelant = pclChamp;
    } else {
        pclFenAppelante = _pclGetObjetAppelantPopUp(pszNomChamp, &pclAppelant, &pclColonne);
    }
    // 2. Without a calling window (nor a pending parent) no popup opens.
    if (!pclFenAppelante && !(gpclExe && gpclExe->hGetHandleParentSuivant())) {
        _CXErrorModule<1> cl;
        CXErrorModule clTexte;
        if (pszNomChamp && *pszNomChamp)
            clTexte.AddUserMessage(&gstMyModuleInfo1, kMSG_CHAMP_INTROUVABLE, pszNomChamp);
        else
            clTexte.AddUserMessage(&gstMyModuleInfo1, kMSG_POPUP_SANS_CHAMP);
        cl.SetUserError(&gstMyModuleInfo1, kOUV_ERR_CHARGEMENT, pszNom ? pszNom : L"", clTexte.pszGetUserMessage());
        throw cl;
    }
    // 3. The window, a popup of the control; the application knows a popup
    // opens while the road runs.
    CTString sNomFenetre;
    STParamOuvre55 stParam;
    _sParseNomFenetre(pszNom ? pszNom : L"", &sNomFenetre, &stParam);
    CFenPrincipale* pclFen = _xpclsChargeFen(piVM, sNomFenetre.pszGet(), pclFenAppelante,
                                             pGetParamOuvreInfoRessource(), 0, 0);
    SetParamOuvreInfoRessource(nullptr);
    if (!pclFen) return;
    _SetParamOuverture(pclFen, &stParam);
    pclFen->SetAsPopup(pclAppelant, static_cast<unsigned>(nPosition), pclColonne);
    if (gpclExe) gpclExe->SetInOuvrePopup(true);
    try {
        sOuvreApresChargement(this, pclFen, nPremier, nullptr, piVM, CFenPrincipale::eOuvreDefaut);
    } catch (...) {
        if (gpclExe) gpclExe->SetInOuvrePopup(false);
        DetruitFenetreRatee(pclFen);
        pclFen->nRelease();
        throw;
    }
    if (gpclExe) gpclExe->SetInOuvrePopup(false);
    // 4. Its loop, its return value.
    if (pclFen->pGetFenetre()) pclFen->bDoModal();
    if (pclResultat) *pclResultat = pclFen->clGetValeurRenvoyee();
    pclFen->nRelease();
}

CAny CComposanteOBJ::OuvrePopUp(CXYString<wchar_t> sNom) {
    CAny clResultat;
    try {
        _xOuvrePopUp(&clResultat, sNom.pszGet(), 0, 2, nullptr, nullptr);
    } catch (const CXError& e) {
        RaiseErrorCopy(&e);
        clResultat.SetPSTRX(L"");
    }
    return clResultat;
}

CAny CComposanteOBJ::OuvrePopUpPosition(CXYString<wchar_t> sNom, int nPosition) {
    CAny clResultat;
    int nPremier = 3;
    CTString sNomChamp;
    try {
        if (nPosition & 8) {
            // The third argument names the control the popup is placed against.
            STKLAppel* pstAppel = pstGetAppel();
            IVM* piVM = pstAppel ? pstAppel->piVM : nullptr;
            CAny clArgument;
            _CXErrorModule<1> clErreurLecture;
            const bool bLu = piVM && !piVM->bArgumentAbsent(3, pstAppel->nSlotResultat) &&
                             piVM->bLitArgument(3, pstAppel->nSlotResultat, &clArgument, &clErreurLecture);
            if (!bLu) throw _CXErrorModule<1>(kOUV_ERR_NB_ARGUMENTS, 2, 3);
            CXYString<wchar_t> sArgument;
            if (clArgument.nGetTypeCode() == 110 || clArgument.nGetTypeCode() == 16) {
                const wchar_t* psz = nullptr;
                if (clArgument.nGetPCWSTR(&psz) == 0 && psz) sArgument = CXYString<wchar_t>(psz);
            } else {
                clArgument.__nFillString(sArgument, nullptr);
            }
            sNomChamp = sArgument.pszGet();
            if ((sNomChamp.nTaille() == 0)) {
                RaiseError(&gstMyModuleInfo1, kOUV_ERR_ARGUMENT_SANS_CHAMP, 3);
                clResultat.SetPSTRX(L"");
                return clResultat;
            }
            nPremier = 4;
        }
        _xOuvrePopUp(&clResultat, sNom.pszGet(), nPosition, nPremier, (sNomChamp.nTaille() == 0) ? nullptr : sNomChamp.pszGet(),
                     nullptr);
    } catch (const CXError& e) {
        RaiseErrorCopy(&e);
        clResultat.SetPSTRX(L"");
    }
    return clResultat;
}

void CComposanteOBJ::Utilise(CXYString<wchar_t> sNom) {
    try {
        if (!_bVerifieSiFenetreExisteDansProjet(sNom.pszGet())) return;
    } catch (const CXError& e) {
        RaiseErrorCopy(&e);
        return;
    }
    IVM* piVM = appel_fonction::piVMAppelOuExe(pstGetAppel());
    if (piVM) piVM->NotifieFenetreUtilisee(sNom.pszGet());
    if (!gpclExe) return;
    std::vector<CFenPrincipale*> tab;
    gpclExe->GetListeFenetreOuverte(tab, nullptr);
    for (CFenPrincipale* pcl : tab) pcl->AddRef();
    for (CFenPrincipale* pcl : tab) {
        if (!pcl->bVivant()) continue;
        pcl->SauveParamEnFermeture();
        DetruitFenetreRatee(pcl);
    }
    for (CFenPrincipale* pcl : tab) pcl->nRelease();
    gpclExe->SetFenActive(nullptr);
}

CXYString<wchar_t> CComposanteOBJ::FenEnCours() {
    std::wstring s = _pszGetFenEnCours();
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return CXYString<wchar_t>(s.c_str());
}

CXYString<wchar_t> CComposanteOBJ::FenEnExecution() {
    CFenPrincipale* pcl = _pclGetFenCourante();
    return sTexteOuv(pcl ? pcl->pszGetAliasNonAuto() : L"");
}

CXYString<wchar_t> CComposanteOBJ::FenPrecedente() {
    if (!gpclExe || (gpclExe->m_sFenPrecedente.nTaille() == 0)) return sTexteOuv(L"");
    const wchar_t* psz = gpclExe->m_sFenPrecedente.pszGet();
    return sTexteOuv(gpclExe->pclGetFenetreFromName(psz) ? psz : L"");
}

CXYString<wchar_t> CComposanteOBJ::FichierAide(CXYString<wchar_t> sFenetre, const wchar_t* pszFichier) {
    CFenPrincipale* pcl = pclGetFenPrincipaleFromName(sFenetre.pszGet(), nullptr);
    if (!pcl) {
        RaiseError(&gstMyModuleInfo1, kOUV_ERR_FENETRE_ABSENTE, sFenetre.pszGet());
        return sTexteOuv(L"");
    }
    CXYString<wchar_t> sAncien = sTexteOuv(pcl->pszGetNomFicherAideCtx());
    if (pszFichier) pcl->m_sFichierAide = pszFichier;
    return sAncien;
}

CXYString<wchar_t> CComposanteOBJ::FenRectangleEcran(int nOption) {
    return FenRectangleEcran(CXYString<wchar_t>(), nOption);
}

CXYString<wchar_t> CComposanteOBJ::FenRectangleEcran(CXYString<wchar_t> sFenetre, int nOption) {
    QWidget* pWidget = nullptr;
    if (sFenetre.pGetData() && *sFenetre.pGetData()) {
        CFenPrincipale* pcl = pclGetFenPrincipaleFromName(sFenetre.pszGet(), nullptr);
        if (!pcl) {
            RaiseError(&gstMyModuleInfo1, kOUV_ERR_FENETRE_ABSENTE, sFenetre.pszGet());
            return sTexteOuv(L"");
        }
        pWidget = pcl->pGetFenetre();
    }
    if (!pclApplicationQT()) return sTexteOuv(L"");
    const tagRECT rc = rcEcranDe(pWidget, nOption == 1);
    wchar_t sz[64];
    std::swprintf(sz, 64, L"%d\t%d\t%d\t%d", static_cast<int>(rc.left), static_cast<int>(rc.top),
                  static_cast<int>(rc.right), static_cast<int>(rc.bottom));
    return CXYString<wchar_t>(sz);
}

// ---------------------------------------------------------------------------
// The preview image of a window file

bool CComposanteOBJ::_bGetImageKVW_ModeShell(const wchar_t* pszChemin, CKLBIN* pclSortie) {
    if (!pszChemin || !*pszChemin || !pclSortie) return false;
    std::wstring sChemin(pszChemin);
    for (wchar_t& c : sChemin)
        if (c == L'\\') c = L'/';
    // The extension of the last path element: ".uml" files hold no image.
    const size_t nSlash = sChemin.rfind(L'/');
    const size_t nPoint = sChemin.rfind(L'.');
    if (nPoint != std::wstring::npos && (nSlash == std::wstring::npos || nPoint > nSlash) &&
        wcscasecmp(sChemin.c_str() + nPoint, L".uml") == 0)
        return false;

    CEltProjetFile clFichier(0u);
    if (!clFichier.bOpen(sChemin.c_str(), 1, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                         IXStream::eFLAG_NONE))
        return false;
    CKVBuffer clPartie0;
    stPARTIEINFO stInfo;
    bool bTrouve = false;
    if (clFichier.bGetPartie(0, &clPartie0) && _bInfoFromBuffer_nPartieBitmap(clPartie0, &stInfo) &&
        stInfo.nPartieBitmap > 0 && stInfo.nPartieBitmap < clFichier.nGetNbPartie()) {
        CKVBuffer clImage(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, CKVBuffer::nPAS_DEFAUT);
        if (clFichier.bGetPartie(stInfo.nPartieBitmap, &clImage) && clImage.__UncodeBuffer()) {
            const size_t n = clImage.nGetSize();
            if (n > 0 && n <= static_cast<size_t>(CKLBIN::nTAILLE_MAX)) {
                *pclSortie = CKLBIN(clImage.pbyGetData(), static_cast<int>(n));
                bTrouve = true;
            }
        }
    }
    clFichier.Close();
    return bTrouve;
}

CAny CComposanteOBJ::ImageObjetKorvan(CXYString<wchar_t> sChemin) {
    CAny clResultat;
    try {
        CKLBIN clImage;
        if (_bGetImageKVW_ModeShell(sChemin.pszGet(), &clImage)) {
            clResultat.__SetType(28);
            clResultat.SetValue(clImage.pGetData(), static_cast<TAILLEANY>(clImage.nGetSize()));
            return clResultat;
        }
    } catch (...) {
    }
    clResultat.SetPSTRX(L"");
    return clResultat;
}
