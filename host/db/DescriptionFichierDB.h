// The engine stand-in's file and item descriptions as the transactions
// module fills them (library-shop proxies 74 "NQDataSourceDescription" and
// 75 "NQItemDescription" of component 7): counted objects whose setters the
// module calls by position, and the table they describe for CContexteDB's
// declaration (slot 257). Item types are the language's (_eHITEMTYPE: 1
// automatic identifier, 2 8-bit text, 5 4-byte integer, 19 8-byte integer,
// 27 boolean, 29 Unicode text), mapped onto the stand-in's own codes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQUtil.h"
#include "host/db/Description.h"

namespace kvdb {

class CDescriptionRubriqueDB final : public INQItemDescription {
public:
    // The SQL module's operations (not used on these objects).
    void vRelease() override { vReleaseDescription(); }
    void vSetNom(const wchar_t* psz) override { m_sNom = psz ? psz : L""; }
    void vSetType(int) override {}
    void vSetTaille(uint32_t) override {}
    void vSetValeurDefaut(const CAny*) override {}
    // The engine's positions.
    void vAddRefDescription() override { ++m_nReferences; }
    void vReleaseDescription() override {
        if (--m_nReferences <= 0) delete this;
    }
    bool vbSetNomRubrique(const wchar_t* psz) override { return m_sNom = psz ? psz : L"", true; }
    bool vbSetTypeRubrique(int n) override { return m_nType = n, true; }
    bool vbSetTailleRubrique(int n) override { return m_nTaille = n, true; }
    bool vbSetTypeCle(int n) override { return m_nTypeCle = n, true; }
    bool vbSetOptions(const wchar_t*) override { return true; }
    // 46: no default (NULL).
    bool vbSetValeurNulle(int) override { return m_bDefaut = false, true; }
    // 83: the identifier, kept; 85: every setting back to a new
    // description's (its references kept).
    bool vbSetIdentifiant(const wchar_t* psz) override { return m_sIdentifiant = psz ? psz : L"", true; }
    bool vbReinitialise(int, int) override;
    const std::wstring& sIdentifiant() const { return m_sIdentifiant; }
    // What a module describing its own files adds (85-87): a composite key's
    // components, a default (a boolean or 4-byte integer's bytes; other
    // types are refused), the AS/400 extended information (kept as given).
    bool vbSetComposantesCle(const wchar_t* psz) override { return psz && *psz ? (m_sComposantes = psz, true) : false; }
    bool vbSetValeurDefautOctets(const void* p, int nTaille) override;
    bool vbSetInfoEtendue(const wchar_t* psz) override { return m_sInfo = psz ? psz : L"", true; }
    const std::wstring& sComposantes() const { return m_sComposantes; }
    const std::wstring& sInfo() const { return m_sInfo; }
    bool bDefaut() const { return m_bDefaut; }
    int64_t nDefaut() const { return m_nDefaut; }

    const std::wstring& sNom() const { return m_sNom; }
    int nType() const { return m_nType; }
    int nTaille() const { return m_nTaille; }
    int nTypeCle() const { return m_nTypeCle; }

    // ---- The questions a table built from a file asks (slots 10-20) ----
    const wchar_t* vpszGetNomRubrique() override { return m_sNom.c_str(); }
    int vnGetTypeRubrique() override { return m_nType; }
    const wchar_t* vpszGetLibelle() override { return m_sLibelle.c_str(); }
    int vnGetTailleRubrique() override { return m_nTaille; }
    int vnGetNbElement() override { return m_nNbElement; }
    int vnGetPartieEntiere() override { return m_nEntiers; }
    int vnGetPartieDecimale() override { return m_nDecimales; }
    int vnGetNumeroOrdre() override { return m_nOrdre; }
    bool vbEstCleComposee() override { return m_bComposee; }
    bool vbLectureSeule() override { return m_bLectureSeule; }
    int vnGetGenreEnumere() override { return m_nType == 32 ? 135 : m_nType == 33 ? 136 : 0; }
    // 29, 30, 33: a unique key of its own, a key of its own, its key
    // ascending (asked with 1; a plain item answers false).
    bool vbEstCleUnique() override { return m_nGenreCle == 1; }
    bool vbEstCleSimple() override { return m_nGenreCle != 0; }
    bool vbCleCroissante(int n) override { return n == 1 && m_nGenreCle != 0 && !m_bCleDescendante; }
    // The key of its own the item is (0 none, 1 unique, 2 with duplicates)
    // and whether it descends.
    void SetCle(int nGenre, bool bDescendante) { m_nGenreCle = nGenre, m_bCleDescendante = bDescendante; }
    // An item of a described table as those slots answer it (engine type
    // nTypeMoteur, element count nElements, order number nOrdre).
    void SetLue(const SRubrique& r, int nTypeMoteur, int nElements, int nOrdre);
    void Set(const std::wstring& sNom, int nTypeMoteur, int nTaille, int nElements, int nOrdre, bool bLectureSeule,
             bool bComposee) {
        m_sNom = sNom, m_nType = nTypeMoteur, m_nTaille = nTaille, m_nNbElement = nElements, m_nOrdre = nOrdre;
        m_bLectureSeule = bLectureSeule, m_bComposee = bComposee;
    }

private:
    ~CDescriptionRubriqueDB() = default;
    int m_nReferences = 0;
    std::wstring m_sNom;
    int m_nType = 0, m_nTaille = 0, m_nTypeCle = 0;
    std::wstring m_sLibelle;
    int m_nNbElement = 1, m_nEntiers = 0, m_nDecimales = 0, m_nOrdre = -1;
    bool m_bLectureSeule = false, m_bComposee = false;
    std::wstring m_sComposantes, m_sInfo;
    bool m_bDefaut = false;
    int64_t m_nDefaut = 0;
    int m_nGenreCle = 0;
    bool m_bCleDescendante = false;
    std::wstring m_sIdentifiant;
};

// An item of a table as the language sees it: the elements of an array
// item (<name>_1, <name>_2 ..., see ContexteDB.h) make one item of that
// dimension, at the index of its first element.
struct SRubriqueListeeDB {
    std::wstring sNom;
    int nIndice = 0;      // the item's (or its first element's) index in the table
    int nTypeMoteur = 0;  // the engine's item type
    uint32_t nTaille = 0;
    int nDimension = 0;   // 0 for a plain item
    int nGenreCle = 0;    // the key of its own: 0 none, 1 unique, 2 with duplicates
    bool bCleDescendante = false;
};
std::vector<SRubriqueListeeDB> RubriquesListeesDB(const STable& t);
// "<name>_<n>" with n a decimal number from 1 (no leading zero): the name
// and n; else false.
bool bElementTableauDB(const std::wstring& s, std::wstring* psBase, int* pn);
// The key of one component that item n is (-1 when none): the first such.
int nCleSimpleDB(const STable& t, int n);

class CDescriptionFichierDB final : public INQDataSourceDescription {
public:
    void vAddRef() override { ++m_nReferences; }
    void vRelease() override {
        if (--m_nReferences <= 0) delete this;
    }
    const wchar_t* vpszGetIdentifiant() override { return m_sIdentifiant.c_str(); }
    bool vbSetOption84(int) override { return true; }
    const wchar_t* vpszGetExtension() override { return m_sExtension.c_str(); }
    bool vbSetNomLogique(const wchar_t* psz) override { return m_sNomLogique = psz ? psz : L"", true; }
    bool vbSetNomPhysique(const wchar_t* psz) override { return m_sNomPhysique = psz ? psz : L"", true; }
    bool vbSetRepertoire(const wchar_t* psz) override { return m_sRepertoire = psz ? psz : L"", true; }
    bool vbSetExtension(const wchar_t* psz) override { return m_sExtension = psz ? psz : L"", true; }
    // 90, 91: the file settings and the extended information, kept as given.
    bool vbSetReglagesFichier(int n1, int n2, int n3, int n4) override {
        return m_tabReglages = {n1, n2, n3, n4}, true;
    }
    bool vbSetInfoEtendue(const wchar_t* psz) override { return m_sInfo = psz ? psz : L"", true; }
    // 42, 45, 94: the name (logical and physical), a setting kept as given,
    // the kind (GENRE_MEMOIRE: an in-memory data file; 0 on disk).
    bool vbSetNom(const wchar_t* psz) override {
        m_sNomLogique = m_sNomPhysique = psz ? psz : L"";
        return true;
    }
    bool vbSetReglage45(int n) override { return m_nReglage45 = n, true; }
    bool vbSetGenre(int n) override { return n == 0 || n == GENRE_MEMOIRE ? (m_nGenre = n, true) : false; }
    int nGenre() const { return m_nGenre; }
    int nReglage45() const { return m_nReglage45; }
    const std::vector<int>& tabReglages() const { return m_tabReglages; }
    const std::wstring& sInfo() const { return m_sInfo; }
    // The extended information of the items added (item name, text), in order.
    std::vector<std::pair<std::wstring, std::wstring>> tabInfosRubriques() const {
        std::vector<std::pair<std::wstring, std::wstring>> v;
        for (const SRubriqueDecrite& r : m_tabRubriques)
            if (!r.sInfo.empty()) v.emplace_back(r.sNom, r.sInfo);
        return v;
    }

    // The questions of a described table (slots 0-3, 5-7; the item types
    // the engine's own, nTypeMoteurDepuisType); nothing without one.
    const wchar_t* vpszGetNom() override { return m_tSource.sNom.c_str(); }
    int vnGetNbRubrique() override { return m_bSource ? static_cast<int>(m_tSource.tabRubriques.size()) : 0; }
    const wchar_t* vpszGetNomRubrique(int n) override { return bRubrique(n) ? R(n).sNom.c_str() : L""; }
    int vnGetRubrique(const wchar_t* pszNom) override { return m_bSource && pszNom ? m_tSource.nRubrique(pszNom) : -1; }
    int vnGetTypeRubrique(int n) override { return bRubrique(n) ? nTypeMoteurDepuisType(R(n).nType) : 0; }
    int vnGetTailleRubrique(int n) override { return bRubrique(n) ? static_cast<int>(R(n).nTaille) : 0; }
    int vnGetDimensionRubrique(int n) override { return bRubrique(n) ? 1 : 0; }
    // The stand-in keeps its texts wide: Unicode (101)
    int vnGetJeuCaracteres() override { return 101; }
    // ---- Kind, key items and item descriptions (slots 16-19) ----
    // The kind the context gave (61 a data file, 57 a query source).
    int vnGetTypeSource() override { return m_bSource ? m_nTypeSource : 0; }
    void SetTypeSource(int n) { m_nTypeSource = n; }
    // Key items: the items that are a key of their own (a key of one
    // component), in the items' order.
    int vnGetNbRubriqueCle() override { return static_cast<int>(tabRubriquesCle().size()); }
    int vnGetRubriqueCle(int n) override {
        const std::vector<int> tab = tabRubriquesCle();
        return n >= 0 && static_cast<size_t>(n) < tab.size() ? tab[static_cast<size_t>(n)] : -1;
    }
    // Item n's description. The stand-in keeps the elements of an array
    // item as items <name>_1, <name>_2 ... (see ContexteDB.h): the first
    // element's index answers the array item <name> with its element
    // count, the indexes of the following elements answer their own name
    // with type 0 (no item of their own).
    INQItemDescription* vpiGetDescriptionRubrique(int n) override;
    // ---- Composite keys (22, 23): the keys of two components or more ----
    int vnGetNbCleComposee() override { return static_cast<int>(tabClesComposees().size()); }
    const wchar_t* vpszGetCleComposee(int n) override {
        const std::vector<int> tab = tabClesComposees();
        return n >= 0 && static_cast<size_t>(n) < tab.size() ? m_tSource.tabCles[static_cast<size_t>(tab[static_cast<size_t>(n)])].sNom.c_str()
                                                              : L"";
    }

    // The items of an existing file (a description made from its structure,
    // slot 370, or of a declared file, slot 261), used when no item is added.
    void SetTable(const STable& t) { m_tSource = t; m_bSource = true; }
    // The table it was made from, null for a description a module fills.
    const STable* pTable() const { return m_bSource ? &m_tSource : nullptr; }
    // An item added through the context (slot 258).
    void AjouteRubrique(const CDescriptionRubriqueDB& r) {
        m_tabRubriques.push_back(
            {r.sNom(), r.nType(), r.nTaille(), r.nTypeCle(), r.sComposantes(), r.sInfo(), r.bDefaut(), r.nDefaut()});
    }
    void SetIdentifiant(const std::wstring& s) { m_sIdentifiant = s; }
    const std::wstring& sNomLogique() const { return m_sNomLogique; }
    // The data file's path: directory, physical name and extension in
    // lower case (".fic" when none).
    std::string sChemin() const;
    // The table of the described items; false with the error when an item
    // type has no stand-in form.
    bool bTable(STable* pt, std::string* psErreur) const;

private:
    ~CDescriptionFichierDB() = default;
    bool bRubrique(int n) const { return m_bSource && n >= 0 && static_cast<size_t>(n) < m_tSource.tabRubriques.size(); }
    const SRubrique& R(int n) const { return m_tSource.tabRubriques[static_cast<size_t>(n)]; }
    struct SRubriqueDecrite {
        std::wstring sNom;
        int nType, nTaille, nTypeCle;
        std::wstring sComposantes, sInfo;  // a composite key's components; extended information
        bool bDefaut;
        int64_t nDefaut;
    };
    std::vector<int> m_tabReglages;
    std::wstring m_sInfo;
    int m_nGenre = 0, m_nReglage45 = 0;
    int m_nReferences = 0;
    std::wstring m_sNomLogique, m_sNomPhysique, m_sRepertoire, m_sExtension, m_sIdentifiant;
    std::vector<SRubriqueDecrite> m_tabRubriques;
    STable m_tSource;
    bool m_bSource = false;
    int m_nTypeSource = 61;
    std::vector<int> tabRubriquesCle() const;
    std::vector<int> tabClesComposees() const {
        std::vector<int> tab;
        for (size_t i = 0; m_bSource && i < m_tSource.tabCles.size(); ++i)
            if (m_tSource.tabCles[i].tabRubriques.size() > 1) tab.push_back(static_cast<int>(i));
        return tab;
    }
};

// New descriptions for the library shop's answers, without a reference
// (the asker takes one).
INQDataSourceDescription* pNouvelleDescriptionFichierDB();
INQItemDescription* pNouvelleDescriptionRubriqueDB();

}  // namespace kvdb
