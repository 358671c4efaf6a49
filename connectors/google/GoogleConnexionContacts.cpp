// The contact and contact-group requests of the Google connection: the
// listings read Atom feeds of the contacts API (GData version 3.0) into
// contacts and groups; the writes and deletes run the entries' update
// operations. Every value that reaches the address (group identifiers,
// query texts, paging numbers) goes through the request's parameter table,
// which encodes it.
#include <cwctype>
#include <string>
#include <vector>

#include "base/abi/IDocumentXML.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/Castor.h"
#include "connectors/google/GglGroupeContact.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleContact.h"
#include "connectors/google/ListeContacts.h"
#include "connectors/google/XmlObjectSimpleAttribut.h"
#include "connectors/oauth/HTTPRequete.h"

namespace {

// GglListeContact sets this code for a start index or a count out of range; the number given with
// it is the position of the argument.
constexpr unsigned kERR_INTROUVABLE = 600006;
// Set by _czGetIdGroupFromNom when it ends without an identifier for the title.
constexpr unsigned kERR_GROUPE_INCONNU = 600032;
// Sent as max-results when no limit is wanted. The feed cuts a listing at a default size if the
// parameter is missing, so everything is asked for by a very large count.
constexpr const wchar_t* kszTOUS = L"1000000000";

// The text of an entry's property (occurrence 0), through its text part.
CXYString<wchar_t> sTexte(CXmlObjectMulti* pcl, const char* pszNom) {
    // A null entry, a missing property and a property without a text part give the same empty
    // string, so a caller has one case to test. The cast relies on eSLOT_TEXTE holding nothing but
    // an XmlObject::Texte.
    CXmlObject* p = pcl ? pcl->pclGetPropriete(pszNom, 0) : nullptr;
    if (!p) return CXYString<wchar_t>();
    CVisiteur v;
    p->vAccepte(&v);
    auto* pclTexte = static_cast<XmlObject::Texte*>(v.m_tabSlots[CVisiteur::eSLOT_TEXTE]);
    return pclTexte ? pclTexte->m_Valeur : CXYString<wchar_t>();
}

// %XX and "+" of a query piece read back, so that a piece already encoded
// by the application is not encoded twice; UTF-8 bytes become wide text.
std::wstring sDecode(const std::wstring& s) {
    // The result is gathered as bytes and turned into wide text at the end, because one character
    // may be spread over several escapes: %C3%A9 is two bytes but a single é.
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'+') {
            o += ' ';
        } else if (c == L'%' && i + 2 < s.size() + 0 && iswxdigit(s[i + 1]) && iswxdigit(s[i + 2])) {
            // An escape needs two hexadecimal digits behind the %; a % without them, as at the end
            // of "50%", is kept as it stands. For %41 the conversion gives 65, the letter A, and i
            // then moves over the two digits.
            o += static_cast<char>(std::stoi(std::wstring(s, i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            o += COAuthTexte::s_sVersUTF8(std::wstring(1, c).c_str());
        }
    }
    return COAuthTexte::s_sDepuisUTF8(o.data(), o.size());
}

bool bCommencePar(const wchar_t* psz, const wchar_t* pszPrefixe) {
    for (; *pszPrefixe; ++psz, ++pszPrefixe)
        if (!*psz || std::towlower(*psz) != std::towlower(*pszPrefixe)) return false;
    return true;
}

}  // namespace

// Moves the contacts and groups of a feed's list into a new array and passes over entries of
// another type. A null list gives an empty array, and an insertion that fails ends the loop with
// the entries placed so far. The list belongs to the feed, so the feed must be released after this
// call and not before it.
IKLTableau* CGoogleConnexion::s_piTableauDepuisListe(CXmlObjectListe* pclListe, IVM* piVM, CXError* pclErreur) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    IKLTableau* piTableau = CComposanteGGL::s_pclAlloueTableauVMVide(piVM, pclErreur, nullptr);
    if (!piTableau || !pclListe) return piTableau;
    for (int i = 0; i < pclListe->nGetNbElement(); ++i) {
        CXmlObject* pcl = pclListe->pclGetElement(i);
        if (!CCastor<CGoogleContact>::s_pclCast(pcl) && !CCastor<CGglGroupeContact>::s_pclCast(pcl)) continue;
        // The entry leaves the feed, which is released after: a root entry
        // of its own from now on, held by the array.
        pcl->vSetParent(nullptr);
        CAny clValeur;
        clValeur.__SetType(ANYTYPE_KLMOSA);
        IObjetBase* pi = pcl;  // the bound object's interface, as the collections hand it out
        // The value and the array each hold their own reference.
        clValeur.SetValue(pi);
        if (!piTableau->bSetElement(piTableau->nGetNbElements(), &clValeur, pclErreur)) break;
    }
    return piTableau;
}

// nDebut counts from 1, and nNombre 0 asks for all contacts. A value below these limits sets an
// error and gives null, whereas a failed service check or a group that cannot be resolved gives an
// empty array. pszGroupe may hold a group's identifier or its title; null or empty means no
// restriction to a group.
IKLTableau* CGoogleConnexion::GglListeContact(IVM* piVM, CXError* pclErreur, const wchar_t* pszGroupe, int nDebut,
                                              int nNombre) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!__bCheckAndLogService(eSERVICE_CONTACT, piVM, pclErreur)) {
        _CXErrorModule60 clBrouillon;
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
    }
    if (nDebut < 1) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_INTROUVABLE, 3);
        return nullptr;
    }
    if (nNombre < 0) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_INTROUVABLE, 4);
        return nullptr;
    }
    const std::wstring sFlux = CGoogleContact::s_sFluxContacts();
    CHTTPRequete clRequete(eSERVICE_CONTACT, sFlux.c_str(), eCT_ATOM);
    // The feed starts at 1 by itself, so that value is left out. For the second block of 50
    // contacts a caller passes 51 and 50, which gives start-index=51 and max-results=50.
    if (nDebut != 1) clRequete.AjouteParametre(L"start-index", nDebut);
    if (nNombre != 0) clRequete.AjouteParametre(L"max-results", nNombre);
    else clRequete.AjouteParametre(L"max-results", kszTOUS);
    if (pszGroupe && *pszGroupe) {
        CXYString<wchar_t> sId;
        if (bCommencePar(pszGroupe, L"http://")) {
            sId = CXYString<wchar_t>(pszGroupe);
        } else {
            sId = _czGetIdGroupFromNom(pszGroupe, piVM, pclErreur);
            // A title that was not resolved has to stop here, as going on would send an empty
            // group parameter.
            if (pclErreur->bEstErreur()) {
                _CXErrorModule60 clBrouillon;
                return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
            }
        }
        clRequete.AjouteParametre(L"group", sId.pszGet() ? sId.pszGet() : L"");
    }
    return __piListeContacts(clRequete, piVM, pclErreur);
}

// Lists contacts by a query the application wrote. The text is cut at & and = first and decoded
// afterwards, so an encoded separator stays inside its value: q=a%26b&max-results=5 gives q the
// value a&b and max-results the value 5. No paging parameter is added to those in the text.
IKLTableau* CGoogleConnexion::GglListeContactParRequete(IVM* piVM, CXError* pclErreur, const wchar_t* pszRequete) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!__bCheckAndLogService(eSERVICE_CONTACT, piVM, pclErreur)) {
        _CXErrorModule60 clBrouillon;
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
    }
    const std::wstring sFlux = CGoogleContact::s_sFluxContacts();
    CHTTPRequete clRequete(eSERVICE_CONTACT, sFlux.c_str(), eCT_ATOM);
    // The query's pairs become parameters: a character of the query can
    // never change the address (its path, host or other parameters).
    const std::wstring sRequete = pszRequete ? pszRequete : L"";
    size_t i = 0;
    while (i < sRequete.size()) {
        size_t f = sRequete.find(L'&', i);
        if (f == std::wstring::npos) f = sRequete.size();
        const std::wstring sPaire = sRequete.substr(i, f - i);
        // Empty pieces, left by a leading, doubled or final &, add no parameter.
        if (!sPaire.empty()) {
            const size_t e = sPaire.find(L'=');
            const std::wstring sNom = sDecode(sPaire.substr(0, e));
            // Only the first = separates, so x=a=b gives the value a=b. A piece without = becomes
            // a name with an empty value; substr(0, npos) then takes the whole piece as the name.
            const std::wstring sValeur = e == std::wstring::npos ? L"" : sDecode(sPaire.substr(e + 1));
            clRequete.AjouteParametre(sNom.c_str(), sValeur.c_str());
        }
        // At the last piece f equals the size, so i ends one past it and the loop stops.
        i = f + 1;
    }
    return __piListeContacts(clRequete, piVM, pclErreur);
}

// Shared end of the two contact listings. A request that fails gives an empty array; an answer
// that cannot be parsed, or a document without a root, gives null.
IKLTableau* CGoogleConnexion::__piListeContacts(CHTTPRequete& clRequete, IVM* piVM, CXError* pclErreur) {
    CHTTPResponse clReponse = clExecuteRequeteCOM(piVM, clRequete, HTTPMETHOD_GET, pclErreur);
    if (pclErreur->bEstErreur()) {
        _CXErrorModule60 clBrouillon;
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
    }
    IDocumentXML* piDoc = s_piParseXMLResponse(clReponse, pclErreur, 200);
    if (!piDoc) return nullptr;
    IKLTableau* piTableau = nullptr;
    if (INoeudXML* piRacine = piDoc->piGetRacine(0)) {
        auto* pclFlux = new CListeContacts(piRacine, eTYPEPROP_ELEMENT, nullptr, nullptr);
        pclFlux->vInit(*pclErreur);
        // The entries are detached and placed in the array first; only then is the feed released.
        // The root node and the document go after the feed that was built on them.
        piTableau = s_piTableauDepuisListe(pclFlux->pclGetListe("entry"), piVM, pclErreur);
        pclFlux->vRelease();
        piRacine->ReleaseRef();
    } else {
        pclErreur->SetUserError(&gstMyModuleInfo60, 600003);
    }
    piDoc->ReleaseRef();
    return piTableau;
}

// Returns the group feed, which the caller must release. Null does not mean that pclErreur is set:
// a status other than 200 or a document without a root also gives null, and this method sets no
// error of its own for them.
CListeGroupesContacts* CGoogleConnexion::__pclListeGroupesContacts(IVM* piVM, CXError* pclErreur) {
    const std::wstring sFlux = CGoogleContact::s_sFluxGroupes();
    CHTTPRequete clRequete(eSERVICE_CONTACT, sFlux.c_str(), eCT_ATOM);
    clRequete.AjouteParametre(L"max-results", kszTOUS);
    CHTTPResponse clReponse = clExecuteRequeteCOM(piVM, clRequete, HTTPMETHOD_GET, pclErreur);
    if (pclErreur->bEstErreur() || clReponse.eGetCodeRetour() != 200) return nullptr;
    IDocumentXML* piDoc = s_piParseXMLResponse(clReponse, pclErreur, 200);
    if (!piDoc) return nullptr;
    CListeGroupesContacts* pclFlux = nullptr;
    if (INoeudXML* piRacine = piDoc->piGetRacine(0)) {
        pclFlux = new CListeGroupesContacts(piRacine, eTYPEPROP_ELEMENT, nullptr, nullptr);
        // Errors met while the feed is being built go to clBrouillon and not to pclErreur.
        _CXErrorModule60 clBrouillon;
        pclFlux->vInit(clBrouillon);
        piRacine->ReleaseRef();
    }
    piDoc->ReleaseRef();
    return pclFlux;
}

// Resolves a group's title to its identifier. The group feed is read again on each call, as
// nothing is kept between calls. An empty result always comes with an error, either that of the
// request or kERR_GROUPE_INCONNU, so a caller may test pclErreur alone.
CXYString<wchar_t> CGoogleConnexion::_czGetIdGroupFromNom(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur) {
    CListeGroupesContacts* pclFlux = __pclListeGroupesContacts(piVM, pclErreur);
    if (pclErreur->bEstErreur()) {
        if (pclFlux) pclFlux->vRelease();
        return CXYString<wchar_t>();
    }
    CXYString<wchar_t> sId;
    CXmlObjectListe* pclListe = pclFlux ? pclFlux->pclGetListe("entry") : nullptr;
    FctFind::Texte clTitre("title", pszNom ? pszNom : L"");
    CXmlObject* pcl = pclListe ? pclListe->pclFind(&clTitre, 0) : nullptr;
    // The identifier is taken into sId while the feed still exists; the entry found belongs to
    // that feed, which is released before the return.
    if (CGglGroupeContact* pclGroupe = CCastor<CGglGroupeContact>::s_pclCast(pcl)) sId = sTexte(pclGroupe, "id");
    // A feed that could not be read (another status) finds no group either.
    if (sId.bEstVide()) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_GROUPE_INCONNU);
    if (pclFlux) pclFlux->vRelease();
    return sId;
}

// Lists the groups of the address book. A feed that comes back null gives an empty array, just as
// an address book without groups does.
IKLTableau* CGoogleConnexion::GglListeGroupeContact(IVM* piVM, CXError* pclErreur) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    _CXErrorModule60 clBrouillon;
    if (!__bCheckAndLogService(eSERVICE_CONTACT, piVM, pclErreur))
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
    CListeGroupesContacts* pclFlux = __pclListeGroupesContacts(piVM, pclErreur);
    if (!pclFlux) return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
    // The groups are detached from the feed during this call, so releasing the feed on the next
    // line leaves them to the array.
    IKLTableau* piTableau = s_piTableauDepuisListe(pclFlux->pclGetListe("entry"), piVM, pclErreur);
    pclFlux->vRelease();
    return piTableau;
}

// Lists the groups one contact belongs to. The contact holds the groups' addresses but not the
// groups, so the group feed is read and the addresses are looked up in it. A contact without
// memberships returns an empty array before that request is made.
IKLTableau* CGoogleConnexion::GglListeGroupeContact(IVM* piVM, CXError* pclErreur, CGoogleContact* pclContact) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    _CXErrorModule60 clBrouillon;
    if (!pclContact) {
        pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_PARAMETRE, 1);
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
    }
    if (!__bCheckAndLogService(eSERVICE_CONTACT, piVM, pclErreur))
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
    CXmlObjectListe* pclMembres = pclContact->pclGetListe(CGoogleContact::kszMEMBRE);
    if (!pclMembres || pclMembres->nGetNbElement() == 0)
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
    CListeGroupesContacts* pclFlux = __pclListeGroupesContacts(piVM, pclErreur);
    if (!pclFlux || pclErreur->bEstErreur()) {
        if (pclFlux) pclFlux->vRelease();
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
    }
    IKLTableau* piTableau = CComposanteGGL::s_pclAlloueTableauVMVide(piVM, pclErreur, nullptr);
    CXmlObjectListe* pclGroupes = pclFlux->pclGetListe("entry");
    // A membership whose group the feed does not list is skipped: the
    // array holds the groups found, in membership order.
    for (int i = 0; piTableau && pclGroupes && i < pclMembres->nGetNbElement(); ++i) {
        // A membership of another type, or one with an empty address, names no group and is passed
        // over.
        Ggl::TexteOnHref* pclHref = CCastor<Ggl::TexteOnHref>::s_pclCast(pclMembres->pclGetElement(i));
        if (!pclHref || pclHref->m_Valeur.bEstVide()) continue;
        // The href of a membership is the id of its group, so the search goes by the id property
        // and not by the title as in _czGetIdGroupFromNom.
        FctFind::Texte clId("id", pclHref->m_Valeur.pszGet());
        CGglGroupeContact* pclGroupe = CCastor<CGglGroupeContact>::s_pclCast(pclGroupes->pclFind(&clId, 0));
        if (!pclGroupe) continue;
        // The group is detached as in s_piTableauDepuisListe, because pclFlux is released at the
        // end while the array keeps the group.
        pclGroupe->vSetParent(nullptr);
        CAny clValeur;
        clValeur.__SetType(ANYTYPE_KLMOSA);
        // The conversion goes through CXmlObject, so the array receives the same interface as from
        // s_piTableauDepuisListe.
        IObjetBase* pi = static_cast<CXmlObject*>(pclGroupe);
        clValeur.SetValue(pi);
        if (!piTableau->bSetElement(piTableau->nGetNbElements(), &clValeur, pclErreur)) break;
    }
    pclFlux->vRelease();
    return piTableau;
}

namespace {

// A null contact or group is refused (600048 on the first argument).
bool bContactOuGroupeDonne(const void* pcl, CXError* pclErreur) {
    // The parameter is a plain const void pointer so that contacts and groups share this test.
    // pclErreur is used without a check, so the callers put their private error object in place
    // first.
    if (pcl) return true;
    pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_PARAMETRE, 1);
    return false;
}

}  // namespace

bool CGoogleConnexion::GglEcrit(IVM* piVM, CXError* pclErreur, CGoogleContact* pclContact) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    // The null test stands first: || stops there, so a null contact causes no service check.
    if (!bContactOuGroupeDonne(pclContact, pclErreur) || !__bCheckAndLogService(eSERVICE_CONTACT, piVM, pclErreur)) return false;
    // vNotifieModif runs only when vbPreModif agrees. Both come before doOperations, so the
    // operations start from the contact as these calls leave it.
    if (pclContact->vbPreModif(*pclErreur)) pclContact->vNotifieModif();
    pclContact->clGetUpdates().doOperations(this, piVM, pclErreur);
    return !pclErreur->bEstErreur();
}

bool CGoogleConnexion::GglEcrit(IVM* piVM, CXError* pclErreur, CGglGroupeContact* pclGroupe) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!bContactOuGroupeDonne(pclGroupe, pclErreur) || !__bCheckAndLogService(eSERVICE_CONTACT, piVM, pclErreur)) return false;
    // A group goes straight to its update operations; the vbPreModif step is taken for contacts
    // only. The outcome is read from pclErreur.
    pclGroupe->clGetUpdates().doOperations(this, piVM, pclErreur);
    return !pclErreur->bEstErreur();
}

bool CGoogleConnexion::GglSupprime(IVM* piVM, CXError* pclErreur, CGoogleContact* pclContact) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!bContactOuGroupeDonne(pclContact, pclErreur) || !__bCheckAndLogService(eSERVICE_CONTACT, piVM, pclErreur)) return false;
    // Contacts and groups share _bGglSupprime for the deletion itself. It is reached with a
    // non-null entry, a service that passed its check and an error object that is never null.
    return _bGglSupprime(piVM, pclErreur, pclContact);
}

// The overload is chosen by the type of the pointer alone, so a bare nullptr from a caller would
// be ambiguous between the calendar, contact, group and document versions.
bool CGoogleConnexion::GglSupprime(IVM* piVM, CXError* pclErreur, CGglGroupeContact* pclGroupe) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!bContactOuGroupeDonne(pclGroupe, pclErreur) || !__bCheckAndLogService(eSERVICE_CONTACT, piVM, pclErreur)) return false;
    return _bGglSupprime(piVM, pclErreur, pclGroupe);
}
