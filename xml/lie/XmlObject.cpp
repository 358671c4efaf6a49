#include "xml/lie/XmlObject.h"

#include "xml/lie/XmlObjectSimple.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwctype>

#include "base/abi/IAttributXML.h"
#include "base/abi/INamespaceXML.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"

// ---------------------------------------------------------------------------
// CXmlObject

CXmlObject::CXmlObject(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
    : CKVUnknown(1), m_piNoeud(piNoeud), m_pclParent(pclParent), m_pszNom(""), m_eType(eType) {
    if (m_piNoeud) m_piNoeud->AddRef();
    if (!pszNom || !*pszNom) return;
    if (pclParent && pclParent->bNomDeLigne(pszNom)) {
        m_pszNom = pszNom;
        return;
    }
    // Any other name is copied into the bound objects' blocks.
    const size_t n = std::strlen(pszNom) + 1;
    auto* p = static_cast<char*>(XmlObjectDetail::pAlloueLie(n));
    std::memcpy(p, pszNom, n);
    m_pszNom = p;
    m_bNomPropre = true;
}

CXmlObject::~CXmlObject() {
    if (m_bNomPropre) XmlObjectDetail::LibereLie(const_cast<char*>(m_pszNom));
    if (m_piNoeud) m_piNoeud->ReleaseRef();
    if (m_piNoeudParent) m_piNoeudParent->ReleaseRef();
}

void CXmlObject::SetNoeud(INoeudXML* piNoeud) {
    if (piNoeud) piNoeud->AddRef();
    if (m_piNoeud) m_piNoeud->ReleaseRef();
    m_piNoeud = piNoeud;
    if (m_piNoeudParent) m_piNoeudParent->ReleaseRef();
    m_piNoeudParent = nullptr;
    m_pJeton = nullptr;
    m_pJetonFils = nullptr;
    m_bReporte = false;
}

void CXmlObject::DiffereNoeud(INoeudXML* piParent) {
    if (!m_piNoeud || !piParent || m_piNoeudParent) return;
    const void* pJeton = m_piNoeud->vpGetJeton();
    if (!pJeton) return;
    piParent->AddRef();
    m_piNoeudParent = piParent;
    m_pJeton = pJeton;
    m_piNoeud->ReleaseRef();
    m_piNoeud = nullptr;
}

void CXmlObject::LieNoeudDiffere(INoeudXML* piParent, const void* pJeton) {
    if (!piParent || !pJeton) return;
    SetNoeud(nullptr);
    piParent->AddRef();
    m_piNoeudParent = piParent;
    m_pJeton = pJeton;
}

bool CXmlObject::bNoeudReportable(const INoeudXML* piNoeud) const {
    if (!piNoeud || m_bReporte) return false;
    if (m_piNoeud) return m_piNoeud == piNoeud && m_eType == eTYPEPROP_ATTRIBUT && !m_piNoeudParent;
    return m_piNoeudParent == piNoeud && m_pJeton;
}

void CXmlObject::ReporteNoeud(INoeudXML* piParent, const void* pJeton) {
    piParent->AddRef();
    if (m_piNoeud) {
        m_piNoeud->ReleaseRef();
        m_piNoeud = nullptr;
        m_pJetonFils = nullptr;
    } else {
        m_piNoeudParent->ReleaseRef();
        m_pJetonFils = m_pJeton;
    }
    m_piNoeudParent = piParent;
    m_pJeton = pJeton;
    m_bReporte = true;
}

void CXmlObject::_RetrouveNoeud() const {
    INoeudXML* piParent = m_piNoeudParent;
    INoeudXML* pi = piParent ? piParent->vpiGetFilsParJeton(m_pJeton) : nullptr;
    // Moved onto the grandparent: the parent found first, then the child
    // under it (an object standing for no node finds none either).
    if (pi && m_pJetonFils) {
        INoeudXML* piFils = pi->vpiGetFilsParJeton(m_pJetonFils);
        pi->ReleaseRef();
        pi = piFils;
    }
    m_piNoeud = pi;
    m_piNoeudParent = nullptr;
    m_pJeton = nullptr;
    m_pJetonFils = nullptr;
    m_bReporte = false;
    if (piParent) piParent->ReleaseRef();
}

// ---------------------------------------------------------------------------
// XmlObjectDetail::CErreurLecture

namespace {
// The error objects of a thread's readings, one per depth, made when first
// needed and destroyed with the thread.
struct SErreursLecture {
    static constexpr int kPROFONDEURS = 16;
    CXErrorModule* ap[kPROFONDEURS] = {};
    int nProfondeur = 0;
    bool bFini = false;
    ~SErreursLecture() {
        bFini = true;
        for (CXErrorModule* p : ap) delete p;
    }
};
thread_local SErreursLecture tl_ErreursLecture;

bool bErreurUtilisee(const CXError& e) {
    return e.bEstErreur() || e.nGetUserErrorCode() != 0 || e.nGetUserErrorCode55() != 0 || e.nGetDetailId() != 0 ||
           e.dwGetSystemErrorCode() != 0 || e.pszGetModVersion() || e.pszGetDebugMessage() ||
           e.pszGetSystemErrorMessage() || e.pszGetFunctionName() || e.pszGetObjectName() ||
           e.pszGetTraitmentCaption() || e.pszGetModName() || e.nNumErrorId() != 0 || e.nNumInfo() != 0 ||
           e.nGetNbSubError() != 0 || e.nGetFunctionSyntax() != 0 || e.wGetTraitmentLine() != 0;
}
}  // namespace

XmlObjectDetail::CErreurLecture::CErreurLecture() {
    SErreursLecture& t = tl_ErreursLecture;
    if (t.bFini || t.nProfondeur >= SErreursLecture::kPROFONDEURS) {
        m_pcl = new CXErrorModule();
        m_bPropre = true;
        return;
    }
    CXErrorModule*& p = t.ap[t.nProfondeur++];
    if (!p) p = new CXErrorModule();
    m_pcl = p;
}

XmlObjectDetail::CErreurLecture::~CErreurLecture() {
    if (m_bPropre) {
        delete m_pcl;
        return;
    }
    --tl_ErreursLecture.nProfondeur;
    // The user message reads as empty text when none is set: it is emptied
    // on its own rather than tested, and the whole object emptied only when
    // anything else was left in it.
    m_pcl->RAZUserMessage();
    if (bErreurUtilisee(*m_pcl)) m_pcl->RAZ();
}

// ---------------------------------------------------------------------------
// FctFind::Texte

bool FctFind::Texte::operator()(CXmlObject* pclObjet) {
    if (!pclObjet) return false;
    CXmlObject* pclPropriete = pclObjet->vpclGetXmlObject()->pclGetPropriete(m_sNom.c_str(), 0);
    if (!pclPropriete) return false;
    CVisiteur clVisiteur;
    pclPropriete->vAccepte(&clVisiteur);
    auto* pclTexte = static_cast<XmlObject::Texte*>(clVisiteur.m_tabSlots[CVisiteur::eSLOT_TEXTE]);
    if (!pclTexte) return false;
    CXYString<wchar_t> sValeur;
    CXErrorModule clErreur;
    if (!pclTexte->vbGet(sValeur, clErreur)) return false;
    return CXYString<wchar_t>::__s_nCompareSouple(sValeur.pszGet(), -1, m_sTexte.pszGet(), -1,
                                                  CXYString<wchar_t>::COMPARAISON_ENTIERE) == 0;
}

// ---------------------------------------------------------------------------
// XmlObjectDetail::CTabObjets

void XmlObjectDetail::CTabObjets::reserve(size_t n) {
    if (n <= m_nCapacite) return;
    auto** p = new CXmlObject*[n];
    std::copy(m_pTab, m_pTab + m_nTaille, p);
    _Libere();
    m_pTab = p;
    m_nCapacite = n;
}

void XmlObjectDetail::CTabObjets::insert(size_t nIndice, CXmlObject* p) {
    if (m_nTaille == m_nCapacite) reserve(m_nCapacite * 2);
    std::copy_backward(m_pTab + nIndice, m_pTab + m_nTaille, m_pTab + m_nTaille + 1);
    m_pTab[nIndice] = p;
    ++m_nTaille;
}

void XmlObjectDetail::CTabObjets::erase(size_t nIndice) {
    std::copy(m_pTab + nIndice + 1, m_pTab + m_nTaille, m_pTab + nIndice);
    --m_nTaille;
}

void XmlObjectDetail::CTabObjets::swap(CTabObjets& autre) {
    // A table in place moves its pointers; an allocated block changes hands.
    CXmlObject* aEchange[kEN_PLACE];
    const bool bEnPlace = m_pTab == m_aEnPlace;
    const bool bAutreEnPlace = autre.m_pTab == autre.m_aEnPlace;
    std::copy(m_aEnPlace, m_aEnPlace + kEN_PLACE, aEchange);
    std::copy(autre.m_aEnPlace, autre.m_aEnPlace + kEN_PLACE, m_aEnPlace);
    std::copy(aEchange, aEchange + kEN_PLACE, autre.m_aEnPlace);
    CXmlObject** p = m_pTab;
    m_pTab = bAutreEnPlace ? m_aEnPlace : autre.m_pTab;
    autre.m_pTab = bEnPlace ? autre.m_aEnPlace : p;
    std::swap(m_nTaille, autre.m_nTaille);
    std::swap(m_nCapacite, autre.m_nCapacite);
}

// ---------------------------------------------------------------------------
// CXmlObjectListe

CXmlObjectListe::CXmlObjectListe(const char* pszNom) : m_sNomPropre(pszNom ? pszNom : ""), m_pszNom(m_sNomPropre.c_str()) {}

CXmlObjectListe::CXmlObjectListe(const stXmlPropriete* pstLigne)
    : m_pstLigne(pstLigne), m_pszNom(pstLigne && pstLigne->pszNom ? pstLigne->pszNom : "") {}

CXmlObjectListe::CXmlObjectListe(const stXmlPropriete* pstLigne, uint32_t nReferences)
    : CKVUnknown(nReferences), m_pstLigne(pstLigne), m_pszNom(pstLigne && pstLigne->pszNom ? pstLigne->pszNom : "") {}

CXmlObjectListe::~CXmlObjectListe() { SupprimeTout(); }

CXmlObject* CXmlObjectListe::pclGetElement(int nIndice) const {
    return nIndice >= 0 && nIndice < nGetNbElement() ? m_tabElements[static_cast<size_t>(nIndice)] : nullptr;
}

void CXmlObjectListe::vSetParent(CXmlObjectMulti* pclParent) {
    for (CXmlObject* p : m_tabElements) p->vSetParent(pclParent);
}

void CXmlObjectListe::Supprime(int nIndice) {
    if (nIndice < 0 || nIndice >= nGetNbElement()) return;
    CXmlObject* p = m_tabElements[static_cast<size_t>(nIndice)];
    m_tabElements.erase(static_cast<size_t>(nIndice));
    p->vRelease();
}

void CXmlObjectListe::SupprimeTout() {
    // The elements are released from a list of their own: a release that
    // comes back to this list finds it empty.
    XmlObjectDetail::CTabObjets tab;
    tab.swap(m_tabElements);
    for (size_t i = 0, n = tab.size(); i < n; ++i) {
        if (i + 1 < n) __builtin_prefetch(tab[i + 1]);
        tab[i]->vRelease();
    }
    // The storage stays for the next elements, handed back as it is rather
    // than taken anew: a new block of that size, asked for right after the
    // elements' many small blocks were freed, has the allocator merge all of
    // them first (a tenth of the time of reading a long answer).
    tab.clear();
    if (m_tabElements.empty()) m_tabElements.swap(tab);
}

void CXmlObjectListe::Insere(int nIndice, CXmlObject* pclObjet) {
    if (nIndice < 0) nIndice = 0;
    if (nIndice > nGetNbElement()) nIndice = nGetNbElement();
    m_tabElements.insert(static_cast<size_t>(nIndice), pclObjet);
}

void CXmlObjectListe::Deplace(int nDe, int nVers) {
    if (nDe < 0 || nVers < 0 || nDe >= nGetNbElement() || nVers >= nGetNbElement() || nDe == nVers) return;
    CXmlObject* p = m_tabElements[static_cast<size_t>(nDe)];
    m_tabElements.erase(static_cast<size_t>(nDe));
    m_tabElements.insert(static_cast<size_t>(nVers), p);
}

CXmlObject* CXmlObjectListe::pclFind(FctFind::IFinder* piFinder, unsigned nIndice) {
    if (!piFinder) return nullptr;
    for (CXmlObject* p : m_tabElements) {
        if ((*piFinder)(p)) {
            if (nIndice == 0) return p;
            --nIndice;
        }
    }
    return nullptr;
}

bool CXmlObjectListe::__bCreateXmlPourFils(CXmlObject* pclElement, INoeudXML* piNoeud, int bAttache,
                                           CXError& clErreur) {
    if (pclElement->vbEstObjetTemporaire()) return true;
    if (pclElement->eGetType() == eTYPEPROP_ATTRIBUT) return pclElement->vbCreateXml(piNoeud, bAttache, clErreur);
    INoeudXML* piFils = nullptr;
    if (!piNoeud || !piNoeud->vbNoeudAjouteFils(m_pszNom, &piFils) || !piFils) {
        if (piFils) piFils->ReleaseRef();
        return false;
    }
    bool b = pclElement->vbCreateXml(piFils, bAttache, clErreur);
    if (!b) piFils->vDetacheNoeud();
    piFils->ReleaseRef();
    return b;
}

bool CXmlObjectListe::vbCreateXml(INoeudXML* piNoeud, int bAttache, CXError& clErreur) {
    if (!*m_pszNom) return false;
    if (m_tabElements.empty()) return true;
    bool bUn = false;
    // A copy: writing may not change the list, but stays safe if it does.
    const std::vector<CXmlObject*> tab(m_tabElements.begin(), m_tabElements.end());
    for (CXmlObject* p : tab) {
        if (__bCreateXmlPourFils(p, piNoeud, bAttache, clErreur)) bUn = true;
    }
    return bUn;
}

bool CXmlObjectListe::vbApplyToXml(INoeudXML* piNoeud, CXError& clErreur) {
    bool bChange = false;
    const std::vector<CXmlObject*> tab(m_tabElements.begin(), m_tabElements.end());
    for (CXmlObject* p : tab) {
        // Written when it has no node yet (bound to what it writes); an
        // entry bound to the document but new for its service (no Atom "id"
        // yet) is applied where it stands, not written a second time.
        if (!p->piGetNoeud()) {
            if (__bCreateXmlPourFils(p, piNoeud, 1, clErreur)) bChange = true;
        } else if (p->vbApplyToXml(clErreur)) {
            bChange = true;
        }
    }
    return bChange;
}

CXmlObjectListe* CXmlObjectListe::vpclClone(CXmlObjectMulti* pclParent) {
    CXmlObjectListe* pclListe = m_pstLigne ? s_pclNouvelle(m_pstLigne) : new CXmlObjectListe(m_pszNom);
    if (!m_pstLigne) pclListe->AddRef();
    pclListe->m_tabElements.reserve(m_tabElements.size());
    for (CXmlObject* p : m_tabElements) {
        CXmlObject* pclCopie = p->vpclClone(pclParent);
        if (pclCopie) pclListe->m_tabElements.push_back(pclCopie);
    }
    return pclListe;
}

bool CXmlObjectListe::vbEstObjetTemporaire() {
    for (CXmlObject* p : m_tabElements) {
        if (!p->vbEstObjetTemporaire()) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// CMapProprietes

const CMapProprietes::SEntree* CMapProprietes::pGetEntree(const char* pszNom) const {
    if (!pszNom || m_tabEntrees.empty()) return nullptr;
    if (!m_pmapNoms) {
        // A name given by the same text as the row (a type's accessors and
        // its table share their literals) is found by its address alone;
        // others are compared from their first letter.
        for (const SEntree& e : m_tabEntrees) {
            const char* psz = e.pszNom;
            if (psz == pszNom || (*psz == *pszNom && std::strcmp(psz, pszNom) == 0)) return &e;
        }
        return nullptr;
    }
    auto it = m_pmapNoms->find(pszNom);
    return it == m_pmapNoms->end() ? nullptr : &m_tabEntrees[it->second];
}

CXmlObjectListe* CMapProprietes::pclGet(const char* pszNom) const {
    const SEntree* e = pGetEntree(pszNom);
    return e ? pclListeEntree(static_cast<size_t>(e - m_tabEntrees.data())) : nullptr;
}

CXmlObject* CMapProprietes::s_pclObjet(const SEntree& e, int nIndice) {
    if (!e.pclListe) return nIndice == 0 ? e.pclSeul : nullptr;
    return e.pclListe->pclGetElement(nIndice);
}

CXmlObjectListe* CMapProprietes::pclListeEntree(size_t i) const {
    SEntree& e = m_tabEntrees[i];
    if (!e.pclListe) {
        // The list the row would have made at once, holding the object.
        CXmlObjectListe* pcl = CXmlObjectListe::s_pclNouvelle(e.pstLigne);
        pcl->Ajoute(e.pclSeul);
        e.pclListe = pcl;
        e.pclSeul = nullptr;
    }
    return e.pclListe;
}

void CMapProprietes::_ListesPourTous() const {
    for (size_t i = 0, n = m_tabEntrees.size(); i < n; ++i)
        if (!m_tabEntrees[i].pclListe) pclListeEntree(i);
}

void CMapProprietes::Ajoute(CXmlObjectListe* pclListe) {
    // A list's name and row never change: they are kept beside it.
    _Enregistre({pclListe, nullptr, pclListe->pszGetNom(), pclListe->pstGetLigne()});
}

void CMapProprietes::AjouteObjet(long nEntree, const stXmlPropriete* pst, CXmlObject* pclObjet) {
    if (nEntree < 0) {
        _Enregistre({nullptr, pclObjet, pst->pszNom ? pst->pszNom : "", pst});
        return;
    }
    pclListeEntree(static_cast<size_t>(nEntree))->Ajoute(pclObjet);
}

void CMapProprietes::_Enregistre(const SEntree& e) {
    m_tabEntrees.push_back(e);
    if (const stXmlPropriete* pst = e.pstLigne) {
        m_nFiltreLignes |= nBitLigne(pst);
        if (!m_pstLigneMin || pst < m_pstLigneMin) m_pstLigneMin = pst;
        if (!m_pstLigneMax || pst > m_pstLigneMax) m_pstLigneMax = pst;
    } else {
        ++m_nSansLigne;
    }
    // A second list of a name that is already known stays reachable by
    // iteration; look-ups keep finding the first (the first in order, and
    // the index keeps the first it was given).
    if (m_tabEntrees.size() <= kLISTES_SANS_INDEX) return;
    if (!m_pmapNoms) {
        m_pmapNoms = new std::unordered_map<std::string, size_t>();
        for (size_t i = 0; i < m_tabEntrees.size(); ++i) m_pmapNoms->emplace(m_tabEntrees[i].pszNom, i);
    } else {
        m_pmapNoms->emplace(e.pszNom, m_tabEntrees.size() - 1);
    }
}

void CMapProprietes::CTabEntrees::reserve(size_t n) {
    if (n <= m_nCapacite) return;
    auto* p = static_cast<SEntree*>(XmlObjectDetail::pAlloueLie(n * sizeof(SEntree)));
    std::copy(m_p, m_p + m_n, p);
    XmlObjectDetail::LibereLie(m_p);
    m_p = p;
    m_nCapacite = n;
}

void CMapProprietes::CTabEntrees::clear(bool bLibere) {
    m_n = 0;
    if (!bLibere) return;
    XmlObjectDetail::LibereLie(m_p);
    m_p = nullptr;
    m_nCapacite = 0;
}

void CMapProprietes::Vide(int bDestruction) {
    // The lists are released from a table of their own: a release that
    // comes back to this map finds it empty.
    CTabEntrees tab;
    tab.swap(m_tabEntrees);
    delete m_pmapNoms;
    m_pmapNoms = nullptr;
    m_nFiltreLignes = 0;
    m_nSansLigne = 0;
    m_pstLigneMin = m_pstLigneMax = nullptr;
    // The next entry's list or object is asked for while this one goes:
    // releasing an answer waits mostly on memory.
    for (size_t i = 0, n = tab.size(); i < n; ++i) {
        if (i + 1 < n) {
            const SEntree& s = tab[i + 1];
            __builtin_prefetch(s.pclListe ? static_cast<const void*>(s.pclListe) : static_cast<const void*>(s.pclSeul));
        }
        const SEntree& e = tab[i];
        if (e.pclListe)
            e.pclListe->vRelease();
        else
            e.pclSeul->vRelease();
    }
    if (!bDestruction) m_tabEntrees.clear(true);
}

// ---------------------------------------------------------------------------
// CXmlObjectMulti

CXmlObjectMulti::CXmlObjectMulti(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                 const stXmlPropriete* pstTable, unsigned int nNbLignes, const char* pszNom)
    : CXmlObject(piNoeud, eType, pclParent, pszNom), m_pstTable(pstTable), m_nNbLignes(nNbLignes) {}

CXmlObjectMulti::~CXmlObjectMulti() {
    m_clUpdates.ClearOps();
    m_mapProprietes.Vide(1);
}

namespace {
unsigned char nMinusculeASCII(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }
}  // namespace

namespace {
// The rows found in description tables by name, for a thread: each table
// is static and its look-up by a given prefix and name always finds the
// same row, so an answer's thousands of entries of one type find each
// child's row by the name alone, compared exactly, rather than by a walk
// of the table comparing each row's name without regard to case (a
// twentieth of reading a long answer). Only names all in ASCII are kept:
// their folding is the same in every locale; tables of up to
// kLIGNES_SANS_CACHE rows are walked.
constexpr unsigned kLIGNES_SANS_CACHE = 8;
// A place's room for a key, its terminator included.
constexpr size_t kCLE = 52;
struct SLigneTrouvee {
    const stXmlPropriete* pstTable = nullptr;
    unsigned nNbLignes = 0;
    const stXmlPropriete* pstLigne = nullptr;
    uint32_t nCle = 0;
    char sCle[kCLE];
};
struct SLignesTrouvees {
    static constexpr size_t kNB = 256;
    SLigneTrouvee a[kNB];
};
thread_local SLignesTrouvees tl_LignesTrouvees;

// The key of a prefix and a name (the prefix, 0x01, the name: no XML name
// holds that character) and its hash; false when it is too long for a
// place or not all ASCII.
bool bCleLigne(const char* pszPrefixe, const char* pszNom, char (&sCle)[kCLE], uint32_t& nCle, uint64_t& nHache) {
    size_t n = 0;
    nHache = 14695981039346656037ull;
    auto bAjoute = [&](unsigned char c) {
        if (c >= 0x80 || n + 1 >= sizeof sCle) return false;
        sCle[n++] = static_cast<char>(c);
        nHache = (nHache ^ c) * 1099511628211ull;
        return true;
    };
    if (pszPrefixe && *pszPrefixe) {
        for (const char* p = pszPrefixe; *p; ++p)
            if (!bAjoute(static_cast<unsigned char>(*p))) return false;
        if (!bAjoute(0x01)) return false;
    }
    for (const char* p = pszNom; *p; ++p)
        if (!bAjoute(static_cast<unsigned char>(*p))) return false;
    sCle[n] = 0;
    nCle = static_cast<uint32_t>(n);
    return true;
}
}  // namespace

const stXmlPropriete* CXmlObjectMulti::_pclFindInDescription(const char* pszPrefixe, const char* pszNom) const {
    if (!pszNom) pszNom = "";
    char sCle[kCLE];
    uint32_t nCle = 0;
    uint64_t nHache = 0;
    // A short table is walked sooner than the key is made.
    if (!m_pstTable || m_nNbLignes <= kLIGNES_SANS_CACHE || !bCleLigne(pszPrefixe, pszNom, sCle, nCle, nHache))
        return _pclChercheDescription(pszPrefixe, pszNom);
    nHache ^= reinterpret_cast<uintptr_t>(m_pstTable) >> 4;
    nHache *= 1099511628211ull;
    SLigneTrouvee& l = tl_LignesTrouvees.a[(nHache >> 24) % SLignesTrouvees::kNB];
    if (l.pstTable == m_pstTable && l.nNbLignes == m_nNbLignes && l.nCle == nCle && std::memcmp(l.sCle, sCle, nCle) == 0)
        return l.pstLigne;
    const stXmlPropriete* pst = _pclChercheDescription(pszPrefixe, pszNom);
    l.pstTable = m_pstTable;
    l.nNbLignes = m_nNbLignes;
    l.pstLigne = pst;
    l.nCle = nCle;
    std::memcpy(l.sCle, sCle, nCle + 1);
    return pst;
}

const stXmlPropriete* CXmlObjectMulti::_pclChercheDescription(const char* pszPrefixe, const char* pszNom) const {
    const bool bPrefixe = pszPrefixe && *pszPrefixe;
    // The key is the prefix, a colon and the name, compared piece by piece
    // (a colon is equal to itself alone, ignoring case). A first letter that
    // differs in ASCII differs in every locale: most lines are passed over
    // on it, without a call.
    const size_t nPrefixe = bPrefixe ? std::strlen(pszPrefixe) : 0;
    const auto cPremier = static_cast<unsigned char>(bPrefixe ? *pszPrefixe : *pszNom);
    const unsigned char cPremierMinuscule = nMinusculeASCII(cPremier);
    for (unsigned i = 0; i < m_nNbLignes; ++i) {
        const char* pszLigne = m_pstTable[i].pszNom;
        if (!pszLigne) continue;
        const auto c = static_cast<unsigned char>(*pszLigne);
        if (c < 0x80 && cPremier < 0x80 && nMinusculeASCII(c) != cPremierMinuscule) continue;
        const bool bEgal = bPrefixe ? strncasecmp(pszLigne, pszPrefixe, nPrefixe) == 0 && pszLigne[nPrefixe] == ':' &&
                                          strcasecmp(pszLigne + nPrefixe + 1, pszNom) == 0
                                    : strcasecmp(pszLigne, pszNom) == 0;
        if (bEgal) return &m_pstTable[i];
    }
    return bPrefixe ? _pclChercheDescription(nullptr, pszNom) : nullptr;
}

void CXmlObjectMulti::_LitNoeud(INoeudXML* piNoeud, const char* pszPrefixe, const char* pszNom, INoeudXML* piCible) {
    const stXmlPropriete* pst = _pclFindInDescription(pszPrefixe, pszNom ? pszNom : "");
    if (!pst || !pst->pfnCreation) return;
    CXmlObject* pcl = pst->pfnCreation(piCible, pst->eType, this, pst->pszNom);
    if (!pcl) return;
    // A child element's leaf keeps its node through this node's object.
    if (piCible != piNoeud && pcl->vbNoeudDifferable()) pcl->DiffereNoeud(piNoeud);
    _AjouteLigne(pst, pcl);
}

void CXmlObjectMulti::_AjouteLigne(const stXmlPropriete* pst, CXmlObject* pclObjet) {
    // The row's property, found by its row: the name of the row is the name
    // of its list, and no other row of the table has it.
    const long nEntree = _nGetEntreeLigne(pst);
    // Room for the properties of most objects at once, rather than grown
    // from one.
    if (nEntree < 0 && m_mapProprietes.bEstVide()) m_mapProprietes.Reserve(m_nNbLignes < 16 ? m_nNbLignes : 16);
    m_mapProprietes.AjouteObjet(nEntree, pst, pclObjet);
}

long CXmlObjectMulti::_nGetEntreeLigne(const stXmlPropriete* pst) const {
    // Most look-ups are for a row with no property yet, answered without
    // the walk when every property is a row's of this table.
    if (m_mapProprietes.bLignesDans(m_pstTable, m_pstTable + m_nNbLignes) && !m_mapProprietes.bPeutAvoirLigne(pst))
        return -1;
    const CMapProprietes::CTabEntrees& tab = m_mapProprietes.tabEntrees();
    for (size_t i = 0, n = tab.size(); i < n; ++i) {
        const CMapProprietes::SEntree& e = tab[i];
        const stXmlPropriete* pstListe = e.pstLigne;
        if (pstListe == pst) return static_cast<long>(i);
        // Another row of the table has another name; a list made by name
        // alone (or for another table's row) is compared by name.
        if (pstListe && pstListe >= m_pstTable && pstListe < m_pstTable + m_nNbLignes) continue;
        if (std::strcmp(e.pszNom, pst->pszNom) == 0) return static_cast<long>(i);
    }
    return -1;
}

void CXmlObjectMulti::vInit(CXError&) {
    INoeudXML* piNoeud = piGetNoeud();
    if (m_nNbLignes == 0 || !m_pstTable || !piNoeud) return;
    // Names and prefixes are read from the tree: no object is made for an
    // attribute or a namespace.
    for (int i = 0;; ++i) {
        const char* pszPrefixe = nullptr;
        const char* pszNom = piNoeud->vpszGetNomAttribut(i, &pszPrefixe);
        if (!pszNom) break;
        _LitNoeud(piNoeud, pszPrefixe, pszNom, piNoeud);
    }
    if (piNoeud->vpGetJeton()) {
        // Child elements by their handles: only those with a row get an
        // object, and a leaf of a child element none (it finds its node again
        // from this one when it needs it).
        const void* pPrecedent = nullptr;
        // The leaves' readings report into one error object, as each did
        // into one of its own that nobody read.
        XmlObjectDetail::CErreurLecture clLecture;
        CXError& clBrouillon = clLecture.clGet();
        for (;;) {
            const char* pszPrefixe = nullptr;
            const char* pszNom = nullptr;
            const char* pszTexte = nullptr;
            const void* pFils = piNoeud->vpGetFilsElement(pPrecedent, &pszPrefixe, &pszNom, &pszTexte, nullptr);
            if (!pFils) break;
            const stXmlPropriete* pst = _pclFindInDescription(pszPrefixe, pszNom ? pszNom : "");
            if (pst && pst->pfnCreation) {
                CXmlObject* pcl = nullptr;
                PFN_CREATION_DIFFEREE_XML pfnDiffere = pst->eType == eTYPEPROP_ELEMENT
                                                           ? XmlObjectDetail::pfnCreationDifferee(pst->pfnCreation)
                                                           : nullptr;
                if (pfnDiffere) {
                    pcl = pfnDiffere(piNoeud, pFils, pszTexte, pst->eType, this, pst->pszNom, clBrouillon);
                } else {
                    // The object of the child just named, asked for from the
                    // same place of the walk.
                    INoeudXML* piFils = nullptr;
                    piNoeud->vpGetFilsElement(pPrecedent, nullptr, nullptr, nullptr, &piFils);
                    if (piFils) {
                        pcl = pst->pfnCreation(piFils, pst->eType, this, pst->pszNom);
                        if (pcl && pcl->vbNoeudDifferable()) {
                            pcl->DiffereNoeud(piNoeud);
                        } else if (CXmlObjectMulti* pclMulti = pcl ? pcl->vpclGetXmlObjectMulti() : nullptr) {
                            pclMulti->_DiffereNoeudProprietes(piNoeud);
                        }
                        piFils->ReleaseRef();
                    }
                }
                if (pcl) _AjouteLigne(pst, pcl);
            }
            pPrecedent = pFils;
        }
        return;
    }
    // From child to next sibling: a child by position would walk the list
    // from its start each time.
    for (INoeudXML* piFils = piNoeud->piGetFils(0); piFils;) {
        if (piFils->eGetType() == INoeudXML::eTYPE_ELEMENT)
            _LitNoeud(piNoeud, piFils->vpszGetPrefixe(), piFils->pszGetNom(), piFils);
        INoeudXML* piSuivant = piFils->piGetFrereSuivant(-1, nullptr);
        piFils->ReleaseRef();
        piFils = piSuivant;
    }
}

void CXmlObjectMulti::_DiffereNoeudProprietes(INoeudXML* piParent) {
    INoeudXML* piNoeud = _piNoeudTenu();
    if (!piNoeud || !piParent) return;
    const void* pJeton = piNoeud->vpGetJeton();
    if (!pJeton) return;
    const CMapProprietes::CTabEntrees& tab = m_mapProprietes.tabEntrees();
    for (const CMapProprietes::SEntree& e : tab) {
        for (int i = 0, n = CMapProprietes::s_nNbObjets(e); i < n; ++i) {
            CXmlObject* p = CMapProprietes::s_pclObjet(e, i);
            if (p->vpclGetXmlObjectMulti() || !p->bNoeudReportable(piNoeud)) return;
        }
    }
    for (const CMapProprietes::SEntree& e : tab)
        for (int i = 0, n = CMapProprietes::s_nNbObjets(e); i < n; ++i)
            CMapProprietes::s_pclObjet(e, i)->ReporteNoeud(piParent, pJeton);
    DiffereNoeud(piParent);
}

const CMapProprietes::SEntree* CXmlObjectMulti::_pGetEntree(const char* pszNom) const {
    // By the name, else by the name of the description's row it finds.
    if (const CMapProprietes::SEntree* e = m_mapProprietes.pGetEntree(pszNom)) return e;
    const stXmlPropriete* pst = pszNom ? _pclFindInDescription(nullptr, pszNom) : nullptr;
    return pst && pst->pszNom && strcmp(pst->pszNom, pszNom) != 0 ? m_mapProprietes.pGetEntree(pst->pszNom) : nullptr;
}

CXmlObjectListe* CXmlObjectMulti::pclGetListe(const char* pszNom) const {
    const CMapProprietes::SEntree* e = _pGetEntree(pszNom);
    return e ? m_mapProprietes.pclListeEntree(static_cast<size_t>(e - m_mapProprietes.tabEntrees().data())) : nullptr;
}

CXmlObjectListe* CXmlObjectMulti::pclCreateListe(const char* pszNom) {
    auto* pcl = new CXmlObjectListe(pszNom);
    pcl->AddRef();
    m_mapProprietes.Ajoute(pcl);
    return pcl;
}

void CXmlObjectMulti::_vAjoutePropriete(const char* pszNom, CXmlObject* pclObjet) {
    CXmlObjectListe* pclListe = pclGetListe(pszNom);
    if (!pclListe) pclListe = pclCreateListe(pszNom);
    pclListe->Ajoute(pclObjet);
}

CXmlObject* CXmlObjectMulti::pclGetPropriete(const char* pszNom, int nIndice) {
    // The property pclGetListe finds, read without making a list for an
    // object alone.
    const CMapProprietes::SEntree* e = _pGetEntree(pszNom);
    return e ? CMapProprietes::s_pclObjet(*e, nIndice) : nullptr;
}

CXmlObject* CXmlObjectMulti::_vpclAjouteNouveau(const char* pszNom) {
    const stXmlPropriete* pst = _pclFindInDescription(nullptr, pszNom);
    if (!pst || !pst->pfnCreation) return nullptr;
    CXmlObject* pcl = pst->pfnCreation(nullptr, pst->eType, pclGetParent(), pszNom);
    if (!pcl) return nullptr;
    // The property of the row's name (the row is the first of that name in
    // any case, so the list of that name is the row's).
    _AjouteLigne(pst, pcl);
    return pcl;
}

CXmlObject* CXmlObjectMulti::pclGetCreatePropriete(const char* pszNom, int nIndice) {
    CXmlObject* pcl = pclGetPropriete(pszNom, nIndice);
    return pcl ? pcl : _vpclAjouteNouveau(pszNom);
}

bool CXmlObjectMulti::vbCreateXml(INoeudXML* piNoeud, int bAttache, CXError& clErreur) {
    bool b = true;
    const std::vector<CXmlObjectListe*> tab = m_mapProprietes.tabListes();
    for (CXmlObjectListe* p : tab) {
        if (!p->vbCreateXml(piNoeud, bAttache, clErreur)) b = false;
    }
    if (b && bAttache) SetNoeud(piNoeud);
    return b;
}

bool CXmlObjectMulti::vbApplyToXml(CXError& clErreur) {
    bool b = false;
    const std::vector<CXmlObjectListe*> tab = m_mapProprietes.tabListes();
    for (CXmlObjectListe* p : tab) {
        if (p->vbApplyToXml(piGetNoeud(), clErreur)) b = true;
    }
    return b;
}

void CXmlObjectMulti::vAssign(CXmlObjectMulti* pclSource) {
    if (!pclSource || pclSource == this) return;
    SetNoeud(nullptr);
    SetType(pclSource->eGetType());
    m_pstTable = pclSource->m_pstTable;
    m_nNbLignes = pclSource->m_nNbLignes;
    m_mapProprietes.Vide(0);
    for (CXmlObjectListe* p : pclSource->m_mapProprietes.tabListes()) m_mapProprietes.Ajoute(p->vpclClone(this));
}

bool CXmlObjectMulti::vbEstObjetTemporaire() {
    for (CXmlObjectListe* p : m_mapProprietes.tabListes()) {
        if (!p->vbEstObjetTemporaire()) return false;
    }
    return true;
}

void CXmlObjectMulti::vNotifieAjout(CXmlObjectMulti*) {
    if (pclGetParent()) pclGetParent()->vNotifieModif();
}
void CXmlObjectMulti::vNotifieModif() {
    if (pclGetParent()) pclGetParent()->vNotifieModif();
}
void CXmlObjectMulti::vNotifieSuppr() {
    if (pclGetParent()) pclGetParent()->vNotifieModif();
}

void CXmlObjectMulti::_vRAZ(CCtxInfo*, CXError*) {
    m_clUpdates.ClearOps();
    m_mapProprietes.Vide(0);
}

void CXmlObjectMulti::SetPropriete(const char* pszNom, int nIndice, const wchar_t* pszTexte) {
    CXmlObject* pcl = pclGetCreatePropriete(pszNom, nIndice);
    if (!pcl) return;
    CXErrorModule clErreur;
    pcl->vbSet(pszTexte, clErreur);
}

void CXmlObjectMulti::SetPropriete(const char* pszNom, int nIndice, CXmlObject* pclSource, CXError& clErreur) {
    CXYString<wchar_t> s;
    if (!pclSource || !pclSource->vbGet(s, clErreur)) s = CXYString<wchar_t>(L"");
    SetPropriete(pszNom, nIndice, s.pszGet());
}

eTypePropXML CXmlObjectMulti::eGetXmlType(const char* pszNom) const {
    if (!pszNom) return eTYPEPROP_ELEMENT;
    for (unsigned i = 0; i < m_nNbLignes; ++i) {
        if (m_pstTable[i].pszNom && strcasecmp(m_pstTable[i].pszNom, pszNom) == 0) return m_pstTable[i].eType;
    }
    return eTYPEPROP_ELEMENT;
}

CXYString<wchar_t> CXmlObjectMulti::_clSupprimeRCDebut(const CXYString<wchar_t>& s) {
    if (!s.pGetData()) return s;
    const wchar_t* p = s.pszGet();
    const int nLong = s.nGetLength();
    int i = 0;
    while (i < nLong && (p[i] == L'\t' || p[i] == L'\n' || p[i] == L'\r' || p[i] == L' ' || std::iswspace(p[i]))) ++i;
    if (i == 0) return s;
    CXYString<wchar_t> r;
    r.nAffecteConversion(p + i, nLong - i);
    if (!r.pGetData()) r = L"";
    return r;
}

CXmlObjectMulti& CXmlObjectMulti::operator=(const CXmlObjectMulti& clSource) {
    if (&clSource != this) vAssign(const_cast<CXmlObjectMulti*>(&clSource));
    return *this;
}
