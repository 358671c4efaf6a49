// A small engine for the replication files' tests and fuzzing: data files
// declared by name with their items (name, type, size, dimension, key
// marks), answering the context's description of a file (261) and the item
// descriptions (735), nothing else.
#pragma once
#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/abi/INQValeurRubrique.h"
#include "base/values/Any.h"

#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"

// Serves the engine-context interface from lists held in memory, so replication code can run
// against declared files without any data file on disk. A test fills m_tabFichiers first; file
// names are then resolved through pstFichier, whose null result turns into the caller's null or
// false. Descriptions and item infos are heap copies that the receiver ends with vRelease, while
// value objects stay owned by the engine and write straight into m_mapValeurs. The remaining
// public members are either answers the test presets or traces of calls that it reads back
// afterwards.
struct STRubriqueEssai {
    std::wstring sNom;
    int nType;
    int nTaille;
    int nDimension;
    // Zero marks a plain item; CDescription::tabCles takes any non-zero value as a key.
    uint32_t dwCle;  // INQInfoRubrique::CLE_...
};
struct STFichierEssai {
    std::wstring sNom;
    std::vector<STRubriqueEssai> tabRubriques;
};

class CMoteurEssaiRPL : public INQContextExtended {
public:
    std::vector<STFichierEssai> m_tabFichiers;

    // Linear search ignoring case, where the first match wins. The result points into
    // m_tabFichiers, so it must not be kept across a change of that vector. A null name gives
    // null.
    const STFichierEssai* pstFichier(const wchar_t* psz) const {
        for (const auto& f : m_tabFichiers)
            if (psz && wcscasecmp(f.sNom.c_str(), psz) == 0) return &f;
        return nullptr;
    }

    // Holds its own copy of the file, so later changes to m_tabFichiers don't reach it. The texts
    // it returns live inside that copy and end with vRelease.
    class CDescription final : public INQDataSourceDescription {
    public:
        explicit CDescription(const STFichierEssai& st) : m_st(st) {}
        const wchar_t* vpszGetNom() override { return m_st.sNom.c_str(); }
        int vnGetNbRubrique() override { return static_cast<int>(m_st.tabRubriques.size()); }
        // An index out of range gives an empty text, not null, so callers can read the result
        // without a test.
        const wchar_t* vpszGetNomRubrique(int i) override { return bDans(i) ? m_st.tabRubriques[i].sNom.c_str() : L""; }
        int vnGetTypeRubrique(int i) override { return bDans(i) ? m_st.tabRubriques[i].nType : 0; }
        int vnGetTailleRubrique(int i) override { return bDans(i) ? m_st.tabRubriques[i].nTaille : 0; }
        int vnGetDimensionRubrique(int i) override { return bDans(i) ? m_st.tabRubriques[i].nDimension : 0; }
        // Key items: the items marked as keys.
        int vnGetNbRubriqueCle() override { return static_cast<int>(tabCles().size()); }
        // Turns a rank among the keys into a rank among the items. With key marks 0, 1, 1 the list
        // is {1, 2}: n = 0 returns 1, n = 1 returns 2, and n = 2 or a negative n returns -1.
        int vnGetRubriqueCle(int n) override {
            const std::vector<int> tab = tabCles();
            return n >= 0 && static_cast<size_t>(n) < tab.size() ? tab[static_cast<size_t>(n)] : -1;
        }
        void vRelease() override { delete this; }
        const wchar_t* vpszGetIdentifiant() override { return L"0123456789ABCDEF-guid"; }
        bool vbSetOption84(int) override { return true; }
        const wchar_t* vpszGetExtension() override { return L""; }

    private:
        bool bDans(int i) const { return i >= 0 && static_cast<size_t>(i) < m_st.tabRubriques.size(); }
        std::vector<int> tabCles() const {
            std::vector<int> tab;
            for (size_t i = 0; i < m_st.tabRubriques.size(); ++i)
                if (m_st.tabRubriques[i].dwCle) tab.push_back(static_cast<int>(i));
            return tab;
        }
        STFichierEssai m_st;
    };
    // No count is kept: vAddRef does nothing and the first vRelease destroys the object, so a
    // holder releases it once, after its last use.
    class CInfo final : public INQInfoRubrique {
    public:
        explicit CInfo(const STRubriqueEssai& st) : m_st(st) {}
        void vAddRef() override {}
        void vRelease() override { delete this; }
        const wchar_t* vpszGetNom() override { return m_st.sNom.c_str(); }
        int vnGetType() override { return m_st.nType; }
        int vnGetTaille() override { return m_st.nTaille; }
        int vnGetDimension() override { return m_st.nDimension; }
        int vnGetPartieEntiere() override { return 0; }
        int vnGetPartieDecimale() override { return 0; }
        uint32_t vdwGetCle() override { return m_st.dwCle; }
        int vnGetNbComposante() override { return 0; }
        INQInfoRubrique* vpiGetComposante(int) override { return nullptr; }
        bool vbTailleVariable() override { return false; }
        bool vbGetValeurDefaut(CAny*, int) override { return false; }
        int vnGetNbMembre() override { return 0; }
        const wchar_t* vpszGetNomMembre(int) override { return L""; }
        int64_t vnGetValeurMembre(int) override { return 0; }

    private:
        STRubriqueEssai m_st;
    };

    // The record buffer: element values by "FILE.ITEM" (elements from 1).
    std::map<std::wstring, std::vector<CAny>> m_mapValeurs;
    // "FILE.ITEM" whose values the engine refuses to set (a value its type
    // cannot hold).
    std::set<std::wstring> m_setRefuses;
    // A view on one entry of m_mapValeurs, not a copy: two values asked for the same item see each
    // other's writes. The refusal is fixed at creation, so a name added to m_setRefuses later
    // doesn't affect values already handed out.
    class CValeur final : public INQValeurRubrique {
    public:
        explicit CValeur(std::vector<CAny>& tab, bool bRefuse = false) : m_tab(tab), m_bRefuse(bRefuse) {}
        bool vbGetBuffer(void*, uint32_t*, int, int) override { return false; }
        bool vbGetValeur(CAny* p) override { return vbGetValeurIndice(p, 1); }
        bool vbSetBuffer(const void*, uint32_t, int, int) override { return false; }
        bool vbSetValeur(const CAny* p) override { return vbSetValeurIndice(p, 1); }
        // Elements count from 1, so i = 1 reads m_tab[0]. An item that was never set has an empty
        // vector and returns false, leaving *p untouched.
        bool vbGetValeurIndice(CAny* p, int i) override {
            if (i < 1 || static_cast<size_t>(i) > m_tab.size()) return false;
            *p = m_tab[static_cast<size_t>(i - 1)];
            return true;
        }
        bool vbSetValeurIndice(const CAny* p, int i) override {
            // The bound of 64 keeps a wrong index from growing the vector without limit; a refused
            // item fails here for every index.
            if (i < 1 || i > 64 || m_bRefuse) return false;
            // Writing past the end fills the gap with default values: setting element 3 of an
            // empty item gives size 3, and elements 1 and 2 then read successfully as default
            // CAny.
            if (m_tab.size() < static_cast<size_t>(i)) m_tab.resize(static_cast<size_t>(i));
            m_tab[static_cast<size_t>(i - 1)] = *p;
            return true;
        }
        // Nothing to free here: the engine's destructor deletes the object through m_tabValeurs.
        void vRelease() override {}
        int vnGetType() override { return 0; }

    private:
        // The reference stays good when other items are added, because std::map doesn't move its
        // entries; erasing this entry would leave it dangling.
        std::vector<CAny>& m_tab;
        bool m_bRefuse;
    };
    // Owns each value handed out. A new one is added at every request, even for an item already
    // asked.
    std::vector<CValeur*> m_tabValeurs;
    ~CMoteurEssaiRPL() {
        for (CValeur* p : m_tabValeurs) delete p;
    }
    // The key joins the declared file name to the item name as asked, then puts both in upper
    // case: "client" and "nom" give "CLIENT.NOM". Tests must therefore write the keys of
    // m_mapValeurs and m_setRefuses in upper case. The item isn't checked against the declared
    // ones, and the lookup creates an empty entry if there was none.
    INQValeurRubrique* vpiGetValeurRubriqueTemporaire(const wchar_t* pszFichier, const wchar_t* pszRubrique) override {
        const STFichierEssai* p = pstFichier(pszFichier);
        if (!p || !pszRubrique) return nullptr;
        std::wstring sCle = p->sNom + L"." + pszRubrique;
        for (auto& c : sCle) c = static_cast<wchar_t>(towupper(c));
        m_tabValeurs.push_back(new CValeur(m_mapValeurs[sCle], m_setRefuses.count(sCle) != 0));
        return m_tabValeurs.back();
    }

    INQDataSourceDescription* vpiGetDescriptionFichier(const wchar_t* psz) override {
        const STFichierEssai* p = pstFichier(psz);
        return p ? new CDescription(*p) : nullptr;
    }
    // An unknown file and an unknown item both give null. A found item is copied, and the receiver
    // must release it.
    INQInfoRubrique* vpiGetInfoRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) override {
        const STFichierEssai* p = pstFichier(pszFichier);
        if (!p) return nullptr;
        for (const auto& r : p->tabRubriques)
            if (pszRubrique && wcscasecmp(r.sNom.c_str(), pszRubrique) == 0) return new CInfo(r);
        return nullptr;
    }
    // Property 12 of a file: its type (51, a file of the product's own
    // engine, unless set otherwise).
    int m_nTypeFichier = 51;
    bool vbHGetPropriete(CAny* pclValeur, const wchar_t* pszFichier, int, int nPropriete) override {
        if (!pclValeur || nPropriete != 12 || !pstFichier(pszFichier)) return false;
        // The type is set before the value, which is passed as the address of a 32-bit integer.
        pclValeur->__SetType(8);
        const int32_t n = m_nTypeFichier;
        pclValeur->SetValue(&n);
        return true;
    }
    // Replication dates (744, 745) and states (742, 743) of the current
    // record.
    int32_t m_nDateReplication = 0;
    // What is read and what is written are kept apart: a test presets m_nEtatReplication and
    // checks m_nEtatEcrit, and a write doesn't change the next read.
    int m_nEtatReplication = 1, m_nEtatEcrit = 0;
    bool vbHSansDateReplication(int* pb, const wchar_t* pszFichier) override {
        // The comma expression stores the answer and then yields true; when the check fails, the
        // output keeps its former value. The two getters below work the same way.
        return pb && pstFichier(pszFichier) ? (*pb = 0, true) : false;
    }
    bool vbHGetDateReplication(int32_t* pn, const wchar_t* pszFichier) override {
        return pn && pstFichier(pszFichier) ? (*pn = m_nDateReplication, true) : false;
    }
    bool vbHGetEtatReplication(int* pn, const wchar_t* pszFichier) override {
        return pn && pstFichier(pszFichier) ? (*pn = m_nEtatReplication, true) : false;
    }
    bool vbHSetEtatReplication(const wchar_t* pszFichier, int n) override {
        return pstFichier(pszFichier) ? (m_nEtatEcrit = n, true) : false;
    }
    // The range reserved for a replica (747), of the size last asked.
    int64_t m_nTaillePlage = 0;
    // Both bounds belong to the range: a size of 50 gives 1000 to 1049. Each call starts again at
    // 1000, so two reservations overlap.
    bool vbHReservePlageID(int64_t* pllMin, int64_t* pllMax, const wchar_t* pszFichier, const wchar_t*,
                           int64_t llTaille) override {
        if (!pllMin || !pllMax || !pstFichier(pszFichier)) return false;
        m_nTaillePlage = llTaille;
        *pllMin = 1000;
        *pllMax = 1000 + llTaille - 1;
        return true;
    }
    // The journal directory of CLIENT (754), given as a text the caller
    // frees through slot 10 (counted).
    int m_nTextesLiberes = 0;
    bool vbHRepertoireJournal(wchar_t** ppsz, const wchar_t* pszFichier) override {
        if (!ppsz || !pszFichier || wcscasecmp(pszFichier, L"CLIENT") != 0) return false;
        static const wchar_t kszRep[] = L"/journaux/client";
        *ppsz = new wchar_t[sizeof(kszRep) / sizeof(wchar_t)];
        // The byte size of the array includes the final zero, so the copy is terminated. It is
        // allocated with new[] to match the delete[] of vLibereTexte.
        std::wmemcpy(*ppsz, kszRep, sizeof(kszRep) / sizeof(wchar_t));
        return true;
    }
    // The range handed for a file's own identifiers (748), by "FILE.ITEM".
    std::map<std::wstring, std::pair<int64_t, int64_t>> m_mapPlages;
    // Unlike the keys of m_mapValeurs, the item name keeps the case of the call, and a test must
    // look it up in that form. A second call for the same item replaces the range.
    bool vbHSetPlageID(const wchar_t* pszFichier, const wchar_t* pszRubrique, int64_t llMin, int64_t llMax) override {
        const STFichierEssai* p = pstFichier(pszFichier);
        if (!p || !pszRubrique) return false;
        m_mapPlages[p->sNom + L"." + pszRubrique] = {llMin, llMax};
        return true;
    }
    // The count is constant, since the engine belongs to the test that declares it: a release
    // never destroys it.
    uint32_t vdwRelease() override { return 1; }
    uint32_t vdwAddRef() override { return 1; }
    void vLibereTexte(wchar_t* psz) override {
        // A null text isn't counted, so the counter gives the texts really given back.
        if (psz) ++m_nTextesLiberes;
        delete[] psz;
    }
    int vnGetLastErrorCode() override { return 0; }
    CXError* vpclGetLastError() override { return nullptr; }
    bool vbLitMemo(const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*) override { return false; }
    bool vbEcritMemo(const wchar_t*, const wchar_t*, const void*, uint32_t) override { return false; }
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return nullptr; }
    bool vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int,
                          const wchar_t*, uint32_t, uint32_t) override {
        return false;
    }
};

// Two data files: CLIENT (a unique key, texts, an array, a memo) and LIGNE
// (a unique automatic identifier, an item with duplicates).
inline void RemplitMoteurEssai(CMoteurEssaiRPL& cl) {
    // Replaces the files declared before, but leaves stored values, refusals and ranges as they
    // are.
    cl.m_tabFichiers = {
        {L"CLIENT",
         {{L"IDCLIENT", 5, 4, 1, INQInfoRubrique::CLE_UNIQUE},
          {L"NOM", 2, 50, 1, 0},
          {L"NOTES", 4, 3, 3, 0},
          {L"PHOTO", 12, 0, 1, 0}}},
        {L"LIGNE", {{L"IDLIGNE", 1, 8, 1, INQInfoRubrique::CLE_UNIQUE}, {L"CLIENT", 5, 4, 1, INQInfoRubrique::CLE_DOUBLONS}}},
    };
}
