// The language's entries into gglDocument and the four static map types
// (gglCoordonnée, gglMarqueur, gglChemin, gglParamètreCarte), and the
// gglConnexion methods over documents with the free request. Each stub
// takes its arguments out of the frame and hands the result back through
// the call context; it decides nothing.
#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "connectors/google/Author.h"
#include "connectors/google/GoogleChemin.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleDocument.h"
#include "connectors/google/GoogleMarqueur.h"
#include "connectors/google/GoogleParametre.h"
#include "connectors/google/GooglePoint.h"
#include "connectors/lang/AppelClasseGGL.h"

namespace {
using namespace gglclasse;

// The object codes of the members that hand objects back (the type
// reference in the high 16 bits).
constexpr int kCHEMIN = 0x002C006F, kCOORDONNEE = 0x000D006F;
constexpr int kCARACTERE = 0x11, kTEXTE = 0x7A, kDATE = 0x1A, kCHAINE8 = 0x13;

template <class T>
T* pcl(void* p) {
    return static_cast<T*>(p);
}

void RenvoieReel(CCtxInfo* pclCtx, double d) {
    if (pclCtx) pclCtx->nRenvoieValeur(&d, kREEL);
}
void RenvoieTexte(CCtxInfo* pclCtx, const wchar_t* psz) {
    if (pclCtx) pclCtx->nRenvoieValeur(&psz, kTEXTE);
}
double dReel(unsigned char** pp, int j) { return pp && pp[j] ? *reinterpret_cast<const double*>(pp[j]) : 0; }
char cCaractere(unsigned char** pp, int j) { return pp && pp[j] ? *reinterpret_cast<const char*>(pp[j]) : 0; }
// A text of either width (0x50): the slot holds its description; an 8-bit
// text is read as UTF-8.
CXYString<wchar_t> sTexteManip(unsigned char** pp, int j) {
    CXYString<wchar_t> s;
    if (!pp || !pp[j]) return s;
    const auto* pst = reinterpret_cast<const STManipAUB*>(pp[j]);
    if (pst->nType == STManipAUB::TYPE_CHAINE_UNICODE) {
        s = CXYString<wchar_t>(pst->pszGetStringW());
    } else {
        const char* psz = pst->pszGetStringA();
        int n = 0;
        while (psz[n]) ++n;
        s.nAffecteUTF8(psz, n);
    }
    return s;
}

}  // namespace

extern "C" {

// ---- gglDocument ----
ITypeDescription** KLL_CGoogleDocument_T(ITypeDescription* piType) {
    CGoogleDocument::ms_piType = piType;
    return &CGoogleDocument::ms_piType;
}
IObjetComposante* KLL_CGoogleDocument_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    CGoogleDocument* p = CGoogleDocument::s_pclCreeObjet(pclCtx, pclErreur);
    return p ? p->pGetIObjetComposante() : nullptr;
}
void KLL_CGoogleDocument_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pcl<CGoogleDocument>(pObjet)->CopieObjet(pclCtx, pclErreur, pcl<CGoogleDocument>(pSource));
}
void KLL_CGoogleDocument_RAZ(void* pObjet, CCtxInfo*, CXError*) { pcl<CGoogleDocument>(pObjet)->_vRAZ(); }
void KLL_CGoogleDocument_G_Auteur(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    CAuthor* p = pcl<CGoogleDocument>(pObjet)->GetObjetAuteur(pclCtx, pclErreur);
    RenvoieObjet(pclCtx, p ? p->pGetIObjetComposante() : nullptr, kAUTEUR);
}
void KLL_CGoogleDocument_G_Suivi(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieBooleen(pclCtx, pcl<CGoogleDocument>(pObjet)->m_bSuivi != 0);
}
void KLL_CGoogleDocument_FS_Suivi(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleDocument>(pObjet)->m_bSuivi = nEntier(ppArgs, 0);
}
void KLL_CGoogleDocument_G_Titre(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, pcl<CGoogleDocument>(pObjet)->m_sTitre);
}
void KLL_CGoogleDocument_FS_Titre(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleDocument>(pObjet)->m_sTitre = sChaine(ppArgs, 0);
}
void KLL_CGoogleDocument_G_DateMiseAJour(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    const int64_t n = pcl<CGoogleDocument>(pObjet)->GetDateMiseAJour(pclCtx, pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kDATE);
}
void KLL_CGoogleDocument_FS_DateMiseAJour(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    CDateTime dt;
    dt.InitDate();
    if (ppArgs && ppArgs[0]) dt = *reinterpret_cast<const CDateTime*>(ppArgs[0]);
    pcl<CGoogleDocument>(pObjet)->ForceSetDateMiseAJour(pclCtx, pclErreur, dt);
}
void KLL_CGoogleDocument_G_Identifiant(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, pcl<CGoogleDocument>(pObjet)->m_sIdentifiant);
}
void KLL_CGoogleDocument_FS_Identifiant(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleDocument>(pObjet)->m_sIdentifiant = sChaine(ppArgs, 0);
}
void KLL_CGoogleDocument_G_TypeMIME(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, pcl<CGoogleDocument>(pObjet)->m_sTypeMIME);
}
void KLL_CGoogleDocument_FS_TypeMIME(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleDocument>(pObjet)->m_sTypeMIME = sChaine(ppArgs, 0);
}

// ---- gglCoordonnée ----
ITypeDescription** KLL_CGooglePoint_T(ITypeDescription* piType) {
    CGooglePoint::ms_piType = piType;
    return &CGooglePoint::ms_piType;
}
IObjetComposante* KLL_CGooglePoint_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    return CGooglePoint::s_pclCreeObjet(pclCtx, pclErreur)->pGetIObjetComposante();
}
void KLL_CGooglePoint_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pcl<CGooglePoint>(pObjet)->CopieObjet(pclCtx, pclErreur, pcl<CGooglePoint>(pSource));
}
void KLL_CGooglePoint_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    pcl<CGooglePoint>(pObjet)->RAZObjet(pclCtx, pclErreur);
}
void KLL_CGooglePoint_G_Latitude(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieReel(pclCtx, pcl<CGooglePoint>(pObjet)->m_dLatitude);
}
void KLL_CGooglePoint_S_Latitude(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGooglePoint>(pObjet)->m_dLatitude = dReel(ppArgs, 0);
    pcl<CGooglePoint>(pObjet)->m_nDefini = 1;
}
void KLL_CGooglePoint_G_Longitude(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieReel(pclCtx, pcl<CGooglePoint>(pObjet)->m_dLongitude);
}
void KLL_CGooglePoint_S_Longitude(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGooglePoint>(pObjet)->m_dLongitude = dReel(ppArgs, 0);
    pcl<CGooglePoint>(pObjet)->m_nDefini = 1;
}

// ---- gglMarqueur ----
ITypeDescription** KLL_CGoogleMarqueur_T(ITypeDescription* piType) {
    CGoogleMarqueur::ms_piType = piType;
    return &CGoogleMarqueur::ms_piType;
}
IObjetComposante* KLL_CGoogleMarqueur_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    return CGoogleMarqueur::s_pclCreeObjet(pclCtx, pclErreur)->pGetIObjetComposante();
}
void KLL_CGoogleMarqueur_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pcl<CGoogleMarqueur>(pObjet)->CopieObjet(pclCtx, pclErreur, pcl<CGoogleMarqueur>(pSource));
}
void KLL_CGoogleMarqueur_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    pcl<CGoogleMarqueur>(pObjet)->RAZObjet(pclCtx, pclErreur);
}
void KLL_CGoogleMarqueur_G_Latitude(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieReel(pclCtx, pcl<CGoogleMarqueur>(pObjet)->m_dLatitude);
}
void KLL_CGoogleMarqueur_S_Latitude(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleMarqueur>(pObjet)->m_dLatitude = dReel(ppArgs, 0);
}
void KLL_CGoogleMarqueur_G_Longitude(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieReel(pclCtx, pcl<CGoogleMarqueur>(pObjet)->m_dLongitude);
}
void KLL_CGoogleMarqueur_S_Longitude(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleMarqueur>(pObjet)->m_dLongitude = dReel(ppArgs, 0);
}
void KLL_CGoogleMarqueur_G_Taille(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieTexte(pclCtx, pcl<CGoogleMarqueur>(pObjet)->m_sTaille.c_str());
}
void KLL_CGoogleMarqueur_S_Taille(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    pcl<CGoogleMarqueur>(pObjet)->SetTaille(pszTexte(ppArgs, 0), pclErreur);
}
void KLL_CGoogleMarqueur_G_Couleur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclCtx, pcl<CGoogleMarqueur>(pObjet)->m_nCouleur);
}
void KLL_CGoogleMarqueur_S_Couleur(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    pcl<CGoogleMarqueur>(pObjet)->SetCouleur(pclCtx, pclErreur, nEntier(ppArgs, 0));
}
void KLL_CGoogleMarqueur_G_Lettre(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    const char c = pcl<CGoogleMarqueur>(pObjet)->m_cLettre;
    if (pclCtx) pclCtx->nRenvoieValeur(&c, kCARACTERE);
}
void KLL_CGoogleMarqueur_S_Lettre(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleMarqueur>(pObjet)->m_cLettre = cCaractere(ppArgs, 0);
}

// ---- gglChemin ----
ITypeDescription** KLL_CGoogleChemin_T(ITypeDescription* piType) {
    CGoogleChemin::ms_piType = piType;
    return &CGoogleChemin::ms_piType;
}
IObjetComposante* KLL_CGoogleChemin_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    return CGoogleChemin::s_pclCreeObjet(pclCtx, pclErreur)->pGetIObjetComposante();
}
void KLL_CGoogleChemin_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pcl<CGoogleChemin>(pObjet)->CopieObjet(pclCtx, pclErreur, pcl<CGoogleChemin>(pSource));
}
void KLL_CGoogleChemin_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    pcl<CGoogleChemin>(pObjet)->RAZObjet(pclCtx, pclErreur);
}
void KLL_CGoogleChemin_G_Couleur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclCtx, pcl<CGoogleChemin>(pObjet)->m_nCouleur);
}
void KLL_CGoogleChemin_S_Couleur(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleChemin>(pObjet)->m_nCouleur = nEntier(ppArgs, 0);
}
void KLL_CGoogleChemin_G_Opacite(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclCtx, pcl<CGoogleChemin>(pObjet)->m_nOpacite);
}
void KLL_CGoogleChemin_S_Opacite(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleChemin>(pObjet)->m_nOpacite = nEntier(ppArgs, 0);
}
void KLL_CGoogleChemin_G_Epaisseur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclCtx, pcl<CGoogleChemin>(pObjet)->m_nEpaisseur);
}
void KLL_CGoogleChemin_S_Epaisseur(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleChemin>(pObjet)->m_nEpaisseur = nEntier(ppArgs, 0);
}
// The path is the collection of its points.
IObjetCollection* KLL_CGoogleChemin_A_Point(void* pObjet, CCtxInfo*, CXError*) {
    CGoogleChemin* p = pcl<CGoogleChemin>(pObjet);
    p->vAddRef();
    return p->piGetIObjetCollection();
}

// ---- gglParamètreCarte ----
ITypeDescription** KLL_CGoogleParametre_T(ITypeDescription* piType) {
    CGoogleParametre::ms_piType = piType;
    return &CGoogleParametre::ms_piType;
}
IObjetComposante* KLL_CGoogleParametre_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    return CGoogleParametre::s_pclCreeObjet(pclCtx, pclErreur)->pGetIObjetComposante();
}
void KLL_CGoogleParametre_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pcl<CGoogleParametre>(pObjet)->CopieObjet(pclCtx, pclErreur, pcl<CGoogleParametre>(pSource));
}
void KLL_CGoogleParametre_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    pcl<CGoogleParametre>(pObjet)->RAZObjet(pclCtx, pclErreur);
}
void KLL_CGoogleParametre_G_Format(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieTexte(pclCtx, pcl<CGoogleParametre>(pObjet)->m_sFormat.c_str());
}
void KLL_CGoogleParametre_S_Format(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    pcl<CGoogleParametre>(pObjet)->SetFormat(pszTexte(ppArgs, 0), pclErreur);
}
void KLL_CGoogleParametre_G_Chemin(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CGoogleChemin* p = pcl<CGoogleParametre>(pObjet)->pclGetChemin();
    p->vAddRef();
    RenvoieObjet(pclCtx, p->pGetIObjetComposante(), kCHEMIN);
}
void KLL_CGoogleParametre_G_Cadre(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieBooleen(pclCtx, pcl<CGoogleParametre>(pObjet)->m_bCadre != 0);
}
void KLL_CGoogleParametre_S_Cadre(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleParametre>(pObjet)->m_bCadre = nEntier(ppArgs, 0);
}
void KLL_CGoogleParametre_G_Langue(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieTexte(pclCtx, pcl<CGoogleParametre>(pObjet)->m_sLangue.c_str());
}
void KLL_CGoogleParametre_S_Langue(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleParametre>(pObjet)->m_sLangue = pszTexte(ppArgs, 0);
}
void KLL_CGoogleParametre_G_Zone(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CGooglePoint* p = pcl<CGoogleParametre>(pObjet)->pclGetZone();
    p->vAddRef();
    RenvoieObjet(pclCtx, p->pGetIObjetComposante(), kCOORDONNEE);
}
void KLL_CGoogleParametre_G_Mobile(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieBooleen(pclCtx, pcl<CGoogleParametre>(pObjet)->m_bMobile != 0);
}
void KLL_CGoogleParametre_S_Mobile(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleParametre>(pObjet)->m_bMobile = nEntier(ppArgs, 0);
}
void KLL_CGoogleParametre_G_Echelle(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclCtx, pcl<CGoogleParametre>(pObjet)->m_nEchelle);
}
void KLL_CGoogleParametre_S_Echelle(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pcl<CGoogleParametre>(pObjet)->m_nEchelle = nEntier(ppArgs, 0);
}
IObjetCollection* KLL_CGoogleParametre_A_Marqueur(void* pObjet, CCtxInfo*, CXError*) {
    CGestionMarqueurs* p = pcl<CGoogleParametre>(pObjet)->pclGetMarqueurs();
    if (!p) return nullptr;
    p->vAddRef();
    return p->piGetIObjetCollection();
}

// ---- gglConnexion: documents and the free request ----
void KLL_CGoogleConnexion_M_GglListeDocument_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieTableau(pclCtx, pcl<CGoogleConnexion>(pObjet)->GglListeDocument(piVMDe(pclCtx), pclErreur));
}
void KLL_CGoogleConnexion_M_GglListeDocument_S1(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                CXError* pclErreur) {
    RenvoieTableau(pclCtx, pcl<CGoogleConnexion>(pObjet)->GglListeDocument(piVMDe(pclCtx), pclErreur, nEntier(ppArgs, 0)));
}
void KLL_CGoogleConnexion_M_GglListeDocument_S2(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                CXError* pclErreur) {
    RenvoieTableau(pclCtx, pcl<CGoogleConnexion>(pObjet)->GglListeDocument(piVMDe(pclCtx), pclErreur, nEntier(ppArgs, 0),
                                                                           pszTexte(ppArgs, 1)));
}
void KLL_CGoogleConnexion_M_GglListeDocument_S3(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                CXError* pclErreur) {
    RenvoieTableau(pclCtx, pcl<CGoogleConnexion>(pObjet)->GglListeDocument(piVMDe(pclCtx), pclErreur, nEntier(ppArgs, 0),
                                                                           pszTexte(ppArgs, 1), pszTexte(ppArgs, 2)));
}
void KLL_CGoogleConnexion_M_GglListeDocument_S4(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                CXError* pclErreur) {
    RenvoieTableau(pclCtx,
                   pcl<CGoogleConnexion>(pObjet)->GglListeDocument(piVMDe(pclCtx), pclErreur, 0, L"", pszTexte(ppArgs, 0)));
}
void KLL_CGoogleConnexion_M_GglEnvoieDocument_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                 CXError* pclErreur) {
    const CXYString<wchar_t> s = sTexteManip(ppArgs, 0);
    RenvoieBooleen(pclCtx, pcl<CGoogleConnexion>(pObjet)->GglEnvoieDocument(piVMDe(pclCtx), pclErreur, s.pszGet()));
}
// The two texts after the file take no part in the upload.
void KLL_CGoogleConnexion_M_GglEnvoieDocument_S1(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                 CXError* pclErreur) {
    KLL_CGoogleConnexion_M_GglEnvoieDocument_S0(pObjet, ppArgs, pclCtx, pclErreur);
}
void KLL_CGoogleConnexion_M_GglRecupereDocument_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                   CXError* pclErreur) {
    auto* pclDocument = ppArgs ? reinterpret_cast<CGoogleDocument*>(ppArgs[0]) : nullptr;
    const CXYString<wchar_t> sChemin = sChaine(ppArgs, 1);
    RenvoieBooleen(pclCtx, pcl<CGoogleConnexion>(pObjet)->GglRecupereDocument(piVMDe(pclCtx), pclErreur, pclDocument,
                                                                                sChemin.pszGet()));
}
void KLL_CGoogleConnexion_M_GglSupprime_S4(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    auto* pclDocument = ppArgs ? reinterpret_cast<CGoogleDocument*>(ppArgs[0]) : nullptr;
    RenvoieBooleen(pclCtx, pcl<CGoogleConnexion>(pObjet)->GglSupprime(piVMDe(pclCtx), pclErreur, pclDocument));
}
}  // extern "C"

namespace {
// The free request's result: the answer's bytes as an 8-bit buffer.
void Requete(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur, int nService, const wchar_t* pszAdresse,
             const wchar_t* pszCorps, int nMethode) {
    const CKLBIN cl =
        pcl<CGoogleConnexion>(pObjet)->GglRequete(piVMDe(pclCtx), pclErreur, nService, pszAdresse, pszCorps, nMethode);
    CXYString<char> s;
    if (cl.nGetSize() > 0) s.nAffecteConversion(reinterpret_cast<const char*>(cl.pGetData()), cl.nGetSize());
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kCHAINE8);
}
}  // namespace

extern "C" {
void KLL_CGoogleConnexion_M_GglRequete_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    Requete(pObjet, pclCtx, pclErreur, nEntier(ppArgs, 0), pszTexte(ppArgs, 1), nullptr, 1);
}
void KLL_CGoogleConnexion_M_GglRequete_S1(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    Requete(pObjet, pclCtx, pclErreur, nEntier(ppArgs, 0), pszTexte(ppArgs, 1), nullptr, nEntier(ppArgs, 2));
}
void KLL_CGoogleConnexion_M_GglRequete_S2(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    Requete(pObjet, pclCtx, pclErreur, nEntier(ppArgs, 0), pszTexte(ppArgs, 1), pszTexte(ppArgs, 2), 1);
}
void KLL_CGoogleConnexion_M_GglRequete_S3(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    Requete(pObjet, pclCtx, pclErreur, nEntier(ppArgs, 0), pszTexte(ppArgs, 1), pszTexte(ppArgs, 2), nEntier(ppArgs, 3));
}
}  // extern "C"
