/*
 * Turns the flat list of visited objects into a tree of counted nodes and finds or selects nodes
 * in it. Entries are appended first, then TrieInfoChamp sorts them and rebuilds the nodes; an
 * entry added later is not in the tree until the next TrieInfoChamp. Nodes are held by their
 * parent's child array and by the name table, while they only point to the entries, which the list
 * owns. Look-ups by name give a node from which VisiteFils runs a selection visitor.
 */
#include "groupware/pages/TabInfoChamp.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "base/text/STRLocale.h"
#include "groupware/pages/VisiteurElementChampGPU.h"

namespace {

// The logical form of a node name: upper case without accents, through the
// locale service (as the language's names compare); upper case alone when
// there is none.
std::wstring sFormeLogique(const wchar_t* psz) {
    if (!psz || !*psz) return std::wstring();
    wchar_t* p = nullptr;
    const int n = STR_nCreateMapString(3, &p, psz);
    std::wstring s;
    if (p && n > 0) s.assign(p, static_cast<size_t>(n));
    // The buffer is freed here whatever the result; a null pointer passes. An empty conversion
    // falls through to the plain upper case below.
    std::free(p);
    if (s.empty()) {
        s = psz;
        for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
    return s;
}

// Gives a pointer into psz, not a copy: "TAB.1.EDIT" gives "EDIT", and a name without a dot is
// given whole. psz must not be null.
const wchar_t* pszNomCourt(const wchar_t* psz) {
    const wchar_t* p = std::wcsrchr(psz, L'.');
    return p ? p + 1 : psz;
}

bool bEgalSansCasse(const CXYString<wchar_t>& a, const CXYString<wchar_t>& b) {
    return ::wcscasecmp(a.pszGet(), b.pszGet()) == 0;
}

}  // namespace

// ---- Nodes ----

void CNoeudChamp::AjouteFils(CNoeudChamp* pclFils) {
    pclFils->AddRef();
    m_tabFils.xAjoute(pclFils);
}

void CNoeudChamp::_VideFils() {
    // Detached first: a child's release may run destructors that look here.
    const int n = m_tabFils.nGetNbElement();
    std::vector<CNoeudChamp*> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = m_tabFils[i];
    m_tabFils.SupprimeToutEtLibere();
    for (CNoeudChamp* p : v) p->Release();
}

void CNoeudChamp::VisiteFils(CVisiteurElementChampGPU* pclVisiteur) {
    for (int i = 0; i < m_tabFils.nGetNbElement(); ++i) {
        CNoeudChamp* pclFils = m_tabFils[i];
        const int e = pclVisiteur->eVisite(pclFils);
        if (e == 0) {
            pclFils->VisiteFils(pclVisiteur);
        } else if (e == 2) {
            // Ends this level only: the answer is not passed up, so a caller's loop one level
            // higher goes on with its next child.
            break;
        }
    }
}

// ---- The tree ----

CTabInfoChamp::~CTabInfoChamp() { Vide(); }

void CTabInfoChamp::AjouteInfoChamp(CInfoChamp* pclInfo) { xAjoute(pclInfo); }

void CTabInfoChamp::Vide() {
    // Nodes go before entries, so that no node still in the tree points to a deleted entry.
    __VideTableNoeud();
    _VideFils();
    for (int i = 0; i < nGetNbElement(); ++i) delete (*this)[i];
    SupprimeToutEtLibere();
    m_sNomElement = CXYString<wchar_t>();
    m_nGeneration++;
}

void CTabInfoChamp::__VideTableNoeud() {
    std::map<std::wstring, std::vector<CNoeudChamp*>> tab;
    tab.swap(m_tabNoeud);
    for (auto& e : tab) {
        for (CNoeudChamp* p : e.second) p->Release();
    }
}

void CTabInfoChamp::__Enregistre(const wchar_t* pszCle, CNoeudChamp* pclNoeud) {
    pclNoeud->AddRef();
    // A name already present gets one more node instead of a replacement, and pclGetElementChamp
    // answers with the last. A node registered under two names holds two references here, which
    // __VideTableNoeud drops one by one.
    m_tabNoeud[sFormeLogique(pszCle)].push_back(pclNoeud);
}

CNoeudChamp* CTabInfoChamp::pclGetElementChamp(const wchar_t* pszNom) const {
    if (m_tabNoeud.empty() || !pszNom) return nullptr;
    const auto it = m_tabNoeud.find(sFormeLogique(pszNom));
    if (it == m_tabNoeud.end() || it->second.empty()) return nullptr;
    return it->second.back();
}

void CTabInfoChamp::s_GetNomCourtChamp(const wchar_t* pszNom, CTString* psNomCourt) {
    if (psNomCourt) *psNomCourt = pszNomCourt(pszNom ? pszNom : L"");
}

// "TAB[1][2]" becomes "TAB.1[2]" for an indexed control, whose last bracket is protected, and
// "TAB.1.2" for type 57 or -1.
CXYString<wchar_t> CTabInfoChamp::s_czPeprareNom(const wchar_t* pszNom, int nType, int,
                                                  CXYString<wchar_t>* psSansCrochet) {
    CXYString<wchar_t> s(pszNom ? pszNom : L"");
    const int nLongueur = s.nGetLength();
    // 1. The last bracketed part of an element that is its own kind of
    // object (an indexed control, not a pane or a column) stays a bracket:
    // protected from the next step.
    if (nLongueur > 0 && s.pszGet()[nLongueur - 1] == L']' && nType != -1 && nType != 57 && nType != 63 &&
        nType != 89 && nType != 127) {
        const wchar_t* pDernier = std::wcsrchr(s.pszGet(), L'[');
        if (pDernier) {
            const int nPos = static_cast<int>(pDernier - s.pszGet());
            s.Remplace(L"[", L"@\\", nPos);
            // nPos still serves: the first replacement lengthens the text by one character after
            // it, so the closing bracket remains beyond nPos.
            s.Remplace(L"]", L"\\@", nPos);
        }
    }
    if (psSansCrochet) {
        // Every bracketed part left out, brackets included.
        std::wstring sNu;
        const wchar_t* p = s.pszGet();
        while (*p) {
            // "TAB[1].EDIT" gives "TAB.EDIT"; an opening bracket that is never closed is copied
            // like any other character.
            const wchar_t* pFin = *p == L'[' ? std::wcschr(p, L']') : nullptr;
            if (pFin) {
                p = pFin + 1;
            } else {
                sNu += *p++;
            }
        }
        *psSansCrochet = sNu.c_str();
    }
    // 2. Bracketed parts become dotted parts.
    s.Remplace(L"[", L".", 0);
    s.Remplace(L"]", L"", 0);
    // 3. The protected part gets its brackets back.
    s.Remplace(L"@\\", L"[", 0);
    s.Remplace(L"\\@", L"]", 0);
    return s;
}

CXYString<wchar_t> CTabInfoChamp::__czGetNomChamp(const wchar_t* pszNom, int nType) {
    const CXYString<wchar_t> s = s_czPeprareNom(pszNom, nType, 0, nullptr);
    return CXYString<wchar_t>(pszNomCourt(s.pszGet()));
}

void CTabInfoChamp::TrieInfoChamp(EMethodeTri eMethode) {
    if ((eMethode == TRI_TYPE || eMethode == TRI_PARENT) && nGetNbElement() > 1) {
        auto inferieur = [eMethode](const CInfoChamp* a, const CInfoChamp* b) {
            // An empty parent name compares lowest, so top-level entries come first and are
            // registered before the entries that look for them as parents.
            if (eMethode == TRI_PARENT) {
                const int n = ::wcscasecmp(a->m_sNomCompletParent.pszGet(), b->m_sNomCompletParent.pszGet());
                if (n != 0) return n < 0;
            }
            if (a->m_nType != b->m_nType) return a->m_nType < b->m_nType;
            return ::wcscasecmp(pszNomCourt(a->m_sNomComplet.pszGet()), pszNomCourt(b->m_sNomComplet.pszGet())) < 0;
        };
        // Stable, so entries that compare equal keep the order in which the walk added them.
        std::stable_sort(pGetData(), pGetData() + nGetNbElement(), inferieur);
    }
    __ConstruitArbreChamp();
}

void CTabInfoChamp::__ConstruitArbreChamp() {
    __VideTableNoeud();
    _VideFils();
    m_nGeneration++;
    for (int i = 0; i < nGetNbElement(); ++i) {
        CInfoChamp* pclInfo = (*this)[i];
        CXYString<wchar_t> sNu;
        // Type -1 protects no bracket, so the parent's name is fully dotted, in the form the keys
        // below use. Parent "TAB[1]" gives sP "TAB.1" and sNu "TAB".
        const CXYString<wchar_t> sP = s_czPeprareNom(pclInfo->m_sNomCompletParent.pszGet(), -1, 0, &sNu);
        const CXYString<wchar_t> sN = __czGetNomChamp(pclInfo->m_sNomComplet.pszGet(), pclInfo->m_nType);
        // The page itself: its names are empty.
        if (bEgalSansCasse(sP, sN)) continue;

        CNoeudChamp* pclNoeud = new CNoeudChamp(nullptr, pclInfo);
        std::wstring sCle;
        std::wstring sCle2;
        if (sP.bEstVide()) {
            sCle = sN.pszGet();
            AjouteFils(pclNoeud);
        } else {
            // Finds only nodes registered earlier in this loop, so the order of the list decides
            // whether an entry meets its real parent or gets a placeholder.
            CNoeudChamp* pclParent = pclGetElementChamp(sP.pszGet());
            if (!pclParent) {
                // The parent is no element of the list: a placeholder at the
                // top level stands for it.
                pclParent = new CNoeudChamp(sP.pszGet(), nullptr);
                // Marks the placeholder made for a type-55 entry: CVisiteurMenuPrincipal looks for
                // this mark and CVisiteurMenuContextuel passes over it.
                if (pclInfo->m_nType == 55) pclParent->m_nMenuPrincipal = 1;
                AjouteFils(pclParent);
                __Enregistre(sP.pszGet(), pclParent);
                pclParent->Release();
            }
            sCle = std::wstring(sP.pszGet()) + L"." + sN.pszGet();
            // The second key is needed only when the parent has a bracketed part: "EDIT" in
            // "TAB[1]" is found as "TAB.1.EDIT" and also as "TAB.EDIT".
            if (std::wcscmp(sNu.pszGet(), sP.pszGet()) != 0) sCle2 = std::wstring(sNu.pszGet()) + L"." + sN.pszGet();
            pclParent->AjouteFils(pclNoeud);
        }
        pclNoeud->m_sNom = sCle.c_str();
        __Enregistre(sCle.c_str(), pclNoeud);
        if (!sCle2.empty()) __Enregistre(sCle2.c_str(), pclNoeud);
        // Drops the reference from construction; the parent's array and the name table keep the
        // node alive.
        pclNoeud->Release();
    }
}

// ---- Selection visitors ----

int CVisiteurElementChampGPU::eVisite(CNoeudChamp* pclNoeud) {
    if (pclNoeud->m_pclInfo) m_tabSelection.xAjoute(pclNoeud);
    return 0;
}

// Answers 1 throughout, so only the direct children of the node where the walk starts are
// examined.
int CVisiteurMenuContextuel::eVisite(CNoeudChamp* pclNoeud) {
    if (pclNoeud->m_pclInfo && pclNoeud->m_pclInfo->m_nType == 55 && !pclNoeud->m_nMenuPrincipal) {
        m_tabSelection.xAjoute(pclNoeud);
    }
    return 1;
}

int CVisiteurGroupeChamp::eVisite(CNoeudChamp* pclNoeud) {
    if (pclNoeud->m_pclInfo && pclNoeud->m_pclInfo->m_nType == 58) m_tabSelection.xAjoute(pclNoeud);
    return 1;
}

int CVisiteurMenuPrincipal::eVisite(CNoeudChamp* pclNoeud) {
    if (!pclNoeud->m_nMenuPrincipal) return 1;
    // The mark is set on placeholders, so the selected node has a null m_pclInfo; test it before
    // reading an entry.
    m_tabSelection.xAjoute(pclNoeud);
    return 2;
}

int CVisiteurElementChampSelonParam::eVisite(CNoeudChamp* pclNoeud) {
    const CInfoChamp* pclInfo = pclNoeud->m_pclInfo;
    if (!pclInfo || pclInfo->m_nType == 58) return 1;
    if (m_nModePage && (pclInfo->m_nType == 57 || pclInfo->m_nType == 127)) return 0;
    m_tabSelection.xAjoute(pclNoeud);
    // The children of a listed element are skipped: only the nearest listed level below the start
    // node is selected, except through the panes opened above in page mode.
    return 1;
}
