#include "host/db/moteur/VueMemoireDB.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <set>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "base/abi/ICommandeSql.h"
#include "base/abi/IExpEvaluable.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/ITTableau.h"
#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "host/db/Description.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/JointureDB.h"
#include "host/db/moteur/NQUtilDB.h"
#include "host/db/moteur/UnionDB.h"

namespace kvdb {

namespace {

CAny AnyNul() {
    CAny a;
    a.__SetType(ANYTYPE_VIDE);
    a.AjouteFlags(ANY_FLAGS);
    return a;
}
CAny AnyEntier(int64_t n) {
    CAny a;
    a.__SetType(ANYTYPE_KLI8);
    a.SetValue(&n);
    return a;
}
CAny AnyReel(double d) {
    CAny a;
    a.__SetType(ANYTYPE_KLR8);
    a.SetValue(&d);
    return a;
}
CAny AnyTexte(const std::wstring& s) {
    CAny a;
    a.SetPSTRX(s.c_str());
    return a;
}

bool bNul(const CAny& v) { return v.bIsNull() || v.bIsNullBD(); }

bool bReel(const CAny& v, double* pd) {
    uint8_t n = v.nGetTypeCode();
    if (n == ANYTYPE_KLR8 || n == ANYTYPE_KLR4) return v.nGetREAL(pd) == 0;
    int64_t i = 0;
    const wchar_t* psz = nullptr;
    if (v.nGetPCWSTR(&psz) == 0 && psz) {
        wchar_t* pFin = nullptr;
        *pd = std::wcstod(psz, &pFin);
        return pFin != psz;
    }
    if (v.nGetINT_64(&i) == 0) {
        *pd = static_cast<double>(i);
        return true;
    }
    return v.nGetREAL(pd) == 0;
}

std::wstring sTexteDe(const CAny& v) {
    const wchar_t* psz = nullptr;
    uint8_t n = v.nGetTypeCode();
    if (n != ANYTYPE_KLR8 && n != ANYTYPE_KLR4 && v.nGetPCWSTR(&psz) == 0 && psz) return psz;
    // An ANSI text (the module's literals without N): code page 1252, as
    // the engine's 8-bit items hold it.
    const char* pszA = nullptr;
    if (n == ANYTYPE_KLPSTRA && v.nGetPCASTR(&pszA) == 0 && pszA) {
        CTString s;
        s.SetANSIEx(pszA, -1, 1252);
        return s.pszGet();
    }
    int64_t i = 0;
    if (n != ANYTYPE_KLR8 && n != ANYTYPE_KLR4 && v.nGetINT_64(&i) == 0) return std::to_wstring(i);
    double d = 0;
    if (v.nGetREAL(&d) == 0) {
        wchar_t sz[64];
        std::swprintf(sz, 64, L"%.17g", d);
        return sz;
    }
    return L"";
}

std::wstring sJSON(const CAny& v) {
    if (bNul(v)) return L"null";
    uint8_t n = v.nGetTypeCode();
    const wchar_t* psz = nullptr;
    if (n != ANYTYPE_KLR8 && n != ANYTYPE_KLR4 && v.nGetPCWSTR(&psz) == 0 && psz) {
        std::wstring s = L"\"";
        for (const wchar_t* p = psz; *p; ++p) {
            switch (*p) {
            case L'"': s += L"\\\""; break;
            case L'\\': s += L"\\\\"; break;
            case L'\n': s += L"\\n"; break;
            case L'\r': s += L"\\r"; break;
            case L'\t': s += L"\\t"; break;
            default:
                if (*p < 0x20) {
                    wchar_t sz[8];
                    std::swprintf(sz, 8, L"\\u%04x", static_cast<unsigned>(*p));
                    s += sz;
                } else {
                    s += *p;
                }
            }
        }
        return s + L"\"";
    }
    return sTexteDe(v);
}

bool bTypeEntier(int nType) {
    switch (nType) {
    case 3: case 4: case 5: case 8: case 9: case 24: case 25: case 26: case 27: case 36: case 38: case 42: return true;
    default: return false;
    }
}

bool bAgregat(int nOp) {
    return (nOp >= 27 && nOp <= 31) || (nOp >= 136 && nOp <= 142) || nOp == 156 || nOp == 185 || nOp == 187;
}

// Whether an expression computes over an aggregate (a sub-query's own
// aggregates are not among its operands).
bool bSurAgregat(IExpOpExpression* pe) {
    if (!pe) return false;
    bool b = pe->bIsAgregat();
    unsigned n = 0;
    while (!b) {
        IExpOpExpression* piOperande = pe->piGetOperande(n);
        if (!piOperande) break;
        b = bSurAgregat(piOperande);
        piOperande->Release();
    }
    return b;
}

// Whether a statement's item (no aggregate itself) computes over the
// statement's aggregates, as COUNT(*) + 1 does.
bool bSurAgregat(IInfoRubrique* pi) {
    IExpOpExpression* pe = pi->piGetExpOpExpression();
    if (!pe) return false;
    const bool b = bSurAgregat(pe);
    pe->Release();
    return b;
}

std::string sForme(const CAny& v, int nType, uint32_t dwPliage) {
    std::string s;
    if (!bAjouteFormeValeur(s, v, nType, dwPliage, false)) {
        CXError e(nullptr);
        e.SetSystemErrorMessage(L"a value cannot be compared");
        throw e;
    }
    return s;
}

// ---- the aggregate of one column over a group ----

struct SAgregat {
    int nOp = 0;
    int nTypeResultat = 0;
    int nTypeArgument = 0;
    bool bDistinct = false;
    int nSurNul = 0;  // JSON: 1 ABSENT ON NULL, 2 NULL ON NULL, 0 the default
    // State.
    int64_t nCompte = 0;
    int64_t nSommeEntiere = 0;
    double dSomme = 0, dMoyenne = 0, dM2 = 0;  // Welford's running mean and squares
    CAny extremum;
    std::string sFormeExtremum;
    bool bExtremum = false;
    std::wstring sTexte, sSeparateur;
    bool bSeparateur = false;
    bool bTous = true;
    std::set<std::string> setVus;

    void Ajoute(const CAny& v, const CAny* pArg2) {
        if (nOp == 31 && !bDistinct && nTypeArgument == -1) {  // COUNT(*)
            ++nCompte;
            return;
        }
        if (nOp == 185 || nOp == 187) {
            AjouteJSON(v, pArg2);
            return;
        }
        if (bNul(v)) return;
        if (bDistinct && !setVus.insert(sForme(v, nTypeArgument, 0)).second) return;
        ++nCompte;
        switch (nOp) {
        case 27: case 28: case 137: case 138: case 139: case 140: case 141: case 142: {
            double d = 0;
            if (!bReel(v, &d)) {
                CXError e(nullptr);
                e.SetSystemErrorMessage(L"a value of a numeric aggregate is not a number");
                throw e;
            }
            int64_t i = 0;
            if (nOp == 28 && bTypeEntier(nTypeResultat) && v.nGetINT_64(&i) == 0) nSommeEntiere += i;
            dSomme += d;
            double delta = d - dMoyenne;
            dMoyenne += delta / static_cast<double>(nCompte);
            dM2 += delta * (d - dMoyenne);
            break;
        }
        case 29: case 30: {
            std::string f = sForme(v, nTypeArgument, 0);
            if (!bExtremum || (nOp == 29 ? f < sFormeExtremum : f > sFormeExtremum)) {
                extremum = v;
                sFormeExtremum = std::move(f);
                bExtremum = true;
            }
            break;
        }
        case 136:
            // The separator is a constant: taken with the first value.
            if (nCompte == 1 && pArg2 && !bNul(*pArg2)) sSeparateur = sTexteDe(*pArg2);
            if (nCompte > 1) sTexte += sSeparateur;
            sTexte += sTexteDe(v);
            break;
        case 156: bTous = bTous && bVrai(v); break;
        default: break;
        }
    }

    void AjouteJSON(const CAny& v, const CAny* pArg2) {
        // JSON_ARRAYAGG is ABSENT ON NULL unless told, JSON_OBJECTAGG NULL ON
        // NULL.
        bool bAbsent = nSurNul == 1 || (nSurNul == 0 && nOp == 187);
        if (nOp == 187) {
            if (bNul(v) && bAbsent) return;
            sTexte += (nCompte++ ? L"," : L"") + sJSON(v);
            return;
        }
        if (bNul(v)) {
            CXError e(nullptr);
            e.SetSystemErrorMessage(L"a key of JSON_OBJECTAGG is NULL");
            throw e;
        }
        CAny valeur = pArg2 ? *pArg2 : AnyNul();
        if (bNul(valeur) && bAbsent) return;
        sTexte += (nCompte++ ? L"," : L"") + sJSON(AnyTexte(sTexteDe(v))) + L":" + sJSON(valeur);
    }

    CAny Resultat() const {
        switch (nOp) {
        case 31: return AnyEntier(nCompte);
        case 28:
            if (!nCompte) return AnyNul();
            return bTypeEntier(nTypeResultat) ? AnyEntier(nSommeEntiere) : AnyReel(dSomme);
        case 27: return nCompte ? AnyReel(dSomme / static_cast<double>(nCompte)) : AnyNul();
        case 29: case 30: return bExtremum ? extremum : AnyNul();
        case 136: return nCompte ? AnyTexte(sTexte) : AnyNul();
        case 138: return nCompte ? AnyReel(std::sqrt(dM2 / static_cast<double>(nCompte))) : AnyNul();
        case 141: return nCompte ? AnyReel(dM2 / static_cast<double>(nCompte)) : AnyNul();
        case 137: case 139: return nCompte > 1 ? AnyReel(std::sqrt(dM2 / static_cast<double>(nCompte - 1))) : AnyNul();
        case 140: case 142: return nCompte > 1 ? AnyReel(dM2 / static_cast<double>(nCompte - 1)) : AnyNul();
        case 156: return nCompte ? AnyEntier(bTous ? 1 : 0) : AnyNul();
        case 185: return nCompte ? AnyTexte(L"{" + sTexte + L"}") : AnyNul();
        case 187: return nCompte ? AnyTexte(L"[" + sTexte + L"]") : AnyNul();
        default: return AnyNul();
        }
    }
};

// ---- a statement's result over a source ----

class CRemplissageRequete final : public CRemplissage {
public:
    struct SColonne {
        IItemData* piItem = nullptr;        // a column of the source
        IExpEvaluable* piCalcul = nullptr;  // a computed column or an aggregate's argument (one reference)
        IExpEvaluable* piArg2 = nullptr;    // an aggregate's second argument (one reference)
        // What an aggregate's state starts from (nOp 0: not an aggregate);
        // kept apart from the state, so that a column stays small.
        struct SModele {
            int nOp = 0;
            int nTypeResultat = 0;
            int nTypeArgument = 0;
            bool bDistinct = false;
            int nSurNul = 0;
            SAgregat Etat() const {
                SAgregat a;
                a.nOp = nOp;
                a.nTypeResultat = nTypeResultat;
                a.nTypeArgument = nTypeArgument;
                a.bDistinct = bDistinct;
                a.nSurNul = nSurNul;
                return a;
            }
        } modele;
        int nType = 0;
        uint32_t dwPliage = 0;
        // An item computed over the group's aggregates (COUNT(*) + 1): its
        // description, computed on the grouped rows once they are made.
        IInfoRubrique* piSurGroupe = nullptr;
    };

    CRemplissageRequete(IDataAccess* piSource, bool bGroupe) : m_piSource(piSource), m_bGroupe(bGroupe) {
        m_piSource->AddRef();
        auto* pUnion = dynamic_cast<CUnionDB*>(pVueDe(piSource));
        if (pUnion && pUnion->bParties()) m_pUnion = pUnion;
    }
    ~CRemplissageRequete() override {
        for (auto* tab : {&m_tabColonnes, &m_tabGroupe})
            for (SColonne& c : *tab) {
                if (c.piCalcul) c.piCalcul->dwRelease();
                if (c.piArg2) c.piArg2->dwRelease();
            }
        m_piSource->dwRelease();
    }

    // The column of a description item; false when the source has no such
    // item.
    bool bPrepare(IInfoRubrique* pi, SColonne* pc, SColonneVue* pv) {
        int nOp = pi->eGetOpExpression();
        pv->sFichier = pi->pszGetNomFichier() ? pi->pszGetNomFichier() : L"";
        const wchar_t* pszAlias = pi->vpszGetNomAlias();
        pv->sNom = pszAlias && *pszAlias ? pszAlias : (pi->pszGetNomRubrique() ? pi->pszGetNomRubrique() : L"");
        pv->nType = pc->nType = pi->eGetTypeNQ(m_piSource);
        pv->nTaille = pi->nGetTaillePhysique(m_piSource);
        pv->bInvisible = pi->vbIsInvisible();
        // Over the union of a statement's parts, each part computed its own
        // items (expressions and aggregates included): the k-th shown item
        // is the union's k-th column, whatever its name or expression.
        if (m_pUnion && !pv->bInvisible) {
            pc->piItem = m_pUnion->piItemColonne(m_nPositionUnion++);
            if (!pc->piItem) return false;
            pv->sFichier.clear();
            if (IItem* it = pc->piItem->piGetItem()) {
                if (!pv->nType) pv->nType = pc->nType = it->nGetTypeRubrique();
                pv->dwPliage = pc->dwPliage = it->dwGetCollation();
            }
            return true;
        }
        if (bAgregat(nOp)) {
            m_bAgregats = true;
            pv->sFichier.clear();
            // A SELECT item of an aggregate hands out its aggregate column,
            // whose computed argument is read on each record; an aggregate
            // column (a HAVING item) is its own.
            IInfoRubrique* piAgregat = pi->piGetColonneAgregat();
            if (!piAgregat) piAgregat = pi;
            pc->modele.nOp = nOp;
            pc->modele.nTypeResultat = pc->nType;
            pc->modele.nSurNul = piAgregat->eGetJSONOnNull();
            IExpOpExpression* pe = pi->piGetExpOpExpression();
            pc->modele.bDistinct =
                (nOp >= 27 && nOp <= 31 && piAgregat->eGetOption() == 0) || (pe && pe->vbCountDistinct());
            if (pe) pe->Release();
            pc->piCalcul = piAgregat->piGetNewColonneCalcule(m_piSource);
            pc->modele.nTypeArgument = pc->piCalcul ? pc->piCalcul->eGetTypeNQ() : -1;
            pc->piArg2 = piAgregat->piGetNewAggExpresion2(m_piSource);
            return true;
        }
        if (nOp != 47 && nOp >= 0 && bSurAgregat(pi)) {
            pc->piSurGroupe = pi;
            pv->sFichier.clear();
            m_bAgregats = true;
            return true;
        }
        IExpEvaluable* piCalcul = nOp == 47 || nOp < 0 ? nullptr : pi->piGetNewColonneCalcule(m_piSource);
        if (piCalcul) {
            pc->piCalcul = piCalcul;
            pv->sFichier.clear();
            return true;
        }
        const wchar_t* pszOriginal = pi->pszGetNomRubriqueOriginale();
        pc->piItem = m_piSource->vpiQuery_GetItemData(pi->pszGetNomFichier(),
                                                      pszOriginal && *pszOriginal ? pszOriginal : pi->pszGetNomRubrique(),
                                                      static_cast<IDataAccessE::eITEMSEARCHLEVEL>(0));
        if (!pc->piItem) return false;
        if (IItem* it = pc->piItem->piGetItem()) {
            if (!pv->nType) pv->nType = pc->nType = it->nGetTypeRubrique();
            pv->dwPliage = pc->dwPliage = it->dwGetCollation();
        }
        return true;
    }

    bool bPrepare(IEnumInfoRubrique* piEnum, CVueMemoireDB& vue, std::wstring* psErreur) {
        // The column of pi appended to tab, its view column in v; false, the
        // message in psErreur, when the source has no such item.
        auto bAjoute = [&](IInfoRubrique* pi, std::vector<SColonne>& tab, SColonneVue& v) {
            SColonne c;
            const bool b = bPrepare(pi, &c, &v);
            tab.push_back(std::move(c));
            if (!b) *psErreur = L"no item " + v.sNom + L" in the source";
            return b;
        };
        unsigned n = 0;
        m_tabColonnes.reserve(8);
        vue.ReserveColonnes(8);
        while (IInfoRubrique* pi = piEnum->piEnumRubriqueInvisibleEtOUT(n)) {
            SColonneVue v;
            if (!bAjoute(pi, m_tabColonnes, v)) return false;
            vue.nAjoute(std::move(v));
        }
        // Over the union of a statement's parts, each part made its own
        // groups and HAVING: the union's rows are read as they are, not
        // grouped again by the first part's GROUP BY.
        if (m_pUnion) return true;
        n = 0;
        while (IInfoRubrique* pi = piEnum->piEnumRubriqueGroupe(n)) {
            SColonneVue v;
            if (!bAjoute(pi, m_tabGroupe, v)) return false;
        }
        // What HAVING reads and the SELECT list does not show: aggregates
        // and columns computed with the groups, as hidden columns.
        n = 0;
        while (IInfoRubrique* pi = piEnum->piEnumRubriqueHaving(n)) {
            const wchar_t* pszAlias = pi->vpszGetNomAlias();
            const wchar_t* pszNom = pszAlias && *pszAlias ? pszAlias : pi->pszGetNomRubrique();
            if (vue.nChercheColonne(pi->pszGetNomFichier(), pszNom) >= 0) continue;
            SColonneVue v;
            if (!bAjoute(pi, m_tabColonnes, v)) return false;
            v.bInvisible = true;
            vue.nAjoute(std::move(v));
        }
        if (!m_tabGroupe.empty() || m_bAgregats) m_bGroupe = true;
        return true;
    }

    CAny Valeur(SColonne& c) {
        CAny v;
        LitValeur(c, &v);
        return v;
    }
    void LitValeur(SColonne& c, CAny* pv) {
        if (c.piCalcul) xEvalue(c.piCalcul, pv);
        else if (!c.piItem || !c.piItem->bGetValeur(pv, -1, 0)) *pv = AnyNul();
    }

    // The items computed over aggregates, on the grouped rows: each reads
    // the row's aggregates and grouped items (hidden columns of the view
    // when the list does not show them).
    // The view given holds the rows this fill made (its own, or the one it
    // filled in its place), the columns in this fill's order.
    void ApresRemplissage(CVueMemoireDB& vue) override {
        for (size_t i = 0; i < m_tabColonnes.size(); ++i) {
            SColonne& c = m_tabColonnes[i];
            if (!c.piSurGroupe) continue;
            // Bound to that view's items, so made for each fill.
            std::unique_ptr<IExpEvaluable, void (*)(IExpEvaluable*)> pCalcul(
                c.piSurGroupe->piGetNewColonneCalcule(&vue), [](IExpEvaluable* pi) {
                    if (pi) pi->dwRelease();
                });
            if (!pCalcul) {
                CXError e(nullptr);
                e.SetSystemErrorMessage(L"an item computed over the aggregates cannot be computed");
                throw e;
            }
            pCalcul->vRemplitTabItemDataRestant();
            vue.CalculeColonne(i, [&pCalcul](CAny* pv) { xEvalue(pCalcul.get(), pv); });
        }
    }

    void Remplit(CVueMemoireDB& vue) override {
        // Correlated columns bind what they read of the outer query now.
        m_piSource->vRemplitTabItemDataRestant();
        for (auto* tab : {&m_tabColonnes, &m_tabGroupe})
            for (SColonne& c : *tab) {
                if (c.piCalcul) c.piCalcul->vRemplitTabItemDataRestant();
                if (c.piArg2) c.piArg2->vRemplitTabItemDataRestant();
            }
        struct SGroupe {
            std::vector<CAny> valeurs;
            std::vector<SAgregat> agregats;
        };
        std::vector<SGroupe> tabGroupes;
        std::unordered_map<std::string, size_t> mapGroupes;
        // Only the first sorted rows kept, the other columns plain items
        // (reading them has no effect and cannot fail): they are read for
        // the rows kept only.
        bool bTriDAbord = !m_bGroupe && vue.bGardeTri();
        for (size_t i = 0; bTriDAbord && i < m_tabColonnes.size(); ++i)
            if (!vue.bColonneTri(i) && m_tabColonnes[i].piCalcul) bTriDAbord = false;
        // The row being read (its sort items only until it is kept), what
        // of it is read, and the table items that give their form directly.
        std::vector<CAny> lTri;
        std::vector<bool> tabLues(m_tabColonnes.size(), false);
        std::vector<CItemDataDB*> tabItemsTri(m_tabColonnes.size(), nullptr);
        for (size_t i = 0; bTriDAbord && i < m_tabColonnes.size(); ++i)
            if (vue.bColonneTri(i) && !m_tabColonnes[i].piCalcul)
                tabItemsTri[i] = dynamic_cast<CItemDataDB*>(m_tabColonnes[i].piItem);
        // The view the source is, when it is no table, found once for the
        // identity of each row (as s_sIdentiteSource finds it).
        CAccesVueDB* const pvSource = pTableDe(m_piSource) ? nullptr : pVueDe(m_piSource);
        m_piSource->xParseFirst(nullptr, 0);
        while (!m_piSource->bGetHEnDehors() && !vue.bArretDemande()) {
            if (!m_bGroupe && bTriDAbord) {
                // The sort items first: a row that cannot be among the
                // first ones kept is not read further.
                // A table's item gives its form from the record itself;
                // another column is read as a value first.
                if (lTri.size() != m_tabColonnes.size()) lTri.resize(m_tabColonnes.size());
                auto Ajoute = [&](size_t n, int nType, uint32_t dwPliage, bool bDesc, std::string& sCle) {
                    if (tabItemsTri[n] && tabItemsTri[n]->bAjouteFormeTriDirecte(sCle, nType, dwPliage, bDesc))
                        return true;
                    if (tabLues[n]) lTri[n] = CAny();
                    LitValeur(m_tabColonnes[n], &lTri[n]);
                    tabLues[n] = true;
                    return bAjouteFormeValeur(sCle, lTri[n], nType, dwPliage, bDesc);
                };
                if (!vue.bLigneTrieeEcarteeAvec(Ajoute)) {
                    for (size_t i = 0; i < m_tabColonnes.size(); ++i)
                        if (!tabLues[i]) LitValeur(m_tabColonnes[i], &lTri[i]);
                    // The values go into the view; the row's storage is
                    // kept for the next one.
                    vue.AjouteLigneTrieeGardee(lTri, [this] { return CAccesVueDB::s_sIdentiteSource(m_piSource); });
                    for (CAny& a : lTri) a = CAny();
                    tabLues.assign(m_tabColonnes.size(), false);
                }
            } else if (!m_bGroupe) {
                // Each value read straight into its place in the view's
                // storage (a value pushed in would be copied, texts and all).
                auto fSource = [this, pvSource] {
                    return pvSource ? pvSource->IdentiteSourceLigne()
                                    : CIdentiteLigne(CAccesVueDB::s_sIdentiteSource(m_piSource));
                };
                if (!vue.bGardeTri()) {
                    // Their texts held in the view's blocks, no allocation
                    // for each.
                    CAny* l = vue.pNouvelleLigne(m_tabColonnes.size());
                    CTextesTenusDB::CPortee portee(vue.TextesLignes(), l, m_tabColonnes.size());
                    for (size_t i = 0; i < m_tabColonnes.size(); ++i) LitValeur(m_tabColonnes[i], &l[i]);
                    vue.AjouteNouvelleLigne(fSource);
                } else {
                    std::vector<CAny> l(m_tabColonnes.size());
                    for (size_t i = 0; i < m_tabColonnes.size(); ++i) LitValeur(m_tabColonnes[i], &l[i]);
                    vue.AjouteLigneSource(std::move(l), fSource);
                }
            } else {
                std::string sCle;
                for (SColonne& c : m_tabGroupe) sCle += sForme(Valeur(c), c.nType, c.dwPliage);
                // Looked up before any insertion: a row of a group already
                // seen makes no node.
                auto it = mapGroupes.find(sCle);
                if (it == mapGroupes.end()) {
                    it = mapGroupes.emplace(std::move(sCle), tabGroupes.size()).first;
                    SGroupe g;
                    for (SColonne& c : m_tabColonnes) {
                        g.valeurs.push_back(c.modele.nOp || c.piSurGroupe ? CAny() : Valeur(c));
                        g.agregats.push_back(c.modele.Etat());
                    }
                    tabGroupes.push_back(std::move(g));
                }
                SGroupe& g = tabGroupes[it->second];
                for (size_t i = 0; i < m_tabColonnes.size(); ++i) {
                    SColonne& c = m_tabColonnes[i];
                    if (!c.modele.nOp) continue;
                    CAny arg = c.piCalcul ? Valeur(c) : AnyEntier(1);
                    CAny arg2;
                    if (c.piArg2) xEvalue(c.piArg2, &arg2);
                    g.agregats[i].Ajoute(arg, c.piArg2 ? &arg2 : nullptr);
                }
            }
            m_piSource->xParseNext(nullptr, 0, 0);
        }
        // Aggregates without GROUP BY give one row, even over no row. Its
        // other items are computed with the source past its end, where every
        // column reads NULL: a literal or an expression of constants keeps
        // its value, a bare column is NULL.
        if (m_bGroupe && m_tabGroupe.empty() && tabGroupes.empty()) {
            SGroupe g;
            for (SColonne& c : m_tabColonnes) {
                g.valeurs.push_back(c.modele.nOp || c.piSurGroupe ? CAny() : Valeur(c));
                g.agregats.push_back(c.modele.Etat());
            }
            tabGroupes.push_back(std::move(g));
        }
        for (SGroupe& g : tabGroupes) {
            for (size_t i = 0; i < m_tabColonnes.size(); ++i)
                if (m_tabColonnes[i].modele.nOp) g.valeurs[i] = g.agregats[i].Resultat();
            vue.AjouteLigne(std::move(g.valeurs));
        }
        m_nGroupes = tabGroupes.size();
    }

    bool bGroupe() const { return m_bGroupe; }

    // A fill that does not group hands its rows out as the source stands on
    // them; a column is read when asked.
    bool bParcourable() const override { return !m_bGroupe; }
    void Parcourt(const std::function<bool()>& fLigne) override {
        m_piSource->vRemplitTabItemDataRestant();
        for (SColonne& c : m_tabColonnes) {
            if (c.piCalcul) c.piCalcul->vRemplitTabItemDataRestant();
            if (c.piArg2) c.piArg2->vRemplitTabItemDataRestant();
        }
        m_piSource->xParseFirst(nullptr, 0);
        while (!m_piSource->bGetHEnDehors()) {
            if (!fLigne()) return;
            m_piSource->xParseNext(nullptr, 0, 0);
        }
    }
    bool bValeurCourante(int n, CAny* pv) override {
        if (n < 0 || static_cast<size_t>(n) >= m_tabColonnes.size()) return false;
        *pv = CAny();
        LitValeur(m_tabColonnes[static_cast<size_t>(n)], pv);
        return true;
    }
    IItemData* piItemColonneSource(int n) override {
        if (n < 0 || static_cast<size_t>(n) >= m_tabColonnes.size()) return nullptr;
        const SColonne& c = m_tabColonnes[static_cast<size_t>(n)];
        return c.piCalcul ? nullptr : c.piItem;
    }

    void Explique(INoeudXML* piNoeud) override {
        INoeudXML* pi = piNoeud;
        if (m_bGroupe) {
            pi = piAjouteElement(piNoeud, "group",
                                 {{"items", std::to_wstring(m_tabGroupe.size())}, {"groups", std::to_wstring(m_nGroupes)}});
            if (!pi) return;
        }
        m_piSource->vExplain(pi);
        if (pi != piNoeud) pi->ReleaseRef();
    }
    IDataAccess* piSource() override { return m_piSource; }

private:
    IDataAccess* m_piSource;
    bool m_bGroupe;
    bool m_bAgregats = false;
    CUnionDB* m_pUnion = nullptr;  // the source, when it is a statement's union
    int m_nPositionUnion = 0;      // the union column of the next shown item
    size_t m_nGroupes = 0;
    std::vector<SColonne> m_tabColonnes, m_tabGroupe;
};

// ---- a snapshot: the rows of a source as they are ----

class CRemplissageCopie final : public CRemplissage {
public:
    explicit CRemplissageCopie(IDataAccess* piSource) : m_piSource(piSource) { m_piSource->AddRef(); }
    ~CRemplissageCopie() override { m_piSource->dwRelease(); }
    std::vector<IItemData*> tabItems;

    void Remplit(CVueMemoireDB& vue) override {
        // The copy of a query result not read yet: its rows come here
        // straight from its fill.
        m_pRemplieDans = nullptr;
        if (auto* ps = dynamic_cast<CVueMemoireDB*>(pVueDe(m_piSource)); ps && ps->bRemplitDans(vue, tabItems)) {
            m_pRemplieDans = ps;
            return;
        }
        m_piSource->xParseFirst(nullptr, 0);
        while (!m_piSource->bGetHEnDehors() && !vue.bArretDemande()) {
            std::vector<CAny> l(tabItems.size());
            for (size_t i = 0; i < tabItems.size(); ++i)
                if (!tabItems[i]->bGetValeur(&l[i], -1, 0)) l[i] = AnyNul();
            vue.AjouteLigneSource(std::move(l), [this] { return CAccesVueDB::s_sIdentiteSource(m_piSource); });
            m_piSource->xParseNext(nullptr, 0, 0);
        }
    }
    // The source's fill ran in this view's place: what it computes on its
    // rows once they are made, it computes on this view's.
    void ApresRemplissage(CVueMemoireDB& vue) override {
        if (m_pRemplieDans) m_pRemplieDans->ApresRemplissageDans(vue);
    }
    void Explique(INoeudXML* piNoeud) override { m_piSource->vExplain(piNoeud); }
    IDataAccess* piSource() override { return m_piSource; }

private:
    IDataAccess* m_piSource;
    CVueMemoireDB* m_pRemplieDans = nullptr;  // the source whose fill ran into the view, during the fill only
};

}  // namespace

// ---- CVueMemoireDB ----

CVueMemoireDB::CVueMemoireDB(std::wstring sNom, int nGenre, std::string sGenre)
    : CAccesVueDB(std::move(sNom), nGenre), m_sGenre(std::move(sGenre)) {}

// A query result's item of a file its source reads: the source's item
// while the result fills, the result's column (when it has one) after.
class CItemLigneOuSourceDB final : public IItemData {
public:
    CItemLigneOuSourceDB(CVueMemoireDB* pVue, IItemData* piVue, IItemData* piSource)
        : m_pVue(pVue), m_piVue(piVue), m_piSource(piSource) {}
    IItemData* piCourant() const { return m_pVue->bLectureSource() || !m_piVue ? m_piSource : m_piVue; }
    bool bMeme(IItemData* piVue, IItemData* piSource) const { return m_piVue == piVue && m_piSource == piSource; }

    IItem* piGetItem() override { return piCourant()->piGetItem(); }
    IDataAccess* piGetDataAccess() override { return piCourant()->piGetDataAccess(); }
    void vxConvertitCle(CAny* pclSortie, const CAny* pclValeur, unsigned nMode) override {
        piCourant()->vxConvertitCle(pclSortie, pclValeur, nMode);
    }
    int nGetTypeCle() override { return piCourant()->nGetTypeCle(); }
    bool bSetValeur(int nIndice, const CAny* pclValeur) override { return piCourant()->bSetValeur(nIndice, pclValeur); }
    void vxCopieDe(IItemData* piSource) override { piCourant()->vxCopieDe(piSource); }
    void vGetValeurDefaut(CAny* pclValeur) override { piCourant()->vGetValeurDefaut(pclValeur); }
    void* hGetCle() override { return piCourant()->hGetCle(); }
    const wchar_t* pszGetNom() override { return piCourant()->pszGetNom(); }
    bool bGetValeur(CAny* pclValeur, int nIndice, unsigned nOption) override {
        return piCourant()->bGetValeur(pclValeur, nIndice, nOption);
    }
    int vnApresLecture(int nIndice) override { return piCourant()->vnApresLecture(nIndice); }
    void* hGetHandleVM() override { return piCourant()->hGetHandleVM(); }
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bParcourable() override { return false; }
    ILocale* piGetCollateur() override { return piCourant()->piGetCollateur(); }

private:
    CVueMemoireDB* m_pVue;
    IItemData* m_piVue;
    IItemData* m_piSource;
};

CVueMemoireDB::~CVueMemoireDB() = default;

IItemData* CVueMemoireDB::vpiQuery_GetItemData(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                               IDataAccessE::eITEMSEARCHLEVEL eNiveau) {
    IItemData* piVue = CAccesVueDB::vpiQuery_GetItemData(pszFichier, pszRubrique, eNiveau);
    IDataAccess* piLue = m_pRemplissage ? m_pRemplissage->piSource() : nullptr;
    // Read as a table of a query, the view gives its own columns only.
    if (!piLue || !pszFichier || !*pszFichier || bMemeNom(sNom(), pszFichier) ||
        bMemeNom(pszGetAliasNameInQuery(), pszFichier) || bTableDeRequete())
        return piVue;
    // Over a join, the sides' current records: the sub-query may be run
    // while the join starts its inner side, between two rows.
    auto* pJointure = dynamic_cast<CJointureDB*>(pVueDe(piLue));
    IItemData* piSource = pJointure ? pJointure->piItemEnCours(pszFichier, pszRubrique)
                                    : piLue->vpiQuery_GetItemData(pszFichier, pszRubrique, eNiveau);
    if (!piSource) return piVue;
    for (auto& p : m_tabItemsSource)
        if (p->bMeme(piVue, piSource)) return p.get();
    m_tabItemsSource.push_back(std::make_unique<CItemLigneOuSourceDB>(this, piVue, piSource));
    return m_tabItemsSource.back().get();
}

void CVueMemoireDB::vxResetFilter(int n) {
    CAccesVueDB::vxResetFilter(n);
    if (n != 0 || !m_pRemplissage) return;
    m_bRempli = false;
    m_bExecutee = false;
    if (IDataAccess* pi = m_pRemplissage->piSource()) pi->vxResetFilter(0);
}

void CVueMemoireDB::xRemplit() {
    m_tabLignes.clear();
    m_tabSources.clear();
    m_bArret = false;
    // Sorted, then cut to its first rows (TOP, LIMIT with or without
    // OFFSET), with nothing in between that needs every row: the fill keeps
    // those rows only.
    m_nGardeTri = 0;
    m_tabClesTri.clear();
    m_tabRangsTri.clear();
    m_tasTri.clear();
    m_nRangTri = 0;
    if (m_pRemplissage && !m_tabTri.empty() && !(m_nModeVue & 0x400000) && !m_piHaving && !m_bDistinct &&
        (m_nPartiel == 1 || m_nPartiel == 3 || m_nPartiel == 4) && !m_bPourcent && m_nPartNombre > 0)
        m_nGardeTri = m_nPartNombre;
    if (m_pRemplissage) {
        m_bLectureSource = true;
        try {
            m_pRemplissage->Remplit(*this);
        } catch (...) {
            m_bLectureSource = false;
            throw;
        }
        m_bLectureSource = false;
        m_pRemplissage->ApresRemplissage(*this);
    } else {
        m_tabLignes.Copie(m_tabAjoutees);  // a memory access: its records as added
    }
    m_nGardeTri = 0;
    m_tabSources.resize(m_tabLignes.size());
    m_bRempli = true;
    if (m_piHaving) {
        std::vector<size_t> tab;
        for (m_nLigne = 0; m_nLigne < m_tabLignes.size(); ++m_nLigne) {
            m_bEnDehors = false;
            CAny v;
            xEvalue(m_piHaving, &v);
            if (bVrai(v)) tab.push_back(m_nLigne);
        }
        GardeLignes(tab);
        m_bEnDehors = true;
    }
    if (m_bDistinct) Distinct();
    if (!(m_nModeVue & 0x400000)) Trie();
    Partiel();
    m_nLigne = 0;
}

void CVueMemoireDB::CalculeColonne(size_t nColonne, const std::function<void(CAny*)>& fCalcul) {
    for (m_nLigne = 0; m_nLigne < m_tabLignes.size(); ++m_nLigne) {
        m_bEnDehors = false;
        const CLigneVue l = m_tabLignes[m_nLigne];
        if (nColonne >= l.size()) continue;
        CAny v;
        fCalcul(&v);
        l[nColonne] = std::move(v);
    }
    m_bEnDehors = true;
    m_nLigne = 0;
}

bool bValeurDirecteDB(IItemData* piSource, int nType, SValeur* pv) {
    // Called for each value copied: the classes (final ones) are told by
    // their type alone.
    if (typeid(*piSource) == typeid(CItemVueDB)) {
        auto* pVueItem = static_cast<CItemVueDB*>(piSource);
        IDataAccess* piVue = pVueItem->piGetDataAccess();
        if (!piVue || typeid(*piVue) != typeid(CVueMemoireDB)) return false;
        piSource = static_cast<CVueMemoireDB*>(piVue)->piItemFlux(pVueItem->nColonne());
        if (!piSource) return false;
    }
    return typeid(*piSource) == typeid(CItemDataDB) && static_cast<CItemDataDB*>(piSource)->bValeurDeType(nType, pv);
}

bool CVueMemoireDB::bLisibleEnFlux() const {
    return m_pRemplissage && !m_bRempli && m_pRemplissage->bParcourable() && !m_piHaving && !m_bDistinct &&
           m_tabTri.empty() && m_nPartiel == 0;
}

void CVueMemoireDB::xLitEnFlux(const std::function<bool()>& fLigne) {
    struct SFin {
        CVueMemoireDB* p;
        ~SFin() {
            p->m_bFlux = false;
            p->m_bLectureSource = false;
            p->m_bEnDehors = true;
        }
    } fin{this};
    m_tabLignes.clear();
    m_tabSources.clear();
    m_bRempli = false;
    // Its file items read the source's row, as while a fill runs.
    m_bLectureSource = true;
    m_bFlux = true;
    m_bEnDehors = false;
    m_pRemplissage->Parcourt(fLigne);
}

void CVueMemoireDB::GardeLignes(const std::vector<size_t>& tabIndices) {
    std::deque<CIdentiteLigne> rSources;
    for (size_t i : tabIndices) rSources.push_back(std::move(m_tabSources[i]));
    m_tabLignes.Garde(tabIndices);
    m_tabSources = std::move(rSources);
}

// ---- the rows' storage ----

namespace {

// The values of a block: a few rows of a few columns, in a block small
// enough (under 1 kB) that glibc cuts it from its small blocks; a larger
// request would have it merge all its small blocks freed so far first.
constexpr size_t knValeursBloc = 960 / sizeof(CAny) > 0 ? 960 / sizeof(CAny) : 1;

}  // namespace

void CLignesVue::clear() {
    m_tabLignes.clear();
    m_pNouvelle = nullptr;
    for (SBloc& b : m_tabBlocs) {
        std::destroy_n(b.p, b.nFaits);
        ::operator delete(static_cast<void*>(b.p));
    }
    m_tabBlocs.clear();
    // The texts the values held in these blocks, once the values are gone.
    m_textes.clear();
}

CAny* CLignesVue::pPlace(size_t n) {
    m_pNouvelle = nullptr;
    if (m_tabBlocs.empty() || m_tabBlocs.back().nCapacite - m_tabBlocs.back().nFaits < n) {
        // The first block holds one row, each next one twice the one
        // before, up to the blocks' size: a view of one row (a lookup by
        // key) takes no more than its row.
        SBloc b;
        const size_t nAvant = m_tabBlocs.empty() ? 0 : m_tabBlocs.back().nCapacite;
        b.nCapacite = std::max(n, std::min(2 * nAvant, knValeursBloc));
        b.p = static_cast<CAny*>(::operator new(b.nCapacite * sizeof(CAny)));
        m_tabBlocs.push_back(b);
    }
    SBloc& b = m_tabBlocs.back();
    CAny* p = b.p + b.nFaits;
    std::uninitialized_value_construct_n(p, n);
    b.nFaits += n;
    return p;
}

CAny* CLignesVue::pNouvelle(size_t n) {
    if (m_pNouvelle && m_nNouvelle == n) {
        // The room given last, not taken: emptied again.
        for (size_t i = 0; i < n; ++i) m_pNouvelle[i] = CAny();
        return m_pNouvelle;
    }
    CAny* p = pPlace(n);
    m_pNouvelle = p;
    m_nNouvelle = n;
    return p;
}

void CLignesVue::Remplace(size_t i, std::vector<CAny>&& l) {
    CLigneVue& r = m_tabLignes[i];
    if (r.size() != l.size()) {
        r = CLigneVue(pPlace(l.size()), l.size());
    }
    for (size_t k = 0; k < l.size(); ++k) r[k].swap(l[k]);
}

void CLignesVue::Garde(const std::vector<size_t>& tabIndices) {
    std::deque<CLigneVue> r;
    for (size_t i : tabIndices) r.push_back(m_tabLignes[i]);
    m_tabLignes = std::move(r);
}

void CVueMemoireDB::Distinct() {
    std::set<std::string> setVus;
    std::vector<size_t> tab;
    for (size_t i = 0; i < m_tabLignes.size(); ++i) {
        const CLigneVue l = m_tabLignes[i];
        std::string s;
        for (size_t j = 0; j < m_tabColonnes.size(); ++j)
            if (!m_tabColonnes[j].bInvisible) s += sForme(l[j], m_tabColonnes[j].nType, m_tabColonnes[j].dwPliage);
        if (setVus.insert(s).second) tab.push_back(i);
    }
    GardeLignes(tab);
}

bool CVueMemoireDB::bRemplitDans(CVueMemoireDB& vue, const std::vector<IItemData*>& tabItems) {
    if (!m_pRemplissage || m_bRempli || m_piHaving || m_bDistinct || !m_tabTri.empty() || m_nPartiel != 0 ||
        tabItems.size() != m_tabColonnes.size())
        return false;
    for (size_t i = 0; i < tabItems.size(); ++i)
        if (tabItems[i] != piItemColonne(static_cast<int>(i))) return false;
    // Its file items read the source's row while the fill runs.
    m_bLectureSource = true;
    try {
        m_pRemplissage->Remplit(vue);
    } catch (...) {
        m_bLectureSource = false;
        throw;
    }
    m_bLectureSource = false;
    return true;
}

void CVueMemoireDB::ApresRemplissageDans(CVueMemoireDB& vue) {
    if (m_pRemplissage) m_pRemplissage->ApresRemplissage(vue);
}

std::string CVueMemoireDB::sCleTri(const std::vector<CAny>& l) {
    std::string s;
    CleTri(l, &s);
    return s;
}

void CVueMemoireDB::CleTri(const std::vector<CAny>& l, std::string* ps) {
    ps->clear();
    for (auto [n, bDesc] : m_tabTri)
        if (!bAjouteFormeValeur(*ps, l[n], m_tabColonnes[n].nType, m_tabColonnes[n].dwPliage, bDesc))
            xErreur(L"a value of a sort item cannot be compared");
}

void CVueMemoireDB::AjouteLigneTriee(std::vector<CAny>& l, CIdentiteLigne sSource, const std::string& sCle,
                                     uint64_t nRang) {
    auto avant = [this](size_t a, size_t b) { return bAvantTri(a, b); };
    if (m_tabLignes.size() < m_nGardeTri) {
        m_tabLignes.push_back(std::move(l));
        m_tabSources.push_back(std::move(sSource));
        m_tabClesTri.push_back(sCle);
        m_tabRangsTri.push_back(nRang);
        m_tasTri.push_back(m_tabLignes.size() - 1);
        std::push_heap(m_tasTri.begin(), m_tasTri.end(), avant);
        return;
    }
    // Full: the row sorts before the last kept one (AjouteLigneSource
    // checked; a later row with an equal key sorts after), which it replaces.
    std::pop_heap(m_tasTri.begin(), m_tasTri.end(), avant);
    const size_t i = m_tasTri.back();
    m_tabLignes.Remplace(i, std::move(l));
    m_tabSources[i] = std::move(sSource);
    m_tabClesTri[i].assign(sCle);  // in the replaced key's storage
    m_tabRangsTri[i] = nRang;
    std::push_heap(m_tasTri.begin(), m_tasTri.end(), avant);
}

void CVueMemoireDB::Trie() {
    if (m_tabTri.empty()) return;
    if (!m_tabClesTri.empty() && m_tabClesTri.size() == m_tabLignes.size()) {
        // Kept while filling: their keys are known.
        std::vector<size_t> tabIndices(m_tabLignes.size());
        for (size_t i = 0; i < tabIndices.size(); ++i) tabIndices[i] = i;
        std::sort(tabIndices.begin(), tabIndices.end(), [this](size_t a, size_t b) { return bAvantTri(a, b); });
        m_tabClesTri.clear();
        m_tabRangsTri.clear();
        m_tasTri.clear();
        GardeLignes(tabIndices);
        return;
    }
    // Each row's sort key: the key forms of its sort items (NULL first,
    // descending items complemented), compared as bytes; equal keys keep
    // their order.
    std::vector<std::pair<std::string, size_t>> tab;
    tab.reserve(m_tabLignes.size());
    for (size_t i = 0; i < m_tabLignes.size(); ++i) {
        std::string s;
        for (auto [n, bDesc] : m_tabTri)
            if (!bAjouteFormeValeur(s, m_tabLignes[i][n], m_tabColonnes[n].nType, m_tabColonnes[n].dwPliage, bDesc))
                xErreur(L"a value of a sort item cannot be compared");
        tab.emplace_back(std::move(s), i);
    }
    std::stable_sort(tab.begin(), tab.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<size_t> tabIndices;
    tabIndices.reserve(tab.size());
    for (auto& [s, i] : tab) tabIndices.push_back(i);
    GardeLignes(tabIndices);
}

void CVueMemoireDB::Partiel() {
    if (m_nPartiel == 0) return;
    size_t n = m_tabLignes.size();
    size_t nNombre = m_nPartNombre, nDecalage = m_nPartDecalage;
    if (m_bPourcent) {
        nNombre = static_cast<size_t>((static_cast<uint64_t>(n) * std::min<unsigned>(m_nPartNombre, 100) + 99) / 100);
        nDecalage = 0;
    }
    size_t nDebut, nFin;
    if (m_nPartiel == 2) {
        size_t nGarde = nNombre > nDecalage ? nNombre - nDecalage : 0;
        nDebut = n > nGarde ? n - nGarde : 0;
        nFin = n;
    } else {
        nDebut = std::min(nDecalage, n);
        nFin = std::max(nDebut, std::min(nNombre, n));
    }
    std::vector<size_t> tabIndices;
    for (size_t i = nDebut; i < nFin; ++i) tabIndices.push_back(i);
    GardeLignes(tabIndices);
}

void CVueMemoireDB::xHExecuteVue(const wchar_t*) {
    xRemplit();
    // The first read that follows takes these rows as they are.
    m_bExecutee = true;
    if (!m_pfnApresExecution) return;
    std::function<void(CVueMemoireDB&)> pfn = std::move(m_pfnApresExecution);
    m_pfnApresExecution = nullptr;
    pfn(*this);
}

bool CVueMemoireDB::bLitPremier(bool bArriere) {
    if (!m_bRempli || ((m_nModeVue & 0x1000) && !m_bExecutee)) xRemplit();
    m_bExecutee = false;
    if (m_tabLignes.empty()) return false;
    m_nLigne = bArriere ? m_tabLignes.size() - 1 : 0;
    return true;
}

bool CVueMemoireDB::bLitSuivant(bool bArriere) {
    if (bArriere) {
        if (m_nLigne == 0) return false;
        --m_nLigne;
        return true;
    }
    if (m_nLigne + 1 >= m_tabLignes.size()) return false;
    ++m_nLigne;
    return true;
}

bool CVueMemoireDB::bValeurColonne(int nColonne, CAny* pclValeur) {
    if (m_bFlux) return m_pRemplissage->bValeurCourante(nColonne, pclValeur);
    if (m_nLigne >= m_tabLignes.size() || nColonne < 0 || nColonne >= static_cast<int>(m_tabLignes[m_nLigne].size()))
        return false;
    *pclValeur = m_tabLignes[m_nLigne][nColonne];
    return true;
}

int64_t CVueMemoireDB::nNbLignes() {
    if (!m_bRempli) xRemplit();
    return static_cast<int64_t>(m_tabLignes.size());
}

void CVueMemoireDB::xHCreeVue(ITTableau<_stITEMNAMEORDERED>& tabTri, const wchar_t*, int nMode, unsigned) {
    std::vector<std::pair<int, bool>> tab;
    for (int i = 0; i < tabTri.vnGetNbElement(); ++i) {
        _stITEMNAMEORDERED st = tabTri.vGetElement(i);
        std::wstring s = st.pszNom ? st.pszNom : L"";
        std::wstring sFichier;
        size_t nPoint = s.rfind(L'.');
        if (nPoint != std::wstring::npos) sFichier = s.substr(0, nPoint), s = s.substr(nPoint + 1);
        int n = nChercheColonne(sFichier.c_str(), s.c_str());
        if (n < 0) xErreur(L"no sort item " + (st.pszNom ? std::wstring(st.pszNom) : std::wstring()) + L" in the view");
        tab.emplace_back(n, static_cast<int>(st.eOrdre) == 1011);
    }
    m_tabTri = std::move(tab);
    m_nModeVue = nMode;
    m_bVueTriee = true;
    m_bRempli = false;
}

void CVueMemoireDB::Explique(INoeudXML* piNoeud) {
    INoeudXML* pi = piNoeud;
    if (m_bVueTriee) {
        std::wstring sCles;
        for (auto [n, bDesc] : m_tabTri) sCles += (sCles.empty() ? L"" : L",") + m_tabColonnes[n].sNom + (bDesc ? L"-" : L"+");
        pi = piAjouteElement(pi, "sort", {{"keys", sCles}});
        if (!pi) return;
    }
    INoeudXML* piVue = piAjouteElement(pi, m_sGenre.c_str(), {{"name", m_sNom}});
    if (piVue) {
        if (m_pRemplissage) m_pRemplissage->Explique(piVue);
        piVue->ReleaseRef();
    }
    if (pi != piNoeud) pi->ReleaseRef();
}

void CVueMemoireDB::NouvelleLigne() {
    if (m_tabDefauts.size() == m_tabColonnes.size()) m_ligneEnCours = m_tabDefauts;
    else m_ligneEnCours.assign(m_tabColonnes.size(), AnyNul());
}

bool CVueMemoireDB::bPoseValeur(int nColonne, const CAny* pclValeur) {
    if (nColonne < 0 || nColonne >= static_cast<int>(m_tabColonnes.size())) return false;
    if (m_ligneEnCours.size() != m_tabColonnes.size()) NouvelleLigne();
    m_ligneEnCours[nColonne] = pclValeur ? *pclValeur : AnyNul();
    return true;
}

bool CVueMemoireDB::bHOuvre(eACCESSNQ eAcces, unsigned, const wchar_t*, int n, CXError*) {
    // Access 2 with 1 on a memory access: its records go (the ODBC
    // catalogue empties its tables so before each fill).
    if (eAcces == 2 && n == 1 && !m_pRemplissage) {
        m_tabAjoutees.clear();
        m_ligneEnCours.clear();
        m_tabLignes.clear();
        m_tabSources.clear();
        m_nLigne = 0;
        m_bRempli = false;
    }
    return true;
}

void CVueMemoireDB::xHAjoute(unsigned long, CDistinctRecordHash*, CInfoPathReplication*) {
    if (m_pRemplissage) xErreur(L"not available on a view");
    if (m_ligneEnCours.size() != m_tabColonnes.size()) NouvelleLigne();
    m_tabAjoutees.push_back(std::move(m_ligneEnCours));
    m_ligneEnCours.clear();
    m_bRempli = false;  // read again with the new record
}

// ---- the table manager's operations ----

CVueMemoireDB* pCreeVue(const wchar_t* pszNom, IDataAccess* piSource, const wchar_t* pszRubriques, int nMode) {
    if (!piSource || nMode < 0 || nMode > 3) return nullptr;
    auto* pv = new CVueMemoireDB(pszNom ? pszNom : L"VUE", 3, "snapshot");
    pv->bSnapshot = true;
    auto pr = std::make_unique<CRemplissageCopie>(piSource);
    auto ajoute = [&](const std::wstring& sFichier, const std::wstring& sNom) {
        IItemData* pi = sFichier.empty() ? piSource->piGetItemData(sNom.c_str())
                                         : piSource->vpiQuery_GetItemData(sFichier.c_str(), sNom.c_str(),
                                                                          static_cast<IDataAccessE::eITEMSEARCHLEVEL>(0));
        if (!pi) return false;
        SColonneVue c;
        c.sFichier = sFichier;
        c.sNom = pi->pszGetNom();
        if (IItem* it = pi->piGetItem()) c.nType = it->nGetTypeRubrique(), c.dwPliage = it->dwGetCollation();
        pr->tabItems.push_back(pi);
        pv->nAjoute(std::move(c));
        return true;
    };
    std::wstring sListe = pszRubriques ? pszRubriques : L"*";
    bool bBon = true;
    if (sListe == L"*") {
        if (CAccesVueDB* ps = pVueDe(piSource)) {
            ps->ToutesColonnes();
            // The columns there now, each copied before it is looked up:
            // looking a column up may add one to a join's list (which may
            // then move).
            const size_t nColonnes = ps->Colonnes().size();
            pr->tabItems.reserve(nColonnes);
            pv->ReserveColonnes(nColonnes);
            for (size_t i = 0; i < nColonnes; ++i) {
                SColonneVue d = ps->Colonnes()[i];
                IItemData* pi = ps->piItemColonne(ps->nChercheColonne(d.sFichier.c_str(), d.sNom.c_str()));
                if (!pi) continue;
                pr->tabItems.push_back(pi);
                pv->nAjoute(std::move(d));
            }
        } else if (CAccesDonneesDB* pt = pTableDe(piSource)) {
            const STable& t = pt->Base()->Schema().tabTables[pt->nTable()];
            for (const SRubrique& r : t.tabRubriques) bBon = bBon && ajoute(piSource->pszGetAliasNameInQuery(), r.sNom);
        } else {
            bBon = false;
        }
    } else {
        size_t nDebut = 0;
        while (bBon && nDebut <= sListe.size()) {
            size_t nFin = sListe.find(L',', nDebut);
            if (nFin == std::wstring::npos) nFin = sListe.size();
            std::wstring s = sListe.substr(nDebut, nFin - nDebut);
            while (!s.empty() && s.front() == L' ') s.erase(0, 1);
            while (!s.empty() && s.back() == L' ') s.pop_back();
            std::wstring sFichier;
            size_t nPoint = s.rfind(L'.');
            if (nPoint != std::wstring::npos) sFichier = s.substr(0, nPoint), s = s.substr(nPoint + 1);
            bBon = !s.empty() && ajoute(sFichier, s);
            nDebut = nFin + 1;
        }
    }
    if (!bBon) {
        pv->dwRelease();
        return nullptr;
    }
    pv->SetRemplissage(std::move(pr));
    return pv;
}

CVueMemoireDB* pCreeResultat(const wchar_t* pszNom, IDataAccess* piSource, IEnumInfoRubrique* piEnum, bool bGroupe,
                             CXError* pclErreur) {
    // The source's view found once (a cast across its interfaces each time).
    CAccesVueDB* pVueSource = pVueDe(piSource);
    if (auto* ps = dynamic_cast<CVueMemoireDB*>(pVueSource); ps && ps->bGroupee && bGroupe)
        return pCreeVue(pszNom, piSource, L"*", 0);
    if (!piSource || !piEnum) {
        if (pclErreur) pclErreur->SetSystemErrorMessage(L"a query result needs a source and a description");
        return nullptr;
    }
    auto* pv = new CVueMemoireDB(pszNom ? pszNom : L"REQUETE", 3, "query");
    pv->SetQueryMode();
    auto pr = std::make_unique<CRemplissageRequete>(piSource, bGroupe);
    std::wstring sErreur;
    bool bBon;
    try {
        bBon = pr->bPrepare(piEnum, *pv, &sErreur);
    } catch (CXError& e) {
        // A computed column the module could not make.
        if (pclErreur) pclErreur->vCopy(&e);
        pv->dwRelease();
        return nullptr;
    }
    if (!bBon) {
        if (pclErreur) pclErreur->SetSystemErrorMessage(sErreur.c_str());
        pv->dwRelease();
        return nullptr;
    }
    // Over a statement's union the statement's DISTINCT is its first part's
    // own: the union says for itself whether its rows are distinct.
    auto* pUnion = dynamic_cast<CUnionDB*>(pVueSource);
    if (piEnum->bDistinct() && !(pUnion && pUnion->bParties())) pv->SetDistinctRecord(1);
    pv->bGroupee = pr->bGroupe();
    pv->SetRemplissage(std::move(pr));
    return pv;
}

CVueMemoireDB* pCreeAccesMemoire(INQTableDescription* piDescription) {
    const STable* pt = pTableDeDescription(piDescription);
    return pt ? pCreeAccesMemoire(*pt) : nullptr;
}

CVueMemoireDB* pCreeAccesMemoire(const STable& t) {
    const STable* pt = &t;
    if (pt->tabRubriques.empty()) return nullptr;
    auto* pv = new CVueMemoireDB(pt->sNom.empty() ? L"MEMOIRE" : pt->sNom, 4, "memory");
    for (const SRubrique& r : pt->tabRubriques) {
        SColonneVue c;
        c.sNom = r.sNom;
        c.nType = r.nType;
        pv->nAjoute(std::move(c));
        CAny v = AnyNul();
        if (r.bDefaut) ValeurVersAny(r.vDefaut, &v);
        pv->m_tabDefauts.push_back(v);
    }
    return pv;
}

}  // namespace kvdb
