// The loopback Google services of the connectors' tests, on the loopback
// test server (127.0.0.1 only): the accounts service (the authorisation
// page answering a redirect with a code, the token endpoint exchanging the
// code or a refresh token it issued, each token issued for the scopes
// asked) and a contacts feed that keeps Atom entries and accepts only a
// Bearer token issued for the contacts scope. The contacts feed and the
// groups feed also list what the tests stored (contactsFlux, groupesFlux):
// paged by "start-index" and "max-results", filtered by "group" (a
// membership's href) and "q" (a part of the name, case ignored); a stored
// entry is changed with PUT and deleted with DELETE at its edit link. A
// Calendar v3 service (Bearer tokens given by AccepteJetonAgenda) lists the
// calendars and events the tests store, creates, patches and deletes them,
// and records every request in order. The address settings point the
// module at it (KVGGL_HOSTS) while the object lives.
// The photo service's feeds, uploads and pictures are its last part
// (AjouteFluxPhotos, AjouteImagePhotos).
#pragma once
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "connectors/entry/AdressesGGL.h"
#include "connectors/testing/FormulaireEssai.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace kvggl_essai {

// _Emet looks for this text inside the granted scope to decide whether the contacts feed accepts a
// token. It is also the scope taken for a refresh token that was not issued here.
constexpr const char* kSCOPE_CONTACTS = "https://www.google.com/m8/feeds/";

// The handlers registered on the server capture this object and lock its mtx, so no request may
// reach them once the object is destroyed. The test thread and the handlers share the public
// vectors, which is why the methods that store something take mtx as well.
class CServicesGoogleEssai {
public:
    // The handlers m_fnEntree, m_fnAgenda and m_fnPhotos are filled here, before any Ajoute method
    // can register a route with them. The settings file is complete before the module is told to
    // reload its addresses.
    explicit CServicesGoogleEssai(kvtest::CServeurHTTPTest& s) : m_serveur(s) {
        _Comptes();
        _Contacts();
        _Agenda();
        _Drive();
        // The process number in the name keeps test binaries that run at the same time from
        // overwriting each other's settings. Two of these objects in one process would share the
        // file.
        m_sHotes = std::filesystem::temp_directory_path() / ("kvggl_google_" + std::to_string(getpid()) + ".ini");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement; the photo line can then be appended by a second stream.
        std::ofstream(m_sHotes) << "[Adresses]\nComptesToken=" << s.sAdresse("/o/oauth2/token")
                                << "\nContacts=" << s.sAdresse("/m8/feeds/") << "\n"
                                << "Agenda=" << s.sAdresse("") << "\n"
                                << "Documents=" << s.sAdresse("") << "\nEnvoi=" << s.sAdresse("") << "\n";
        // The photo service's feed root (its feeds and pictures below, _Photos).
        std::ofstream(m_sHotes, std::ios::app) << "Photos=" << s.sAdresse("/photos/data/feed/") << "\n";
        _Photos();
        // The variable has to be set before the reload, which is what makes the module take up the
        // loopback addresses.
        setenv("KVGGL_HOSTS", m_sHotes.c_str(), 1);
        GGL_RechargeAdresses();
    }
    ~CServicesGoogleEssai() {
        // The variable goes first, then the reload, so that the module leaves the loopback
        // addresses before the file they came from is removed.
        unsetenv("KVGGL_HOSTS");
        GGL_RechargeAdresses();
        std::filesystem::remove(m_sHotes);
    }

    // ---- What the tests set and read ----
    std::mutex mtx;
    // Each form is stored as it arrived, before the checks, so refused exchanges are found here
    // too. Lock mtx to read it while a request may be running.
    std::vector<std::map<std::string, std::string>> formes;  // the token endpoint's forms
    // One text per authorisation, as received in "scope"; a request for several scopes stays one
    // string.
    std::vector<std::string> scopes;                          // the scopes of each authorisation
    // Requests to the groups feed and to the edit and self links are recorded here as well,
    // including those answered 401.
    std::vector<kvtest::CRequeteHTTPTest> requetes;           // the contacts feed's requests
    // 0 turns this off. The token is checked first, so a request without an accepted token still
    // gets 401. It also covers the groups feed and the edit links.
    int nStatutForce = 0;                                     // the feed answers this status
    // A token the feed accepts as issued for the contacts scope.
    void AccepteJeton(const std::string& s) {
        std::lock_guard<std::mutex> v(mtx);
        m_jetonsContacts.insert(s);
    }
    // Tokens issued before stop being accepted (they have run out).
    void ExpireJetons() {
        std::lock_guard<std::mutex> v(mtx);
        // Only the access tokens of the contacts feed go. m_scopesRafraichis is kept, so a refresh
        // token still obtains a new accepted token, which lets a test follow the path from a 401
        // to a refresh and a second try.
        m_jetonsContacts.clear();
    }
    std::string sFlux() const { return m_serveur.sAdresse("/m8/feeds/contacts/default/full"); }

    // ---- The stored contacts and groups the feeds list ----
    struct CContactFlux {
        // An empty text marks a deleted contact. The element stays in the vector because its
        // position gives the number in its links: contactsFlux[2] is always "/m8/edit/c3".
        std::string sId;                   // the "id" text
        std::string sNom;                  // the full name
        // Compared as whole texts with the "group" parameter, so a href must be written exactly as
        // sIdGroupe gives it for the filter to find the contact.
        std::vector<std::string> groupes;  // the hrefs of the memberships
        // Copied unescaped at the end of the entry. It may use the prefixes gd and gContact, which
        // the feed element declares.
        std::string sAutres;               // more children, as XML text
    };
    struct CGroupeFlux {
        std::string sId;
        std::string sTitre;
    };
    // An element pushed here directly is listed, but its edit link has no route; AjouteContact and
    // AjouteGroupe do both.
    std::vector<CContactFlux> contactsFlux;
    std::vector<CGroupeFlux> groupesFlux;
    // When set, both feeds answer this body as it is (a broken feed).
    std::string sCorpsFluxForce;
    // The identifiers the mock gives, as the service writes them.
    static std::string sIdContact(int n) {
        return "http://www.google.com/m8/feeds/contacts/essai%40example.com/base/c" + std::to_string(n);
    }
    static std::string sIdGroupe(int n) {
        return "http://www.google.com/m8/feeds/groups/essai%40example.com/base/g" + std::to_string(n);
    }
    // Stores a contact (its edit link answers PUT and DELETE); its number.
    int AjouteContact(const std::string& sNom, std::vector<std::string> groupes = {},
                      const std::string& sAutres = "") {
        int n;
        {
            // Number and element are taken under one lock, so two callers cannot get the same
            // number. Deleted contacts still count: with three stored and the second deleted, the
            // next one is c4.
            std::lock_guard<std::mutex> v(mtx);
            n = static_cast<int>(contactsFlux.size()) + 1;
            contactsFlux.push_back({sIdContact(n), sNom, std::move(groupes), sAutres});
        }
        // Registered after the contact is stored, so a request to this link finds its element.
        m_serveur.AjouteRouteCalculee("/m8/edit/c" + std::to_string(n), m_fnEntree);
        return n;
    }
    int AjouteGroupe(const std::string& sTitre) {
        int n;
        {
            std::lock_guard<std::mutex> v(mtx);
            // Groups are numbered like contacts, by position plus one, in a series of their own:
            // c1 and g1 can both exist.
            n = static_cast<int>(groupesFlux.size()) + 1;
            groupesFlux.push_back({sIdGroupe(n), sTitre});
        }
        m_serveur.AjouteRouteCalculee("/m8/edit/g" + std::to_string(n), m_fnEntree);
        return n;
    }
    // The feed texts as the mock sends them.
    std::string sEntreeContact(size_t i) const {
        // The index is the position in contactsFlux, not the place on the page. The handlers call
        // this with mtx held, so it must not lock: std::mutex cannot be locked twice by one
        // thread. The name goes in unescaped, so a test that wants "&" in it has to store "&amp;".
        const CContactFlux& c = contactsFlux[i];
        std::string s = "<entry><id>" + c.sId + "</id><updated>2024-05-01T08:00:00.000Z</updated>"
                        "<category scheme='http://schemas.google.com/g/2005#kind' "
                        "term='http://schemas.google.com/contact/2008#contact'/><title>" + c.sNom +
                        "</title><link rel='self' type='application/atom+xml' href='" +
                        m_serveur.sAdresse("/m8/self/c" + std::to_string(i + 1)) +
                        "'/><link rel='edit' type='application/atom+xml' href='" +
                        m_serveur.sAdresse("/m8/edit/c" + std::to_string(i + 1)) +
                        "'/><gd:name><gd:fullName>" + c.sNom + "</gd:fullName></gd:name>";
        for (const std::string& g : c.groupes) s += "<gContact:groupMembershipInfo deleted='false' href='" + g + "'/>";
        return s + c.sAutres + "</entry>";
    }
    std::string sEntreeGroupe(size_t i) const {
        // As for contacts, the index is the position in the store and the caller holds mtx. The
        // title is written twice, as title and as content, and goes in unescaped.
        const CGroupeFlux& g = groupesFlux[i];
        return "<entry><id>" + g.sId + "</id><updated>2024-05-02T09:30:00.000Z</updated>"
               "<category scheme='http://schemas.google.com/g/2005#kind' "
               "term='http://schemas.google.com/contact/2008#group'/><title>" + g.sTitre +
               "</title><content>" + g.sTitre + "</content><link rel='edit' type='application/atom+xml' href='" +
               m_serveur.sAdresse("/m8/edit/g" + std::to_string(i + 1)) + "'/></entry>";
    }

    // ---- The photo service ----
    // Feeds answered under the feed root ("/photos/data/feed/api/user/default"
    // and below), by path and "kind" ("" for none): an Atom text, or the
    // status given. Every request of the photo routes, pictures included,
    // goes to requetesPhotos, in order. A Bearer token is accepted only when
    // AccepteJetonPhotos gave it.
    struct CReponsePhotos {
        int nStatut = 200;
        std::string sCorps;
        std::string sType = "application/atom+xml";
    };
    // Filled before the token is checked, so a refused request is recorded too.
    std::vector<kvtest::CRequeteHTTPTest> requetesPhotos;
    void AccepteJetonPhotos(const std::string& s) {
        std::lock_guard<std::mutex> v(mtx);
        m_jetonsPhotos.insert(s);
    }
    // A feed (chemin below the user feed, "" for the user feed itself).
    void AjouteFluxPhotos(const std::string& sChemin, const std::string& sGenre, const std::string& sCorps,
                          int nStatut = 200) {
        {
            std::lock_guard<std::mutex> v(mtx);
            // The key joins path and kind with "?": "/albumid/1" with "photo" is kept as
            // "/photos/data/feed/api/user/default/albumid/1?photo", and an empty kind leaves the
            // "?" at the end. m_fnPhotos builds the same key from the request. A second call with
            // the same path and kind replaces the first answer.
            m_reponsesPhotos[sCheminPhotos(sChemin) + "?" + sGenre] = {nStatut, sCorps};
        }
        // The route knows only the path; the handler tells the kinds apart. Several kinds of one
        // path therefore share one handler.
        m_serveur.AjouteRouteCalculee(sCheminPhotos(sChemin), m_fnPhotos);
    }
    // A picture served at that path of a server (the mock's, or another one
    // standing for another host), logged with the photo requests.
    void AjouteImagePhotos(kvtest::CServeurHTTPTest& clServeur, const std::string& sChemin, const std::string& sOctets,
                           int nStatut = 200) {
        // The bytes and the status are copied into the handler, while the lock and the record are
        // those of this object, even when the picture is served by another server. The
        // Authorization header is not checked; a test can look at it in requetesPhotos.
        clServeur.AjouteRouteCalculee(sChemin, [this, sOctets, nStatut](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            requetesPhotos.push_back(r);
            kvtest::CReponseHTTPTest rep;
            rep.nStatut = nStatut;
            rep.tabEntetes = {{"Content-Type", "image/png"}};
            rep.sCorps = sOctets;
            return rep;
        });
    }
    static std::string sCheminPhotos(const std::string& sChemin) {
        return "/photos/data/feed/api/user/default" + sChemin;
    }
    // A feed with the photo service's namespaces around entries.
    static std::string sFeedPhotos(const std::string& sEntrees) {
        // The entries are inserted unescaped and may use the prefixes gphoto, media and exif,
        // declared here on the root.
        return "<?xml version='1.0' encoding='UTF-8'?><feed xmlns='http://www.w3.org/2005/Atom'"
               " xmlns:gphoto='http://schemas.google.com/photos/2007' xmlns:media='http://search.yahoo.com/mrss/'"
               " xmlns:exif='http://schemas.google.com/photos/exif/2007'><title>f</title>" + sEntrees + "</feed>";
    }

    // ---- The Drive files (API version 2) ----
    // The files list answers a search ("q") evaluated over the stored files
    // as the service reads it (quoted values with backslash escapes, "and",
    // "or", parentheses, "=", "!=", "in parents"); a search it cannot read
    // is answered 400. Only the token "AT-drive" is accepted. A file's
    // content is downloaded from "/download/<id>", deleted at
    // "/drive/v2/files/<id>"; an upload session is opened by a POST to the
    // upload address and receives the bytes by PUT at its "Location".
    struct CFichierDrive {
        std::string sId, sTitre, sMIME;
        // Identifiers of the parent folders, compared as whole texts by the "in parents" test. A
        // file without parents matches no such test.
        std::vector<std::string> parents;
        bool bSuivi = false, bCorbeille = false;
        std::string sContenu;
    };
    // Deletion removes the element from this vector, unlike contacts and calendars, whose
    // identifier is only emptied.
    std::vector<CFichierDrive> fichiersDrive;
    std::vector<kvtest::CRequeteHTTPTest> requetesDrive;
    // A search refused for its token or by the forced status is not recorded; one that cannot be
    // read is.
    std::vector<std::string> recherchesDrive;  // the "q" of each search, decoded
    // 0 turns this off. The token check comes first, so a wrong token gets 401 whatever is set
    // here.
    int nStatutDriveForce = 0;                 // every Drive route answers this status
    bool bSessionSansLocation = false;         // the upload session gives no "Location"
    int nStatutEnvoiForce = 0;                 // the PUT of the bytes answers this status
    size_t nCoupeTelechargement = 0;           // downloads drop after that many bytes
    // Stores a file (or a folder, MIME type of folders) and its routes; its id.
    std::string AjouteFichierDrive(const std::string& sTitre, const std::string& sMIME,
                                   std::vector<std::string> parents = {}, bool bSuivi = false,
                                   const std::string& sContenu = "", bool bCorbeille = false) {
        std::string sId;
        {
            std::lock_guard<std::mutex> v(mtx);
            sId = "f" + std::to_string(fichiersDrive.size() + 1);
            fichiersDrive.push_back({sId, sTitre, sMIME, std::move(parents), bSuivi, bCorbeille, sContenu});
        }
        // The routes need only the identifier; they look the file up again at each request.
        _RoutesFichier(sId);
        return sId;
    }
    // Evaluates a search over one file; false with a bad search (bValide).
    static bool s_bSelectionne(const std::string& sQ, const CFichierDrive& f, bool& bValide) {
        // The reader starts at position 0 and counts the search as valid until a rule fails. bOu
        // is the entry point and calls bEt, which calls bFacteur, so "and" binds tighter than
        // "or": "A or B and C" is read as A or (B and C).
        CRechercheDrive r{sQ, 0, f, true};
        const bool b = r.bOu();
        r._Blancs();
        // The whole text must have been read. In "title = 'a' x" the comparison is understood, but
        // "x" remains, so the search is bad. The result may still be true then, so the caller must
        // look at bValide first.
        bValide = r.bValide && r.i == sQ.size();
        return b;
    }

    // A recursive reader of the search language over one file.
    struct CRechercheDrive {
        // The search and the file are held by reference, so the reader must not outlive the call
        // that made it.
        const std::string& s;
        // The position of the next character to read. It never goes beyond s.size(), which _bMot
        // relies on: string::compare throws for a start beyond the end.
        size_t i;
        const CFichierDrive& f;
        bool bValide;
        void _Blancs() {
            while (i < s.size() && s[i] == ' ') ++i;
        }
        bool _bMot(const char* psz) {
            // Leading blanks are skipped even when the word is not found; otherwise a failed test
            // leaves the position alone, so the caller can try another word.
            _Blancs();
            const size_t n = std::strlen(psz);
            if (s.compare(i, n, psz) != 0) return false;
            const size_t j = i + n;
            // A word made of letters must end here: "or" is not found at the start of "order" or
            // "or_x". Signs such as "(" or "=" have no such limit, so "title='a'" is read without
            // blanks.
            if (std::isalpha(static_cast<unsigned char>(psz[0])) && j < s.size() &&
                (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_'))
                return false;
            i = j;
            return true;
        }
        bool _bChaine(std::string& sValeur) {
            _Blancs();
            // Without an opening quote nothing but blanks has been consumed, so bFacteur can go on
            // and read a field name at the same place.
            if (i >= s.size() || s[i] != '\'') return false;
            ++i;
            sValeur.clear();
            while (i < s.size() && s[i] != '\'') {
                // The character after a backslash is taken as it is, so 'l\'eau' gives l'eau and a
                // doubled backslash gives one. A backslash at the very end leaves the text
                // unclosed.
                if (s[i] == '\\') {
                    if (++i >= s.size()) return false;
                }
                sValeur += s[i++];
            }
            // The closing quote is missing. The position is now at the end, so whatever the caller
            // tries next fails as well and the search is marked bad.
            if (i >= s.size()) return false;
            ++i;
            return true;
        }
        bool bOu() {
            // In the loop, bEt() stands to the left of "||" so that it is called even when b is
            // already true. The other way round, the right-hand side would stay unread and the
            // position would be wrong for what follows.
            bool b = bEt();
            while (bValide && _bMot("or")) b = bEt() || b;
            return b;
        }
        bool bEt() {
            // Here too the new factor is read before b is looked at, so a false left side does not
            // leave text unread. The loop stops as soon as bValide is false.
            bool b = bFacteur();
            while (bValide && _bMot("and")) b = bFacteur() && b;
            return b;
        }
        bool bFacteur() {
            // A parenthesis starts a complete search again at the level of "or", so groups can be
            // nested.
            if (_bMot("(")) {
                const bool b = bOu();
                if (!_bMot(")")) bValide = false;
                return b;
            }
            std::string sValeur;
            // A factor that begins with a quoted text can only be "'id' in parents"; other factors
            // begin with a field name.
            if (_bChaine(sValeur)) {
                if (!_bMot("in") || !_bMot("parents")) bValide = false;
                return std::find(f.parents.begin(), f.parents.end(), sValeur) != f.parents.end();
            }
            _Blancs();
            // The name is made of letters only and its case counts. If none is found, as in an
            // empty search, the missing operator just below makes the search bad.
            std::string sChamp;
            while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) sChamp += s[i++];
            bool bDifferent = false;
            if (_bMot("!=")) bDifferent = true;
            else if (!_bMot("=")) {
                bValide = false;
                return false;
            }
            bool bEgal;
            // Both fields are compared as whole texts, case included: "title = 'Note'" does not
            // select "note".
            if (sChamp == "title" || sChamp == "mimeType") {
                if (!_bChaine(sValeur)) {
                    bValide = false;
                    return false;
                }
                bEgal = (sChamp == "title" ? f.sTitre : f.sMIME) == sValeur;
            } else if (sChamp == "starred" || sChamp == "trashed") {
                // These fields take the bare words true and false; a quoted 'true' makes the
                // search bad.
                const bool bChamp = sChamp == "starred" ? f.bSuivi : f.bCorbeille;
                if (_bMot("true")) bEgal = bChamp;
                else if (_bMot("false")) bEgal = !bChamp;
                else {
                    bValide = false;
                    return false;
                }
            } else {
                bValide = false;
                return false;
            }
            // The comparison is made as an equality and turned round for "!=". For a file that is
            // not starred, "starred != true" gives bEgal false and so selects the file.
            return bDifferent ? !bEgal : bEgal;
        }
    };
    static std::string _sJSON(const std::string& sTexte) {
        // Escapes quotes and backslashes only and adds no surrounding quotes, unlike sJSONTexte.
        // Control characters such as a line break pass unchanged, so titles must not contain them.
        std::string r;
        for (char c : sTexte) {
            if (c == '"' || c == '\\') r += '\\';
            r += c;
        }
        return r;
    }
    std::string _sFichierJSON(const CFichierDrive& f) const {
        // Only the title is escaped; identifier and MIME type are expected to need none.
        std::string sJ = "{\"kind\":\"drive#file\",\"id\":\"" + f.sId + "\",\"title\":\"" + _sJSON(f.sTitre) +
                         "\",\"mimeType\":\"" + f.sMIME + "\",\"modifiedDate\":\"2024-03-31T01:30:00.000Z\","
                         "\"labels\":{\"starred\":" + (f.bSuivi ? "true" : "false") + ",\"trashed\":" +
                         (f.bCorbeille ? "true" : "false") + "}";
        // rfind with position 0 tests the beginning of the text. Folders and Google's own document
        // types start with this prefix and get no "downloadUrl"; "application/pdf" gets one.
        if (f.sMIME.rfind("application/vnd.google-apps.", 0) != 0)
            sJ += ",\"downloadUrl\":\"" + m_serveur.sAdresse("/download/" + f.sId) + "\"";
        return sJ + "}";
    }
    bool _bJetonDrive(const kvtest::CRequeteHTTPTest& r) const { return r.sEntete("Authorization") == "Bearer AT-drive"; }
    // The answer of a Drive route before its own work: 401 or the forced status.
    bool _bRefuseDrive(const kvtest::CRequeteHTTPTest& r, kvtest::CReponseHTTPTest& rep) {
        // The caller must hold mtx, since this writes to requetesDrive. The request is recorded
        // before the checks, so refused ones are kept. On true the caller returns rep at once; on
        // false rep carries the JSON content type and the caller adds the rest.
        requetesDrive.push_back(r);
        rep.tabEntetes = {{"Content-Type", "application/json"}};
        if (!_bJetonDrive(r)) {
            rep.nStatut = 401;
            rep.sCorps = R"({"error":{"code":401,"message":"Invalid Credentials"}})";
            return true;
        }
        if (nStatutDriveForce) {
            rep.nStatut = nStatutDriveForce;
            rep.sCorps = R"({"error":{"message":"refused"}})";
            return true;
        }
        return false;
    }
    void _RoutesFichier(const std::string& sId) {
        m_serveur.AjouteRouteCalculee("/drive/v2/files/" + sId, [this, sId](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            kvtest::CReponseHTTPTest rep;
            if (_bRefuseDrive(r, rep)) return rep;
            // The file is searched by identifier at each request, because a deletion moves the
            // elements of the vector. The route remains after the deletion, and a second DELETE
            // gets 404.
            auto it = std::find_if(fichiersDrive.begin(), fichiersDrive.end(),
                                   [&](const CFichierDrive& f) { return f.sId == sId; });
            if (r.sMethode != "DELETE" || it == fichiersDrive.end()) {
                // A missing file gives 404 whatever the method; 405 is for a file that exists and
                // a method other than DELETE.
                rep.nStatut = it == fichiersDrive.end() ? 404 : 405;
                return rep;
            }
            fichiersDrive.erase(it);
            rep.nStatut = 204;
            return rep;
        });
        m_serveur.AjouteRouteCalculee("/download/" + sId, [this, sId](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            kvtest::CReponseHTTPTest rep;
            if (_bRefuseDrive(r, rep)) return rep;
            // Replaces the JSON type that _bRefuseDrive has set, as a successful answer carries
            // the file's bytes.
            rep.tabEntetes = {{"Content-Type", "application/octet-stream"}};
            auto it = std::find_if(fichiersDrive.begin(), fichiersDrive.end(),
                                   [&](const CFichierDrive& f) { return f.sId == sId; });
            if (it == fichiersDrive.end()) {
                rep.nStatut = 404;
                rep.sCorps = "Not Found";
                return rep;
            }
            rep.sCorps = it->sContenu;
            // The body is given whole and the server does the cutting, so a test can see how the
            // module treats a download that breaks off.
            rep.nCoupeApres = nCoupeTelechargement;
            return rep;
        });
    }
    void _Drive() {
        m_serveur.AjouteRouteCalculee("/drive/v2/files", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            kvtest::CReponseHTTPTest rep;
            if (_bRefuseDrive(r, rep)) return rep;
            const size_t q = r.sCible.find('?');
            // The query is taken from sCible; sChemin is the path alone. The test for npos
            // matters: npos + 1 is 0, and the whole target would be read as a form.
            auto m = Paires(q == std::string::npos ? "" : r.sCible.substr(q + 1));
            const std::string sQ = m["q"];
            recherchesDrive.push_back(sQ);
            std::string sItems;
            for (const CFichierDrive& f : fichiersDrive) {
                bool bValide = true;
                const bool b = s_bSelectionne(sQ, f, bValide);
                // Whether a search can be read does not depend on the file, because both sides of
                // "and" and "or" are always read. The error therefore shows on the first file,
                // before anything is listed.
                if (!bValide) {
                    rep.nStatut = 400;
                    rep.sCorps = R"({"error":{"code":400,"message":"Invalid Value"}})";
                    return rep;
                }
                if (!b) continue;
                if (!sItems.empty()) sItems += ",";
                sItems += _sFichierJSON(f);
            }
            rep.sCorps = "{\"kind\":\"drive#fileList\",\"items\":[" + sItems + "]}";
            return rep;
        });
        m_serveur.AjouteRouteCalculee("/upload/drive/v2/files", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            kvtest::CReponseHTTPTest rep;
            if (_bRefuseDrive(r, rep)) return rep;
            // Each opening gets a path of its own, "/upload/session/1", then "/upload/session/2",
            // so several uploads can be told apart in requetesDrive.
            const std::string sChemin = "/upload/session/" + std::to_string(++m_nSessions);
            // Even without the header the session is counted and its route registered; only the
            // client is not told where to send the bytes.
            if (!bSessionSansLocation) rep.tabEntetes.push_back({"Location", m_serveur.sAdresse(sChemin)});
            // Registered while mtx is held. The inner handler runs later, for another request, so
            // its own lock is not taken inside this one.
            m_serveur.AjouteRouteCalculee(sChemin, [this](const kvtest::CRequeteHTTPTest& rOctets) {
                std::lock_guard<std::mutex> v2(mtx);
                kvtest::CReponseHTTPTest repOctets;
                if (_bRefuseDrive(rOctets, repOctets)) return repOctets;
                if (nStatutEnvoiForce) {
                    repOctets.nStatut = nStatutEnvoiForce;
                    repOctets.sCorps = R"({"error":{"message":"refused"}})";
                    return repOctets;
                }
                // The bytes received do not become a stored file. A test finds them in the body of
                // the request recorded in requetesDrive.
                repOctets.sCorps = "{}";
                return repOctets;
            });
            return rep;
        });
    }

    // ---- The Calendar v3 service: calendars and their events ----
    // Accepts only the tokens given here (Bearer).
    void AccepteJetonAgenda(const std::string& s) {
        std::lock_guard<std::mutex> v(mtx);
        m_jetonsAgenda.insert(s);
    }
    struct CAgendaFlux {
        // An empty sId marks a deleted calendar, which the list then leaves out. The defaults
        // describe a calendar the user owns, so a test may give the first texts only.
        std::string sId, sTitre, sDescription, sFuseau = "Europe/Paris", sRole = "owner";
    };
    // An event as the service keeps it: its dates are RFC 3339 texts in
    // UTC ("…T10:00:00.000Z") or dates, compared as texts with timeMin
    // and timeMax; "q" looks into the title. sJSON: more members as JSON
    // text (",\"attendees\":[…]").
    struct CEvenementFlux {
        std::string sId, sTitre, sDebut, sFin, sJSON;
        bool bJournee = false;
    };
    std::vector<CAgendaFlux> agendasFlux;
    // The key need not be a calendar of agendasFlux. The events of a deleted calendar stay here.
    std::map<std::string, std::vector<CEvenementFlux>> evenementsFlux;  // by calendar identifier
    std::vector<kvtest::CRequeteHTTPTest> requetesAgenda;               // every request of the service
    // Reads go on normally while this is set, so a test can list first and then see a creation,
    // change or deletion refused. The token is checked before it.
    int nStatutAgenda = 0;          // when set, every write answers this status
    // Replaces the body of lists and of writes answered 200; answers with another status, such as
    // 204 or 401, keep their own.
    std::string sCorpsAgendaForce;  // when set, every 200 answer carries this body
    void AjouteAgenda(const CAgendaFlux& a) {
        {
            std::lock_guard<std::mutex> v(mtx);
            agendasFlux.push_back(a);
        }
        // Opens the calendar's own path and its "/events" path. Each event needs a route of its
        // own, added by AjouteEvenement or after a creation.
        _RoutesAgenda(a.sId);
    }
    void AjouteEvenement(const std::string& sAgenda, const CEvenementFlux& e) {
        {
            std::lock_guard<std::mutex> v(mtx);
            evenementsFlux[sAgenda].push_back(e);
        }
        m_serveur.AjouteRouteCalculee("/calendar/v3/calendars/" + sAgenda + "/events/" + e.sId, m_fnAgenda);
    }
    static std::string sJSONTexte(const std::string& s) {
        // Gives a complete JSON string, quotes included: a"b becomes "a\"b". Control characters
        // are not escaped.
        std::string r = "\"";
        for (char c : s) {
            if (c == '"' || c == '\\') r += '\\';
            r += c;
        }
        return r + "\"";
    }
    static std::string sJSONAgenda(const CAgendaFlux& a) {
        return "{\"kind\":\"calendar#calendarListEntry\",\"id\":" + sJSONTexte(a.sId) + ",\"summary\":" +
               sJSONTexte(a.sTitre) + ",\"description\":" + sJSONTexte(a.sDescription) +
               ",\"timeZone\":" + sJSONTexte(a.sFuseau) + ",\"accessRole\":" + sJSONTexte(a.sRole) + "}";
    }
    static std::string sJSONEvenement(const CEvenementFlux& e) {
        // An all-day event carries its dates under "date", a timed one under "dateTime". The same
        // key serves start and end, so an event cannot mix the two.
        const char* k = e.bJournee ? "date" : "dateTime";
        return "{\"kind\":\"calendar#event\",\"id\":" + sJSONTexte(e.sId) + ",\"summary\":" + sJSONTexte(e.sTitre) +
               ",\"updated\":\"2024-04-30T12:00:00.000Z\",\"start\":{\"" + k + "\":" + sJSONTexte(e.sDebut) +
               "},\"end\":{\"" + k + "\":" + sJSONTexte(e.sFin) + "}" + e.sJSON + "}";
    }

private:
    void _RoutesAgenda(const std::string& sId) {
        m_serveur.AjouteRouteCalculee("/calendar/v3/calendars/" + sId, m_fnAgenda);
        m_serveur.AjouteRouteCalculee("/calendar/v3/calendars/" + sId + "/events", m_fnAgenda);
    }
    // The answer of every route of the service, by its path and method.
    kvtest::CReponseHTTPTest _ReponseAgenda(const kvtest::CRequeteHTTPTest& r) {
        // Held for the whole answer. New routes are not registered here but noted in
        // m_routesAFaire, and m_fnAgenda adds them once this lock is released.
        std::lock_guard<std::mutex> v(mtx);
        requetesAgenda.push_back(r);
        kvtest::CReponseHTTPTest rep;
        rep.tabEntetes = {{"Content-Type", "application/json"}};
        const std::string sAuth = r.sEntete("Authorization");
        // 7 is the length of "Bearer ". The prefix is tested first, so the substr is reached only
        // with a header that long.
        if (sAuth.rfind("Bearer ", 0) != 0 || !m_jetonsAgenda.count(sAuth.substr(7))) {
            rep.nStatut = 401;
            rep.sCorps = R"({"error":{"code":401,"message":"Invalid Credentials"}})";
            return rep;
        }
        const size_t q = r.sCible.find('?');
        auto m = Paires(q == std::string::npos ? "" : r.sCible.substr(q + 1));
        const std::string sBase = "/calendar/v3/calendars";
        if (r.sMethode != "GET" && nStatutAgenda) {
            rep.nStatut = nStatutAgenda;
            rep.sCorps = R"({"error":{"code":)" + std::to_string(nStatutAgenda) + R"(,"message":"refused"}})";
            return rep;
        }
        if (r.sChemin == "/calendar/v3/users/me/calendarList") {
            std::string s = "{\"kind\":\"calendar#calendarList\",\"items\":[";
            bool bPremier = true;
            for (const CAgendaFlux& a : agendasFlux) {
                // A deleted calendar has an empty identifier. Roles are compared as texts, without
                // ranking: "minAccessRole=owner" lists the calendars whose role is exactly
                // "owner".
                if (a.sId.empty() || (m.count("minAccessRole") && a.sRole != m["minAccessRole"])) continue;
                s += (bPremier ? "" : ",") + sJSONAgenda(a);
                bPremier = false;
            }
            rep.sCorps = s + "]}";
        } else if (r.sChemin == sBase && r.sMethode == "POST") {
            // A new calendar: the body sent, with the identifier given.
            const std::string sId = "cal" + std::to_string(++m_nAgendasCrees) + "@group.calendar.google.com";
            // The body sent is not parsed, so the calendar is stored with an empty title and is
            // listed that way; the answer itself returns the body received.
            agendasFlux.push_back({sId, "", "", "", "owner"});
            rep.sCorps = _AvecId(r.sCorps, sId);
            m_routesAFaire.push_back(sId);
        } else if (r.sChemin.size() > 7 && r.sChemin.compare(r.sChemin.size() - 7, 7, "/events") == 0) {
            // Cuts the identifier out between the base and "/events"; the 8 is the slash after the
            // base plus the 7 characters of "/events". For "/calendar/v3/calendars/cal1/events",
            // 34 characters with a base of 22, it takes 4 characters from position 23: "cal1".
            const std::string sAgenda = r.sChemin.substr(sBase.size() + 1, r.sChemin.size() - sBase.size() - 8);
            if (r.sMethode == "GET") {
                std::string s = "{\"kind\":\"calendar#events\",\"items\":[";
                bool bPremier = true;
                // Operator [] creates an empty list for a calendar without events, so it answers
                // an empty "items" and not an error.
                for (const CEvenementFlux& e : evenementsFlux[sAgenda]) {
                    if (e.sId.empty()) continue;
                    // Both limits are exclusive. An event from 10:00 to 11:00 is left out with
                    // timeMin at 11:00 and also with timeMax at 10:00. Comparing texts gives the
                    // order in time only if both sides are written in the same form.
                    if (m.count("timeMin") && e.sFin <= m["timeMin"]) continue;
                    if (m.count("timeMax") && e.sDebut >= m["timeMax"]) continue;
                    // The case counts here, unlike the "q" of the contacts feed.
                    if (m.count("q") && e.sTitre.find(m["q"]) == std::string::npos) continue;
                    s += (bPremier ? "" : ",") + sJSONEvenement(e);
                    bPremier = false;
                }
                rep.sCorps = s + "]}";
            } else if (r.sMethode == "POST") {
                const std::string sId = "evt" + std::to_string(++m_nEvenementsCrees);
                // Stored with empty texts, as the body is not parsed. The counter is shared by all
                // calendars, so an event identifier is not repeated in another calendar.
                evenementsFlux[sAgenda].push_back({sId, "", "", "", ""});
                m_routesAFaire.push_back(sAgenda + "/events/" + sId);
                rep.sCorps = _AvecId(r.sCorps, sId);
            } else {
                rep.nStatut = 405;
            }
        } else if (r.sMethode == "PATCH") {
            // Returns the change as it was sent and leaves the stored calendar or event as it was.
            // A test checks the change in requetesAgenda.
            rep.sCorps = r.sCorps;
        } else if (r.sMethode == "DELETE") {
            rep.nStatut = 204;
            // What follows the base and its slash is either "cal1" or "cal1/events/evt2". In the
            // second case e is 4 and the event begins at e + 8, the length of "/events/".
            const std::string sReste = r.sChemin.substr(sBase.size() + 1);
            const size_t e = sReste.find("/events/");
            if (e == std::string::npos) {
                // Emptying the identifier hides the calendar from the list. An unknown or already
                // deleted identifier matches nothing and is answered 204 as well.
                for (CAgendaFlux& a : agendasFlux)
                    if (a.sId == sReste) a.sId.clear();
            } else {
                for (CEvenementFlux& ev : evenementsFlux[sReste.substr(0, e)])
                    if (ev.sId == sReste.substr(e + 8)) ev.sId.clear();
            }
        } else {
            rep.nStatut = 405;
        }
        // Comes last, so that a creation has been stored and its routes noted even when the answer
        // is replaced.
        if (rep.nStatut == 200 && !sCorpsAgendaForce.empty()) rep.sCorps = sCorpsAgendaForce;
        return rep;
    }
    // The body sent with its empty "id" (or none) replaced by the identifier.
    static std::string _AvecId(const std::string& sCorps, const std::string& sId) {
        std::string s = sCorps;
        // The two usual spellings, without and with a blank after the colon. The first one found
        // is replaced and the rest of the body stays untouched.
        for (const char* p : {"\"id\":\"\"", "\"id\": \"\""}) {
            const size_t i = s.find(p);
            if (i != std::string::npos) return s.replace(i, std::strlen(p), "\"id\":" + sJSONTexte(sId));
        }
        // With no empty "id", the member is put in front of the others: {"summary":"x"} becomes
        // {"id":"evt1","summary":"x"}. A body without a brace is returned unchanged.
        const size_t i = s.find('{');
        return i == std::string::npos ? s : s.insert(i + 1, "\"id\":" + sJSONTexte(sId) + ",");
    }
    void _Agenda() {
        // The handler names the member m_fnAgenda, not a copy, so routes it adds while running
        // receive this same handler. The member must therefore keep its value as long as requests
        // come in.
        m_fnAgenda = [this](const kvtest::CRequeteHTTPTest& r) {
            kvtest::CReponseHTTPTest rep = _ReponseAgenda(r);
            // The routes of what was just created, outside the lock.
            std::vector<std::string> tab;
            {
                std::lock_guard<std::mutex> v(mtx);
                // The swap empties the shared list while it takes it, so each noted route is
                // registered once.
                tab.swap(m_routesAFaire);
            }
            for (const std::string& s : tab) {
                // An entry is either "calendar/events/event", which needs one route, or a calendar
                // identifier alone, which needs two. This happens before the answer goes back, so
                // a client that creates and then changes an event finds the route ready.
                if (s.find("/events/") != std::string::npos)
                    m_serveur.AjouteRouteCalculee("/calendar/v3/calendars/" + s, m_fnAgenda);
                else
                    _RoutesAgenda(s);
            }
            return rep;
        };
        m_serveur.AjouteRouteCalculee("/calendar/v3/users/me/calendarList", m_fnAgenda);
        m_serveur.AjouteRouteCalculee("/calendar/v3/calendars", m_fnAgenda);
    }

    void _Photos() {
        m_fnPhotos = [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            requetesPhotos.push_back(r);
            kvtest::CReponseHTTPTest rep;
            rep.tabEntetes = {{"Content-Type", "application/atom+xml"}};
            const std::string sAuth = r.sEntete("Authorization");
            if (sAuth.rfind("Bearer ", 0) != 0 || !m_jetonsPhotos.count(sAuth.substr(7))) {
                rep.nStatut = 401;
                rep.sCorps = "Token invalid";
                return rep;
            }
            const size_t q = r.sCible.find('?');
            auto m = Paires(q == std::string::npos ? "" : r.sCible.substr(q + 1));
            // Only "kind" counts in the choice; other parameters are ignored and can be checked in
            // requetesPhotos. A missing "kind" is read as the empty text, which finds the feed
            // stored with "".
            auto it = m_reponsesPhotos.find(r.sChemin + "?" + m["kind"]);
            // Reached when the path has a route but no answer was stored for this kind, or for the
            // user feed before a test has given one.
            if (it == m_reponsesPhotos.end()) {
                rep.nStatut = 404;
                rep.sCorps = "No such feed";
                return rep;
            }
            rep.nStatut = it->second.nStatut;
            rep.sCorps = it->second.sCorps;
            return rep;
        };
        // Opened at once, so a request for the user feed is recorded and its token checked even if
        // the test has stored no feed.
        m_serveur.AjouteRouteCalculee(sCheminPhotos(""), m_fnPhotos);
    }

    void _Comptes() {
        m_serveur.AjouteRouteCalculee("/o/oauth2/auth", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            auto m = Paires(r.sCible.substr(r.sCible.find('?') + 1));
            scopes.push_back(m["scope"]);
            // The code handed out is the same each time, so it cannot tell authorisations apart.
            // The exchange uses the scope of the latest one: exchange a code before asking for the
            // next authorisation.
            m_sDernierScope = m["scope"];
            kvtest::CReponseHTTPTest rep;
            rep.nStatut = 302;
            // The code is percent-encoded here and arrives at the token endpoint as "4/abc" only
            // if the client decodes it and encodes it again properly. The "?" is added without a
            // test, so redirect_uri must not have a query already.
            rep.tabEntetes = {{"Location", m["redirect_uri"] + "?code=4%2Fabc&state=" + m["state"]}};
            return rep;
        });
        m_serveur.AjouteRouteCalculee("/o/oauth2/token", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            auto m = Paires(r.sCorps);
            // Copied before the checks below, since looking up a missing key with [] adds it
            // empty. The record thus shows only the fields that were sent.
            formes.push_back(m);
            kvtest::CReponseHTTPTest rep;
            rep.tabEntetes = {{"Content-Type", "application/json"}};
            // The expected secret contains characters that have a meaning in a form, so this holds
            // only if the client encodes its values.
            const bool bClient = m["client_id"] == "id-1" && m["client_secret"] == "s&c=r+t";
            if (bClient && m["grant_type"] == "authorization_code" && m["code"] == "4/abc") {
                // One counter serves exchanges and refreshes. A first exchange gives AT-1 and
                // RT-1, its refresh gives AR-RT-1-2, and the next exchange gives AT-3 and RT-3.
                const std::string n = std::to_string(++m_nJetons);
                _Emet("AT-" + n, m_sDernierScope);
                m_scopesRafraichis["RT-" + n] = m_sDernierScope;
                rep.sCorps = "{\"access_token\":\"AT-" + n + "\",\"refresh_token\":\"RT-" + n + "\",\"expires_in\":3600}";
            } else if (bClient && m["grant_type"] == "refresh_token" && m["refresh_token"].rfind("RT-", 0) == 0) {
                const std::string s = "AR-" + m["refresh_token"] + "-" + std::to_string(++m_nJetons);
                // A refreshed token keeps the scope of the authorisation it comes from. An "RT-"
                // token not issued here counts as one for contacts, so a test can start from a
                // stored refresh token without going through the authorisation.
                _Emet(s, m_scopesRafraichis.count(m["refresh_token"]) ? m_scopesRafraichis[m["refresh_token"]]
                                                                     : std::string(kSCOPE_CONTACTS));
                // The token registered with _Emet is the one inside "nested"; the outer "x" is not
                // accepted by the feeds.
                rep.sCorps = "{\"nested\":{\"access_token\":\"" + s + "\"},\"access_token\":\"x\"}";
            } else {
                rep.nStatut = 400;
                rep.sCorps = R"({"error":"invalid_grant"})";
            }
            return rep;
        });
    }
    void _Emet(const std::string& sJeton, const std::string& sScope) {
        // A token for other scopes is issued all the same, but the contacts feed answers it 401.
        // Photo and calendar tokens are not registered here; tests give them with their own
        // Accepte methods. The caller holds mtx.
        if (sScope.find(kSCOPE_CONTACTS) != std::string::npos) m_jetonsContacts.insert(sJeton);
    }
    std::string _Entree(int n, const std::string& sVersion) {
        // Builds an entry from its number alone, without using contactsFlux. These entries have
        // plain numbers in their links, whereas the stored ones have "c" or "g" before the number.
        const std::string sBase = m_serveur.sAdresse("");
        return "<entry xmlns='http://www.w3.org/2005/Atom'><id>ID-" + std::to_string(n) + "</id><title>t" +
               std::to_string(n) + "</title><link rel='edit' href='" + sBase + "/m8/edit/" + std::to_string(n) +
               sVersion + "'/><link rel='self' href='" + sBase + "/m8/self/" + std::to_string(n) + "'/></entry>";
    }
    void _Contacts() {
        auto fn = [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            requetes.push_back(r);
            kvtest::CReponseHTTPTest rep;
            rep.tabEntetes = {{"Content-Type", "application/atom+xml"}};
            const std::string sAuth = r.sEntete("Authorization");
            if (sAuth.rfind("Bearer ", 0) != 0 || !m_jetonsContacts.count(sAuth.substr(7))) {
                rep.nStatut = 401;
                rep.sCorps = "Token invalid";
                return rep;
            }
            if (nStatutForce) {
                rep.nStatut = nStatutForce;
                rep.sCorps = "refused";
            } else if (r.sMethode == "POST") {
                rep.nStatut = 201;
                // The number comes from its own counter, and the new entry is not added to
                // contactsFlux, so the feed does not list it.
                rep.sCorps = _Entree(++m_nEntrees, "");
            } else if (r.sMethode == "PUT") {
                rep.sCorps = r.sCorps;
            } else if (r.sMethode == "GET") {
                // Reads the number at the end of the path and returns an edit link with a new
                // version: "/m8/self/2" gives "/m8/edit/2-v2". stoi stops at the "-", so a link
                // that already has a version works too. A client that kept the old edit link can
                // thus be noticed.
                rep.sCorps = _Entree(std::stoi(r.sChemin.substr(r.sChemin.rfind('/') + 1)), "-v2");
            }
            return rep;
        };
        // The feeds: GET lists, POST to the groups feed adds a group.
        auto fnFlux = [this, fn](const kvtest::CRequeteHTTPTest& r) {
            const bool bGroupes = r.sChemin.find("/groups/") != std::string::npos;
            // Writes to the contacts feed go to fn before anything is locked or recorded here,
            // because fn does both itself; locking first would block the thread on its own mutex.
            if (r.sMethode != "GET" && !bGroupes) return fn(r);
            std::lock_guard<std::mutex> v(mtx);
            requetes.push_back(r);
            kvtest::CReponseHTTPTest rep;
            rep.tabEntetes = {{"Content-Type", "application/atom+xml"}};
            if (!_bJetonContacts(r)) {
                rep.nStatut = 401;
                rep.sCorps = "Token invalid";
            } else if (nStatutForce) {
                rep.nStatut = nStatutForce;
                rep.sCorps = "refused";
            } else if (r.sMethode == "POST") {
                rep.nStatut = 201;
                const int n = static_cast<int>(groupesFlux.size()) + 1;
                // The group is named after its number, "g4" for the fourth, and not after the body
                // sent. It is listed from then on.
                groupesFlux.push_back({sIdGroupe(n), "g" + std::to_string(n)});
                // This entry is a document of its own, so it needs the namespaces that the feed
                // element otherwise declares. The XML declaration goes in front afterwards,
                // because _Avec expects the root tag at the start.
                rep.sCorps = "<?xml version='1.0'?>" + _Avec(sEntreeGroupe(groupesFlux.size() - 1));
            } else if (!sCorpsFluxForce.empty()) {
                // Only lists are replaced; adding a group and the refusals above keep their own
                // answers.
                rep.sCorps = sCorpsFluxForce;
            } else {
                rep.sCorps = bGroupes ? _FluxGroupes(r) : _FluxContacts(r);
            }
            return rep;
        };
        m_serveur.AjouteRouteCalculee("/m8/feeds/contacts/default/full", fnFlux);
        m_serveur.AjouteRouteCalculee("/m8/feeds/groups/default/full", fnFlux);
        // A stored entry's edit link: PUT answers the body sent, DELETE removes it.
        m_fnEntree = [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            requetes.push_back(r);
            kvtest::CReponseHTTPTest rep;
            rep.tabEntetes = {{"Content-Type", "application/atom+xml"}};
            if (!_bJetonContacts(r)) {
                rep.nStatut = 401;
                rep.sCorps = "Token invalid";
            } else if (nStatutForce) {
                rep.nStatut = nStatutForce;
                rep.sCorps = "refused";
            } else if (r.sMethode == "PUT") {
                // The stored contact or group does not change; the new text is found in the
                // recorded request.
                rep.sCorps = r.sCorps;
            } else if (r.sMethode == "DELETE") {
                const std::string sNum = r.sChemin.substr(r.sChemin.rfind('/') + 1);
                // The letter is dropped and the number turned into a position: "c3" gives 2. A
                // number 0 would become a huge size_t and is turned away by the range tests below.
                const size_t i = static_cast<size_t>(std::stoi(sNum.substr(1)) - 1);
                // Emptied, not erased: erasing would shift the later contacts, and their edit
                // links would then point to the wrong elements.
                if (sNum[0] == 'c' && i < contactsFlux.size()) contactsFlux[i].sId.clear();
                if (sNum[0] == 'g' && i < groupesFlux.size()) groupesFlux[i].sId.clear();
            } else {
                rep.nStatut = 405;
            }
            return rep;
        };
        // Only numbers 1 to 3 have routes, so the links of a fourth entry created by POST lead
        // nowhere. The "-v2" paths are those handed out by a GET.
        for (int i = 1; i <= 3; ++i) {
            m_serveur.AjouteRouteCalculee("/m8/edit/" + std::to_string(i), fn);
            m_serveur.AjouteRouteCalculee("/m8/edit/" + std::to_string(i) + "-v2", fn);
            m_serveur.AjouteRouteCalculee("/m8/self/" + std::to_string(i), fn);
        }
    }

    bool _bJetonContacts(const kvtest::CRequeteHTTPTest& r) const {
        // Reads m_jetonsContacts without locking; the handlers that call it already hold mtx.
        const std::string sAuth = r.sEntete("Authorization");
        return sAuth.rfind("Bearer ", 0) == 0 && m_jetonsContacts.count(sAuth.substr(7));
    }
    // An entry or a feed with the namespaces of the service's answers.
    static std::string _Avec(const std::string& sElement) {
        // Finds the end of the root tag's name and inserts the namespaces there: "<feed><id>" is
        // cut after "<feed". The text must begin with the element itself and contain a blank or
        // ">", or substr throws.
        const size_t n = sElement.find_first_of(" >");
        return sElement.substr(0, n) +
               " xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005'"
               " xmlns:gContact='http://schemas.google.com/contact/2008'"
               " xmlns:openSearch='http://a9.com/-/spec/opensearch/1.1/'" + sElement.substr(n);
    }
    static std::string _Minuscules(std::string s) {
        // Works byte by byte. The cast is needed because tolower is undefined for a negative char,
        // which bytes of accented letters can be.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    // The page of the stored entries that the query asks for.
    std::string _Flux(const kvtest::CRequeteHTTPTest& r, const std::vector<size_t>& tabRetenus,
                      const std::string& sTitre, bool bContacts) const {
        const size_t q = r.sCible.find('?');
        auto m = Paires(q == std::string::npos ? "" : r.sCible.substr(q + 1));
        // Counting starts at 1, as in the service's feeds. Without parameters the page holds the
        // first 25 entries, so a test with more must have the client ask for further pages.
        const long nDebut = m.count("start-index") ? std::stol(m["start-index"]) : 1;
        const long nMax = m.count("max-results") ? std::stol(m["max-results"]) : 25;
        std::string s = "<?xml version='1.0' encoding='UTF-8'?>" +
                        _Avec("<feed><id>essai@example.com</id><updated>2024-05-03T10:00:00.000Z</updated>"
                              "<category scheme='http://schemas.google.com/g/2005#kind' "
                              "term='http://schemas.google.com/contact/2008#" +
                              std::string(bContacts ? "contact" : "group") + "'/><title>" + sTitre +
                              "</title><link rel='alternate' type='text/html' href='http://www.google.com/'/>"
                              "<author><name>Essai</name><email>essai@example.com</email></author>"
                              "<generator version='1.0' uri='http://www.google.com/m8/feeds'>Contacts</generator>"
                              "<openSearch:totalResults>" + std::to_string(tabRetenus.size()) +
                              "</openSearch:totalResults><openSearch:startIndex>" + std::to_string(nDebut) +
                              "</openSearch:startIndex><openSearch:itemsPerPage>" + std::to_string(nMax) +
                              "</openSearch:itemsPerPage>");
        // With 30 entries kept, start-index=26 and max-results=25, i runs from 25 to 29 and five
        // entries are sent. A start beyond the end, or 0, gives a feed without entries. The total
        // announced above is still 30, which tells the client whether more pages exist.
        for (long i = nDebut - 1; i >= 0 && i < static_cast<long>(tabRetenus.size()) && i - (nDebut - 1) < nMax; ++i)
            s += bContacts ? sEntreeContact(tabRetenus[static_cast<size_t>(i)])
                           : sEntreeGroupe(tabRetenus[static_cast<size_t>(i)]);
        return s + "</feed>";
    }
    std::string _FluxContacts(const kvtest::CRequeteHTTPTest& r) const {
        const size_t q = r.sCible.find('?');
        auto m = Paires(q == std::string::npos ? "" : r.sCible.substr(q + 1));
        // Positions are collected, not copies, since sEntreeContact needs the position for the
        // links. Filtering comes before paging, so the total and start-index refer to the contacts
        // kept.
        std::vector<size_t> tab;
        for (size_t i = 0; i < contactsFlux.size(); ++i) {
            const CContactFlux& c = contactsFlux[i];
            if (c.sId.empty()) continue;
            if (m.count("group") && std::find(c.groupes.begin(), c.groupes.end(), m["group"]) == c.groupes.end())
                continue;
            // The name is compared as it was stored, XML escapes included. An empty "q" keeps
            // every contact.
            if (m.count("q") && _Minuscules(c.sNom).find(_Minuscules(m["q"])) == std::string::npos) continue;
            tab.push_back(i);
        }
        return _Flux(r, tab, "Contacts", true);
    }
    std::string _FluxGroupes(const kvtest::CRequeteHTTPTest& r) const {
        std::vector<size_t> tab;
        // Only deleted groups are left out; "group" and "q" play no part here, and the query
        // serves for the page alone.
        for (size_t i = 0; i < groupesFlux.size(); ++i)
            if (!groupesFlux[i].sId.empty()) tab.push_back(i);
        return _Flux(r, tab, "Groups", false);
    }

    // Held by reference: the server must outlive this object, which uses it for each address and
    // each new route.
    kvtest::CServeurHTTPTest& m_serveur;
    kvtest::FnReponseHTTPTest m_fnEntree;
    std::filesystem::path m_sHotes;
    int m_nJetons = 0;
    // Numbers the entries created by POST to the contacts feed, separately from the positions in
    // contactsFlux.
    int m_nEntrees = 0;
    int m_nSessions = 0;
    std::string m_sDernierScope;
    // From each refresh token issued to the scope of its authorisation. ExpireJetons leaves it
    // alone.
    std::map<std::string, std::string> m_scopesRafraichis;
    std::set<std::string> m_jetonsContacts;
    std::set<std::string> m_jetonsPhotos;
    // The key is the path, "?" and the kind, as AjouteFluxPhotos writes it.
    std::map<std::string, CReponsePhotos> m_reponsesPhotos;
    kvtest::FnReponseHTTPTest m_fnPhotos;
    std::set<std::string> m_jetonsAgenda;
    kvtest::FnReponseHTTPTest m_fnAgenda;
    // Filled by _ReponseAgenda under mtx and emptied by m_fnAgenda after the same request. It
    // holds calendar identifiers and "calendar/events/event" texts, without the common base.
    std::vector<std::string> m_routesAFaire;
    int m_nAgendasCrees = 0;
    int m_nEvenementsCrees = 0;
};

}  // namespace kvggl_essai
