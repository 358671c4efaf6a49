// The language type gglConnexion: the connection of an application to one
// Google account. It holds the OAuth 2 client credentials, the account's
// e-mail address (the login hint) and, per Google service, an access token
// and a refresh token. Logging in for a set of services goes through a
// stored refresh token when the services share one, otherwise through the
// browser sign-in step (CInterfGGLCnx). The refresh-token text lets an
// application keep its tokens between runs; the connection is never saved
// with the saved connections (serialisation and cloning fail, as in the
// base).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/objects/ObjetComposante.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "connectors/oauth/ConnexionOAuthBase.h"

class CCMosaGglBase;
class CDateTime;
class CGglGroupeContact;
class CGoogleAgenda;
class CGoogleDocument;
class CGoogleContact;
class CGglAlbum;
class CGglPhoto;
class CKLANYArray;
class CListeGroupesContacts;
class CParametresHTTPRequete;
class CXmlObjectListe;
class IKLTableau;
class CXmlObjectMulti;
class IDocumentXML;
class IElementJSON;
class IVisiteurJSON;
class ITypeDescription;
struct STOAuth2TokenBase;

// The two tokens of one service; an empty text is "not set".
struct COAuthToken {
    CXYString<wchar_t> m_sAccessToken;
    CXYString<wchar_t> m_sRefreshToken;
};

class CGoogleConnexion final : public CObjetComposante, public CConnexionOAuthBase {
public:
    // The entries of the token table, by service code (eSERVICESGOOGLE).
    static constexpr int kNB_SERVICES = 6;
    // The language values of the services (a mask), in the order the
    // services of a mask are handled: codes 1, 2, 3, 4, 5.
    static constexpr int kVALEURS_KL[] = {1, 2, 8, 4, 16};
    // The type description of gglConnexion, set by the module entry.
    static ITypeDescription* ms_piType;

    CGoogleConnexion() : CObjetComposante(1) {}
    static CGoogleConnexion* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    // ---- Language object ----
    int veGetFamille() override { return 5; }
    int vnGetTypeAccesseur() override { return 0; }
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    size_t __vnGetTailleTotale() override { return sizeof(*this); }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CGoogleConnexion* pclSource);
    void RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    // ---- Language methods ----
    // Logs in for the calendar alone, or for the services of a mask; true
    // when the error is still clear. A failure that set no error gives
    // 600001 with the last error text.
    bool GglConnecte(IVM* piVM, CXError* pclErreur);
    bool GglConnecte(IVM* piVM, CXError* pclErreur, int nMasque);
    // Empties both tokens of every service, or of those of the mask.
    void GglDeconnecte(CXError* pclErreur);
    void GglDeconnecte(CXError* pclErreur, int nMasque);
    // The refresh-token text: {"none":"…","calendar":"…",…} in code order,
    // no spaces, each token escaped for JSON. The tokens are secrets: the
    // application asks for them to keep them; they reach no error or log.
    CXYString<wchar_t> GetRefreshTokens(CXError* pclErreur) const;
    // Reads that text: a top-level member named after a service sets its
    // refresh token (the empty text when the value is not a string);
    // access tokens and services not named keep theirs.
    void ForceSetRefreshTokens(CXError* pclErreur, const CXYString<wchar_t>& sTexte);

    // ---- Contacts and contact groups (service 2, the contacts feed and
    // the groups feed of the contacts host setting) ----
    // The contacts of the account, or of one group (its identifier, an
    // "http://" address, or its title), from a first one (counted from 1),
    // so many (0: all). Null with 600006 for a start below 1 or a count
    // below 0; an empty array when the group or the feed cannot be had.
    IKLTableau* GglListeContact(IVM* piVM, CXError* pclErreur, const wchar_t* pszGroupe = L"", int nDebut = 1,
                                int nNombre = 0);
    // The contacts that a free query selects ("name=value&..." pairs, each
    // sent encoded as a parameter of the contacts feed).
    IKLTableau* GglListeContactParRequete(IVM* piVM, CXError* pclErreur, const wchar_t* pszRequete);
    // The groups of the account, or those a contact belongs to.
    IKLTableau* GglListeGroupeContact(IVM* piVM, CXError* pclErreur);
    IKLTableau* GglListeGroupeContact(IVM* piVM, CXError* pclErreur, CGoogleContact* pclContact);
    // Sends the entry's queued operations (a contact always notifies a
    // change first); true when the error is still clear.
    bool GglEcrit(IVM* piVM, CXError* pclErreur, CGoogleContact* pclContact);
    bool GglEcrit(IVM* piVM, CXError* pclErreur, CGglGroupeContact* pclGroupe);
    bool GglSupprime(IVM* piVM, CXError* pclErreur, CGoogleContact* pclContact);
    bool GglSupprime(IVM* piVM, CXError* pclErreur, CGglGroupeContact* pclGroupe);
    // ---- Photo service (connectors/photos) ----
    // The albums of the account, each filled as the options ask (1 photos,
    // 4 tags, 8 image, 16 thumbnails; a failed fill keeps its error and the
    // listing goes on). An empty array after a failed preliminary, null
    // after a failed request.
    IKLTableau* GglListeAlbum(IVM* piVM, CXError* pclErreur, long long llOptions);
    bool GglRemplitAlbum(IVM* piVM, CXError* pclErreur, CGglAlbum* pclAlbum, long long llOptions);
    // The album of the user feed whose title, else Atom "id", is the text
    // (the first album for an empty text), filled as asked; an empty album
    // carrying the error (600035 when none matches) otherwise. Never null;
    // one reference for the caller; handed to the machine as an orphan.
    CGglAlbum* GglRecupereAlbum(IVM* piVM, CXError* pclErreur, const CXYString<wchar_t>& sTexte, long long llOptions);
    bool _bGglRemplitAlbum(IVM* piVM, CXError* pclErreur, CGglAlbum* pclAlbum, long long llOptions);
    // A photo filled with its tags (4), image (8), thumbnails (16), comments (2).
    bool GglRemplitPhoto(IVM* piVM, CXError* pclErreur, CGglPhoto* pclPhoto, long long llOptions);
    // The photos of the account, or of one album (600036 for an empty
    // identifier); "q" when the query is not empty, "max-results" when the
    // maximum is above 0.
    IKLTableau* GglListePhoto(IVM* piVM, CXError* pclErreur, const wchar_t* pszRequete, int nMax);
    IKLTableau* GglListePhoto(IVM* piVM, CXError* pclErreur, const wchar_t* pszAlbum, const wchar_t* pszRequete,
                              int nMax);
    // The tags of the account, of an album or of a photo of an album (a
    // photo without its album: 600043).
    IKLTableau* GglListeTag(IVM* piVM, CXError* pclErreur, int nMax, const wchar_t* pszAlbum, const wchar_t* pszPhoto);
    // The comments of the account, or of a photo of an album (600044 without the album).
    IKLTableau* GglListeCommentaire(IVM* piVM, CXError* pclErreur, int nMax);
    IKLTableau* GglListeCommentaire(IVM* piVM, CXError* pclErreur, const wchar_t* pszAlbum, const wchar_t* pszPhoto,
                                    int nMax);
    // Runs the entry's queue (a new photo's upload first); true when the error is still clear.
    bool GglEcrit(IVM* piVM, CXError* pclErreur, CGglAlbum* pclAlbum);
    bool GglEcrit(IVM* piVM, CXError* pclErreur, CGglPhoto* pclPhoto);
    bool GglSupprime(IVM* piVM, CXError* pclErreur, CGglAlbum* pclAlbum);
    bool GglSupprime(IVM* piVM, CXError* pclErreur, CGglPhoto* pclPhoto);
    // Downloads a media content's or thumbnail's "url" into its image. The
    // account's token goes only to the photo service's own origin; another
    // status than 200 is 600005 with the status label, the image unchanged.
    bool __bRecupereImage(IVM* piVM, CXError* pclErreur, CXmlObjectMulti* pclElement, int nErreur);

    // Runs a contacts request and maps the feed to an array of gglContact.
    IKLTableau* __piListeContacts(CHTTPRequete& clRequete, IVM* piVM, CXError* pclErreur);
    // The whole groups feed, one reference for the caller, or null.
    CListeGroupesContacts* __pclListeGroupesContacts(IVM* piVM, CXError* pclErreur);
    // The identifier of the group with that title (600032 when none).
    CXYString<wchar_t> _czGetIdGroupFromNom(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur);
    // A language array holding the list's entries in order (each one
    // detached from the list, one reference held by the array); an empty
    // array for a missing list; null when the machine gives none.
    static IKLTableau* s_piTableauDepuisListe(CXmlObjectListe* pclListe, IVM* piVM, CXError* pclErreur);

    // ---- Calendars and their events (service 1, the Calendar v3 API of
    // the "Agenda" host setting) ----
    // The account's calendars (only those it owns when nProprietaire is 1):
    // an array of gglAgenda; empty when the log-in or the answer fails,
    // null when the request itself failed.
    IKLTableau* GglListeAgenda(IVM* piVM, CXError* pclErreur, int nProprietaire = 0);
    // Replaces the calendar's events by those the service lists: between
    // the bounds given (a date-time counts only with a year, a month 1-12
    // and a day 1-31; both absent: the coming events), matching the text
    // when it is not empty. True when the error is still clear.
    bool GglRemplitAgenda(IVM* piVM, CXError* pclErreur, CGoogleAgenda* pclAgenda, const CDateTime* pdtDebut = nullptr,
                          const CDateTime* pdtFin = nullptr, const wchar_t* pszTexte = nullptr);
    // The calendar whose title, or else identifier, matches the name
    // loosely (the first of the list for an empty name), filled as above;
    // never null: a new empty calendar flagged as an error instance with
    // 600012 when none matches. One reference for the caller.
    CGoogleAgenda* GglRecupereAgenda(IVM* piVM, CXError* pclErreur, const wchar_t* pszNom = L"",
                                     const CDateTime* pdtDebut = nullptr, const CDateTime* pdtFin = nullptr,
                                     const wchar_t* pszTexte = nullptr);
    // The events of a free query ("name=value&...", sent as it is given
    // after the events address).
    bool GglRemplitAgendaParRequete(IVM* piVM, CXError* pclErreur, CGoogleAgenda* pclAgenda, const wchar_t* pszRequete);
    // Commits the calendar (created, changed or deleted by its state, then
    // its events); GglSupprime marks it deleted first.
    bool GglEcrit(IVM* piVM, CXError* pclErreur, CGoogleAgenda* pclAgenda);
    bool GglSupprime(IVM* piVM, CXError* pclErreur, CGoogleAgenda* pclAgenda);
    bool _bGoogleRemplitAgenda(IVM* piVM, CXError* pclErreur, CGoogleAgenda* pclAgenda, const CDateTime* pdtDebut,
                               const CDateTime* pdtFin, const wchar_t* pszTexte);
    bool __bRemplitAgenda(CHTTPRequete& clRequete, CGoogleAgenda* pclAgenda, IVM* piVM, CXError* pclErreur);
    // Runs a Calendar listing page after page (each next request the first
    // one with the "pageToken" the previous answer's "nextPageToken" gave),
    // every answer walked by the visitor. eECHEC_REQUETE when a request could
    // not be made, eECHEC_REPONSE when an answer is not the listing (its
    // status, not JSON, a page that repeats or too many pages: 600050), with
    // the error set.
    enum EPages { ePAGES_LUES, ePAGES_ECHEC_REQUETE, ePAGES_ECHEC_REPONSE };
    EPages __eLitPagesAgenda(const CHTTPRequete& clRequete, IVisiteurJSON& clVisiteur, IVM* piVM, CXError* pclErreur);
    // The addresses of the Calendar API: the calendars, and the events of
    // one calendar (its identifier as one path segment).
    static std::wstring s_sAdresseAgendas();
    static std::wstring s_sAdresseEvenements(IVM* piVM, const CXYString<wchar_t>& sIdAgenda);
    // An identifier as one path segment: encoded by the virtual machine,
    // "#" and "@" written %23 and %40 (a character of the identifier never
    // reaches the path, the query or the fragment as itself).
    static std::wstring s_sSegmentChemin(IVM* piVM, const CXYString<wchar_t>& sId);
    // The answer of a JSON object's write: its body when the error is still
    // clear, the status is 200 and the body is JSON (one reference for the
    // caller); otherwise null with the object's HTTP error (409: 600031)
    // or the reader's, the object left as it was.
    static IElementJSON* s_piCorpsEcriture(const CHTTPResponse& clReponse, CCMosaGglBase& clObjet, CXError* pclErreur);
    // ---- Drive documents (service 3, the "Documents" and "Envoi" address
    // settings) and the free request ----
    // The documents of the kinds (1 text, 2 spreadsheets, 4 presentations,
    // 8 starred), in the folders of that title, selected by a Drive query;
    // never those in the trash. An empty array when the log-in fails or no
    // folder has the title; null when the search fails.
    IKLTableau* GglListeDocument(IVM* piVM, CXError* pclErreur, int nTypes = 0, const wchar_t* pszDossier = L"",
                                 const wchar_t* pszRequete = L"");
    // Uploads a file (resumable upload: the metadata, then the bytes at the
    // address the first answer gives); 600008, 600009, 600010 for a missing
    // file, an extension of no known type, a file that cannot be read.
    bool GglEnvoieDocument(IVM* piVM, CXError* pclErreur, const wchar_t* pszFichier);
    // Downloads the content to the path (600051 without a download address,
    // 600052 for another answer, 600053 when it cannot be written). The
    // content goes to a temporary file beside the target, renamed over it
    // once complete: a failed download leaves the old file as it was.
    bool GglRecupereDocument(IVM* piVM, CXError* pclErreur, CGoogleDocument* pclDocument, const wchar_t* pszChemin);
    bool GglSupprime(IVM* piVM, CXError* pclErreur, CGoogleDocument* pclDocument);
    // A request to one service (language value 1, 2, 4, 8 or 16; else
    // 600013) with the connection's token; method 1 GET, 2 POST, 4 PUT,
    // 8 DELETE (another sends nothing). The answer's body, or empty.
    CKLBIN GglRequete(IVM* piVM, CXError* pclErreur, int nService, const wchar_t* pszAdresse,
                      const wchar_t* pszCorps = nullptr, int nMethode = 1);
    // The search text selecting the content of the folders of that title
    // (empty when the search could not run).
    CXYString<wchar_t> __czGetQueryIdDossiers(const wchar_t* pszTitre, IVM* piVM, CXError* pclErreur);
    // A text as a quoted value of the Drive search language: backslash and
    // single quote escaped with a backslash.
    static std::wstring s_sEchappeRecherche(const wchar_t* psz);
    // The documents of a file list answer ("items"), one reference each.
    static std::vector<CGoogleDocument*> s_tabDocumentsDepuisJSON(IElementJSON* piRacine);

    // ---- OAuth connection ----
    // One argument: a service code 1 to 5.
    bool vbLogin(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur) override;
    void vLogin_Asynchrone(IVM*, CKLANYArray*, IParamCallback*, CXError*) override {}
    bool vbLogout(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur) override;
    // The access token of the request's service.
    bool vbGetAccessToken(CHTTPRequete& clRequete, CTString& sToken) override;

    // ---- What the requests share ----
    // Makes sure the service has an access token, logging in when it has none.
    bool __bCheckAndLogService(int eService, IVM* piVM, CXError* pclErreur);
    bool bLoginMultiple(int nMasque, IVM* piVM, CXError* pclErreur);
    // Empties the tokens of values 1, 2, 8 and 16 of the mask (not 4).
    bool bLogoutMultiple(int nMasque, IVM* piVM, CXError* pclErreur);
    // Asks the token endpoint for an access token from the refresh token;
    // every error stays private. True when one came back.
    bool __bRequestAccessFromRefreshToken(int nMasque, const CXYString<wchar_t>& sRefresh, IVM* piVM);
    // The sign-in step's answer: both tokens of every service of the mask.
    void SetTokensConnexion(const STOAuth2TokenBase& stToken, int nMasque);
    // The scope text of the sign-in address ("%20" between scopes).
    CXYString<wchar_t> czGetScopes(int nMasque) const;

    // The answer's body as JSON or as an XML document when its status is
    // the one expected (600003 when it cannot be read); otherwise 600005
    // with the status label and the body, and null.
    static IElementJSON* s_piParseJSONResponse(const CHTTPResponse& clReponse, CXError* pclErreur, int nStatut);
    // The "nextPageToken" of a listing's answer (a text member of its top
    // object); empty on the last page.
    static std::wstring s_sPageSuivante(IElementJSON* piCorps);
    static IDocumentXML* s_piParseXMLResponse(const CHTTPResponse& clReponse, CXError* pclErreur, int nStatut);
    // The text escaped for a JSON string (backslash first, then CR, LF, tab,
    // quote, U+0004, escape, no-break space).
    static CXYString<wchar_t> s_czEscapeJSON(const CXYString<wchar_t>& s);

    // The "link" list of a GData entry renewed from the server (its "self"
    // link read again): it carries the entry's current edit address.
    void UpdateVersionXmlObjectMulti(IVM* piVM, CXError* pclErreur, CXmlObjectMulti* pclEntree);
    // Deletes a GData entry: 600028 for an entry never sent to the server;
    // otherwise its pending operations dropped, the delete queued and run.
    bool _bGglSupprime(IVM* piVM, CXError* pclErreur, CXmlObjectMulti* pclEntree);
    // The target's list of that name replaced by the source's elements (a
    // reference each), which now belong to the target.
    static void __RemplaceListeXmlObjectMulti(CXmlObjectMulti* pclSource, CXmlObjectMulti* pclCible, const char* pszNom);

    // The POST of a form (its text, UTF-8 on the way) to the token endpoint,
    // without an Authorization header.
    static void s_PrepareRequeteJeton(CParametresHTTPRequete& clRequete, const std::wstring& sFormulaire);

    // Service code to language value and back (0 for anything else).
    static int __nGetServiceKL(int eService);
    static int __eGetServiceFromKL(int nValeur);

    const COAuthToken& stGetToken(int eService) const { return m_tabTokens[_nIndice(eService)]; }
    COAuthToken& stGetToken(int eService) { return m_tabTokens[_nIndice(eService)]; }

protected:
    ~CGoogleConnexion() override = default;

private:
    static int _nIndice(int e) { return e >= 0 && e < kNB_SERVICES ? e : 0; }
    // The one argument of vbLogin and vbLogout as a language value; false
    // when the list does not hold exactly one value.
    static bool _bMasqueArgument(CKLANYArray* pclArgs, int& nMasque);

    COAuthToken m_tabTokens[kNB_SERVICES];
};
