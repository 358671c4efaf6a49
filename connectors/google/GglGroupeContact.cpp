/*
 * Maps a contact group to the children of its Atom entry: the accessors hold no copy of the name,
 * identifier or date but look the child up at each call. The setters fetch or create the child,
 * write it and then notify the change. Objects come either from s_pclCreate, bound to a node, or
 * from s_pclCreeObjet, with no node and no parent. Copies by the language, by clone and by
 * assignment all end in vAssign.
 */
#include "connectors/google/GglGroupeContact.h"

#include "base/errors/XError.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/Castor.h"
#include "connectors/google/ElementGData.h"
#include "connectors/google/GoogleContact.h"
#include "connectors/oauth/HTTPRequete.h"
#include "xml/lie/XmlObjectSimple.h"

ITypeDescription* CGglGroupeContact::ms_piType = nullptr;

// One row per child name, with the function that builds its object. The constructor passes
// kNB_LIGNES as the count, so the constant must follow the table: a row too few would leave a
// null-filled one that is still counted.
const stXmlPropriete CGglGroupeContact::s_m_stTabXmlDescription__[kNB_LIGNES] = {
    {"id", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"updated", &XmlObject::DateHeure::s_pclCreate, eTYPEPROP_ELEMENT},
    {"category", &Ggl::CCategory::s_pclCreate, eTYPEPROP_ELEMENT},
    {"content", &Ggl::CContent::s_pclCreate, eTYPEPROP_ELEMENT},
    {"link", &Ggl::CLink::s_pclCreate, eTYPEPROP_ELEMENT},
    {"title", &Ggl::CTitre::s_pclCreate, eTYPEPROP_ELEMENT},
};

namespace {
XmlObject::Texte* pclTexteGroupe(CXmlObject* pcl) {
    if (!pcl) return nullptr;
    CVisiteur v;
    pcl->vAccepte(&v);
    return static_cast<XmlObject::Texte*>(v.m_tabSlots[CVisiteur::eSLOT_TEXTE]);
}
}  // namespace

CGglGroupeContact::CGglGroupeContact(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                     const char* pszNom)
    : CXmlObject(piNoeud, eType, pclParent, pszNom),
      CXmlObjectAutonomeRacine(piNoeud, eType, pclParent, s_m_stTabXmlDescription__, kNB_LIGNES, pszNom) {}

CGglGroupeContact* CGglGroupeContact::s_pclCreeObjet(CCtxInfo*, CXError*) {
    return new CGglGroupeContact(nullptr, eTYPEPROP_ELEMENT, nullptr, nullptr);
}

CXmlObject* CGglGroupeContact::s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                           const char* pszNom) {
    auto* p = new CGglGroupeContact(piNoeud, eType, pclParent, pszNom);
    _CXErrorModule60 clErreur;
    p->vInit(clErreur);
    return p->vpclGetXmlObject();
}

CGglGroupeContact& CGglGroupeContact::operator=(const CGglGroupeContact& cl) {
    if (&cl != this) vAssign(const_cast<CGglGroupeContact*>(&cl));
    return *this;
}

void CGglGroupeContact::CopieObjet(CCtxInfo*, CXError*, const CGglGroupeContact* pclSource) {
    if (pclSource) *this = *pclSource;
}

void CGglGroupeContact::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    if (!piSource) return;
    auto* pcl = static_cast<CGglGroupeContact*>(piSource->vpGetSafeObjetC(ms_piType));
    // While ms_piType is null there is no type to ask the source for, so the C++ type decides
    // instead. If both attempts fail, pcl is null and CopieObjet leaves this group unchanged.
    if (!pcl && !ms_piType) pcl = dynamic_cast<CGglGroupeContact*>(piSource);
    CopieObjet(pclCtx, pclErreur, pcl);
}

void CGglGroupeContact::RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur) { _vRAZ(pclCtx, pclErreur); }

CXmlObject* CGglGroupeContact::vpclClone(CXmlObjectMulti* pclParent) {
    auto* p = new CGglGroupeContact(nullptr, eTYPEPROP_ELEMENT, pclParent, pszGetNom());
    _CXErrorModule60 clErreur;
    p->vInit(clErreur);
    *p = *this;
    return p->vpclGetXmlObject();
}

void CGglGroupeContact::vAccepte(CVisiteur* pclVisiteur) {
    if (pclVisiteur) pclVisiteur->Pose(this);
}

int CGglGroupeContact::veGetService() { return eSERVICE_CONTACT; }

const wchar_t* CGglGroupeContact::vpszGetURLAjoutMoiMeme() {
    // The address is kept in a member because the caller gets a bare pointer: a local string would
    // be gone on return. The pointer holds until the next call or the end of the group.
    m_sURLAjout = CGoogleContact::s_sFluxGroupes();
    return m_sURLAjout.c_str();
}

CXYString<wchar_t> CGglGroupeContact::GetNom(CCtxInfo*, CXError*) {
    if (XmlObject::Texte* p = pclTexteGroupe(pclGetPropriete("title", 0))) return p->m_Valeur;
    return CXYString<wchar_t>();
}

void CGglGroupeContact::SetNom(CCtxInfo*, CXError*, CXYString<wchar_t> sNom) {
    XmlObject::Texte* p = pclTexteGroupe(pclGetCreatePropriete("title", 0));
    if (!p) return;
    p->m_Valeur = sNom;
    p->m_bAValeur = 1;
    vNotifieModif();
}

CXYString<wchar_t> CGglGroupeContact::GetIdentifiant(CCtxInfo*, CXError*) {
    // The lookup must not create the child: vbIsNouvelObjet takes a group without "id" for a new
    // one, so a mere read would otherwise change what the group counts as.
    if (XmlObject::Texte* p = pclTexteGroupe(pclGetPropriete("id", 0))) return p->m_Valeur;
    return CXYString<wchar_t>();
}

void CGglGroupeContact::ForceSetIdentifiant(CCtxInfo*, CXError*, CXYString<wchar_t> sId) {
    // A null text is written as the empty one.
    SetPropriete("id", 0, sId.pszGet() ? sId.pszGet() : L"");
    vNotifieModif();
}

CDateTime CGglGroupeContact::GetDateMiseAJour(CCtxInfo*, CXError*) {
    CDateTime dt;
    dt.InitDate();
    // A missing child, or one that is not a date, leaves dt as InitDate made it.
    if (auto* p = XmlObject::DateHeure::s_pclDe(pclGetPropriete("updated", 0)))
        static_cast<CDateTimeBase&>(dt) = p->m_Valeur.m_clDateTime;
    return dt;
}

void CGglGroupeContact::ForceSetDateMiseAJour(CCtxInfo*, CXError*, CDateTime dt) {
    XmlObject::DateHeure* p = XmlObject::DateHeure::s_pclDe(pclGetCreatePropriete("updated", 0));
    if (!p) return;
    p->PoseUTC(dt);
    vNotifieModif();
}
