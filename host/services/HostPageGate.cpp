/*
 * Loads pages from indented text and answers modules' questions about them, while recording their
 * requests for the tests. A page owns its objects in one flat list; the tree is made of plain
 * pointers from each object to its owner and its children. Searches by name rebuild an object's
 * dotted path and compare it without regard to case. Getters on the interfaces add a reference
 * that the caller must give back, whereas the test lookups do not, and the two tallies at the end
 * measure how far the counts have drifted. All pages hang on one shared gate, which
 * ReinitialisePageGate empties.
 */
#include "host/services/HostPageGate.h"

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <sstream>

#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "host/services/HostVMData.h"
#include "host/services/detail/AllocateurHote.h"

namespace kvhost {
namespace pagegate {

// Compares character by character in the current C locale, so texts of different lengths are never
// equal, even where a language would write one capital as two letters.
bool bEgalSansCasse(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i]))) return false;
    }
    return true;
}

// Callers may pass no error object; the failure then shows only in their own answer.
void Erreur(CXError* pclErreur, unsigned nCode, const std::wstring& sTexte) {
    if (!pclErreur) return;
    pclErreur->RAZ();
    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    pclErreur->SetUserErrorCode(nCode);
    pclErreur->AddUserMessageNoFormat(sTexte.c_str());
}

std::wstring sDepuisUTF8(const std::string& s) {
    std::wstring r;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of bytes that follow the first one. A byte from 0x80 to 0xBF cannot
        // start a character and gives -1.
        int n = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        // A stray following byte, or a character cut off by the end of the text, becomes one "?".
        // Only one byte is skipped, so reading resumes at the next.
        if (n < 0 || (n > 0 && i + static_cast<size_t>(n) >= s.size())) {
            r += L'?';
            ++i;
            continue;
        }
        // The mask keeps the first byte's payload: 0x1F for one following byte, 0x0F for two, 0x07
        // for three. For C3 A9, 0xC3 gives 3, and 3 * 64 + 0x29 is 0xE9.
        uint32_t u = n == 0 ? c : (c & (0x3F >> n));
        for (int k = 1; k <= n; ++k) u = (u << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        r += static_cast<wchar_t>(u);
        i += static_cast<size_t>(n) + 1;
    }
    return r;
}

// Accepts a text only when it is a number to its last character. On failure the target is left as
// it was.
bool bEntier(const std::wstring& s, int* pn) {
    if (s.empty()) return false;
    size_t nFin = 0;
    try {
        const long n = std::stol(s, &nFin, 10);
        // stol stops quietly at the first character it cannot use: "12x" gives 12 with nFin at 2,
        // which is not the size 3.
        if (nFin != s.size()) return false;
        *pn = static_cast<int>(n);
        // stol throws when there are no digits or the number does not fit a long; both end in the
        // catch below as a plain false.
        return true;
    } catch (...) {
        return false;
    }
}

// Empty parts in the middle are kept, one after a final separator is not: "a,,b" gives three
// parts, "a,b," gives two, and an empty text gives none.
std::vector<std::wstring> vDecoupe(const std::wstring& s, wchar_t c) {
    std::vector<std::wstring> v;
    std::wstring sPart;
    std::wistringstream in(s);
    while (std::getline(in, sPart, c)) v.push_back(sPart);
    return v;
}

// The tokens of a line: words separated by blanks, a "..." caption whole.
bool bJetons(const std::wstring& s, std::vector<std::wstring>& v, std::wstring& sLibelle, bool& bLibelle) {
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == L' ' || s[i] == L'\t') {
            ++i;
        } else if (s[i] == L'"') {
            const size_t nFin = s.find(L'"', i + 1);
            // A second caption on the line is refused just like one that is never closed.
            if (nFin == std::wstring::npos || bLibelle) return false;
            sLibelle = s.substr(i + 1, nFin - i - 1);
            bLibelle = true;
            i = nFin + 1;
        } else {
            // A word runs to the next blank, and a quote inside it has no special meaning:
            // typename="a b" becomes two words. Values in a fixture therefore cannot hold blanks.
            size_t nFin = s.find_first_of(L" \t", i);
            if (nFin == std::wstring::npos) nFin = s.size();
            v.push_back(s.substr(i, nFin - i));
            i = nFin;
        }
    }
    return true;
}

}  // namespace pagegate

using namespace pagegate;

// ---- The objects ----

IObjetAPCodePage* CObjetPageHote::_piDonne(const std::vector<CObjetPageHote*>& v, int i) {
    // The common end of the lookups by index: an index out of range, negative ones included,
    // answers null, and an object found leaves with one more reference for the caller.
    if (i < 0 || i >= static_cast<int>(v.size())) return nullptr;
    v[static_cast<size_t>(i)]->AddRef();
    return v[static_cast<size_t>(i)];
}

// Keeps the order of the fixture and adds no references, so the result is for use inside the call.
std::vector<CObjetPageHote*> CObjetPageHote::vRole(ERole e) const {
    std::vector<CObjetPageHote*> v;
    for (CObjetPageHote* p : vFils) {
        if (p->eRole == e) v.push_back(p);
    }
    return v;
}

// Climbs the owners and puts each name in front: column C of table T on page P goes from "C" to
// "T.C" to "P.T.C". A page's own path is its name alone.
std::wstring CObjetPageHote::sChemin() const {
    std::wstring s = sNom;
    for (const CObjetPageHote* p = pProprietaire; p; p = p->pProprietaire) s = p->sNom + L"." + s;
    return s;
}

IObjetAPCodePage* CObjetPageHote::PIGetObjetAPCodeFromName(const wchar_t* pszNom, int) {
    if (!pszNom) return nullptr;
    // The name is taken relative to this object. As it is simply appended to the path, a dotted
    // name such as "T.C" asked of the page reaches a grandchild.
    CObjetPageHote* p = pPage ? pPage->pclObjet(sChemin() + L"." + pszNom) : nullptr;
    if (p) p->AddRef();
    return p;
}

IObjetAPCodePage* CObjetPageHote::PIGetObjetAPCodePage() {
    // The "nopage" word of a fixture makes the object refuse to give its page interface.
    if (bSansPage) return nullptr;
    AddRef();
    return this;
}

IObjetAPCodePage* CObjetPageHote::vpiGetParentGpu() {
    // The owner is the default answer, and the fixture's parent= text may replace it. A path that
    // matches no object answers null; it does not fall back on the owner.
    CObjetPageHote* p = pProprietaire;
    if (sParent == L"none") {
        p = nullptr;
    } else if (sParent == L"self") {
        p = this;
    } else if (!sParent.empty() && pPage) {
        p = pPage->pclObjet(sParent);
    }
    if (p) p->AddRef();
    return p;
}

void CObjetPageHote::vGetNomTypeEnClair(CTString* ps) {
    InitialiseAllocateur();
    // An object without a typename= text is named after its number, for example "type 9".
    if (ps) *ps = CTString(sNomType.empty() ? (L"type " + std::to_wstring(nType)).c_str() : sNomType.c_str());
}

void CObjetPageHote::vGetNomTypeEnClairPourLangue(CTString* ps, int nLangue) {
    InitialiseAllocateur();
    // The language number is part of the text, so a test can see which one was asked for: type 9
    // in language 5 gives "type 9 (5)".
    const std::wstring s = (sNomType.empty() ? L"type " + std::to_wstring(nType) : sNomType) + L" (" +
                           std::to_wstring(nLangue) + L")";
    if (ps) *ps = CTString(s.c_str());
}

IPageWebCommun* CObjetPageHote::piGetWebCommun() {
    if (!bWeb) return nullptr;
    // The web interface is a member of this object with a count of its own. It lives as long as
    // the object, and the reference tallies look at it separately.
    clWeb.AddRef();
    return &clWeb;
}

const STTraitementPage* CObjetPageHote::pGetTabTraitement(int* pnNb) {
    if (pnNb) *pnNb = static_cast<int>(traitements.size());
    // The pointer leads into the object's own vector, so it holds only while the object exists and
    // its list is unchanged. The count is written even when there are no entries and the answer is
    // null.
    return traitements.empty() ? nullptr : traitements.data();
}

// Uses the same filter as piGetFils, so the indexes below this count are those that piGetFils
// accepts. With a control, a column and a control below, the count is 2 and index 1 is the third
// child.
int CObjetPageHote::nGetNbFils() { return static_cast<int>(vRole(ERole::Controle).size()); }

IObjetAPCodePage* CObjetPageHote::piGetFils(int i) { return _piDonne(vRole(ERole::Controle), i); }

IObjetAPCodePage* CObjetPageHote::piGetSousMenu(int i) {
    // The index runs over all children, not over submenus alone. A child with children of its own
    // is a submenu and one without is an option, so for an index in range exactly one of
    // piGetSousMenu and piGetOption answers an object.
    if (i < 0 || i >= static_cast<int>(vFils.size()) || vFils[static_cast<size_t>(i)]->vFils.empty()) return nullptr;
    return _piDonne(vFils, i);
}

IObjetAPCodePage* CObjetPageHote::piGetOption(int i) {
    if (i < 0 || i >= static_cast<int>(vFils.size()) || !vFils[static_cast<size_t>(i)]->vFils.empty()) return nullptr;
    return _piDonne(vFils, i);
}

const wchar_t* CObjetPageHote::pszGetGroupe(int i) {
    // The page's groups live in its group text: the i-th item, null past the last.
    static thread_local std::wstring s;
    const std::vector<std::wstring> v = vDecoupe(sGroupes, L',');
    if (i < 0 || i >= static_cast<int>(v.size())) return nullptr;
    // The text is kept per thread so that the returned pointer outlives the call. The next
    // successful call on the same thread, for whichever object, replaces it.
    s = v[static_cast<size_t>(i)];
    return s.c_str();
}

bool CObjetPageHote::bGroupeExiste(const wchar_t* pszNom) {
    if (!pszNom) return false;
    for (const std::wstring& s : vDecoupe(sGroupes, L',')) {
        if (bEgalSansCasse(s, pszNom)) return true;
    }
    return false;
}

IObjetAPCodePage* CObjetPageHote::piGetMenu() {
    // The object is its own menu, provided it is of type 18 and has something below it.
    if (nType != 18 || vFils.empty()) return nullptr;
    AddRef();
    return this;
}

int CObjetPageHote::nGetNbAttribut() {
    // Attributes and their targets are two separate lists, and the longer one gives the count: 3
    // attributes with 2 targets give 3. An index below the count can thus be past the end of the
    // other list.
    return static_cast<int>(std::max(vRole(ERole::Attribut).size(), vRole(ERole::AttributCible).size()));
}

namespace pagegate {

// Offers the objects below p to the visitor, honouring its answers.
void ParcoursFils(CObjetPageHote* p, IVisiteurObjetAPcode* piVisiteur) {
    for (CObjetPageHote* pFils : p->vFils) {
        const int e = piVisiteur->veVisitePage(pFils);
        if (e == IVisiteurObjetAPcode::VISITE_ARRETE) break;
        // A child is shown before what lies below it, and its subtree is entered only on the
        // continue answer.
        if (e == IVisiteurObjetAPcode::VISITE_CONTINUE) ParcoursFils(pFils, piVisiteur);
    }
}

}  // namespace pagegate

bool CObjetPageHote::bParcoursObjet(IVisiteurObjetAPcode* piVisiteur, int nOption) {
    // The option is recorded before the checks, so a refused walk leaves its trace too. Only an
    // object without an owner, that is the page itself, can start a walk.
    PageGateHote().vOptionsParcours.push_back(nOption);
    if (!piVisiteur || pProprietaire) return false;
    if (piVisiteur->veVisitePage(this) == IVisiteurObjetAPcode::VISITE_CONTINUE) ParcoursFils(this, piVisiteur);
    return true;
}

int CObjetPageHote::bLitPropriete(int nPropriete, CAny* pclValeur) {
    // Numbers listed in the fixture's fail= make that property fail even though the object could
    // answer it.
    if (!pclValeur || echecs.count(nPropriete)) return 0;
    InitialiseAllocateur();
    switch (nPropriete) {
        case IPageGate::PROP_NOM:
            pclValeur->SetPSTRX(sNom.c_str());
            return 1;
        case IPageGate::PROP_TYPE: {
            int n = nType;
            pclValeur->__SetType(ANYTYPE_KLI4);
            pclValeur->SetValue(&n);
            return 1;
        }
        case IPageGate::PROP_LIBELLE:
            // Having no caption is different from having an empty one: a "" in the fixture sets
            // bLibelle, and the property then succeeds with an empty text.
            if (!bLibelle) return 0;
            pclValeur->SetPSTRX(sLibelle.c_str());
            return 1;
        case IPageGate::PROP_NOM_COMPLET:
            pclValeur->SetPSTRX(sChemin().c_str());
            return 1;
        default:
            return 0;
    }
}

// Expects the full path, page name included, and answers the first match in fixture order without
// adding a reference.
CObjetPageHote* CPageHote::pclObjet(const std::wstring& sChemin) const {
    for (const auto& p : objets) {
        if (bEgalSansCasse(p->sChemin(), sChemin)) return p.get();
    }
    return nullptr;
}

// ---- The gate ----

void CPageGateHote::GetObjetPage(uint64_t nIDObjet, IObjetAPCodePage** ppObjet) {
    if (!ppObjet) return;
    *ppObjet = nullptr;
    for (const auto& page : pages) {
        for (const auto& p : page->objets) {
            if (p->nID == nIDObjet) {
                p->AddRef();
                // Only an object really handed out is counted, so an unknown identifier leaves the
                // caller's pointer null and the count unchanged.
                nNbObjetDonne++;
                *ppObjet = p.get();
                return;
            }
        }
    }
}

void CPageGateHote::RendObjetPage(IObjetAPCodePage* pObjet) {
    nNbObjetRendu++;
    if (pObjet) pObjet->Release();
}

int CPageGateHote::bGetPropriete(void* pObjet, int nPropriete, CAny* pclValeur, CXError*) {
    // The property table is asked first, so an entry there takes precedence over what the page
    // object would say.
    if (tabProprietes.bLit(pObjet, nPropriete, pclValeur)) return 1;
    for (const auto& page : pages) {
        for (const auto& p : page->objets) {
            // The pointer is compared by address with the loaded objects and read only after a
            // match; one that matches none answers 0.
            if (p.get() == pObjet) return p->bLitPropriete(nPropriete, pclValeur);
        }
    }
    return 0;
}

bool CPageGateHote::bOuvrePageModale(const wchar_t* pszPage, int nDelai, IVM* piVM, const void* pRessource,
                                     CAny* pclResultat, CXError* pclErreur) {
    // Recorded before the outcome is decided, so tests see refused openings as well. A refusal
    // leaves the caller's result value untouched.
    vOuverturesModales.push_back({pszPage ? pszPage : L"", nDelai, piVM, pRessource});
    if (!bOuvertureModaleOK) {
        Erreur(pclErreur, ERR_PAGEGATE_REFUS, L"The page could not be opened.");
        return false;
    }
    if (pclResultat) *pclResultat = clResultatModal;
    return true;
}

bool CPageGateHote::bRendBibliothequeDisponible(IVM* piVM, const void* pRessource, CXError* pclErreur) {
    // Uses the record of the modal openings, with an empty name and a delay of 0 because there is
    // neither here.
    vBibliotheques.push_back({L"", 0, piVM, pRessource});
    if (!bBibliothequeOK) {
        Erreur(pclErreur, ERR_PAGEGATE_REFUS, L"The web library could not be made available.");
        return false;
    }
    return true;
}

IPagePrincipale* CPageGateHote::piGetPagePrincipale(const wchar_t* pszPage, int nTypeElement, IVM*,
                                                    CXError* pclErreur) {
    const std::wstring sPage = pszPage ? pszPage : L"";
    // Noted as name and type, such as "P|3", whether or not the page is found.
    vPagesDemandees.push_back(sPage + L"|" + std::to_wstring(nTypeElement));
    for (const auto& page : pages) {
        // The type must match as well as the name; a page of the right name but another type is
        // reported as unknown.
        if (bEgalSansCasse(page->sNom, sPage) && page->nTypeElement == nTypeElement) {
            page->pclPage()->AddRef();
            return page->pclPage();
        }
    }
    Erreur(pclErreur, ERR_PAGEGATE_PAGE_INCONNUE, L"No page named \"" + sPage + L"\".");
    return nullptr;
}

CPageGateHote& PageGateHote() {
    static CPageGateHote s;
    return s;
}

void ReinitialisePageGate() {
    CPageGateHote& g = PageGateHote();
    // Must come before the pages are cleared, since their names are needed to set the type
    // registered by the loader back to 0.
    for (const auto& page : g.pages) SetTypeElementVMData(page->sNom, 0);
    g.tabProprietes.Efface();
    g.nNbRelease = 0;
    g.bOuvertureModaleOK = true;
    g.clResultatModal = CAny();
    g.bBibliothequeOK = true;
    g.pExePage = nullptr;
    g.vOuverturesModales.clear();
    g.vBibliotheques.clear();
    g.vPagesDemandees.clear();
    g.vOptionsParcours.clear();
    g.nNbObjetDonne = 0;
    g.nNbObjetRendu = 0;
    // The pages own their objects, so this destroys them whatever their counts say. Pointers still
    // held elsewhere become invalid, and the reference tallies have to be read before.
    g.pages.clear();
}

// ---- Fixtures ----

CPageHote* pclChargePageHote(const std::wstring& sTexte, std::wstring* psErreur) {
    // The page is built apart and joins the gate only at the end, so a faulty fixture leaves no
    // half-loaded page behind.
    auto page = std::make_unique<CPageHote>();
    // The owners of the current line: (indentation, object).
    std::vector<std::pair<size_t, CObjetPageHote*>> pile;
    std::wistringstream in(sTexte);
    std::wstring sLigne;
    int nLigne = 0;
    uint64_t nID = 0;
    // Identifiers continue after the objects already loaded: with pages of 3 and 2 objects, the
    // next page starts at 6. GetObjetPage searches all pages by this number alone, so they must
    // not repeat.
    for (const auto& p : PageGateHote().pages) nID += p->objets.size();
    auto echec = [&](const std::wstring& s) -> CPageHote* {
        if (psErreur) *psErreur = L"line " + std::to_wstring(nLigne) + L": " + s;
        return nullptr;
    };
    while (std::getline(in, sLigne)) {
        ++nLigne;
        // Removes the carriage return of a file with two-character line ends, which would
        // otherwise stick to the last word.
        if (!sLigne.empty() && sLigne.back() == L'\r') sLigne.pop_back();
        // Indentation is counted in characters, so a tab weighs as much as one blank.
        const size_t nRetrait = sLigne.find_first_not_of(L" \t");
        if (nRetrait == std::wstring::npos || sLigne[nRetrait] == L'#') continue;
        std::vector<std::wstring> v;
        auto o = std::make_unique<CObjetPageHote>();
        if (!bJetons(sLigne.substr(nRetrait), v, o->sLibelle, o->bLibelle)) return echec(L"unclosed caption");
        // The caption is not among the words, so it may stand anywhere on the line without
        // shifting the name and the type.
        if (v.size() < 2 || !bEntier(v[1], &o->nType)) return echec(L"a name and a type are expected");
        o->sNom = v[0];
        o->pPage = page.get();
        o->nID = ++nID;
        for (size_t i = 2; i < v.size(); ++i) {
            const std::wstring& t = v[i];
            const size_t nEgal = t.find(L'=');
            // Without an equals sign the position is npos and the whole word becomes the key,
            // which is how "web" and "nopage" work.
            const std::wstring sCle = t.substr(0, nEgal);
            const std::wstring sValeur = nEgal == std::wstring::npos ? L"" : t.substr(nEgal + 1);
            if (sCle == L"nopage") {
                o->bSansPage = true;
            } else if (sCle == L"web") {
                o->bWeb = true;
            } else if (sCle == L"groups") {
                o->sGroupes = sValeur;
            } else if (sCle == L"state") {
                if (!bEntier(sValeur, &o->nEtat)) return echec(L"state= takes a number");
            } else if (sCle == L"typename") {
                o->sNomType = sValeur;
            } else if (sCle == L"parent") {
                o->sParent = sValeur;
            } else if (sCle == L"fail") {
                for (const std::wstring& s : vDecoupe(sValeur, L',')) {
                    int n = 0;
                    if (!bEntier(s, &n)) return echec(L"fail= takes numbers");
                    o->echecs.insert(n);
                }
            } else if (sCle == L"events") {
                for (const std::wstring& s : vDecoupe(sValeur, L',')) {
                    const size_t n = s.find(L':');
                    STTraitementPage st{0, 0, 0};
                    // "17:2" splits at position 2 into event 17 and kind 2; a pair missing either
                    // number is refused.
                    if (n == std::wstring::npos || !bEntier(s.substr(0, n), &st.nEvenement) ||
                        !bEntier(s.substr(n + 1), &st.nTypeCode)) {
                        return echec(L"events= takes event:kind pairs");
                    }
                    o->traitements.push_back(st);
                }
            } else if (sCle == L"role") {
                if (sValeur == L"column") {
                    o->eRole = CObjetPageHote::ERole::Colonne;
                } else if (sValeur == L"attr") {
                    o->eRole = CObjetPageHote::ERole::Attribut;
                } else if (sValeur == L"attrtarget") {
                    o->eRole = CObjetPageHote::ERole::AttributCible;
                } else if (sValeur != L"control") {
                    // "control" is accepted but changes nothing: the object keeps the role it was
                    // created with.
                    return echec(L"unknown role " + sValeur);
                }
            } else {
                return echec(L"unknown key " + sCle);
            }
        }
        // The first object is the page itself and gives it its name and type. It has no owner,
        // which is how the other methods recognise the root.
        if (page->objets.empty()) {
            page->sNom = o->sNom;
            page->nTypeElement = o->nType;
        } else {
            while (!pile.empty() && pile.back().first >= nRetrait) pile.pop_back();
            // Entries indented as much or more have just been removed, so the top is the nearest
            // line above with less indentation. After indents 0, 2 and 4, a line at 2 removes the
            // last two and belongs to the first. An empty pile means the line is not indented
            // deeper than the page.
            if (pile.empty()) return echec(L"an object outside the page");
            CObjetPageHote* pProprietaire = pile.back().second;
            o->pProprietaire = pProprietaire;
            // A table's lines are its columns unless a role says otherwise.
            if (pProprietaire->nType == 9 && v.end() == std::find_if(v.begin(), v.end(), [](const std::wstring& t) {
                    return t.rfind(L"role=", 0) == 0;
                })) {
                o->eRole = CObjetPageHote::ERole::Colonne;
            }
            pProprietaire->vFils.push_back(o.get());
        }
        // The plain pointers are taken before the move empties o. They stay valid afterwards,
        // because only the ownership moves and not the object.
        pile.push_back({nRetrait, o.get()});
        page->objets.push_back(std::move(o));
    }
    if (page->objets.empty()) return echec(L"no page");
    // Registered only once the whole text has been accepted; ReinitialisePageGate undoes it.
    SetTypeElementVMData(page->sNom, page->nTypeElement);
    PageGateHote().pages.push_back(std::move(page));
    return PageGateHote().pages.back().get();
}

CPageHote* pclChargeFichierPageHote(const std::string& sChemin, std::wstring* psErreur) {
    std::ifstream f(sChemin, std::ios::binary);
    if (!f) {
        if (psErreur) *psErreur = L"cannot read the fixture";
        return nullptr;
    }
    std::ostringstream ss;
    ss << f.rdbuf();
    // The bytes are read unchanged and decoded here, so the loader works on wide text and its line
    // numbers fit the file.
    return pclChargePageHote(sDepuisUTF8(ss.str()), psErreur);
}

CObjetPageHote* pclObjetPageHote(const std::wstring& sChemin) {
    for (const auto& page : PageGateHote().pages) {
        // Pages are tried in the order they were loaded, so of two pages with the same name the
        // first one holding the path answers.
        if (CObjetPageHote* p = page->pclObjet(sChemin)) return p;
    }
    return nullptr;
}

int nReferencesPageTenues() {
    int n = 0;
    for (const auto& page : PageGateHote().pages) {
        for (const auto& p : page->objets) {
            // A count of one is the resting state, so only what exceeds it is held by somebody: a
            // count of 3 adds 2.
            if (p->nRef > 1) n += p->nRef - 1;
            if (p->clWeb.nRef > 1) n += p->clWeb.nRef - 1;
        }
    }
    return n;
}

int nReferencesPageEnMoins() {
    int n = 0;
    for (const auto& page : PageGateHote().pages) {
        for (const auto& p : page->objets) {
            // Kept apart from nReferencesPageTenues so that one object's surplus release cannot
            // hide another's leak: counts of 3 and 0 give 2 held there and 1 missing here, not a
            // sum of 1.
            if (p->nRef < 1) n += 1 - p->nRef;
            if (p->clWeb.nRef < 1) n += 1 - p->clWeb.nRef;
        }
    }
    return n;
}

}  // namespace kvhost
