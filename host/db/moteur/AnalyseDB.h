// The stand-in's catalogue seen as the project's data description: the
// analysis (IAnalyse, IGlobalAnalyse) over a database, the description of
// one of its tables (IFichierGenerique) and the entries of that table
// (IRubriqueGenerique). DescriptionSourceDB.h shows the same entries as a
// data-source description.
//
// Entries of a table, numbered in this order (an entry's number is its
// identifier):
//   - its items, in the table's order; an item that a key of its own name
//     covers alone carries that key (kind, folding, direction);
//   - every other key (a key named apart from its items, even of one
//     component): a key of its own, holding no value; composite when it has
//     more than one component;
//   - its full-text indexes (keys with duplicates, case and accents
//     ignored).
// Keys by number: the table's keys in catalogue order, then its full-text
// indexes. The catalogue keeps no arrays, digit counts, enumerations,
// obsolete marks or configurations: every item has dimension 1 and no
// digits, nothing is obsolete or unavailable, and the value descriptions
// are null. Logical names are the catalogued names.
//
// A file description is a copy of the table's layout taken when it is asked
// for: a later change of the table does not alter a description held.
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IAnalyse.h"
#include "host/db/Description.h"

namespace kvdb {

class CBase;

// One entry of a table's description.
struct SEntreeDescription {
    std::wstring sNom;
    int nType = 0;
    int nTaille = 0;
    int nGenreCle = IRubriqueGenerique::CLE_AUCUNE;
    uint32_t dwAttributs = 0;
    std::vector<int> tabComposantes;  // entry numbers of a key's items
    bool bNonNull = false;
    bool bCleSeule = false;   // a key of its own
    bool bIndexTexte = false;
    std::wstring sLocale;     // the folding of its key ("CI,AI"), empty when none
};

struct SEntreesTable {
    std::wstring sNom;
    std::vector<SEntreeDescription> tabEntrees;
    std::vector<int> tabCles;  // entry numbers of the keys by number
};

// The entries of a table, as listed above.
SEntreesTable EntreesTable(const STable& t);

class CRubriqueGeneriqueDB final : public IRubriqueGenerique {
public:
    explicit CRubriqueGeneriqueDB(const SEntreeDescription* p) : m_p(p) {}
    const wchar_t* vpszGetNom() override { return m_p->sNom.c_str(); }
    int vnGetType() override { return m_p->nType; }
    int vnGetTaille() override { return m_p->nTaille; }
    int vnGetDimension() override { return 1; }
    void vGetChiffres(int* pnEntiers, int* pnDecimales) override;
    int vnGetGenreCle() override { return m_p->nGenreCle; }
    uint32_t vdwGetAttributs() override { return m_p->dwAttributs; }
    // A full-text index is no composite key, whatever its items.
    bool vbCleComposee() override { return !m_p->bIndexTexte && m_p->tabComposantes.size() > 1; }
    int vnGetNbComposante() override { return static_cast<int>(m_p->tabComposantes.size()); }
    int vnGetComposante(int nIndice) override;
    int vnGetObligatoire() override { return m_p->bNonNull ? OBLIGATOIRE_VALEUR : OBLIGATOIRE_AUCUN; }
    bool vbIndisponible() override { return false; }
    bool vbObsolete() override { return false; }
    bool vbLectureSeule() override { return m_p->bCleSeule || m_p->bIndexTexte; }
    // Only the single element of an item (1) or the whole item (-1).
    bool vbEcritureInterdite(int nIndice) override { return nIndice != -1 && nIndice != 1; }
    bool vbIndexTexte() override { return m_p->bIndexTexte; }

private:
    const SEntreeDescription* m_p;
};

// A table's description (starts with one reference for its creator).
class CFichierGeneriqueDB final : public IFichierGenerique {
public:
    explicit CFichierGeneriqueDB(const STable& t);
    uint32_t vdwAddRef() override { return ++m_nRef; }
    uint32_t vdwRelease() override;
    const wchar_t* vpszGetNom() override { return m_entrees.sNom.c_str(); }
    bool vbObsolete() override { return false; }
    int vnGetNbRubrique() override { return static_cast<int>(m_tabRubriques.size()); }
    IRubriqueGenerique* vpiGetRubrique(int nRubrique) override;
    IRubriqueGenerique* vpiGetRubriqueParNom(const wchar_t* pszNom) override;
    int vnGetIdRubrique(const wchar_t* pszNom) override;
    int vnGetNbCle() override { return static_cast<int>(m_entrees.tabCles.size()); }
    IRubriqueGenerique* vpiGetCle(int nCle) override;
    IRubriqueGenerique* vpiGetIndexTexte(const wchar_t* pszNom) override;

private:
    ~CFichierGeneriqueDB() = default;
    std::atomic<uint32_t> m_nRef{1};
    SEntreesTable m_entrees;
    std::vector<CRubriqueGeneriqueDB> m_tabRubriques;
};

// The analysis of a database: both forms over the same catalogue. Owned by
// its creator; the file descriptions it hands out outlive it.
class CAnalyseDB final : public IAnalyse, public IGlobalAnalyse {
public:
    explicit CAnalyseDB(std::shared_ptr<CBase> pBase) : m_pBase(std::move(pBase)) {}
    IFichierGenerique* vpiGetFichier(const wchar_t* pszNom) override;
    bool vbFichierExiste(const wchar_t* pszNom) override;
    IEnumerationVM* vpiGetEnumeration(const wchar_t*, const wchar_t*) override { return nullptr; }
    ICombinaisonVM* vpiGetCombinaison(const wchar_t*, const wchar_t*) override { return nullptr; }
    bool vbGetNomLogique(const wchar_t* pszNom, wchar_t* pszResultat) override;

private:
    int nTable(const wchar_t* pszNom) const;
    std::shared_ptr<CBase> m_pBase;
};

}  // namespace kvdb
