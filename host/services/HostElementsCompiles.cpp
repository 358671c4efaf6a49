/*
 * Answers requests for compiled elements from a folder whose elements.tsv lists them, along with
 * objects, events, code lines and scripted failures. Loading parses that table into one state
 * shared by the process and guarded by its mutex. Both request functions go through bCherche,
 * which chooses between a scripted failure, a file and an error, then records the request. They
 * return null on success and an error object of the calling thread otherwise. Names are compared
 * in upper case throughout.
 */
#include "host/services/HostElementsCompiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "base/abi/IVMData.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "host/services/HostTexte.h"
#include "host/services/detail/ReponseFichier.h"

namespace kvhost {
namespace {

struct CElementFixture {
    std::string sFichier;
    // Handed back to the requester as nHandleElement.
    uint64_t nCode = 0;
    std::wstring sNomPhysique;  // empty: the file's name
};

struct CEchecElement {
    uint32_t nCode = 0;
    int nNombre = -1;  // requests left to fail, -1 every one
};

// A load replaces the table's data, scripted failures included, but keeps requetes, piContexte and
// nLangue; EffaceElementsCompiles resets those as well.
struct CEtatElements {
    std::mutex mutex;
    std::string sDossier;
    std::map<std::pair<std::wstring, int>, CElementFixture> elements;  // upper-case name, kind
    // ---- copies of an element in given languages ----
    std::map<std::pair<std::wstring, int>, std::map<int, std::string>> langues;  // name, kind: language to file
    // ---- end of copies in given languages ----
    std::map<std::wstring, uint64_t> objets;                           // upper-case full name
    std::set<std::pair<uint64_t, int>> evenements;
    std::vector<CCodeLignes> codes;
    std::map<std::wstring, CEchecElement> echecs;                      // upper-case name
    std::vector<CRequeteElementCompile> requetes;
    // Borrowed: no reference is taken here, so the object must live as long as requests may be
    // answered with it.
    INQContextExtended* piContexte = nullptr;
    // Negative: the answer repeats the language of the request.
    int nLangue = -1;
};

CEtatElements& EtatElements() {
    static CEtatElements s;
    return s;
}

// towupper follows the C locale in force, so the table must be loaded and searched under the same
// locale for accented names to match.
std::wstring sMajusculesElement(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}

// Empty fields are kept: "a\t\tb" gives three fields, and even an empty text gives one, so the
// first field can be read without a test.
std::vector<std::string> DecoupeTabulations(const std::string& s) {
    std::vector<std::string> r;
    size_t n = 0;
    for (;;) {
        const size_t f = s.find('\t', n);
        r.push_back(s.substr(n, f == std::string::npos ? std::string::npos : f - n));
        if (f == std::string::npos) return r;
        n = f + 1;
    }
}

bool bLitEntierElement(const std::string& s, int64_t& n) {
    // Twenty characters hold the longest 64-bit value, sign included.
    if (s.empty() || s.size() > 20) return false;
    char* pFin = nullptr;
    // strtoll reports an overflow through errno but does not clear it on success, hence the reset.
    // The end test below refuses trailing text such as "12x".
    errno = 0;
    n = std::strtoll(s.c_str(), &pFin, 10);
    return *pFin == 0 && errno == 0;
}

bool bLitHexaElement(const std::string& s, uint64_t& n) {
    // Sixteen digits fill 64 bits exactly, so the shift below loses nothing. A "0x" prefix is
    // refused at its 'x'.
    if (s.empty() || s.size() > 16) return false;
    n = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        // "1f" goes from 1 to 1 * 16 + 15 = 31.
        n = (n << 4) | static_cast<uint64_t>(d);
    }
    return true;
}

}  // namespace

bool bChargeElementsCompiles(const std::string& sDossier, std::string& sErreur) {
    std::ifstream f(sDossier + "/elements.tsv");
    if (!f) {
        sErreur = "cannot read " + sDossier + "/elements.tsv";
        return false;
    }
    // Everything is parsed into locals and moved into the shared state at the end, so a malformed
    // line leaves the previous table in force.
    std::map<std::pair<std::wstring, int>, CElementFixture> elements;
    std::map<std::pair<std::wstring, int>, std::map<int, std::string>> langues;
    std::map<std::wstring, uint64_t> objets;
    std::set<std::pair<uint64_t, int>> evenements;
    std::vector<CCodeLignes> codes;
    std::map<std::wstring, CEchecElement> echecs;
    std::string sLigne;
    int nLigne = 0;
    while (std::getline(f, sLigne)) {
        // Blank lines are counted too, so the error message gives the real place in the file.
        ++nLigne;
        if (sLigne.empty()) continue;
        const auto champs = DecoupeTabulations(sLigne);
        uint64_t n = 0;
        int64_t nEntier = 0;
        bool bOk = false;
        // Fields: name, kind, file, code in hex, and optionally the physical name. A later line
        // with the same name and kind replaces the earlier one.
        if (champs[0] == "element" && (champs.size() == 5 || champs.size() == 6) && bLitHexaElement(champs[4], n) &&
            bLitEntierElement(champs[2], nEntier)) {
            const std::wstring sNom = sMajusculesElement(sVersLarge(champs[1]));
            elements[{sNom, static_cast<int>(nEntier)}] =
                CElementFixture{champs[3], n, champs.size() == 6 ? sVersLarge(champs[5]) : std::wstring()};
            bOk = true;
        } else if (champs[0] == "langue" && champs.size() == 5 && bLitEntierElement(champs[2], nEntier)) {
            // The element's copy in one language: name, kind, language, file.
            int64_t nLangue = 0;
            // The language must be positive because bCherche takes zero or less as no particular
            // language. The line alone does not create the element: an "element" line with the
            // same name and kind is needed too.
            if (bLitEntierElement(champs[3], nLangue) && nLangue > 0 && nLangue <= INT32_MAX && !champs[4].empty()) {
                const std::wstring sNom = sMajusculesElement(sVersLarge(champs[1]));
                langues[{sNom, static_cast<int>(nEntier)}][static_cast<int>(nLangue)] = champs[4];
                bOk = true;
            }
        } else if (champs[0] == "objet" && champs.size() == 4 && bLitHexaElement(champs[2], n)) {
            objets[sMajusculesElement(sVersLarge(champs[1]))] = n;
            std::istringstream evts(champs[3]);
            std::string e;
            bOk = true;
            while (std::getline(evts, e, ',')) {
                // Empty items are skipped, so "12,,15" declares events 12 and 15, and an object
                // may have none.
                if (e.empty()) continue;
                if (!bLitEntierElement(e, nEntier)) bOk = false;
                else evenements.insert({n, static_cast<int>(nEntier)});
            }
        } else if (champs[0] == "code" && champs.size() == 4 && bLitEntierElement(champs[2], nEntier)) {
            // The object must come first: its identity is the code's key.
            auto it = objets.find(sMajusculesElement(sVersLarge(champs[1])));
            // An unknown object leaves bOk false, which refuses the whole table.
            if (it != objets.end()) {
                const int nEvenement = static_cast<int>(nEntier);
                // Lines of one object and event gather in a single entry, in file order, even when
                // other lines stand between them.
                auto c = std::find_if(codes.begin(), codes.end(), [&](const CCodeLignes& x) {
                    return x.nIdentite == it->second && x.nEvenement == nEvenement;
                });
                if (c == codes.end()) {
                    codes.push_back(CCodeLignes{sVersLarge(champs[1]), it->second, nEvenement, {}});
                    // push_back may move the vector's storage, so the iterator is taken again.
                    c = codes.end() - 1;
                }
                c->lignes.push_back(sVersLarge(champs[3]));
                // Code implies its event: bEvenementDeclare answers true even if the object's own
                // list left it out.
                evenements.insert({it->second, nEvenement});
                bOk = true;
            }
        } else if (champs[0] == "echec" && champs.size() == 4 && bLitEntierElement(champs[2], nEntier)) {
            int64_t nNombre = 0;
            // The ranges are checked before the casts below, so neither the code nor the count is
            // cut short.
            if (nEntier >= 0 && nEntier <= UINT32_MAX && bLitEntierElement(champs[3], nNombre) && nNombre >= -1 &&
                nNombre <= INT32_MAX) {
                echecs[sMajusculesElement(sVersLarge(champs[1]))] =
                    CEchecElement{static_cast<uint32_t>(nEntier), static_cast<int>(nNombre)};
                bOk = true;
            }
        }
        // An unknown keyword or a wrong number of fields ends here as well.
        if (!bOk) {
            sErreur = "elements.tsv line " + std::to_string(nLigne) + " is malformed";
            return false;
        }
    }
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    e.sDossier = sDossier;
    e.elements = std::move(elements);
    e.langues = std::move(langues);
    e.objets = std::move(objets);
    e.evenements = std::move(evenements);
    e.codes = std::move(codes);
    e.echecs = std::move(echecs);
    return true;
}

void EffaceElementsCompiles() {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    e.sDossier.clear();
    e.elements.clear();
    e.langues.clear();
    e.objets.clear();
    e.evenements.clear();
    e.codes.clear();
    e.echecs.clear();
    e.requetes.clear();
    e.piContexte = nullptr;
    e.nLangue = -1;
}

std::vector<CCodeLignes> CodesLignesElements() {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.codes;
}

void SetEchecElement(const std::wstring& sNom, uint32_t nCodeUtilisateur, int nNombre) {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    // Zero withdraws the failure, and any negative count becomes -1, which bCherche never counts
    // down. A count of 2 fails the next two requests, after which the entry is gone.
    if (nNombre == 0) e.echecs.erase(sMajusculesElement(sNom));
    else e.echecs[sMajusculesElement(sNom)] = CEchecElement{nCodeUtilisateur, nNombre < 0 ? -1 : nNombre};
}

void SetContexteElement(INQContextExtended* piContexte) {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    e.piContexte = piContexte;
}

void SetLangueElement(int nLangue) {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    e.nLangue = nLangue;
}

bool bIdentiteObjet(const std::wstring& sNomComplet, uint64_t& nIdentite) {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    auto it = e.objets.find(sMajusculesElement(sNomComplet));
    // nIdentite is left untouched when the object is unknown.
    if (it == e.objets.end()) return false;
    nIdentite = it->second;
    return true;
}

bool bEvenementDeclare(uint64_t nIdentite, int nEvenement) {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.evenements.count({nIdentite, nEvenement}) != 0;
}

std::vector<CRequeteElementCompile> RequetesElementsCompiles() {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.requetes;
}

void EffaceRequetesElementsCompiles() {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    e.requetes.clear();
    // clear alone keeps the vector's capacity; this asks for the memory back too.
    e.requetes.shrink_to_fit();
}

namespace {

// Looks the element up and records the request: the element found (its
// file read straight into the caller's buffer, when given), or the
// failure's user code and message.
bool bCherche(CRequeteElementCompile& r, const std::wstring& sCherche, CElementFixture& element,
              CKVBuffer* pclSortie, std::wstring& sMessage) {
    CEtatElements& e = EtatElements();
    std::unique_lock<std::mutex> lock(e.mutex);
    const std::wstring sCle = sMajusculesElement(sCherche);
    auto echec = e.echecs.end();
    // A failure may be scripted under either name, the main one first, although the element itself
    // is searched under sCherche alone. Empty names are skipped.
    for (const std::wstring* p : {&r.sNom, &r.sNomAlternatif}) {
        if (p->empty()) continue;
        echec = e.echecs.find(sMajusculesElement(*p));
        if (echec != e.echecs.end()) break;
    }
    std::string sChemin;
    if (echec != e.echecs.end()) {
        r.nCodeErreur = echec->second.nCode;
        sMessage = L"The element \"" + sCherche + L"\" cannot be loaded (scripted failure " +
                   std::to_wstring(echec->second.nCode) + L").";
        // The entry is erased with its last failure, which invalidates the iterator; the code and
        // message are therefore taken from it beforehand.
        if (echec->second.nNombre > 0 && --echec->second.nNombre == 0) e.echecs.erase(echec);
    } else if (sCherche.empty()) {
        r.nCodeErreur = VMERR_ELEMENT_INTROUVABLE;
        sMessage = L"No element name in the request.";
    } else {
        auto it = e.elements.find({sCle, r.nType});
        // An element with copies in given languages, asked in one: that
        // copy's file, or a failure when it has no copy in that language.
        auto langues = r.nLangue > 0 ? e.langues.find({sCle, r.nType}) : e.langues.end();
        if (it != e.elements.end() && langues != e.langues.end()) {
            auto copie = langues->second.find(r.nLangue);
            if (copie == langues->second.end()) {
                r.nCodeErreur = VMERR_ELEMENT_LANGUE;
                sMessage = L"The element \"" + sCherche + L"\" has no copy in language " +
                           std::to_wstring(r.nLangue) + L".";
            } else {
                // The copy changes the file alone; the code and any physical name remain those of
                // the element.
                element = it->second;
                element.sFichier = copie->second;
                sChemin = e.sDossier + "/" + copie->second;
            }
        } else if (it != e.elements.end()) {
            element = it->second;
            sChemin = e.sDossier + "/" + element.sFichier;
        } else {
            // Held under another kind (a window that exists only as an
            // internal window): the element exists, the kind is wrong.
            const bool bAutreGenre = std::any_of(e.elements.begin(), e.elements.end(),
                                                 [&](const auto& x) { return x.first.first == sCle; });
            // Code 0 lets the requester tell a wrong kind from a name that is not held at all.
            r.nCodeErreur = bAutreGenre ? 0 : VMERR_ELEMENT_INTROUVABLE;
            sMessage = bAutreGenre ? L"The element \"" + sCherche + L"\" is not of kind " + std::to_wstring(r.nType) + L"."
                                   : L"No compiled element \"" + sCherche + L"\" of kind " + std::to_wstring(r.nType) + L".";
        }
    }
    // The file is read unlocked so that other threads need not wait for the disk. From here to the
    // next lock only the caller's objects and local copies are used.
    lock.unlock();
    if (!sChemin.empty()) {
        r.bTrouve = detail::bLitFichierDans(sChemin, pclSortie);
        if (!r.bTrouve) {
            r.nCodeErreur = VMERR_ELEMENT_INTROUVABLE;
            sMessage = L"The element file of \"" + sCherche + L"\" cannot be read.";
        }
    }
    lock.lock();
    // Failures are recorded too, with their final code. Between threads the order is that of
    // completion, not of arrival.
    e.requetes.push_back(r);
    return r.bTrouve;
}

CXError* pclEchec(CXErrorModule& clErreur, uint32_t nCode, const std::wstring& sMessage) {
    return detail::pclRequeteIntrouvable(clErreur, nCode, sMessage);
}

}  // namespace

CXError* pclRepondRequeteElementCompile(STVMDataRequeteFichier* pst) {
    // The error must outlive this call, which an ordinary local would not. Each thread has its
    // own, used again by its next failure here, so the caller should read it before asking again.
    thread_local CXErrorModule tclErreur;
    if (!pst) return pclEchec(tclErreur, VMERR_ELEMENT_INTROUVABLE, L"No element request.");
    CRequeteElementCompile r;
    const wchar_t* pszNom = pst->pszElement;
    const wchar_t* pszAlternatif = pst->pszNomAlternatif;
    r.sNom = pszNom ? pszNom : L"";
    r.sNomAlternatif = pszAlternatif ? pszAlternatif : L"";
    r.nType = pst->nTypeElement;
    r.nDrapeaux = static_cast<uint32_t>(pst->nDrapeauxRequete);
    r.nContexte = reinterpret_cast<uintptr_t>(pst->pContexte);
    r.nLangue = pst->nLangueDemandee;
    r.nRessource = reinterpret_cast<uintptr_t>(pst->pstInfoRessource);
    r.nContexteParent = pst->nContexteParent;
    // The alternative name is searched only when the main pointer is null; an empty main name is
    // not replaced by it.
    const std::wstring& sCherche = pszNom ? r.sNom : r.sNomAlternatif;

    CElementFixture element;
    std::wstring sMessage;
    if (!bCherche(r, sCherche, element, pst->pclSortie, sMessage)) return pclEchec(tclErreur, r.nCodeErreur, sMessage);
    // The answer fields are written only after a successful search.
    pst->nHandleElement = element.nCode;
    if (wchar_t* pszPhysique = pst->pszNomPhysique) {
        // Bounded by the buffer's room, terminator included.
        const std::wstring sNom = element.sNomPhysique.empty() ? sVersLarge(element.sFichier) : element.sNomPhysique;
        const size_t n = std::min<size_t>(sNom.size(), kTAILLE_NOM_PHYSIQUE_ELEMENT - 1);
        // copy writes no terminator, so the zero is added by hand. A longer name is cut to leave
        // room for it.
        sNom.copy(pszPhysique, n);
        pszPhysique[n] = 0;
    }
    CEtatElements& e = EtatElements();
    // bCherche has given up its own lock by now; calling it with this one held would deadlock.
    std::lock_guard<std::mutex> lock(e.mutex);
    pst->piContexteNQ = e.piContexte;
    pst->nLangueRendue = e.nLangue >= 0 ? e.nLangue : r.nLangue;
    pst->piBlocTraduction = nullptr;
    return nullptr;
}

CXError* pclRepondChargeElementAncien(const wchar_t* pszNom, CKVBuffer* pclBloc, int nType) {
    thread_local CXErrorModule tclErreur;
    CRequeteElementCompile r;
    r.sNom = pszNom ? pszNom : L"";
    r.nType = nType;
    // Tells this form of request apart from the other in the recorded list. It hands back the
    // bytes alone, so the element's code and physical name go unused.
    r.bAncien = true;
    CElementFixture element;
    std::wstring sMessage;
    if (!bCherche(r, r.sNom, element, pclBloc, sMessage)) return pclEchec(tclErreur, r.nCodeErreur, sMessage);
    return nullptr;
}

}  // namespace kvhost
