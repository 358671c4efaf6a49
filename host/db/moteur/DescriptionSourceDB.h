// A table of the stand-in as a data-source description
// (INQDataSourceDescription): the entries of AnalyseDB.h, keys of their own
// and full-text indexes carrying their exclusion mark. A copy of the
// table's layout taken at creation; counted (starts with one reference for
// its creator). The count is kept for the callers' own
// references (slots 8 and 9).
#pragma once
#include <atomic>

#include "base/abi/INQDataSourceDescription.h"
#include "host/db/moteur/AnalyseDB.h"

namespace kvdb {

class CDescriptionSourceDB final : public INQDataSourceDescription {
public:
    explicit CDescriptionSourceDB(const STable& t) : m_entrees(EntreesTable(t)) {}
    const wchar_t* vpszGetNom() override { return m_entrees.sNom.c_str(); }
    int vnGetNbRubrique() override { return static_cast<int>(m_entrees.tabEntrees.size()); }
    const wchar_t* vpszGetNomRubrique(int n) override { return p(n) ? p(n)->sNom.c_str() : L""; }
    int vnGetRubrique(const wchar_t* pszNom) override;
    uint32_t vdwGetExclusion(int n) override;
    int vnGetTypeRubrique(int n) override { return p(n) ? p(n)->nType : 0; }
    int vnGetTailleRubrique(int n) override { return p(n) ? p(n)->nTaille : 0; }
    int vnGetDimensionRubrique(int n) override { return p(n) ? 1 : 0; }
    void vAddRef() override { ++m_nRef; }
    void vRelease() override;
    // The catalogue keeps no identifier or extension, and its description
    // takes no option.
    const wchar_t* vpszGetIdentifiant() override { return L""; }
    bool vbSetOption84(int) override { return false; }
    const wchar_t* vpszGetExtension() override { return L""; }
    int vnGetPartieEntiere(int) override { return 0; }
    int vnGetPartieDecimale(int) override { return 0; }
    IEnumerationVM* vpiGetEnumeration(int) override { return nullptr; }
    ICombinaisonVM* vpiGetCombinaison(int) override { return nullptr; }
    const wchar_t* vpszGetLocaleUnicode(int n) override { return p(n) ? p(n)->sLocale.c_str() : L""; }
    // ---- Kind, key items and item descriptions (slots 16-19) ----
    // A table of the catalogue is a data file (61). Key items: entries that
    // are items carrying a key; an entry that is a key of its own describes
    // a composite key.
    int vnGetTypeSource() override { return 61; }
    int vnGetNbRubriqueCle() override;
    int vnGetRubriqueCle(int n) override;
    INQItemDescription* vpiGetDescriptionRubrique(int n) override;
    // ---- Items of a key or full-text index (slots 92, 93) ----
    // An entry that is a key of its own or a full-text index lists its
    // items' entries; an item lists none.
    int vnGetNbComposante(int n) override {
        return p(n) && (p(n)->bCleSeule || p(n)->bIndexTexte) ? static_cast<int>(p(n)->tabComposantes.size()) : 0;
    }
    int vnGetComposante(int n, int c) override {
        return c >= 0 && c < vnGetNbComposante(n) ? p(n)->tabComposantes[static_cast<size_t>(c)] : -1;
    }

private:
    ~CDescriptionSourceDB() = default;
    const SEntreeDescription* p(int n) const {
        return n >= 0 && n < static_cast<int>(m_entrees.tabEntrees.size()) ? &m_entrees.tabEntrees[n] : nullptr;
    }
    std::atomic<uint32_t> m_nRef{1};
    SEntreesTable m_entrees;
};

}  // namespace kvdb
