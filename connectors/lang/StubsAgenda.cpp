// The language's entries into the calendar types (gglAgenda, gglEvénement,
// gglPersonne, gglLieu) and into the calendar and contact methods of
// gglConnexion. Text members of the calendar objects are read and written
// in place (the setters apply the object's synchronisation rule); dates go
// through the event's local-time operations; each stub decides nothing.
#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "connectors/google/Author.h"
#include "connectors/google/EnumerateurMosaGgl.h"
#include "connectors/google/GglGroupeContact.h"
#include "connectors/google/GoogleAgenda.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleContact.h"
#include "connectors/google/GoogleEvenement.h"
#include "connectors/lang/AppelClasseGGL.h"

namespace {
using namespace gglclasse;
constexpr int kAGENDA = 0x0002006F;

CGoogleAgenda* pclAgd(void* p) { return static_cast<CGoogleAgenda*>(p); }
CGoogleEvenement* pclEvt(void* p) { return static_cast<CGoogleEvenement*>(p); }
CWho* pclQui(void* p) { return static_cast<CWho*>(p); }
CWhere* pclOu(void* p) { return static_cast<CWhere*>(p); }
IVM* piVMAgd(CCtxInfo* pclCtx) { return pclCtx ? pclCtx->piGetVM() : nullptr; }

// A date-time argument: the slot holds the value; null when left out.
const CDateTime* pdtArgument(unsigned char** pp, int j) {
    return pp && pp[j] ? reinterpret_cast<const CDateTime*>(pp[j]) : nullptr;
}
// An object argument: the slot is the class's own pointer.
template <class T>
T* pclArgument(unsigned char** pp, int j) {
    return pp ? reinterpret_cast<T*>(pp[j]) : nullptr;
}
// The given string, or the member kept when it is the member's own string;
// a string without text leaves the member absent.
CXYString<wchar_t> sAffecte(const CXYString<wchar_t>& sMembre, unsigned char** pp) {
    if (pp && pp[0] && reinterpret_cast<const CXYString<wchar_t>*>(pp[0]) == &sMembre) return sMembre;
    CXYString<wchar_t> s = sChaine(pp, 0);
    return s.bEstVide() ? CXYString<wchar_t>() : s;
}
void RenvoieDate(CCtxInfo* pclCtx, const CDateTime& dt) {
    if (pclCtx) pclCtx->nRenvoieValeur(&dt, kDATEHEURE);
}
void RenvoieDateVide(CCtxInfo* pclCtx) {
    CDateTime dt;
    dt.InitDate();
    RenvoieDate(pclCtx, dt);
}
}  // namespace

extern "C" {

// ---- gglAgenda ----
ITypeDescription** KLL_CGoogleAgenda_T(ITypeDescription* piType) {
    CGoogleAgenda::ms_piType = piType;
    return &CGoogleAgenda::ms_piType;
}
IObjetComposante* KLL_CGoogleAgenda_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    CGoogleAgenda* pcl = CGoogleAgenda::s_pclCreeObjet(pclCtx, pclErreur);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}
void KLL_CGoogleAgenda_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclAgd(pObjet)->CopieObjet(pclCtx, pclErreur, pclAgd(pSource));
}
void KLL_CGoogleAgenda_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclAgd(pObjet)->_vRAZ(); }
void KLL_CGoogleAgenda_G_Titre(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieChaine(pclCtx, pclAgd(pObjet)->m_sTitre); }
void KLL_CGoogleAgenda_S_Titre(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclAgd(pObjet)->SetTitre(sAffecte(pclAgd(pObjet)->m_sTitre, pp));
}
void KLL_CGoogleAgenda_G_DatePublication(void*, CCtxInfo* pclCtx, CXError*) { RenvoieDateVide(pclCtx); }
void KLL_CGoogleAgenda_G_DateMiseAJour(void*, CCtxInfo* pclCtx, CXError*) { RenvoieDateVide(pclCtx); }
// A new empty author on each read.
void KLL_CGoogleAgenda_G_Auteur(void*, CCtxInfo* pclCtx, CXError* pclErreur) {
    CAuthor* pcl = CAuthor::s_pclCreeObjet(pclCtx, pclErreur);
    IObjetComposante* pi = pcl ? pcl->vpiGetIObjetComposante() : nullptr;
    if (pcl) pcl->vRelease();
    RenvoieObjet(pclCtx, pi, kAUTEUR);
}
void KLL_CGoogleAgenda_G_Description(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, pclAgd(pObjet)->m_sDescription);
}
void KLL_CGoogleAgenda_S_Description(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclAgd(pObjet)->SetDescription(sAffecte(pclAgd(pObjet)->m_sDescription, pp));
}
void KLL_CGoogleAgenda_G_Identifiant(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieChaine(pclCtx, pclAgd(pObjet)->m_sId); }
void KLL_CGoogleAgenda_FS_Identifiant(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclAgd(pObjet)->m_sId = sAffecte(pclAgd(pObjet)->m_sId, pp);
}
void KLL_CGoogleAgenda_G_FuseauHoraire(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, pclAgd(pObjet)->m_sFuseauHoraire);
}
void KLL_CGoogleAgenda_FS_FuseauHoraire(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclAgd(pObjet)->m_sFuseauHoraire = sAffecte(pclAgd(pObjet)->m_sFuseauHoraire, pp);
}
IObjetCollection* KLL_CGoogleAgenda_A_Evenement(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    auto* pcl = pclAgd(pObjet)->GetEvenement(pclCtx, pclErreur);
    return pcl ? pcl->piGetIObjetCollection() : nullptr;
}

// ---- gglEvénement ----
ITypeDescription** KLL_CGoogleEvenement_T(ITypeDescription* piType) {
    CGoogleEvenement::ms_piType = piType;
    return &CGoogleEvenement::ms_piType;
}
IObjetComposante* KLL_CGoogleEvenement_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    CGoogleEvenement* pcl = CGoogleEvenement::s_pclCreeObjet(pclCtx, pclErreur);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}
void KLL_CGoogleEvenement_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclEvt(pObjet)->CopieObjet(pclCtx, pclErreur, pclEvt(pSource));
}
void KLL_CGoogleEvenement_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclEvt(pObjet)->_vRAZ(); }
void KLL_CGoogleEvenement_G_Titre(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieChaine(pclCtx, pclEvt(pObjet)->m_sTitre); }
void KLL_CGoogleEvenement_S_Titre(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclEvt(pObjet)->SetTitre(sAffecte(pclEvt(pObjet)->m_sTitre, pp));
}
void KLL_CGoogleEvenement_G_Contenu(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, pclEvt(pObjet)->m_sContenu);
}
void KLL_CGoogleEvenement_S_Contenu(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclEvt(pObjet)->SetContenu(sAffecte(pclEvt(pObjet)->m_sContenu, pp));
}
void KLL_CGoogleEvenement_G_DateDebut(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieDate(pclCtx, pclEvt(pObjet)->GetDateDebut(pclCtx, pclErreur));
}
void KLL_CGoogleEvenement_S_DateDebut(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (const CDateTime* pdt = pdtArgument(pp, 0)) pclEvt(pObjet)->SetDateDebut(pclCtx, pclErreur, *pdt);
}
void KLL_CGoogleEvenement_G_DateFin(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieDate(pclCtx, pclEvt(pObjet)->GetDateFin(pclCtx, pclErreur));
}
void KLL_CGoogleEvenement_S_DateFin(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (const CDateTime* pdt = pdtArgument(pp, 0)) pclEvt(pObjet)->SetDateFin(pclCtx, pclErreur, *pdt);
}
void KLL_CGoogleEvenement_G_DatePublication(void*, CCtxInfo* pclCtx, CXError*) { RenvoieDateVide(pclCtx); }
void KLL_CGoogleEvenement_G_DateMiseAJour(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieDate(pclCtx, pclEvt(pObjet)->GetDateMiseAJour(pclCtx, pclErreur));
}
void KLL_CGoogleEvenement_FS_DateMiseAJour(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (const CDateTime* pdt = pdtArgument(pp, 0)) pclEvt(pObjet)->ForceSetDateMiseAJour(pclCtx, pclErreur, *pdt);
}
// The event's own creator, not a copy.
void KLL_CGoogleEvenement_G_Auteur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CAuthor* pcl = pclEvt(pObjet)->pclGetAuteur();
    RenvoieObjet(pclCtx, pcl ? pcl->vpiGetIObjetComposante() : nullptr, kAUTEUR);
}
void KLL_CGoogleEvenement_G_Identifiant(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieChaine(pclCtx, pclEvt(pObjet)->m_sId); }
void KLL_CGoogleEvenement_FS_Identifiant(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclEvt(pObjet)->m_sId = sAffecte(pclEvt(pObjet)->m_sId, pp);
}
void KLL_CGoogleEvenement_G_JourneeEntiere(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclEvt(pObjet)->GetJourneeEntiere(pclCtx, pclErreur) != 0);
}
void KLL_CGoogleEvenement_S_JourneeEntiere(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclEvt(pObjet)->SetJourneeEntiere(pclCtx, pclErreur, nEntier(pp, 0));
}
IObjetCollection* KLL_CGoogleEvenement_A_Participant(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    auto* pcl = pclEvt(pObjet)->GetParticipant(pclCtx, pclErreur);
    return pcl ? pcl->piGetIObjetCollection() : nullptr;
}
IObjetCollection* KLL_CGoogleEvenement_A_Lieu(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    auto* pcl = pclEvt(pObjet)->GetLieu(pclCtx, pclErreur);
    return pcl ? pcl->piGetIObjetCollection() : nullptr;
}

// ---- gglPersonne ----
ITypeDescription** KLL_CWho_T(ITypeDescription* piType) {
    CWho::ms_piType = piType;
    return &CWho::ms_piType;
}
IObjetComposante* KLL_CWho_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    CWho* pcl = CWho::s_pclCreeObjet(pclCtx, pclErreur);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}
void KLL_CWho_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclQui(pObjet)->CopieObjet(pclCtx, pclErreur, pclQui(pSource));
}
void KLL_CWho_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclQui(pObjet)->_vRAZ(); }
void KLL_CWho_G_Email(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieChaine(pclCtx, pclQui(pObjet)->m_sEmail); }
void KLL_CWho_S_Email(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclQui(pObjet)->SetEmail(sAffecte(pclQui(pObjet)->m_sEmail, pp));
}
void KLL_CWho_G_Libelle(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieChaine(pclCtx, pclQui(pObjet)->GetLibelle()); }
void KLL_CWho_S_Libelle(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclQui(pObjet)->SetLibelle(sAffecte(pclQui(pObjet)->m_sNom, pp));
}

// ---- gglLieu ----
ITypeDescription** KLL_CWhere_T(ITypeDescription* piType) {
    CWhere::ms_piType = piType;
    return &CWhere::ms_piType;
}
IObjetComposante* KLL_CWhere_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    CWhere* pcl = CWhere::s_pclCreeObjet(pclCtx, pclErreur);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}
void KLL_CWhere_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclOu(pObjet)->CopieObjet(pclCtx, pclErreur, pclOu(pSource));
}
void KLL_CWhere_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclOu(pObjet)->_vRAZ(); }
void KLL_CWhere_G_Libelle(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieChaine(pclCtx, pclOu(pObjet)->m_sLibelle); }
void KLL_CWhere_S_Libelle(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclOu(pObjet)->SetLibelle(sAffecte(pclOu(pObjet)->m_sLibelle, pp));
}
void KLL_CWhere_G_Description(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, pclOu(pObjet)->m_sDescription);
}
void KLL_CWhere_S_Description(void* pObjet, unsigned char** pp, CCtxInfo*, CXError*) {
    pclOu(pObjet)->SetDescription(sAffecte(pclOu(pObjet)->m_sDescription, pp));
}

// ---- gglConnexion: calendars ----
void KLL_CGoogleConnexion_M_GglListeAgenda_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeAgenda(piVMAgd(pclCtx), pclErreur, 0));
}
void KLL_CGoogleConnexion_M_GglListeAgenda_S1(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeAgenda(piVMAgd(pclCtx), pclErreur, nEntier(pp, 0)));
}
#define KVGGL_REMPLIT(k, DEBUT, FIN, TEXTE)                                                                          \
    void KLL_CGoogleConnexion_M_GglRemplitAgenda_S##k(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx,           \
                                                       CXError* pclErreur) {                                          \
        RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglRemplitAgenda(piVMAgd(pclCtx), pclErreur,                          \
                                                                pclArgument<CGoogleAgenda>(pp, 0), DEBUT, FIN, TEXTE)); \
    }
KVGGL_REMPLIT(0, nullptr, nullptr, nullptr)
KVGGL_REMPLIT(1, pdtArgument(pp, 1), nullptr, nullptr)
KVGGL_REMPLIT(2, pdtArgument(pp, 1), pdtArgument(pp, 2), nullptr)
KVGGL_REMPLIT(3, pdtArgument(pp, 1), pdtArgument(pp, 2), pszTexte(pp, 3))
#undef KVGGL_REMPLIT
void KLL_CGoogleConnexion_M_GglRemplitAgendaParRequete_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx,
                                                          CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglRemplitAgendaParRequete(piVMAgd(pclCtx), pclErreur,
                                                                       pclArgument<CGoogleAgenda>(pp, 0), pszTexte(pp, 1)));
}
#define KVGGL_RECUPERE(k, NOM, DEBUT, FIN, TEXTE)                                                                    \
    void KLL_CGoogleConnexion_M_GglRecupereAgenda_S##k(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx,          \
                                                        CXError* pclErreur) {                                         \
        (void)pp;                                                                                                      \
        const CXYString<wchar_t> sNom = NOM, sTexte = TEXTE;                                                           \
        CGoogleAgenda* pcl = pclCnx(pObjet)->GglRecupereAgenda(piVMAgd(pclCtx), pclErreur, sNom.pszGet(), DEBUT, FIN, \
                                                               sTexte.pszGet());                                        \
        IObjetComposante* pi = pcl ? pcl->pGetIObjetComposante() : nullptr;                                           \
        RenvoieObjet(pclCtx, pi, kAGENDA);                                                                             \
    }
KVGGL_RECUPERE(0, CXYString<wchar_t>(), nullptr, nullptr, CXYString<wchar_t>())
KVGGL_RECUPERE(1, sChaine(pp, 0), nullptr, nullptr, CXYString<wchar_t>())
KVGGL_RECUPERE(2, sChaine(pp, 0), pdtArgument(pp, 1), nullptr, CXYString<wchar_t>())
KVGGL_RECUPERE(3, sChaine(pp, 0), pdtArgument(pp, 1), pdtArgument(pp, 2), CXYString<wchar_t>())
KVGGL_RECUPERE(4, sChaine(pp, 0), pdtArgument(pp, 1), pdtArgument(pp, 2), sChaine(pp, 3))
#undef KVGGL_RECUPERE
void KLL_CGoogleConnexion_M_GglEcrit_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglEcrit(piVMAgd(pclCtx), pclErreur, pclArgument<CGoogleAgenda>(pp, 0)));
}
void KLL_CGoogleConnexion_M_GglSupprime_S1(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglSupprime(piVMAgd(pclCtx), pclErreur, pclArgument<CGoogleAgenda>(pp, 0)));
}

// ---- gglConnexion: contacts and contact groups ----
void KLL_CGoogleConnexion_M_GglListeContact_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeContact(piVMAgd(pclCtx), pclErreur));
}
void KLL_CGoogleConnexion_M_GglListeContact_S1(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    const CXYString<wchar_t> s = sChaine(pp, 0);
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeContact(piVMAgd(pclCtx), pclErreur, s.pszGet()));
}
void KLL_CGoogleConnexion_M_GglListeContact_S2(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    const CXYString<wchar_t> s = sChaine(pp, 0);
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeContact(piVMAgd(pclCtx), pclErreur, s.pszGet(), nEntier(pp, 1)));
}
void KLL_CGoogleConnexion_M_GglListeContact_S3(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    const CXYString<wchar_t> s = sChaine(pp, 0);
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeContact(piVMAgd(pclCtx), pclErreur, s.pszGet(), nEntier(pp, 1),
                                                           nEntier(pp, 2)));
}
void KLL_CGoogleConnexion_M_GglListeContactParRequete_S0(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx,
                                                         CXError* pclErreur) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeContactParRequete(piVMAgd(pclCtx), pclErreur, pszTexte(pp, 0)));
}
void KLL_CGoogleConnexion_M_GglListeGroupeContact_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeGroupeContact(piVMAgd(pclCtx), pclErreur));
}
void KLL_CGoogleConnexion_M_GglListeGroupeContact_S1(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx,
                                                     CXError* pclErreur) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeGroupeContact(piVMAgd(pclCtx), pclErreur,
                                                                 pclArgument<CGoogleContact>(pp, 0)));
}
void KLL_CGoogleConnexion_M_GglEcrit_S1(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglEcrit(piVMAgd(pclCtx), pclErreur, pclArgument<CGoogleContact>(pp, 0)));
}
void KLL_CGoogleConnexion_M_GglEcrit_S3(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglEcrit(piVMAgd(pclCtx), pclErreur, pclArgument<CGglGroupeContact>(pp, 0)));
}
void KLL_CGoogleConnexion_M_GglSupprime_S2(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglSupprime(piVMAgd(pclCtx), pclErreur, pclArgument<CGoogleContact>(pp, 0)));
}
void KLL_CGoogleConnexion_M_GglSupprime_S3(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx,
                   pclCnx(pObjet)->GglSupprime(piVMAgd(pclCtx), pclErreur, pclArgument<CGglGroupeContact>(pp, 0)));
}

}  // extern "C"
