#include "host/db/moteur/JointureDB.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/abi/IExpEvaluable.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/ISQLFilter.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/db/moteur/AccesDonneesDB.h"

namespace kvdb {

CJointureDB::CJointureDB(IDataAccess* piGauche, IDataAccess* piDroite, int nJointure, bool bProduit)
    : CAccesVueDB(bProduit ? L"PRODUIT" : L"JOINTURE", 1), m_piGauche(piGauche), m_piDroite(piDroite),
      m_nJointure(nJointure), m_bProduit(bProduit) {
    m_piGauche->AddRef();
    m_piDroite->AddRef();
}

CJointureDB::~CJointureDB() {
    if (m_piFiltre) m_piFiltre->dwRelease();
    m_piGauche->dwRelease();
    m_piDroite->dwRelease();
}

CJointureDB* CJointureDB::pCree(IEnumInfoRubrique* piEnum, IDataAccess* piGauche, IDataAccess* piDroite,
                               bool bProduit) {
    if (!piGauche || !piDroite) return nullptr;
    int nJointure = piEnum && !bProduit ? piEnum->eGetOptionJointure() : 0;
    if (nJointure == 4) nJointure = 0;
    if (nJointure < 0 || nJointure > 5) return nullptr;
    auto* p = new CJointureDB(piGauche, piDroite, nJointure, bProduit);
    try {
        unsigned n = 0;
        while (IInfoRubrique* pi = piEnum ? piEnum->piEnumRubriqueInvisibleEtOUT(n) : nullptr) {
            if (p->nChercheColonne(pi->pszGetNomFichier(), pi->pszGetNomRubrique()) < 0 &&
                p->nChercheColonne(pi->pszGetNomFichier(), pi->pszGetNomRubriqueOriginale()) < 0) {
                p->dwRelease();
                return nullptr;
            }
        }
    } catch (CXError&) {
        p->dwRelease();
        return nullptr;
    }
    return p;
}

int CJointureDB::nAjouteDepuis(int nCote, const wchar_t* pszFichier, const wchar_t* pszNom) {
    IDataAccess* pi = nCote == 0 ? m_piGauche : m_piDroite;
    IItemData* piItem = (pszFichier && *pszFichier)
                            ? pi->vpiQuery_GetItemData(pszFichier, pszNom, static_cast<IDataAccessE::eITEMSEARCHLEVEL>(0))
                            : pi->piGetItemData(pszNom);
    if (!piItem) return -1;
    SColonneVue c;
    c.sNom = piItem->pszGetNom();
    if (CAccesVueDB* pv = pVueDe(pi)) {
        // A column of a nested view keeps its own file name.
        int n = pv->nChercheColonne(pszFichier, pszNom);
        if (n >= 0) c = pv->Colonnes()[n];
        // The columns of a view read as a table are named by the view.
        if (pv->bTableDeRequete()) c.sFichier = pv->sNom();
    } else {
        const wchar_t* psz = pi->pszGetAliasNameInQuery();
        c.sFichier = psz ? psz : L"";
        if (IItem* it = piItem->piGetItem()) {
            c.nType = it->nGetTypeRubrique();
            c.dwPliage = it->dwGetCollation();
        }
    }
    // The same item found again under another name is the same column.
    for (size_t i = 0; i < m_tabSources.size(); ++i)
        if (m_tabSources[i].second == piItem) return static_cast<int>(i);
    m_tabSources.emplace_back(nCote, piItem);
    return nAjouteColonne(std::move(c));
}

int CJointureDB::nChercheColonne(const wchar_t* pszFichier, const wchar_t* pszNom) {
    int n = CAccesVueDB::nChercheColonne(pszFichier, pszNom);
    if (n >= 0) return n;
    n = nAjouteDepuis(0, pszFichier, pszNom);
    return n >= 0 ? n : nAjouteDepuis(1, pszFichier, pszNom);
}

void CJointureDB::ToutesColonnes() {
    for (IDataAccess* pi : {m_piGauche, m_piDroite}) {
        if (CAccesVueDB* pv = pVueDe(pi)) {
            pv->ToutesColonnes();
            std::vector<SColonneVue> tab = pv->Colonnes();
            for (const SColonneVue& c : tab) nChercheColonne(c.sFichier.c_str(), c.sNom.c_str());
        } else if (CAccesDonneesDB* pt = pTableDe(pi)) {
            const STable& t = pt->Base()->Schema().tabTables[pt->nTable()];
            for (const SRubrique& r : t.tabRubriques) nChercheColonne(pi->pszGetAliasNameInQuery(), r.sNom.c_str());
        }
    }
}

IItemData* CJointureDB::piItemCleColonne(int nColonne) {
    if (nColonne < 0 || nColonne >= static_cast<int>(m_tabSources.size())) return nullptr;
    IItemData* pi = m_tabSources[nColonne].second;
    return pi->nGetTypeCle() != 0 ? pi : nullptr;
}

bool CJointureDB::bValeurColonne(int nColonne, CAny* pclValeur) {
    if (nColonne < 0 || nColonne >= static_cast<int>(m_tabSources.size())) return false;
    auto [nCote, piItem] = m_tabSources[nColonne];
    // A side with no current record (the inner side before it is read, a
    // correlated sub-query evaluated while the inner filter is set up)
    // gives NULL, as a NULL-extended side does.
    IDataAccess* piCote = nCote == 0 ? m_piGauche : m_piDroite;
    if ((nCote == 0 ? m_bGaucheNul : m_bDroiteNul) || piCote->bGetHEnDehors()) {
        pclValeur->__SetType(ANYTYPE_VIDE);
        pclValeur->AjouteFlags(ANY_FLAGS);
        return true;
    }
    return piItem->bGetValeur(pclValeur, -1, 0);
}

std::string CJointureDB::sIdentiteDe(IDataAccess* pi, int64_t nOrdinal) {
    // A record is told by its table under its alias and its number: the
    // same numbers in two tables are two records, and so are the records
    // of one table read under two aliases (the halves of a self FULL join).
    if (CAccesDonneesDB* pt = pTableDe(pi)) {
        std::string s;
        s_AjouteIdentiteTable(s, pi, pt);
        return s;
    }
    std::string s;
    if (CAccesVueDB* pv = pVueDe(pi)) {
        s = "(";
        s += pv->sIdentite();
        s += ")";
    } else {
        s = "#";
        s += std::to_string(nOrdinal);
    }
    return s;
}

std::string CJointureDB::sIdentite() {
    return (m_bGaucheNul ? std::string("-") : sIdentiteDe(m_piGauche, 0)) + "," +
           (m_bDroiteNul ? std::string("-") : sIdentiteDe(m_piDroite, m_nOrdinalDroite));
}

void CJointureDB::TrouveTablesCotes() {
    if (m_bTablesCotes) return;
    m_ptGauche = pTableDe(m_piGauche);
    m_ptDroite = pTableDe(m_piDroite);
    m_bTablesCotes = true;
    if (m_ptGauche && m_ptDroite) {
        s_AjouteAliasIdentite(m_sAliasGauche, m_piGauche, m_ptGauche);
        s_AjouteAliasIdentite(m_sAliasDroite, m_piDroite, m_ptDroite);
        m_bAliasPaire =
            m_sAliasGauche.find('\x1F') == std::string::npos && m_sAliasDroite.find('\x1F') == std::string::npos;
    }
}

CIdentiteLigne CJointureDB::IdentiteSourceLigne() {
    // Two tables, both sides on a record (a keyed join's rows): the two
    // records kept as numbers, the text written when asked.
    TrouveTablesCotes();
    if (m_bAliasPaire && !m_bGaucheNul && !m_bDroiteNul)
        return CIdentiteLigne::Paire(m_sAliasGauche, m_ptGauche->nTable(), m_ptGauche->nIdentite(), m_sAliasDroite,
                                     m_ptDroite->nTable(), m_ptDroite->nIdentite());
    return CIdentiteLigne(sIdentiteSource());
}

std::string CJointureDB::sIdentiteSource() {
    // The records of both sides, whatever the order the join reads them
    // in; a side that cannot tell its records leaves the pair untold.
    // Two tables (a keyed join's rows): both written into the one string,
    // then put in order.
    TrouveTablesCotes();
    CAccesDonneesDB* ptGauche = m_ptGauche;
    CAccesDonneesDB* ptDroite = m_ptDroite;
    if (ptGauche && ptDroite && !m_bGaucheNul && !m_bDroiteNul) {
        // Each side written into its own kept buffer, then the two copied
        // once, in order, into the string handed back (one allocation).
        thread_local std::string tl_sGauche, tl_sDroite;
        tl_sGauche.clear();
        tl_sDroite.clear();
        s_AjouteIdentiteTable(tl_sGauche, m_piGauche, ptGauche);
        s_AjouteIdentiteTable(tl_sDroite, m_piDroite, ptDroite);
        if (tl_sGauche.find('\x1F') == std::string::npos && tl_sDroite.find('\x1F') == std::string::npos) {
            const bool bDroiteAvant = tl_sDroite < tl_sGauche;
            const std::string& a = bDroiteAvant ? tl_sDroite : tl_sGauche;
            const std::string& b = bDroiteAvant ? tl_sGauche : tl_sDroite;
            std::string s;
            s.reserve(a.size() + 1 + b.size());
            s += a;
            s += '\x1F';
            s += b;
            return s;
        }
    }
    const std::string g = m_bGaucheNul ? std::string("-") : s_sIdentiteSource(m_piGauche);
    const std::string d = m_bDroiteNul ? std::string("-") : s_sIdentiteSource(m_piDroite);
    if (g.empty() || d.empty()) return std::string();
    // One record a side (the usual case): the two in order, no list built.
    if (g.find('\x1F') == std::string::npos && d.find('\x1F') == std::string::npos) {
        const std::string& a = g < d ? g : d;
        const std::string& b = g < d ? d : g;
        std::string s;
        s.reserve(a.size() + 1 + b.size());
        s += a;
        s += '\x1F';
        s += b;
        return s;
    }
    std::vector<std::string> tab;
    for (const std::string* ps : {&g, &d}) {
        size_t n = 0;
        for (size_t i = 0; i <= ps->size(); ++i)
            if (i == ps->size() || (*ps)[i] == '\x1F') {
                tab.push_back(ps->substr(n, i - n));
                n = i + 1;
            }
    }
    std::sort(tab.begin(), tab.end());
    std::string s;
    for (const std::string& t : tab) s += (s.empty() ? "" : "\x1F") + t;
    return s;
}

void CJointureDB::SetFiltreJoin(IExpEvaluable* piFiltre) {
    if (piFiltre) piFiltre->AddRef();
    if (m_piFiltre) m_piFiltre->dwRelease();
    m_piFiltre = piFiltre;
}

void CJointureDB::xAddResetFilterEntry(IItemData* piRubrique, IDataAccess* piAcces) {
    if (!piRubrique || !piAcces) xErreur(L"a reset entry needs an item and an access");
    m_tabResets.push_back({piRubrique, piAcces});
}

namespace {

// A join column's item whose value is the sides' current one, read
// without the join being on a row; the rest is the join's own item's.
class CItemEnCoursDB final : public IItemData {
public:
    // piCote: the access of the side the column is read from, whose
    // current record tells whether there is a value.
    CItemEnCoursDB(CJointureDB* pJointure, int nColonne, IItemData* piVue, IDataAccess* piCote)
        : m_pJointure(pJointure), m_nColonne(nColonne), m_piVue(piVue), m_piCote(piCote) {}
    int nColonne() const { return m_nColonne; }
    IItem* piGetItem() override { return m_piVue->piGetItem(); }
    IDataAccess* piGetDataAccess() override { return m_piCote; }
    void vxConvertitCle(CAny* pclSortie, const CAny* pclValeur, unsigned nMode) override {
        m_piVue->vxConvertitCle(pclSortie, pclValeur, nMode);
    }
    int nGetTypeCle() override { return m_piVue->nGetTypeCle(); }
    bool bSetValeur(int nIndice, const CAny* pclValeur) override { return m_piVue->bSetValeur(nIndice, pclValeur); }
    void vxCopieDe(IItemData* piSource) override { m_piVue->vxCopieDe(piSource); }
    void vGetValeurDefaut(CAny* pclValeur) override { m_piVue->vGetValeurDefaut(pclValeur); }
    void* hGetCle() override { return nullptr; }
    const wchar_t* pszGetNom() override { return m_piVue->pszGetNom(); }
    bool bGetValeur(CAny* pclValeur, int, unsigned) override {
        return m_pJointure->bValeurColonne(m_nColonne, pclValeur);
    }
    int vnApresLecture(int) override { return 0; }
    void* hGetHandleVM() override { return nullptr; }
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bParcourable() override { return false; }
    ILocale* piGetCollateur() override { return m_piVue->piGetCollateur(); }

private:
    CJointureDB* m_pJointure;
    int m_nColonne;
    IItemData* m_piVue;
    IDataAccess* m_piCote;
};

void LibereItemEnCours(IItemData* pi) { delete static_cast<CItemEnCoursDB*>(pi); }

}  // namespace

IItemData* CJointureDB::piItemEnCours(const wchar_t* pszFichier, const wchar_t* pszNom) {
    const int n = nChercheColonne(pszFichier, pszNom);
    IItemData* piVue = piItemColonne(n);
    if (!piVue) return nullptr;
    for (auto& p : m_tabItemsEnCours)
        if (static_cast<CItemEnCoursDB*>(p.get())->nColonne() == n) return p.get();
    IDataAccess* piCote = static_cast<size_t>(n) < m_tabSources.size() && m_tabSources[n].first == 1 ? m_piDroite
                                                                                                       : m_piGauche;
    m_tabItemsEnCours.emplace_back(new CItemEnCoursDB(this, n, piVue, piCote), LibereItemEnCours);
    return m_tabItemsEnCours.back().get();
}

CAccesVueDB* CJointureDB::pCopieContexte(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) {
    IDataAccess* piGauche = s_xpiCopieAcces(m_piGauche, pclCopies, piInfo, nOptions);
    IDataAccess* piDroite = nullptr;
    try {
        piDroite = s_xpiCopieAcces(m_piDroite, pclCopies, piInfo, nOptions);
    } catch (...) {
        piGauche->dwRelease();
        throw;
    }
    // The new join takes its own references on the copies.
    auto* p = new CJointureDB(piGauche, piDroite, m_nJointure, m_bProduit);
    piGauche->dwRelease();
    piDroite->dwRelease();
    try {
        // The columns in the same order, each from the same side.
        for (size_t i = 0; i < m_tabColonnes.size(); ++i) {
            const SColonneVue& c = m_tabColonnes[i];
            if (p->nAjouteDepuis(m_tabSources[i].first, c.sFichier.c_str(), c.sNom.c_str()) != static_cast<int>(i) &&
                p->nAjouteDepuis(m_tabSources[i].first, nullptr, m_tabSources[i].second->pszGetNom()) !=
                    static_cast<int>(i))
                xErreur(L"a column of the join is not in the copy of its side");
            p->m_tabColonnes[i] = c;
        }
        if (m_piFiltre) {
            IExpEvaluable* pf = m_piFiltre->vxpiCopyContext(pclCopies, piInfo, nOptions);
            if (pf) {
                pf->xInit(p);
                p->SetFiltreJoin(pf);
            }
        }
        // A reset entry of the inner side: the same item of the copied side.
        for (const SReset& r : m_tabResets) {
            IDataAccess* piAcces = r.piAcces == m_piDroite ? piDroite : r.piAcces == m_piGauche ? piGauche : nullptr;
            // The item's access is a side, or a table within a side (found
            // in the copies by its alias).
            IDataAccess* piSource = r.piRubrique->piGetDataAccess();
            const wchar_t* pszNom = r.piRubrique->pszGetNom();
            IItemData* piItem = nullptr;
            if (piSource == m_piGauche || piSource == m_piDroite) {
                piItem = (piSource == m_piGauche ? piGauche : piDroite)->piGetItemData(pszNom);
            } else if (piSource) {
                const wchar_t* pszAlias = piSource->pszGetAliasNameInQuery();
                const auto niveau = static_cast<IDataAccessE::eITEMSEARCHLEVEL>(0);
                piItem = piGauche->vpiQuery_GetItemData(pszAlias, pszNom, niveau);
                if (!piItem) piItem = piDroite->vpiQuery_GetItemData(pszAlias, pszNom, niveau);
            }
            if (!piAcces || !piItem) xErreur(L"a reset entry of the join is not in the copy of its sides");
            p->m_tabResets.push_back({piItem, piAcces});
        }
    } catch (...) {
        p->dwRelease();
        throw;
    }
    return p;
}

void CJointureDB::vxResetFilter(int n) {
    CAccesVueDB::vxResetFilter(n);
    if (n != 0) return;
    m_piGauche->vxResetFilter(0);
    m_piDroite->vxResetFilter(0);
}

void CJointureDB::xAddResetFilterEntry_OldQueryOptimizer(IDataAccess*, IItemData* piEtranger, IDataAccess* piAccesJoint,
                                                          IItemData*, int, IDataAccess*) {
    xAddResetFilterEntry(piEtranger, piAccesJoint);
}

namespace {

// An integer value's type and bytes; false for any other value and NULL.
bool bOctetsEntierJointure(const CAny& v, int* pnType, uint64_t* pnOctets) {
    const int nType = v.nGetTypeCode();
    if (nType < ANYTYPE_KLBOOL || nType > ANYTYPE_KLI8 || v.bIsNull()) return false;
    const void* p = nullptr;
    TAILLEANY n = 0;
    if (v.nGetDataAdr(&p) != 0 || v.nGetDataSize(&n) != 0 || !p || n <= 0 || n > 8) return false;
    uint64_t x = 0;
    std::memcpy(&x, p, static_cast<size_t>(n));
    *pnType = nType;
    *pnOctets = x;
    return true;
}

}  // namespace

void CJointureDB::SReset::Reconstruit(const CAny* pclValeur) {
    if (pclValeur && pTableInterieure) {
        ISQLFilter* pi = pTableInterieure->piGetFilter();
        if (pi && pi->xbResetJointureValeur(piRubrique, *pclValeur)) return;
    }
    piAcces->vxResetFilter(1);
}

void CJointureDB::ReconstruitFiltresInterieurs() {
    // The inner access rebuilds its filter when an outer item it depends
    // on changed, and every time when the value has no form to tell.
    for (SReset& r : m_tabResets) {
        if (!r.bItemTableCherche) {
            r.pItemTable = dynamic_cast<CItemDataDB*>(r.piRubrique);
            auto* pv = r.pItemTable ? nullptr : dynamic_cast<CItemVueDB*>(r.piRubrique);
            if (pv && pv->pVue() == this && pv->nColonne() >= 0 &&
                static_cast<size_t>(pv->nColonne()) < m_tabSources.size()) {
                r.nColonne = pv->nColonne();
                r.pItemTable = dynamic_cast<CItemDataDB*>(m_tabSources[static_cast<size_t>(r.nColonne)].second);
            }
            r.pTableInterieure = dynamic_cast<CAccesDonneesDB*>(r.piAcces);
            r.bItemTableCherche = true;
        }
        // A column of this join reads its side's item while the join and
        // that side are on a row (else bValeurColonne's NULL, below).
        bool bDirecte = r.pItemTable != nullptr;
        if (bDirecte && r.nColonne >= 0) {
            const int nCote = m_tabSources[static_cast<size_t>(r.nColonne)].first;
            IDataAccess* piCote = nCote == 0 ? m_piGauche : m_piDroite;
            bDirecte = !m_bEnDehors && !(nCote == 0 ? m_bGaucheNul : m_bDroiteNul) && !piCote->bGetHEnDehors();
        }
        if (bDirecte) {
            // An integer of a table's item (the usual join key), told by
            // its kind (a negative type, which no CAny type code is) and
            // its value.
            thread_local SValeur tl_valeur;
            if (r.pItemTable->bValeurCourante(&tl_valeur) &&
                (tl_valeur.eGenre == EGenre::Entier || tl_valeur.eGenre == EGenre::NonSigne)) {
                const bool bSigne = tl_valeur.eGenre == EGenre::Entier;
                const int nType = bSigne ? -1 : -2;
                const uint64_t nOctets = bSigne ? static_cast<uint64_t>(tl_valeur.nEntier) : tl_valeur.nNonSigne;
                if (r.bMemeEntier(nType, nOctets)) continue;
                // The value as the item gives it (CItemDataDB::bGetValeur),
                // this call's own: the filter's reset may read other joins.
                CAny clValeur;
                ValeurVersAny(tl_valeur, &clValeur);
                r.NoteEntier(nType, nOctets, &clValeur);
                continue;
            }
        }
        CAny v;
        const bool bValeur = r.piRubrique->bGetValeur(&v, -1, 0);
        int nType = 0;
        uint64_t nOctets = 0;
        if (bValeur && bOctetsEntierJointure(v, &nType, &nOctets)) {
            // An integer (the usual join key): compared as it is.
            r.NoteEntier(nType, nOctets, &v);
            continue;
        }
        std::string s;
        const bool bForme = bValeur && bAjouteFormeValeur(s, v, 0, 0, false);
        if (!bForme || !r.bLue || r.bEntier || s != r.sDerniere) {
            r.Reconstruit(bValeur ? &v : nullptr);
            r.sDerniere = std::move(s);
            r.bEntier = false;
            r.bLue = true;
        }
    }
}

void CJointureDB::DebutInterieur() {
    m_bGaucheTrouve = false;
    ReconstruitFiltresInterieurs();
    m_nOrdinalDroite = 0;
    m_piDroite->xParseFirst(nullptr, 0);
}

void CJointureDB::FinInterieur() {
    // The place of the last row in the inner read tells a right row of an
    // access that has no record identity of its own.
    m_nOrdinalDroite = 0;
    if (!pTableDe(m_piDroite) && !pVueDe(m_piDroite)) {
        int64_t n = 0;
        for (m_piDroite->xParseFirst(nullptr, 0); !m_piDroite->bGetHEnDehors(); m_piDroite->xParseNext(nullptr, 0, 0))
            ++n;
        m_nOrdinalDroite = n - 1;
    }
    m_piDroite->xParseLast(nullptr, 0);
}

void CJointureDB::PrecedentDroite() {
    m_piDroite->xParsePrevious(nullptr, 0, 0);
    --m_nOrdinalDroite;
}

bool CJointureDB::bPaireRetenue() {
    if (!m_piFiltre) return true;
    CAny v;
    xEvalue(m_piFiltre, &v);
    return bVrai(v);
}

bool CJointureDB::bProchain(bool bAvancer) {
    for (;;) {
        if (m_nPhase == 0) {
            if (m_bExtension) {
                m_bExtension = false;
                m_bDroiteNul = false;
                bAvancer = false;
                m_piGauche->xParseNext(nullptr, 0, 0);
                if (m_piGauche->bGetHEnDehors()) {
                    m_nPhase = 1;
                    continue;
                }
                DebutInterieur();
                continue;
            }
            if (bAvancer) {
                m_piDroite->xParseNext(nullptr, 0, 0);
                ++m_nOrdinalDroite;
            }
            bAvancer = true;
            const bool bPaires = m_nJointure == 1 || m_nJointure == 2;
            while (!m_piDroite->bGetHEnDehors()) {
                if (bPaires) {
                    // Full and right joins: the filter is the pair condition.
                    if (bPaireRetenue()) {
                        m_bGaucheTrouve = true;
                        m_setDroiteTrouves.insert(sIdentiteDe(m_piDroite, m_nOrdinalDroite));
                        return true;
                    }
                } else {
                    // The inner read decides the match; the filter tests the
                    // joined row.
                    m_bGaucheTrouve = true;
                    if (m_nJointure == 5) break;
                    if (bPaireRetenue()) return true;
                }
                m_piDroite->xParseNext(nullptr, 0, 0);
                ++m_nOrdinalDroite;
            }
            if (!m_bGaucheTrouve && (m_nJointure == 1 || m_nJointure == 3 || m_nJointure == 5)) {
                // The left row completed with NULLs, tested by the filter
                // too, except for a full join whose filter paired nothing.
                m_bDroiteNul = true;
                m_bExtension = true;
                if (m_nJointure == 1 || bPaireRetenue()) return true;
                continue;
            }
            m_bExtension = true;  // no row for it: straight on to the next left row
            m_bDroiteNul = false;
            continue;
        }
        if (m_nPhase == 1) {
            if (m_nJointure != 1 && m_nJointure != 2) break;
            m_nPhase = 3;
            m_bGaucheNul = true;
            m_bDroiteNul = false;
            m_piDroite->vxResetFilter(1);
            m_nOrdinalDroite = 0;
            m_piDroite->xParseFirst(nullptr, 0);
            bAvancer = false;
        }
        if (m_nPhase == 3) {
            if (bAvancer) {
                m_piDroite->xParseNext(nullptr, 0, 0);
                ++m_nOrdinalDroite;
            }
            while (!m_piDroite->bGetHEnDehors()) {
                if (!m_setDroiteTrouves.count(sIdentiteDe(m_piDroite, m_nOrdinalDroite))) return true;
                m_piDroite->xParseNext(nullptr, 0, 0);
                ++m_nOrdinalDroite;
            }
        }
        break;
    }
    m_nPhase = 2;
    return false;
}

int64_t CJointureDB::xllHNbEnr(unsigned nMode, unsigned nOptions) {
    if (!m_bEnLecture) return CAccesVueDB::xllHNbEnr(nMode, nOptions);
    const int64_t nGauche = m_piGauche->xllHNbEnr(nMode, nOptions);
    const int64_t nDroite = m_piDroite->xllHNbEnr(nMode, nOptions);
    if (nGauche < 0 || nDroite < 0) return -1;
    if (nGauche != 0 && nDroite > INT64_MAX / nGauche) return INT64_MAX;
    return nGauche * nDroite;
}

namespace {

// Marks the join as looking for a row while it is in scope.
class CEnLecture {
public:
    explicit CEnLecture(bool& b) : m_b(b), m_bAvant(b) { m_b = true; }
    ~CEnLecture() { m_b = m_bAvant; }
    CEnLecture(const CEnLecture&) = delete;
    CEnLecture& operator=(const CEnLecture&) = delete;

private:
    bool& m_b;
    bool m_bAvant;
};

}  // namespace

bool CJointureDB::bLitPremier(bool bArriere) {
    CEnLecture lecture(m_bEnLecture);
    m_setDroiteTrouves.clear();
    m_bGaucheNul = m_bDroiteNul = m_bExtension = false;
    m_nPhase = 0;
    for (SReset& r : m_tabResets) r.bLue = false;
    // The join's columns answer while the first pair is looked for: the
    // inner side's filter may read the outer side through them.
    m_bEnDehors = false;
    return bArriere ? bDernier() : bProchainDepuisDebut();
}

bool CJointureDB::bLitSuivant(bool bArriere) {
    if (m_nPhase == 2) return false;
    CEnLecture lecture(m_bEnLecture);
    return bArriere ? bPrecedent() : bProchain(true);
}

bool CJointureDB::bDernier() {
    if (m_nJointure == 1 || m_nJointure == 2) {
        // The right rows no pair used come last: the pairs are read once
        // forwards to know them.
        for (bool b = bProchainDepuisDebut(); b && m_nPhase == 0; b = bProchain(true)) {
        }
        m_bGaucheNul = true;
        m_bDroiteNul = m_bExtension = false;
        m_nPhase = 3;
        m_piDroite->vxResetFilter(1);
        FinInterieur();
        if (bDroiteNonTrouvee(false)) return true;
        m_bGaucheNul = false;
        m_nPhase = 0;
    }
    m_piGauche->xParseLast(nullptr, 0);
    return bEntreGaucheArriere();
}

bool CJointureDB::bProchainDepuisDebut() {
    m_piGauche->xParseFirst(nullptr, 0);
    if (m_piGauche->bGetHEnDehors()) {
        m_nPhase = 1;
        return bProchain(false);
    }
    DebutInterieur();
    return bProchain(false);
}

bool CJointureDB::bDroiteNonTrouvee(bool bReculer) {
    if (bReculer) PrecedentDroite();
    while (!m_piDroite->bGetHEnDehors()) {
        if (!m_setDroiteTrouves.count(sIdentiteDe(m_piDroite, m_nOrdinalDroite))) return true;
        PrecedentDroite();
    }
    return false;
}

bool CJointureDB::bPaireArriere(bool bReculer) {
    if (bReculer) PrecedentDroite();
    for (; !m_piDroite->bGetHEnDehors(); PrecedentDroite()) {
        if (bPaireRetenue()) {
            m_bGaucheTrouve = true;
            return true;
        }
    }
    return false;
}

bool CJointureDB::bEntreGaucheArriere() {
    // The rows of one left row backwards: its NULL-completed row (which
    // reads after its pairs), then its pairs from the last.
    m_bGaucheNul = false;
    m_nPhase = 0;
    for (; !m_piGauche->bGetHEnDehors(); m_piGauche->xParsePrevious(nullptr, 0, 0)) {
        m_bDroiteNul = m_bExtension = false;
        ReconstruitFiltresInterieurs();
        FinInterieur();
        const bool bInterieur = !m_piDroite->bGetHEnDehors();
        if (m_nJointure == 5) {
            if (bInterieur) continue;
        } else if (bPaireArriere(false)) {
            return true;
        } else if (m_nJointure == 0 || m_nJointure == 2 || (m_nJointure == 3 && bInterieur)) {
            continue;
        }
        // Kinds 1, 3 and 5 without a match: the left row NULL-completed,
        // tested by the join filter except for a full join.
        m_bGaucheTrouve = false;
        m_bDroiteNul = m_bExtension = true;
        if (m_nJointure == 1 || bPaireRetenue()) return true;
    }
    m_bDroiteNul = m_bExtension = false;
    m_nPhase = 2;
    return false;
}

bool CJointureDB::bPrecedent() {
    if (m_nPhase == 3) {
        if (bDroiteNonTrouvee(true)) return true;
        m_bGaucheNul = false;
        m_nPhase = 0;
        m_piGauche->xParseLast(nullptr, 0);
        return bEntreGaucheArriere();
    }
    // On a pair: the pairs of the same left row before it; a left row's
    // NULL-completed row had no pair before it.
    if (!m_bExtension && bPaireArriere(true)) return true;
    m_piGauche->xParsePrevious(nullptr, 0, 0);
    return bEntreGaucheArriere();
}

void CJointureDB::Explique(INoeudXML* piNoeud) {
    static const wchar_t* kaGenres[] = {L"inner", L"full", L"right", L"left", L"inner", L"unmatched"};
    INoeudXML* pi = piAjouteElement(piNoeud, m_bProduit ? "product" : "join",
                                    {{"kind", kaGenres[m_nJointure]}, {"filter", m_piFiltre ? L"1" : L"0"}});
    if (!pi) return;
    m_piGauche->vExplain(pi);
    m_piDroite->vExplain(pi);
    pi->ReleaseRef();
}

}  // namespace kvdb
