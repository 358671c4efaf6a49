// Fuzzes the columns a table makes from a file's item descriptions, as a
// fake engine hands them over: arbitrary item types, sizes, element counts
// (negative and huge ones too), digits, decimals, order numbers and
// read-only marks, under an arbitrary option word. Input: 4 bytes of
// options, then 16 bytes per item (type 4, size 4, elements 4, integer
// digits 1, decimals 1, order number 1, flags 1: bit 0 read-only, bit 1
// no item object at all). No more columns may come than the items could
// give with their element counts bounded, columns are named "_COL1",
// "_COL2" ... in order, each shows the name of an item that has one, and
// an array item's columns show its elements from 1. Items that could give
// more than 320 columns (one array at the element bound and 64 more) are
// left out: only the number of columns would grow, and the time an input
// takes with its square.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/INQUtil.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace {

constexpr size_t TAILLE_RUBRIQUE = 16;
constexpr int NB_ELEMENT_BORNE = 256;
constexpr size_t NB_COLONNES_MAX = NB_ELEMENT_BORNE + 64;

int32_t nLit32(const uint8_t* p) {
    uint32_t n = 0;
    std::memcpy(&n, p, 4);
    return static_cast<int32_t>(n);
}

// One item as the fake engine describes it; the references the table takes
// and gives back are counted.
class CRubriqueFausse final : public INQItemDescription {
public:
    void vRelease() override {}
    void vSetNom(const wchar_t*) override {}
    void vSetType(int) override {}
    void vSetTaille(uint32_t) override {}
    void vSetValeurDefaut(const CAny*) override {}
    void vAddRefDescription() override { ++m_nRef; }
    void vReleaseDescription() override { --m_nRef; }
    const wchar_t* vpszGetNomRubrique() override { return m_sNom.c_str(); }
    int vnGetTypeRubrique() override { return m_nType; }
    const wchar_t* vpszGetLibelle() override { return m_sLibelle.c_str(); }
    int vnGetTailleRubrique() override { return m_nTaille; }
    int vnGetNbElement() override { return m_nElements; }
    int vnGetPartieEntiere() override { return m_nEntiers; }
    int vnGetPartieDecimale() override { return m_nDecimales; }
    int vnGetNumeroOrdre() override { return m_nOrdre; }
    bool vbLectureSeule() override { return m_bLectureSeule; }

    std::wstring m_sNom, m_sLibelle;
    int m_nType = 0, m_nTaille = 0, m_nElements = 1, m_nEntiers = 0, m_nDecimales = 0, m_nOrdre = -1;
    bool m_bLectureSeule = false;
    int m_nRef = 0;
};

class CParamFaux final : public CChampTable::IParamCTF {
public:
    const wchar_t* vpszGetCleParcourt() override { return L""; }
    bool vbInitFichieNQAFaire() override { return false; }
    bool vbFichierEstRequtete() override { return false; }
    int vnGetNbRubrique() override { return static_cast<int>(m_tab.size()); }
    INQItemDescription* vpiGetDescRubriqueAt(int n) override {
        if (n < 0 || static_cast<size_t>(n) >= m_tab.size() || m_tabAbsente[static_cast<size_t>(n)]) return nullptr;
        CRubriqueFausse* p = &m_tab[static_cast<size_t>(n)];
        p->vAddRefDescription();
        return p;
    }
    void vAvantRemplissage() override {}

    std::vector<CRubriqueFausse> m_tab;
    std::vector<bool> m_tabAbsente;
};

void Lache(CChampTable* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 4 || nTaille > (1u << 14)) return 0;
    const uint32_t nOptions = static_cast<uint32_t>(nLit32(pbyDonnees));
    CParamFaux clParam;
    const size_t nNb = (nTaille - 4) / TAILLE_RUBRIQUE;
    clParam.m_tab.resize(nNb);
    clParam.m_tabAbsente.resize(nNb);
    for (size_t i = 0; i < nNb; ++i) {
        const uint8_t* p = pbyDonnees + 4 + i * TAILLE_RUBRIQUE;
        CRubriqueFausse& r = clParam.m_tab[i];
        r.m_sNom = L"R" + std::to_wstring(i);
        r.m_sLibelle = (p[15] & 4) ? L"" : L"Libellé " + std::to_wstring(i);
        r.m_nType = nLit32(p);
        r.m_nTaille = nLit32(p + 4);
        r.m_nElements = nLit32(p + 8);
        r.m_nEntiers = static_cast<int8_t>(p[12]);
        r.m_nDecimales = static_cast<int8_t>(p[13]);
        r.m_nOrdre = static_cast<int8_t>(p[14]);
        r.m_bLectureSeule = (p[15] & 1) != 0;
        clParam.m_tabAbsente[i] = (p[15] & 2) != 0;
    }
    size_t nMax = 0;
    for (size_t i = 0; i < nNb; ++i) {
        if (clParam.m_tabAbsente[i]) continue;
        const int n = clParam.m_tab[i].m_nElements;
        nMax += n < 2 ? 1 : static_cast<size_t>(std::min(n, NB_ELEMENT_BORNE));
    }
    // Each column is inserted before the automatic attributes, a walk over
    // the columns already there: tens of thousands of columns (a few
    // hundred items at the element bound) would cost seconds an input and
    // reach nothing that one array at the bound does not.
    if (nMax > NB_COLONNES_MAX) return 0;
    auto* pcl = new CChampTable();
    if (pcl->hResInit() < 0) abort();
    // Deleting the former columns goes through the option of its own.
    pcl->_CreateAllColFromNQInfo(&clParam, nOptions);
    const int nCol = pcl->nGetNbColonneEtAttribut();
    VerifieFuzz(nCol >= 0 && static_cast<size_t>(nCol) <= nMax);
    for (int c = 0; c < nCol; ++c) {
        CColonneDeTable* pclCol = pcl->pclGetColonneByCreateOrder(c);
        VerifieFuzz(pclCol != nullptr);
        const std::wstring sNom = L"_COL" + std::to_wstring(c + 1);
        VerifieFuzz(pclCol->pszGetName() && sNom == pclCol->pszGetName());
        const wchar_t* pszRub = pclCol->pszGetRubriqueAffichageDirect();
        VerifieFuzz(pszRub && pszRub[0] == L'R');
        const size_t nRub = std::wcstoul(pszRub + 1, nullptr, 10);
        VerifieFuzz(nRub < nNb && !clParam.m_tabAbsente[nRub]);
        const int nElements = clParam.m_tab[nRub].m_nElements;
        const int nElement = pclCol->nGetIndiceRubriqueAffichage(-1);
        if (nElements >= 2) VerifieFuzz(nElement >= 1 && nElement <= std::min(nElements, NB_ELEMENT_BORNE));
        VerifieFuzz(pclCol->nGetLargeurColAPI() >= 0);
    }
    // Every reference taken was given back.
    for (const CRubriqueFausse& r : clParam.m_tab) VerifieFuzz(r.m_nRef == 0);
    Lache(pcl);
    return 0;
}
