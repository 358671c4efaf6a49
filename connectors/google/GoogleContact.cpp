#include "connectors/google/GoogleContact.h"

#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/Castor.h"
#include "connectors/google/ElementGData.h"
#include "connectors/google/Email.h"
#include "connectors/google/IM.h"
#include "connectors/google/Organization.h"
#include "connectors/google/PhoneNumber.h"
#include "connectors/google/PostalAddress.h"
#include "connectors/google/GDataName.h"
#include "connectors/google/XmlObjectSimpleAttribut.h"
#include "connectors/oauth/HTTPRequete.h"
#include "xml/lie/XmlObjectSimple.h"

ITypeDescription* CGoogleContact::ms_piType = nullptr;

const stXmlPropriete CGoogleContact::s_m_stTabXmlDescription__[kNB_LIGNES] = {
    {"id", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"updated", &XmlObject::DateHeure::s_pclCreate, eTYPEPROP_ELEMENT},
    {"category", &Ggl::CCategory::s_pclCreate, eTYPEPROP_ELEMENT},
    {"content", &Ggl::CContent::s_pclCreate, eTYPEPROP_ELEMENT},
    {"link", &Ggl::CLink::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gd:name", &CGDataName::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gd:email", &CEmail::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gd:im", &CIM::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gd:phoneNumber", &CPhoneNumber::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gd:postalAddress", &CPostalAddress::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gd:organization", &COrganization::s_pclCreate, eTYPEPROP_ELEMENT},
    {CGoogleContact::kszMEMBRE, &Ggl::TexteOnHref::s_pclCreate, eTYPEPROP_ELEMENT},
};

namespace {
XmlObject::Texte* pclTexteContact(CXmlObject* pcl) {
    if (!pcl) return nullptr;
    CVisiteur v;
    pcl->vAccepte(&v);
    return static_cast<XmlObject::Texte*>(v.m_tabSlots[CVisiteur::eSLOT_TEXTE]);
}
CXYString<wchar_t> sTexteDe(CXmlObject* pcl) {
    if (XmlObject::Texte* p = pclTexteContact(pcl)) return p->m_Valeur;
    return CXYString<wchar_t>();
}
void PoseTexte(CXmlObject* pcl, const CXYString<wchar_t>& s) {
    if (XmlObject::Texte* p = pclTexteContact(pcl)) {
        p->m_Valeur = s;
        p->m_bAValeur = 1;
    }
}
}  // namespace

std::wstring CGoogleContact::s_sFluxContacts() {
    return std::wstring(GGL_pszGetAdresse(EAdresseGGL::Contacts)) + L"contacts/default/full";
}
std::wstring CGoogleContact::s_sFluxGroupes() {
    return std::wstring(GGL_pszGetAdresse(EAdresseGGL::Contacts)) + L"groups/default/full";
}

CGoogleContact::CGoogleContact(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
    : CXmlObject(piNoeud, eType, pclParent, pszNom),
      CXmlObjectAutonomeRacine(piNoeud, eType, pclParent, s_m_stTabXmlDescription__, kNB_LIGNES, pszNom) {}

CGoogleContact::~CGoogleContact() {
    if (m_piTableauGroupes) m_piTableauGroupes->dwRelease();
}

CGoogleContact* CGoogleContact::s_pclCreeObjet(CCtxInfo*, CXError*) {
    return new CGoogleContact(nullptr, eTYPEPROP_ELEMENT, nullptr, nullptr);
}

CXmlObject* CGoogleContact::s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                        const char* pszNom) {
    auto* p = new CGoogleContact(piNoeud, eType, pclParent, pszNom);
    XmlObjectDetail::CErreurLecture clErreur;
    p->vInit(clErreur.clGet());
    return p->vpclGetXmlObject();
}

IVM* CGoogleContact::_s_piVM(CCtxInfo* pclCtx) { return pclCtx ? pclCtx->piGetVM() : nullptr; }

// ---- Copies and reset ----

void CGoogleContact::_Copie(const CGoogleContact& cl) {
    if (&cl == this) return;
    vAssign(const_cast<CGoogleContact*>(&cl));
    // The two contacts share one group array from then on.
    if (cl.m_piTableauGroupes) cl.m_piTableauGroupes->dwAddRef();
    if (m_piTableauGroupes) m_piTableauGroupes->dwRelease();
    m_piTableauGroupes = cl.m_piTableauGroupes;
    m_bTableauxInitialises = cl.m_bTableauxInitialises;
}

CGoogleContact& CGoogleContact::operator=(const CGoogleContact& cl) {
    _Copie(cl);
    return *this;
}

void CGoogleContact::CopieObjet(CCtxInfo*, CXError*, const CGoogleContact* pclSource) {
    if (pclSource) _Copie(*pclSource);
}

void CGoogleContact::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    if (!piSource) return;
    auto* pcl = static_cast<CGoogleContact*>(piSource->vpGetSafeObjetC(ms_piType));
    if (!pcl && !ms_piType) pcl = dynamic_cast<CGoogleContact*>(piSource);
    CopieObjet(pclCtx, pclErreur, pcl);
}

void CGoogleContact::RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur) { _vRAZ(pclCtx, pclErreur); }

void CGoogleContact::_vRAZ(CCtxInfo* pclCtx, CXError* pclErreur) {
    CXmlObjectMulti::_vRAZ(pclCtx, pclErreur);
    m_bTableauxInitialises = 0;
    if (m_piTableauGroupes) m_piTableauGroupes->dwRelease();
    m_piTableauGroupes = nullptr;
}

CXmlObject* CGoogleContact::vpclClone(CXmlObjectMulti* pclParent) {
    auto* p = new CGoogleContact(nullptr, eTYPEPROP_ELEMENT, pclParent, pszGetNom());
    _CXErrorModule60 clErreur;
    p->vInit(clErreur);
    if (CGoogleContact* pcl = CCastor<CGoogleContact>::s_pclCast(p)) *pcl = *this;
    return p->vpclGetXmlObject();
}

void CGoogleContact::vAccepte(CVisiteur* pclVisiteur) {
    if (pclVisiteur) pclVisiteur->Pose(this);
}

int CGoogleContact::veGetService() { return eSERVICE_CONTACT; }

bool CGoogleContact::vbIsNouvelObjet() { return pclGetPropriete("id", 0) == nullptr; }

const wchar_t* CGoogleContact::vpszGetURLAjoutMoiMeme() {
    m_sURLAjout = s_sFluxContacts();
    return m_sURLAjout.c_str();
}

IObjetComposante* CGoogleContact::vpiGetIObjetComposante() {
    vAddRef();
    return pGetIObjetComposante();
}
IObjetComposante* CGoogleContact::vpiGetObjetComposante() { return vpiGetIObjetComposante(); }
IObjetBase* CGoogleContact::vpiGetObjetBase() {
    vAddRef();
    return static_cast<CXmlObject*>(this);
}

// ---- Simple properties ----

CXYString<wchar_t> CGoogleContact::GetNom(CCtxInfo*, CXError*) {
    CGDataName* pclNom = CCastor<CGDataName>::s_pclCast(pclGetPropriete("gd:name", 0));
    return pclNom ? pclNom->GetNomComplet() : CXYString<wchar_t>();
}

void CGoogleContact::SetNom(CCtxInfo*, CXError*, CXYString<wchar_t> sNom) {
    CGDataName* pclNom = CCastor<CGDataName>::s_pclCast(pclGetCreatePropriete("gd:name", 0));
    if (!pclNom) return;
    PoseTexte(pclNom->pclGetCreatePropriete("gd:fullName", 0), sNom);
    vNotifieModif();
}

CXYString<wchar_t> CGoogleContact::GetNotes(CCtxInfo*, CXError*) { return sTexteDe(pclGetPropriete("content", 0)); }

void CGoogleContact::SetNotes(CCtxInfo*, CXError*, CXYString<wchar_t> sNotes) {
    PoseTexte(pclGetCreatePropriete("content", 0), sNotes);
    vNotifieModif();
}

CXYString<wchar_t> CGoogleContact::GetIdentifiant(CCtxInfo*, CXError*) { return sTexteDe(pclGetPropriete("id", 0)); }

void CGoogleContact::ForceSetIdentifiant(CCtxInfo*, CXError*, CXYString<wchar_t> sId) {
    SetPropriete("id", 0, sId.pszGet() ? sId.pszGet() : L"");
    vNotifieModif();
}

CDateTime CGoogleContact::GetDateModification(CCtxInfo*, CXError*) {
    CDateTime dt;
    dt.InitDate();
    if (auto* p = XmlObject::DateHeure::s_pclDe(pclGetPropriete("updated", 0)))
        static_cast<CDateTimeBase&>(dt) = p->m_Valeur.m_clDateTime;
    return dt;
}

void CGoogleContact::ForceSetDateModification(CCtxInfo*, CXError*, CDateTime dt) {
    XmlObject::DateHeure* p = XmlObject::DateHeure::s_pclDe(pclGetCreatePropriete("updated", 0));
    if (!p) return;
    p->PoseUTC(dt);
    vNotifieModif();
}

// ---- Group memberships ----

void CGoogleContact::_InitTableaux(IVM* piVM, CXError* pclErreur) {
    if (m_bTableauxInitialises || !piVM) return;
    IKLTableau* pi = piVM->piNouveauTableau(0);
    if (!pi) return;
    _CXErrorModule60 clPrive;
    CXError* pclE = pclErreur ? pclErreur : &clPrive;
    if (!pi->bAlloueElements(ANYTYPE_KLDSTRW, 0, piVM, pclE)) {
        pi->dwRelease();
        return;
    }
    if (m_piTableauGroupes) m_piTableauGroupes->dwRelease();
    m_piTableauGroupes = pi;
    _PropGroup2StrArray(pi, piVM, pclE);
    m_bTableauxInitialises = 1;
}

void CGoogleContact::_PropGroup2StrArray(IKLTableau* piTableau, IVM* piVM, CXError* pclErreur) {
    if (!piTableau || !piVM || !pclErreur) return;
    CXmlObjectListe* pclListe = pclGetListe(kszMEMBRE);
    const int n = pclListe ? pclListe->nGetNbElement() : 0;
    if (!piTableau->bAlloueElements(ANYTYPE_KLDSTRW, n, piVM, pclErreur)) return;
    for (int i = 0; i < n; ++i) {
        Ggl::TexteOnHref* pcl = CCastor<Ggl::TexteOnHref>::s_pclCast(pclListe->pclGetElement(i));
        CAny clValeur;
        clValeur.SetPSTRX(pcl && pcl->m_Valeur.pszGet() ? pcl->m_Valeur.pszGet() : L"");
        piTableau->bSetElement(i, &clValeur, pclErreur);
    }
}

void CGoogleContact::_StrArray2PropGroup(IKLTableau* piTableau, CXError* pclErreur) {
    if (!piTableau) return;
    CXmlObjectListe* pclListe = pclGetListe(kszMEMBRE);
    if (pclListe) {
        // The memberships read from the server leave the entry too: the
        // list is the array's content from now on, so a group taken out is
        // no longer sent and a group kept is not sent twice.
        for (int i = 0; i < pclListe->nGetNbElement(); ++i) {
            CXmlObject* pcl = pclListe->pclGetElement(i);
            if (INoeudXML* piNoeud = pcl ? pcl->piGetNoeud() : nullptr) piNoeud->vDetacheNoeud();
        }
        pclListe->SupprimeTout();
    } else {
        pclListe = pclCreateListe(kszMEMBRE);
    }
    _CXErrorModule60 clPrive;
    CXError* pclE = pclErreur ? pclErreur : &clPrive;
    const int n = piTableau->nGetNbElements();
    for (int i = 0; i < n; ++i) {
        CXmlObject* pclObjet = pclGetCreatePropriete(kszMEMBRE, i);
        Ggl::TexteOnHref* pcl = CCastor<Ggl::TexteOnHref>::s_pclCast(pclObjet);
        if (!pcl) continue;
        CAny clValeur;
        CXYString<wchar_t> s;
        // An element that gives no text becomes an empty membership.
        if (piTableau->bGetElement(i, &clValeur, pclE) && clValeur.__nFillString(s, nullptr) == 0) pcl->m_Valeur = s;
        else pcl->m_Valeur = CXYString<wchar_t>(L"");
        pcl->m_bAValeur = 1;
    }
}

IKLTableau* CGoogleContact::GetGroupe(CCtxInfo* pclCtx, CXError* pclErreur) {
    return GetGroupe(_s_piVM(pclCtx), pclErreur);
}

IKLTableau* CGoogleContact::GetGroupe(IVM* piVM, CXError* pclErreur) {
    _InitTableaux(piVM, pclErreur);
    if (m_piTableauGroupes) m_piTableauGroupes->dwAddRef();
    return m_piTableauGroupes;
}

void CGoogleContact::SetGroupe(CCtxInfo* pclCtx, CXError* pclErreur, IKLTableau* piTableau) {
    SetGroupe(_s_piVM(pclCtx), pclErreur, piTableau);
}

void CGoogleContact::SetGroupe(IVM* piVM, CXError* pclErreur, IKLTableau* piTableau) {
    _InitTableaux(piVM, pclErreur);
    if (!piTableau) return;
    _StrArray2PropGroup(piTableau, pclErreur);
    if (m_piTableauGroupes && m_piTableauGroupes != piTableau) m_piTableauGroupes->bCopie(piTableau, 0, 0);
}

bool CGoogleContact::vbPreAjout(CXError& clErreur) {
    if (m_piTableauGroupes) _StrArray2PropGroup(m_piTableauGroupes, &clErreur);
    return true;
}

bool CGoogleContact::vbPreModif(CXError& clErreur) {
    if (m_piTableauGroupes) _StrArray2PropGroup(m_piTableauGroupes, &clErreur);
    return true;
}

void CGoogleContact::vPostAjout(CHTTPResponse& clReponse, CXError* pclErreur, CGoogleConnexion* pclCnx, IVM* piVM) {
    CXmlObjectAutonome::vPostAjout(clReponse, pclErreur, pclCnx, piVM);
    if (clReponse.eGetCodeRetour() != 201) return;
    _CXErrorModule60 clPrive;
    if (m_piTableauGroupes) _PropGroup2StrArray(m_piTableauGroupes, piVM, pclErreur ? pclErreur : &clPrive);
    else if (!m_bTableauxInitialises) _InitTableaux(piVM, pclErreur);
}

void CGoogleContact::vPostModif(CHTTPResponse& clReponse, CXError* pclErreur, IVM* piVM) {
    CXmlObjectAutonome::vPostModif(clReponse, pclErreur, piVM);
    if (clReponse.eGetCodeRetour() != 200) return;
    _CXErrorModule60 clPrive;
    if (m_piTableauGroupes) _PropGroup2StrArray(m_piTableauGroupes, piVM, pclErreur ? pclErreur : &clPrive);
    else if (!m_bTableauxInitialises) _InitTableaux(piVM, pclErreur);
}
