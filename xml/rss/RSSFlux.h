// RSS 2.0 feeds in memory: one XML-bound class per RSS element, each at the
// same time a language object of the module. A class declares its table of
// child elements and attributes; reading, write-back and writing of new
// elements are the framework's. Elements and attributes the tables do not
// name are neither reachable nor lost: they stay in the bound document.
//
// Accessors always work on the first entry of a name; "item" and "channel"
// entries are reached through the collections (CTXmlEnumerateur).
#pragma once
#include <cstddef>

#include "base/abi/IObjetBase.h"
#include "base/dates/DateTimeBase.h"
#include "base/objects/ObjetComposante.h"
#include "xml/lie/XmlEnumerateur.h"
#include "xml/lie/XmlObjectSimple.h"

class ITypeDescription;

// What every RSS class shares: its language type, its creation, copy, clone
// and reset, the visitor slot, and the accessor helpers. D is the class, B
// its XML-bound base.
template <class D, class B>
class CRSSBase : public B, public CObjetComposanteBase {
public:
    // As a static of a template, this exists once per RSS class, not once for all. It starts null,
    // and vpiGetTypeReel returns whatever it holds at that moment.
    static inline ITypeDescription* ms_piType = nullptr;

    // CXmlObject is a virtual base, so C++ takes its arguments from the constructor of the final
    // class; that is why the constructor in KV_RSS_CLASSE names it again. D's table goes to the
    // base as an address and a count.
    CRSSBase(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          B(piNoeud, eType, pclParent, D::s_m_stTabXmlDescription__, D::s_stTabXmlDescriptionNbElt__, pszNom) {}

    // Creation function of the description tables: reads the bound node.
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom) {
        // The object is built bound to the node, then vInit reads it. Errors stay in the local
        // clErreur, and the caller gets the object whatever vInit met.
        D* p = new D(piNoeud, eType, pclParent, pszNom);
        CXErrorModule clErreur;
        p->vInit(clErreur);
        return p->vpclGetXmlObject();
    }
    // A new unbound object (the language constructor).
    static D* s_pclCreeObjet(CCtxInfo*, CXError*) { return new D(nullptr, eTYPEPROP_ELEMENT, nullptr, nullptr); }

    // ---- framework ----
    CXmlObject* vpclGetXmlObject() override { return static_cast<CXmlObjectMulti*>(this); }
    CXmlObjectMulti* vpclGetXmlObjectMulti() override { return this; }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &D::s_pclCreate; }
    // Stands in for a run-time type query. The object puts its own address, as a D pointer, in the
    // visitor; a class with a text of its own also fills the text slot, so that _pclValeur can
    // find it as a plain text. A null visitor is ignored.
    void vAccepte(CVisiteur* pclVisiteur) override {
        if (!pclVisiteur) return;
        pclVisiteur->Pose(static_cast<D*>(this));
        // The cast to Texte matters: the slot is read back by a static_cast to that type, and a
        // base of a multiply inherited object may lie at another address than D.
        if constexpr (D::bTEXTE) pclVisiteur->m_tabSlots[CVisiteur::eSLOT_TEXTE] = static_cast<XmlObject::Texte*>(this);
    }
    // The clone gets the new parent and the same name, but no node. vInit runs before the copy, so
    // CopieObjet fills an object that is already set up.
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override {
        D* p = new D(nullptr, eTYPEPROP_ELEMENT, pclParent, this->pszGetNom());
        CXErrorModule clErreur;
        p->vInit(clErreur);
        p->CopieObjet(static_cast<D*>(this));
        return p->vpclGetXmlObject();
    }

    // ---- language object ----
    int vAddRef() override { return CXmlObject::vAddRef(); }
    // Uses the same CXmlObject count as vAddRef, so references taken as a language object and as
    // an XML object add up in one place.
    int vRelease() override { return CXmlObject::vRelease(); }
    int veGetFamille() override { return 5; }
    // The caller receives one reference and must release it. The cast goes through CXmlObject, the
    // side that holds the count.
    IObjetBase* vpiGetObjetBase() override {
        CXmlObject::vAddRef();
        return static_cast<CXmlObject*>(static_cast<CXmlObjectMulti*>(this));
    }
    IObjetComposante* vpiGetIObjetComposante() override {
        CXmlObject::vAddRef();
        return static_cast<IObjetComposante*>(this);
    }
    IObjetComposante* vpiGetObjetComposante() {
        CXmlObject::vAddRef();
        return static_cast<IObjetComposante*>(this);
    }
    // This has to be a D pointer exactly, because vCopie casts the void pointer straight back to
    // D. For the same reason the source given to vCopie must be of the same class as the target.
    void* vpGetObjetC() override { return static_cast<D*>(this); }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    size_t __vnGetTailleTotale() override { return sizeof(D); }
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override {
        if (piSource) CopieObjet(static_cast<D*>(piSource->vpGetObjetC()));
    }
    // Deep copy of every list; the target is left unbound.
    void CopieObjet(D* pclSource) {
        if (!pclSource || pclSource == this) return;
        this->vAssign(pclSource);
        // The text of a text class is a member of its Texte base and not an entry of a list, so it
        // is copied explicitly here.
        if constexpr (D::bTEXTE) {
            static_cast<XmlObject::Texte*>(this)->m_Valeur = static_cast<XmlObject::Texte*>(pclSource)->m_Valeur;
            static_cast<XmlObject::Texte*>(this)->m_bAValeur = 1;
        }
    }
    void CopieObjet(CCtxInfo*, CXError*, D* pclSource) { CopieObjet(pclSource); }
    void RAZObjet(CCtxInfo* pclCtx = nullptr, CXError* pclErreur = nullptr) { this->_vRAZ(pclCtx, pclErreur); }

    // The language's interface, one reference for the caller.
    IObjetComposante* pGetIObjetComposante() { return vpiGetIObjetComposante(); }

protected:
    // The first entry of a name through the visitor, or null.
    template <class K>
    K* _pclValeur(const char* pszNom, bool bCree) {
        // bCree separates reading from writing: getters pass false so that a read adds nothing,
        // while _SetValeur passes true. Index 0 is the first entry.
        CXmlObject* pcl = bCree ? this->pclGetCreatePropriete(pszNom, 0) : this->pclGetPropriete(pszNom, 0);
        if (!pcl) return nullptr;
        CVisiteur clVisiteur;
        pcl->vAccepte(&clVisiteur);
        // The slot is chosen by K alone, so K has to be a class that the entry built by the table
        // fills in: "width" is created as an Entier and read as an Entier.
        return static_cast<K*>(clVisiteur.m_tabSlots[K::eSLOT_VISITEUR_VALEUR]);
    }
    CXYString<wchar_t> _sGetTexte(const char* pszNom, const wchar_t* pszDefaut = nullptr);
    void _SetTexte(const char* pszNom, const CXYString<wchar_t>& s);
    template <class K, class V>
    V _GetValeur(const char* pszNom, V vDefaut) {
        K* pcl = _pclValeur<K>(pszNom, false);
        // The default serves only a missing entry; an entry that exists gives its value as it is,
        // even an empty one.
        return pcl ? pcl->m_Valeur : vDefaut;
    }
    template <class K, class V>
    void _SetValeur(const char* pszNom, const V& v) {
        if (K* pcl = _pclValeur<K>(pszNom, true)) {
            pcl->m_Valeur = v;
            pcl->m_bAValeur = 1;
        }
        // The signal comes after the store, so whatever reacts to it finds the new value.
        this->vNotifieModif();
    }
    // A part, created when missing; one reference for the caller.
    template <class P>
    P* _pclGetPartie(const char* pszNom) {
        // Unlike _GetValeur, this creates the entry even when the caller only means to look, so
        // the result can be an empty part.
        CXmlObject* pcl = this->pclGetCreatePropriete(pszNom, 0);
        if (!pcl) return nullptr;
        CVisiteur clVisiteur;
        pcl->vAccepte(&clVisiteur);
        P* p = clVisiteur.pGet<P>();
        if (p) p->CXmlObject::vAddRef();
        return p;
    }
};

class CRSSCanal;
class CRSSEntree;
class CRSSCategorie;
class CRSSCloud;
class CRSSDocumentJoint;
class CRSSIdentifiant;
class CRSSImage;
class CRSSSaisie;
class CRSSSource;

// Common part of the RSS classes. Slot must differ from class to class, because the visitor tells
// the classes apart by it; 0 to 9 are each taken once here. Texte must be true exactly when the
// base is CXmlObjectMultiWithText, since it switches on the casts to XmlObject::Texte. The table
// and its count are only declared, and need a definition in the .cpp. Members written after the
// macro are public.
#define KV_RSS_CLASSE(Classe, Base, Slot, Texte)                                                   \
public:                                                                                             \
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + (Slot) };                      \
    static constexpr bool bTEXTE = Texte;                                                           \
    static const stXmlPropriete s_m_stTabXmlDescription__[];                                        \
    static const unsigned int s_stTabXmlDescriptionNbElt__;                                         \
    Classe(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom) \
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CRSSBase(piNoeud, eType, pclParent, pszNom) {}

// The root of a feed. GetVersion answers "2.0" for a missing attribute without adding it;
// vbCreateXml is the step that adds it.
class CRSSFlux final : public CRSSBase<CRSSFlux, CXmlObjectMulti> {
    KV_RSS_CLASSE(CRSSFlux, CXmlObjectMulti, 5, false)
    CXYString<wchar_t> GetVersion(CCtxInfo* = nullptr, CXError* = nullptr) { return _sGetTexte("version", L"2.0"); }
    void SetVersion(CCtxInfo*, CXError*, const CXYString<wchar_t>& s) { _SetTexte("version", s); }
    // Writes a new feed under the node: the "version" attribute "2.0" is
    // added when missing; a failed write removes the node from its document.
    bool vbCreateXml(INoeudXML* piNoeud, int bAttache, CXError& clErreur) override;
    // The Canal collection: IObjetCollection with one reference.
    IObjetCollection* GetCanal();
};

// Holds the feed's own data. Text properties go through _sGetTexte, so leading white space is
// dropped unless the text comes from CDATA. Dates are wrapped in a CDateTimeRFC822 on the way in
// and out, so callers see only CDateTimeBase.
class CRSSCanal final : public CRSSBase<CRSSCanal, CXmlObjectMulti> {
    KV_RSS_CLASSE(CRSSCanal, CXmlObjectMulti, 0, false)
#define KV_RSS_TEXTE(Prop, Nom)                                                                       \
    CXYString<wchar_t> Get##Prop(CCtxInfo* = nullptr, CXError* = nullptr) { return _sGetTexte(Nom); } \
    void Set##Prop(CCtxInfo*, CXError*, const CXYString<wchar_t>& s) { _SetTexte(Nom, s); }
#define KV_RSS_DATE(Prop, Nom)                                                                                    \
    CDateTimeBase Get##Prop(CCtxInfo* = nullptr, CXError* = nullptr) {                                            \
        CDateTimeRFC822 dt;                                                                                       \
        return _GetValeur<XmlObject::DateHeureRFC822>(Nom, dt).m_clDateTime;                                      \
    }                                                                                                             \
    void Set##Prop(CCtxInfo*, CXError*, const CDateTimeBase& v) {                                                 \
        CDateTimeRFC822 dt;                                                                                       \
        dt.m_clDateTime = v;                                                                                      \
        _SetValeur<XmlObject::DateHeureRFC822>(Nom, dt);                                                          \
    }
    KV_RSS_TEXTE(Titre, "title")
    KV_RSS_TEXTE(Lien, "link")
    KV_RSS_TEXTE(Description, "description")
    KV_RSS_TEXTE(Langue, "language")
    KV_RSS_TEXTE(Copyright, "copyright")
    KV_RSS_TEXTE(Redacteur, "managingEditor")
    KV_RSS_TEXTE(Webmaster, "webMaster")
    KV_RSS_DATE(DatePublication, "pubDate")
    KV_RSS_DATE(DateMiseAJour, "lastBuildDate")
    KV_RSS_TEXTE(Generateur, "generator")
    KV_RSS_TEXTE(Docs, "docs")
    // Durations in milliseconds (the language's duration).
    int64_t GetDureeValidite(CCtxInfo* = nullptr, CXError* = nullptr) {
        // A missing "ttl" gives the duration of a default-built CDureeMinutes. The two accessors
        // pass the number on without converting units.
        return _GetValeur<XmlObject::DureeMinutes>("ttl", CDureeMinutes{}).m_llDuree;
    }
    void SetDureeValidite(CCtxInfo*, CXError*, int64_t llDuree) {
        _SetValeur<XmlObject::DureeMinutes>("ttl", CDureeMinutes{llDuree});
    }
    // These four add the element when the channel has none, so calling them is not a pure read; a
    // result that is not null carries a reference for the caller to release.
    CRSSCategorie* GetObjetCategorie(CCtxInfo* = nullptr, CXError* = nullptr);
    CRSSCloud* GetObjetCloud(CCtxInfo* = nullptr, CXError* = nullptr);
    CRSSImage* GetObjetImage(CCtxInfo* = nullptr, CXError* = nullptr);
    CRSSSaisie* GetObjetSaisie(CCtxInfo* = nullptr, CXError* = nullptr);
    // The Entree collection: IObjetCollection with one reference.
    IObjetCollection* GetEntree();
};

// One "item" of a channel. "author" is built as an Email and "comments" as a URL by the table, yet
// both are read and written as plain text.
class CRSSEntree final : public CRSSBase<CRSSEntree, CXmlObjectMulti> {
    KV_RSS_CLASSE(CRSSEntree, CXmlObjectMulti, 4, false)
    KV_RSS_TEXTE(Titre, "title")
    KV_RSS_TEXTE(Lien, "link")
    KV_RSS_TEXTE(Description, "description")
    KV_RSS_TEXTE(Auteur, "author")
    KV_RSS_TEXTE(Commentaires, "comments")
    KV_RSS_DATE(DatePublication, "pubDate")
    CRSSCategorie* GetObjetCategorie(CCtxInfo* = nullptr, CXError* = nullptr);
    CRSSDocumentJoint* GetObjetDocumentJoint(CCtxInfo* = nullptr, CXError* = nullptr);
    CRSSIdentifiant* GetObjetIdentifiant(CCtxInfo* = nullptr, CXError* = nullptr);
    CRSSSource* GetObjetSource(CCtxInfo* = nullptr, CXError* = nullptr);
};

// The three classes with a text of their own: Valeur reads and writes it
// unchanged.
#define KV_RSS_VALEUR                                                                                       \
    CXYString<wchar_t> GetValeur(CCtxInfo* = nullptr, CXError* = nullptr) { return m_Valeur; }              \
    void SetValeur(CCtxInfo*, CXError*, const CXYString<wchar_t>& s) {                                     \
        m_Valeur = s;                                                                                       \
        m_bAValeur = 1;                                                                                     \
        vNotifieModif();                                                                                    \
    }

// An element with both a text and a "url" attribute: the text is the object's own m_Valeur, the
// attribute an entry of its table, so setting Valeur leaves Url alone and the reverse.
class CRSSSource final : public CRSSBase<CRSSSource, CXmlObjectMultiWithText<XmlObject::Texte>> {
    KV_RSS_CLASSE(CRSSSource, CXmlObjectMultiWithText<XmlObject::Texte>, 9, true)
    KV_RSS_VALEUR
    KV_RSS_TEXTE(Url, "url")
};

class CRSSIdentifiant final : public CRSSBase<CRSSIdentifiant, CXmlObjectMultiWithText<XmlObject::Texte>> {
    KV_RSS_CLASSE(CRSSIdentifiant, CXmlObjectMultiWithText<XmlObject::Texte>, 6, true)
    KV_RSS_VALEUR
    int GetLienPermanent(CCtxInfo* = nullptr, CXError* = nullptr) {
        // A missing attribute reads as 1, which is the default in RSS 2.0.
        return _GetValeur<XmlObject::BooleenLiteral>("isPermaLink", CBooleenLiteral{1}).m_bValeur;
    }
    void SetLienPermanent(CCtxInfo*, CXError*, int b) {
        // Any non-zero argument is brought to 1, so 5 is stored as 1.
        _SetValeur<XmlObject::BooleenLiteral>("isPermaLink", CBooleenLiteral{b ? 1 : 0});
    }
};

// Its three values are attributes, unlike the "url" of CRSSImage, which is a child element.
class CRSSDocumentJoint final : public CRSSBase<CRSSDocumentJoint, CXmlObjectMulti> {
    KV_RSS_CLASSE(CRSSDocumentJoint, CXmlObjectMulti, 3, false)
    KV_RSS_TEXTE(Url, "url")
    KV_RSS_TEXTE(Type, "type")
    int64_t GetTaille(CCtxInfo* = nullptr, CXError* = nullptr) { return _GetValeur<XmlObject::Entier64>("length", 0L); }
    void SetTaille(CCtxInfo*, CXError*, int64_t n) { _SetValeur<XmlObject::Entier64>("length", static_cast<long>(n)); }
};

class CRSSSaisie final : public CRSSBase<CRSSSaisie, CXmlObjectMulti> {
    KV_RSS_CLASSE(CRSSSaisie, CXmlObjectMulti, 8, false)
    KV_RSS_TEXTE(Titre, "title")
    KV_RSS_TEXTE(Description, "description")
    KV_RSS_TEXTE(Nom, "name")
    KV_RSS_TEXTE(Lien, "link")
};

// Width and height read as 0 when their element is missing, so a result of 0 does not tell a
// missing size from a written 0.
class CRSSImage final : public CRSSBase<CRSSImage, CXmlObjectMulti> {
    KV_RSS_CLASSE(CRSSImage, CXmlObjectMulti, 7, false)
    KV_RSS_TEXTE(Url, "url")
    KV_RSS_TEXTE(Titre, "title")
    KV_RSS_TEXTE(Lien, "link")
    int GetLargeur(CCtxInfo* = nullptr, CXError* = nullptr) { return _GetValeur<XmlObject::Entier>("width", 0); }
    void SetLargeur(CCtxInfo*, CXError*, int n) { _SetValeur<XmlObject::Entier>("width", n); }
    int GetHauteur(CCtxInfo* = nullptr, CXError* = nullptr) { return _GetValeur<XmlObject::Entier>("height", 0); }
    void SetHauteur(CCtxInfo*, CXError*, int n) { _SetValeur<XmlObject::Entier>("height", n); }
    KV_RSS_TEXTE(Description, "description")
};

// All five values are attributes. The defaults for port (80), path ("/") and protocol
// ("http-post") apply to reading only: a cloud without a "port" entry answers 80, and the entry is
// still missing afterwards.
class CRSSCloud final : public CRSSBase<CRSSCloud, CXmlObjectMulti> {
    KV_RSS_CLASSE(CRSSCloud, CXmlObjectMulti, 2, false)
    CXYString<wchar_t> GetDomaine(CCtxInfo* = nullptr, CXError* = nullptr) { return _sGetTexte("domain"); }
    void SetDomaine(CCtxInfo*, CXError*, const CXYString<wchar_t>& s) { _SetTexte("domain", s); }
    int GetPort(CCtxInfo* = nullptr, CXError* = nullptr) { return _GetValeur<XmlObject::Entier>("port", 80); }
    void SetPort(CCtxInfo*, CXError*, int n) { _SetValeur<XmlObject::Entier>("port", n); }
    CXYString<wchar_t> GetChemin(CCtxInfo* = nullptr, CXError* = nullptr) { return _sGetTexte("path", L"/"); }
    void SetChemin(CCtxInfo*, CXError*, const CXYString<wchar_t>& s) { _SetTexte("path", s); }
    KV_RSS_TEXTE(Procedure, "registerProcedure")
    CXYString<wchar_t> GetProtocole(CCtxInfo* = nullptr, CXError* = nullptr) {
        return _sGetTexte("protocol", L"http-post");
    }
    void SetProtocole(CCtxInfo*, CXError*, const CXYString<wchar_t>& s) { _SetTexte("protocol", s); }
};

// Serves both the channel and the items, whose tables name it under "category". The text is the
// category itself; "domain" is an attribute that reads as an empty string when missing.
class CRSSCategorie final : public CRSSBase<CRSSCategorie, CXmlObjectMultiWithText<XmlObject::Texte>> {
    KV_RSS_CLASSE(CRSSCategorie, CXmlObjectMultiWithText<XmlObject::Texte>, 1, true)
    KV_RSS_VALEUR
    KV_RSS_TEXTE(Domaine, "domain")
};

#undef KV_RSS_VALEUR
#undef KV_RSS_DATE
#undef KV_RSS_TEXTE
#undef KV_RSS_CLASSE
