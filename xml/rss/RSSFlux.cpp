/*
 * Supplies the data and the out-of-line code behind the RSS classes. The description tables tie
 * each XML name to the function that builds its bound object and say whether it is an element or
 * an attribute; the CRSSBase constructor passes them to the framework. Accessors look entries up
 * by the same names, so a name in a table must match the one its accessor uses. The rest hands out
 * sub-objects and collections, and completes a new feed before it is written.
 */
#include "xml/rss/RSSFlux.h"

#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"

// ---------------------------------------------------------------------------
// Description tables

#define KV_RSS_TABLE(Classe, ...)                                                          \
    const stXmlPropriete Classe::s_m_stTabXmlDescription__[] = {__VA_ARGS__};              \
    const unsigned int Classe::s_stTabXmlDescriptionNbElt__ =                              \
        sizeof(Classe::s_m_stTabXmlDescription__) / sizeof(Classe::s_m_stTabXmlDescription__[0]);

namespace {
constexpr eTypePropXML E = eTYPEPROP_ELEMENT, A = eTYPEPROP_ATTRIBUT;
}

// A row gives the XML name, the creation function and the kind. The row count is computed with
// sizeof, so adding a row needs no other change here. The creation function decides which value
// class an accessor can find under that name: "port" builds an Entier, and GetPort asks for an
// XmlObject::Entier.
KV_RSS_TABLE(CRSSFlux, {"version", &XmlObject::Texte::s_pclCreate, A}, {"channel", &CRSSCanal::s_pclCreate, E})
KV_RSS_TABLE(CRSSCanal, {"title", &XmlObject::Texte::s_pclCreate, E}, {"link", &XmlObject::URL::s_pclCreate, E},
             {"description", &XmlObject::Texte::s_pclCreate, E}, {"language", &XmlObject::Texte::s_pclCreate, E},
             {"copyright", &XmlObject::Texte::s_pclCreate, E}, {"managingEditor", &XmlObject::Email::s_pclCreate, E},
             {"webMaster", &XmlObject::Email::s_pclCreate, E},
             {"pubDate", &XmlObject::DateHeureRFC822::s_pclCreate, E},
             {"lastBuildDate", &XmlObject::DateHeureRFC822::s_pclCreate, E},
             {"generator", &XmlObject::Texte::s_pclCreate, E}, {"docs", &XmlObject::Texte::s_pclCreate, E},
             {"ttl", &XmlObject::DureeMinutes::s_pclCreate, E}, {"item", &CRSSEntree::s_pclCreate, E},
             {"category", &CRSSCategorie::s_pclCreate, E}, {"cloud", &CRSSCloud::s_pclCreate, E},
             {"image", &CRSSImage::s_pclCreate, E}, {"textInput", &CRSSSaisie::s_pclCreate, E})
KV_RSS_TABLE(CRSSEntree, {"title", &XmlObject::Texte::s_pclCreate, E}, {"link", &XmlObject::URL::s_pclCreate, E},
             {"description", &XmlObject::Texte::s_pclCreate, E}, {"author", &XmlObject::Email::s_pclCreate, E},
             {"comments", &XmlObject::URL::s_pclCreate, E},
             {"pubDate", &XmlObject::DateHeureRFC822::s_pclCreate, E},
             {"category", &CRSSCategorie::s_pclCreate, E}, {"enclosure", &CRSSDocumentJoint::s_pclCreate, E},
             {"guid", &CRSSIdentifiant::s_pclCreate, E}, {"source", &CRSSSource::s_pclCreate, E})
KV_RSS_TABLE(CRSSSource, {"url", &XmlObject::URL::s_pclCreate, A})
KV_RSS_TABLE(CRSSIdentifiant, {"isPermaLink", &XmlObject::BooleenLiteral::s_pclCreate, A})
KV_RSS_TABLE(CRSSDocumentJoint, {"url", &XmlObject::URL::s_pclCreate, A}, {"type", &XmlObject::Texte::s_pclCreate, A},
             {"length", &XmlObject::Entier64::s_pclCreate, A})
KV_RSS_TABLE(CRSSSaisie, {"title", &XmlObject::Texte::s_pclCreate, E},
             {"description", &XmlObject::Texte::s_pclCreate, E}, {"name", &XmlObject::Texte::s_pclCreate, E},
             {"link", &XmlObject::URL::s_pclCreate, E})
KV_RSS_TABLE(CRSSImage, {"url", &XmlObject::URL::s_pclCreate, E}, {"title", &XmlObject::Texte::s_pclCreate, E},
             {"link", &XmlObject::URL::s_pclCreate, E}, {"width", &XmlObject::Entier::s_pclCreate, E},
             {"height", &XmlObject::Entier::s_pclCreate, E}, {"description", &XmlObject::Texte::s_pclCreate, E})
KV_RSS_TABLE(CRSSCloud, {"domain", &XmlObject::Texte::s_pclCreate, A}, {"port", &XmlObject::Entier::s_pclCreate, A},
             {"path", &XmlObject::Texte::s_pclCreate, A},
             {"registerProcedure", &XmlObject::Texte::s_pclCreate, A},
             {"protocol", &XmlObject::Texte::s_pclCreate, A})
KV_RSS_TABLE(CRSSCategorie, {"domain", &XmlObject::URL::s_pclCreate, A})

#undef KV_RSS_TABLE

// ---------------------------------------------------------------------------
// Accessor helpers

template <class D, class B>
CXYString<wchar_t> CRSSBase<D, B>::_sGetTexte(const char* pszNom, const wchar_t* pszDefaut) {
    // Reading passes false, so a missing entry is not created; it gives the default, or an empty
    // string when there is no default.
    XmlObject::Texte* pcl = _pclValeur<XmlObject::Texte>(pszNom, false);
    if (!pcl) return pszDefaut ? CXYString<wchar_t>(pszDefaut) : CXYString<wchar_t>();
    // Text read from a CDATA section stays as it is; other texts lose their
    // leading white space.
    if (INoeudXML* piNoeud = pcl->piGetNoeud()) {
        // The type is read between an AddRef and a ReleaseRef, so the node's count is unchanged on
        // both ways out.
        piNoeud->AddRef();
        const bool bCDATA = piNoeud->eGetType() == INoeudXML::eTYPE_CDATA;
        piNoeud->ReleaseRef();
        if (bCDATA) return pcl->m_Valeur;
    }
    return CXmlObjectMulti::_clSupprimeRCDebut(pcl->m_Valeur);
}

template <class D, class B>
void CRSSBase<D, B>::_SetTexte(const char* pszNom, const CXYString<wchar_t>& s) {
    // Going through _SetValeur creates the entry when it is missing and signals the change.
    _SetValeur<XmlObject::Texte>(pszNom, s);
}

// _sGetTexte and _SetTexte have their bodies here and not in the header, so these explicit
// instantiations are what other translation units link against. A new RSS class needs its own
// line, with the same base as in its declaration.
template class CRSSBase<CRSSFlux, CXmlObjectMulti>;
template class CRSSBase<CRSSCanal, CXmlObjectMulti>;
template class CRSSBase<CRSSEntree, CXmlObjectMulti>;
template class CRSSBase<CRSSSource, CXmlObjectMultiWithText<XmlObject::Texte>>;
template class CRSSBase<CRSSIdentifiant, CXmlObjectMultiWithText<XmlObject::Texte>>;
template class CRSSBase<CRSSDocumentJoint, CXmlObjectMulti>;
template class CRSSBase<CRSSSaisie, CXmlObjectMulti>;
template class CRSSBase<CRSSImage, CXmlObjectMulti>;
template class CRSSBase<CRSSCloud, CXmlObjectMulti>;
template class CRSSBase<CRSSCategorie, CXmlObjectMultiWithText<XmlObject::Texte>>;

// ---------------------------------------------------------------------------
// Parts and collections

CRSSCategorie* CRSSCanal::GetObjetCategorie(CCtxInfo*, CXError*) { return _pclGetPartie<CRSSCategorie>("category"); }
// The name and the class must be a pair from the table: "cloud" builds a CRSSCloud. With another
// pairing, pGet would look for a class that the entry does not hold.
CRSSCloud* CRSSCanal::GetObjetCloud(CCtxInfo*, CXError*) { return _pclGetPartie<CRSSCloud>("cloud"); }
CRSSImage* CRSSCanal::GetObjetImage(CCtxInfo*, CXError*) { return _pclGetPartie<CRSSImage>("image"); }
CRSSSaisie* CRSSCanal::GetObjetSaisie(CCtxInfo*, CXError*) { return _pclGetPartie<CRSSSaisie>("textInput"); }
CRSSCategorie* CRSSEntree::GetObjetCategorie(CCtxInfo*, CXError*) { return _pclGetPartie<CRSSCategorie>("category"); }
CRSSDocumentJoint* CRSSEntree::GetObjetDocumentJoint(CCtxInfo*, CXError*) {
    return _pclGetPartie<CRSSDocumentJoint>("enclosure");
}
CRSSIdentifiant* CRSSEntree::GetObjetIdentifiant(CCtxInfo*, CXError*) { return _pclGetPartie<CRSSIdentifiant>("guid"); }
CRSSSource* CRSSEntree::GetObjetSource(CCtxInfo*, CXError*) { return _pclGetPartie<CRSSSource>("source"); }

IObjetCollection* CRSSFlux::GetCanal() {
    // The enumerator is tied to this feed and to the name "channel". It is not deleted here: the
    // caller receives its collection interface and releases that when done.
    auto* p = new CTXmlEnumerateur<CRSSCanal>(this, "channel");
    p->vpiGetIObjetCollectionModifiable();
    return p->piGetIObjetCollection();
}

IObjetCollection* CRSSCanal::GetEntree() {
    auto* p = new CTXmlEnumerateur<CRSSEntree>(this, "item");
    p->vpiGetIObjetCollectionModifiable();
    return p->piGetIObjetCollection();
}

// ---------------------------------------------------------------------------
// Writing a new feed

bool CRSSFlux::vbCreateXml(INoeudXML* piNoeud, int bAttache, CXError& clErreur) {
    // The version is completed before the base class does the writing. The list can be missing or
    // present but empty, and both cases add "2.0"; a version already set, say "0.91", is kept.
    if (!pclGetListe("version") || pclGetListe("version")->nGetNbElement() == 0) {
        if (CXmlObject* pcl = _vpclAjouteNouveau("version")) {
            // An error while setting the version stays in this local object and does not reach
            // clErreur.
            CXErrorModule clLocale;
            pcl->vbSet(L"2.0", clLocale);
        }
    }
    if (CXmlObjectMulti::vbCreateXml(piNoeud, bAttache, clErreur)) return true;
    // Removing the node on failure keeps a partly written feed out of the document.
    if (piNoeud) piNoeud->vbSupprime();
    return false;
}
