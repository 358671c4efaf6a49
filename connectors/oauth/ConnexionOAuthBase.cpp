/*
 * Sends a connection's HTTP requests with its OAuth token and turns the answers into response or
 * error objects. clExecuteRequeteCOM picks a wrapper by method; each wrapper enters __HTTP, which
 * fills a record, gets the token, has __bHTTPRequete send it, and calls itself again for a
 * redirect. The answer isn't passed from step to step: _clGetHTTPResponse reads it afterwards from
 * the HTTP service that piGetCOM gives, so no other request may run on that service in between.
 * vbRequete adds the status check on top.
 */
#include "connectors/oauth/ConnexionOAuthBase.h"

#include <cwchar>
#include <cwctype>

#include "base/abi/IEntetesHTTP.h"
#include "base/abi/IHTTP.h"
#include "base/errors/XError.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/ParametresHTTPRequete.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/entry/DelaiRequeteGGL.h"

// ---- CConnexionOAuthBase: the client data ----

CConnexionOAuthBase::~CConnexionOAuthBase() {
    // In a destructor a virtual call reaches this class's version, not an override in a derived
    // class, which has to clean up its own data itself.
    vRAZOAuthData();
}

void CConnexionOAuthBase::vRAZOAuthData() {
    m_sClientID.Vide();
    m_sClientSecret.Vide();
    m_sEmail.Vide();
    m_sLastError.Vide();
}

// Copies the same four texts that vRAZOAuthData empties. A field added to the class belongs in
// both.
void CConnexionOAuthBase::vCopieOAuthData(const CConnexionOAuthBase& cl) {
    m_sLastError = cl.m_sLastError;
    m_sEmail = cl.m_sEmail;
    m_sClientID = cl.m_sClientID;
    m_sClientSecret = cl.m_sClientSecret;
}

// The answer for a connection type that doesn't override this: -1, with neither the machine, the
// array nor the error touched.
int CConnexionOAuthBase::veGetEtatConnexion(IVM*, CKLANYArray*, CXError*) {
    return -1;
}

// The client ID alone is the key; neither the secret nor the e-mail takes part in it.
CTString CConnexionOAuthBase::vcszGetCleHash() {
    return m_sClientID;
}

// By default a connection can't be saved or restored: both methods answer false and leave the text
// as it was.
bool CConnexionOAuthBase::vbSerialise(CTString&) {
    return false;
}

bool CConnexionOAuthBase::vbDeserialise(const CTString&) {
    return false;
}

// Null means that this type can't be cloned, so callers have to test the result.
CConnexionOAuthBase* CConnexionOAuthBase::vpclClone() {
    return nullptr;
}

void CConnexionOAuthBase::_SetLastError(const CTString& s) {
    m_sLastError = s;
}

// ---- Origins and redirect targets ----

namespace {

// Compared whole, ignoring case. A content type with a suffix such as "; charset=utf-8" is not
// equal to it, and the request then counts as having a raw body.
constexpr const wchar_t* kFORMULAIRE = L"application/x-www-form-urlencoded";

// Scheme (lower case), host (lower case) and port (the scheme's default
// when none is written) of an absolute address; false for any other text.
bool bOrigine(const std::wstring& s, std::wstring& sSchema, std::wstring& sHote, std::wstring& sPort) {
    const size_t nSchema = s.find(L"://");
    // Position 0 means that the scheme is empty, which is refused like a text with no "://" at
    // all.
    if (nSchema == std::wstring::npos || nSchema == 0) return false;
    sSchema.clear();
    for (size_t i = 0; i < nSchema; ++i) sSchema += static_cast<wchar_t>(std::towlower(s[i]));
    // The authority ends at the first of these three characters, not just at "/". Otherwise, with
    // no path, a query such as "?x=1" would be taken as part of the host.
    size_t nFin = s.find_first_of(L"/?#", nSchema + 3);
    if (nFin == std::wstring::npos) nFin = s.size();
    std::wstring sAutorite = s.substr(nSchema + 3, nFin - nSchema - 3);
    // A user part names no host: what follows its last "@" does.
    const size_t nArobase = sAutorite.rfind(L'@');
    if (nArobase != std::wstring::npos) sAutorite = sAutorite.substr(nArobase + 1);
    size_t nDeuxPoints = std::wstring::npos;
    // A bracketed IPv6 host contains colons of its own, so only a colon right after the "]" starts
    // the port. "[::1]:8080" gives host "[::1]", brackets kept, and port "8080"; without this
    // branch "[::1]" would be cut at its last inner colon.
    if (!sAutorite.empty() && sAutorite[0] == L'[') {
        const size_t nCrochet = sAutorite.find(L']');
        if (nCrochet == std::wstring::npos) return false;
        if (nCrochet + 1 < sAutorite.size() && sAutorite[nCrochet + 1] == L':') nDeuxPoints = nCrochet + 1;
    } else {
        nDeuxPoints = sAutorite.rfind(L':');
    }
    const std::wstring sH = nDeuxPoints == std::wstring::npos ? sAutorite : sAutorite.substr(0, nDeuxPoints);
    sPort = nDeuxPoints == std::wstring::npos ? std::wstring() : sAutorite.substr(nDeuxPoints + 1);
    // Makes a missing port, an empty one ("h:") and the written default compare equal: under https
    // all three give "443". For a scheme other than http and https the port stays empty.
    if (sPort.empty()) sPort = sSchema == L"https" ? L"443" : sSchema == L"http" ? L"80" : L"";
    sHote.clear();
    for (wchar_t c : sH) sHote += static_cast<wchar_t>(std::towlower(c));
    // On false the output texts may already be partly filled, so callers must not use them.
    return !sHote.empty();
}

// The target of a "Location" header read against the address it answered:
// an absolute address as it is; "//host/..." takes the scheme; "/path" the
// scheme and authority; anything else replaces the last path segment.
std::wstring sCibleRedirection(const std::wstring& sActuelle, const std::wstring& sLocation) {
    if (sLocation.find(L"://") != std::wstring::npos) return sLocation;
    const size_t nSchema = sActuelle.find(L"://");
    if (nSchema == std::wstring::npos) return sLocation;
    // nSchema + 1 keeps the colon, so "https:" is joined to the "//host/..." of the header.
    if (sLocation.compare(0, 2, L"//") == 0) return sActuelle.substr(0, nSchema + 1) + sLocation;
    size_t nChemin = sActuelle.find_first_of(L"/?#", nSchema + 3);
    if (nChemin == std::wstring::npos) nChemin = sActuelle.size();
    if (!sLocation.empty() && sLocation[0] == L'/') return sActuelle.substr(0, nChemin) + sLocation;
    // The path ends at "?" or "#", so that a slash inside the query isn't taken for a path
    // separator. With current path "/a/b?x=/c" and Location "d", the search starts at "b" and
    // finds the slash before it, giving "/a/d".
    size_t nFinChemin = sActuelle.find_first_of(L"?#", nChemin);
    if (nFinChemin == std::wstring::npos) nFinChemin = sActuelle.size();
    const size_t nBarre = sActuelle.rfind(L'/', nFinChemin == 0 ? 0 : nFinChemin - 1);
    // Without a path the last slash found belongs to "://" and lies before nChemin. The target is
    // then the authority, a "/" and the new segment.
    if (nBarre == std::wstring::npos || nBarre < nChemin) return sActuelle.substr(0, nChemin) + L"/" + sLocation;
    return sActuelle.substr(0, nBarre + 1) + sLocation;
}

// The error object of a call that gave none: the steps below need one.
struct CErreurLocale {
    explicit CErreurLocale(CXError* pcl) : clLocale(&gstMyModuleInfo60), pclErreur(pcl ? pcl : &clLocale) {}
    CXError clLocale;
    CXError* pclErreur;
};

}  // namespace

// Two origins match when scheme, host and port are all equal, so host h under https equals H:443,
// while the same host under http does not. A null or unreadable address matches nothing, not even
// itself; __HTTP then holds the token back.
bool CConnexionOAuthBase::s_bMemeOrigine(const wchar_t* pszA, const wchar_t* pszB) {
    std::wstring sSA, sHA, sPA, sSB, sHB, sPB;
    if (!pszA || !pszB || !bOrigine(pszA, sSA, sHA, sPA) || !bOrigine(pszB, sSB, sHB, sPB)) return false;
    return sSA == sSB && sHA == sHB && sPA == sPB;
}

// ---- Building blocks ----

CTString CConnexionOAuthBase::__czConstruitURLAvecParametres(const CHTTPRequete& clRequete, IVM* piVM,
                                                             CXError* pclErreur) {
    std::wstring s = clRequete.pszGetURL();
    if (clRequete.nGetNbParametres() > 0) {
        // The parameters continue an existing query with "&" and open one with "?" otherwise.
        s += s.find(L'?') != std::wstring::npos ? L"&" : L"?";
        s += clRequete.csGetParametres(true, piVM, pclErreur);
    }
    return CTString(s.c_str());
}

// Builds the body according to the content type: a form sends its parameters as UTF-8 text, while
// any other type sends the request's raw data, or an empty body when there is none.
void CConnexionOAuthBase::__RecupDonnees(IVM* piVM, CHTTPRequete& clRequete, CXError* pclErreur, CKLBIN& clCorps) {
    if (wcscasecmp(clRequete.pszGetContentType(), kFORMULAIRE) == 0) {
        const std::string s = COAuthTexte::s_sVersUTF8(clRequete.csGetParametres(true, piVM, pclErreur).c_str());
        clCorps = CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
        return;
    }
    size_t n = 0;
    const unsigned char* p = clRequete.pGetDonnees(&n);
    clCorps = p ? CKLBIN(p, static_cast<int>(n)) : CKLBIN();
}

bool CConnexionOAuthBase::__bHTTPRequete(IVM* piVM, CParametresHTTPRequete& clRecord, const wchar_t* pszToken,
                                         CXError* pclErreur) {
    // These cases return false without setting an error, as does a null service; callers can't
    // rely on an error being there.
    if (!piVM || !pclErreur) return false;
    IHTTP* piHTTP = piGetCOM(pclErreur);
    if (pclErreur->bEstErreur() || !piHTTP) return false;
    piHTTP->vDebutRequete(piVM, 0);
    if (clRecord.m_sTypeContenu.empty()) clRecord.m_sTypeContenu = kFORMULAIRE;
    IEntetesHTTP* piEntetes = clRecord.piGetEntetes();
    if (!piEntetes) {
        piEntetes = piHTTP->piNouvellesEntetes();
        if (piEntetes) {
            clRecord.SetEntetes(piEntetes);
            // The record holds its own reference after SetEntetes, so this one is given back.
            // piEntetes is still used below, which works because clRecord keeps the object.
            piEntetes->vRelease();
        }
    }
    // Null is what leaves the header out; __HTTP passes null when a redirect has led to another
    // origin.
    if (piEntetes && pszToken) {
        const std::wstring sValeur = std::wstring(L"Bearer ") + pszToken;
        piEntetes->vSetEntete(L"Authorization", sValeur.c_str());
    }
    // Has to exist before the request runs and live on after it, because bExpire is asked below
    // whether the failure was a timeout.
    const CDelaiRequeteGGL clDelai(piHTTP);
    const bool bOk = piHTTP->bExecuteRequete(clRecord, 0, nullptr) != 0;
    // When bExpire answers true, the error is left as it stands. Otherwise the service's own error
    // is copied, and if that leaves nothing the general connection error is set, so this branch
    // never ends without one.
    if (!bOk && !clDelai.bExpire(pclErreur)) {
        if (CXError* pcl = piHTTP->pclGetDerniereErreur()) pclErreur->vCopy(pcl);
        if (!pclErreur->bEstErreur()) pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_CONNEXION_IMPOSSIBLE);
    }
    return bOk;
}

namespace {
// One result of the last execution; the service's error copied when it has none.
int nResultat(IHTTP* piHTTP, int eResultat, CXError* pclErreur, CAny& clValeur) {
    if (!piHTTP) return 0;
    if (piHTTP->bGetResultat(&clValeur, eResultat)) return 1;
    if (pclErreur)
        if (CXError* pcl = piHTTP->pclGetDerniereErreur()) pclErreur->vCopy(pcl);
    return 0;
}
}  // namespace

int CConnexionOAuthBase::__nHTTPDonneResultatEntete(IVM*, CXError* pclErreur, CAny& clValeur) {
    return nResultat(piGetCOM(pclErreur), IHTTP::eRESULTAT_ENTETES_TEXTE, pclErreur, clValeur);
}

int CConnexionOAuthBase::__nHTTPDonneResultatMessage(IVM*, CXError* pclErreur, CAny& clValeur) {
    return nResultat(piGetCOM(pclErreur), IHTTP::eRESULTAT_CORPS, pclErreur, clValeur);
}

// Headers and body are read independently: if one can't be had, the response still carries the
// other. Without a machine the response stays empty.
CHTTPResponse CConnexionOAuthBase::_clGetHTTPResponse(IVM* piVM, CXError* pclErreur) {
    CHTTPResponse clReponse;
    if (!piVM) return clReponse;
    CAny clEntete;
    if (__nHTTPDonneResultatEntete(piVM, pclErreur, clEntete)) clReponse.SetEntete(clEntete);
    CAny clCorps;
    if (__nHTTPDonneResultatMessage(piVM, pclErreur, clCorps)) clReponse.SetMessage(clCorps);
    return clReponse;
}

// ---- Requests ----

// The Bearer token goes to the first address and, after a redirect, only
// to an address of the same origin (scheme, host, port): a provider's token
// is never handed to another host. At most kREDIRECTIONS_MAX redirects are
// followed; the next 3xx, or one without a "Location", is answered as it is.
// A request with a body (POST, PUT, PATCH) sends it, a form to the address
// as it is, and follows a redirect with the same body; one without (GET,
// DELETE) follows it with a GET.
CHTTPResponse CConnexionOAuthBase::__HTTP(IVM* piVM, CHTTPRequete& clRequete, int eMethode, bool bDonnees,
                                          CXError* pclErreur, int nRedirection, const wchar_t* pszOrigine) {
    CHTTPResponse clReponse;
    // A request without a body is not sent without an error object to report to.
    if (!piVM || (!bDonnees && !pclErreur)) return clReponse;
    CErreurLocale e(pclErreur);
    pclErreur = e.pclErreur;
    CParametresHTTPRequete clRecord;
    IHTTP* piHTTP = piGetCOM(pclErreur);
    if (pclErreur->bEstErreur() || !piHTTP) return clReponse;
    // New headers are filled in for each hop, since each call of __HTTP builds its own record.
    // SetEntetes keeps a reference, so the local one is released.
    if (IEntetesHTTP* piEntetes = piHTTP->piNouvellesEntetes()) {
        clRequete.RemplitEntetesHTTP(piEntetes);
        clRecord.SetEntetes(piEntetes);
        piEntetes->vRelease();
    }
    if (*clRequete.pszGetContentType()) clRecord.m_sTypeContenu = clRequete.pszGetContentType();
    if (bDonnees) __RecupDonnees(piVM, clRequete, pclErreur, clRecord.m_clCorps);
    // A form's parameters already travel in the body and are not repeated in the address. Any
    // other request, even one with a body, gets them in its query.
    if (bDonnees && wcscasecmp(clRequete.pszGetContentType(), kFORMULAIRE) == 0)
        clRecord.m_sAdresse = clRequete.pszGetURL();
    else
        clRecord.m_sAdresse = __czConstruitURLAvecParametres(clRequete, piVM, pclErreur).pszGet();
    clRecord.m_nMethode = static_cast<uint32_t>(eMethode);
    CTString sToken;
    vbGetAccessToken(clRequete, sToken);
    // On the first hop pszOrigine is null, so this address becomes the reference and the token is
    // sent. Later hops receive the same text unchanged, so each target is compared with the first
    // address, not with the previous hop: going from A to B and back to A, the token is sent to A,
    // withheld from B, then sent to A again.
    const std::wstring sOrigine = pszOrigine ? pszOrigine : clRecord.m_sAdresse;
    const bool bJeton = !pszOrigine || s_bMemeOrigine(pszOrigine, clRecord.m_sAdresse.c_str());
    if (!__bHTTPRequete(piVM, clRecord, bJeton ? sToken.pszGet() : nullptr, pclErreur)) return clReponse;
    clReponse = _clGetHTTPResponse(piVM, pclErreur);
    const eHTTPCODE eCode = clReponse.eGetCodeRetour();
    // Only 301 and 302 are followed; 303, 307 and 308 go back to the caller like any other status.
    // nRedirection counts the hops already made and is what ends a redirect loop.
    if ((eCode != 301 && eCode != 302) || nRedirection >= kREDIRECTIONS_MAX) return clReponse;
    std::wstring sLocation;
    if (!clReponse.bExtraitEntete(L"Location", sLocation) || sLocation.empty()) return clReponse;
    const std::wstring sCible = sCibleRedirection(clRecord.m_sAdresse, sLocation);
    if (bDonnees) {
        // Works on a copy so that the caller's request keeps its own address. The follow-up goes
        // out as a POST whichever method with a body came first.
        CHTTPRequete clSuivante(clRequete);
        clSuivante.SetURL(sCible.c_str());
        return __HTTP(piVM, clSuivante, HTTPMETHOD_POST, true, pclErreur, nRedirection + 1, sOrigine.c_str());
    }
    // Built anew rather than copied: only the service and the content type carry over. The
    // parameters are not added again, so the address is exactly the redirect's target.
    CHTTPRequete clSuivante(clRequete.eGetService(), sCible.c_str(), eCT_INCONNU);
    clSuivante.SetContentType(clRequete.pszGetContentType());
    return __HTTP(piVM, clSuivante, HTTPMETHOD_GET, false, pclErreur, nRedirection + 1, sOrigine.c_str());
}

// Like the four wrappers after it, starts with hop 0 and a null origin, which is how __HTTP knows
// the first hop. The flag tells whether a body is sent.
CHTTPResponse CConnexionOAuthBase::__GET(IVM* piVM, CHTTPRequete& clRequete, CXError* pclErreur) {
    return __HTTP(piVM, clRequete, HTTPMETHOD_GET, false, pclErreur, 0, nullptr);
}
CHTTPResponse CConnexionOAuthBase::__DELETE(IVM* piVM, CHTTPRequete& clRequete, CXError* pclErreur) {
    return __HTTP(piVM, clRequete, HTTPMETHOD_DELETE, false, pclErreur, 0, nullptr);
}
CHTTPResponse CConnexionOAuthBase::__POST(IVM* piVM, CHTTPRequete& clRequete, CXError* pclErreur) {
    return __HTTP(piVM, clRequete, HTTPMETHOD_POST, true, pclErreur, 0, nullptr);
}
CHTTPResponse CConnexionOAuthBase::__PUT(IVM* piVM, CHTTPRequete& clRequete, CXError* pclErreur) {
    return __HTTP(piVM, clRequete, HTTPMETHOD_PUT, true, pclErreur, 0, nullptr);
}
CHTTPResponse CConnexionOAuthBase::__PATCH(IVM* piVM, CHTTPRequete& clRequete, CXError* pclErreur) {
    return __HTTP(piVM, clRequete, HTTPMETHOD_PATCH, true, pclErreur, 0, nullptr);
}

CHTTPResponse CConnexionOAuthBase::clExecuteRequeteCOM(IVM* piVM, CHTTPRequete& clRequete, int eMethode,
                                                       CXError* pclErreur) {
    switch (eMethode) {
    case HTTPMETHOD_GET: return __GET(piVM, clRequete, pclErreur);
    case HTTPMETHOD_POST: return __POST(piVM, clRequete, pclErreur);
    case HTTPMETHOD_PUT: return __PUT(piVM, clRequete, pclErreur);
    case HTTPMETHOD_DELETE: return __DELETE(piVM, clRequete, pclErreur);
    case HTTPMETHOD_PATCH: return __PATCH(piVM, clRequete, pclErreur);
    // An unknown method sends nothing and sets no error; the caller gets an empty response.
    default: return CHTTPResponse();
    }
}

// ---- Status checks ----

void CConnexionOAuthBase::s_ErreurStatutHTTP(const CHTTPResponse& clReponse, CXError* pclErreur) {
    if (!pclErreur) return;
    CXYString<wchar_t> sCorps;
    clReponse.bGetMessage(sCorps);
    pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_STATUT_HTTP,
                            CHTTPResponse::s_pszGetLibelle(clReponse.eGetCodeRetour()), sCorps.pszGet());
}

bool CConnexionOAuthBase::vbRequete(IVM* piVM, CHTTPRequete& clRequete, HTTPMethod eMethode,
                                    CSimpleBuffer* pclSortie, CXError* pclErreur) {
    CErreurLocale e(pclErreur);
    pclErreur = e.pclErreur;
    const CHTTPResponse clReponse = clExecuteRequeteCOM(piVM, clRequete, eMethode, pclErreur);
    // A transport error is kept as it is; without this test the status check below would replace
    // it with a less exact one.
    if (pclErreur->bEstErreur()) return false;
    CKLBIN clCorps;
    clReponse.bGetMessage(clCorps);
    const eHTTPCODE eCode = clReponse.eGetCodeRetour();
    // Only these two codes count as success. Any other, 204 included, becomes a status error, and
    // pclSortie is then left untouched. A null pclSortie is allowed when the body isn't wanted.
    if (eCode == 200 || eCode == 201) {
        if (pclSortie) pclSortie->CopyBuffer(clCorps.pGetData(), static_cast<uint64_t>(clCorps.nGetSize()));
        return true;
    }
    s_ErreurStatutHTTP(clReponse, pclErreur);
    return false;
}

void CConnexionOAuthBase::s_FormateErreurHTTP(const CHTTPResponse& clReponse, CXError* pclErreur) {
    // An error that is already set wins over the status. A 409 then gets its own code, without the
    // body; everything else goes through the general status error.
    if (!pclErreur || pclErreur->bEstErreur()) return;
    if (clReponse.eGetCodeRetour() == 409) {
        pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_CONFLIT_HTTP);
        return;
    }
    s_ErreurStatutHTTP(clReponse, pclErreur);
}
