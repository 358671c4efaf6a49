// A small recording stand-in for the chart module as the chart control sees
// it: the gate, the run-time factory, charts and series. It keeps the limits
// the real module keeps (block sizes, texts 0 to 22, exactly four complement
// flags, a new series refused below the count), keeps series records as
// bytes and logs every call as one text, in order.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IGraphe.h"
#include "base/platform/WinGDI.h"
#include "gui/controles/ParamGraphe.h"

namespace essai_graphe {

using Journal = std::vector<std::string>;

// A series read from a record: the record's bytes, kept as they are, and a
// label.
class CSerieEssai final : public ISerie {
public:
    // The bytes come by value and are moved in, so the series owns its record whatever the caller
    // does with its own copy afterwards.
    CSerieEssai(Journal* pj, std::vector<uint8_t> tab, int32_t eType = 0) : m_pj(pj), tabOctets(std::move(tab)), eType(eType) {}
    // Hands out a fresh copy of the record that belongs to the caller until it comes back through
    // LibereBufferSerialise. An empty record still asks malloc for one byte, since malloc(0) may
    // answer null, and the size answered is then 0.
    int32_t nSerialise(uint8_t** ppby) override {
        *ppby = static_cast<uint8_t*>(std::malloc(tabOctets.empty() ? 1 : tabOctets.size()));
        std::memcpy(*ppby, tabOctets.data(), tabOctets.size());
        return static_cast<int32_t>(tabOctets.size());
    }
    // Must stay the counterpart of the malloc in nSerialise; changing one allocator means changing
    // the other.
    void LibereBufferSerialise(uint8_t* pby) override { std::free(pby); }
    const wchar_t* pcszGetSerieLabel() override { return sLabel.c_str(); }
    // A null label is kept as an empty text, so pcszGetSerieLabel answers a pointer in every case.
    // That pointer is good until the label is set again.
    void SetSerieLabel(const wchar_t* psz) override { sLabel = psz ? psz : L""; }
    int32_t eGetTypeSerie() override { return eType; }
    // The count left is copied into n first because nRef dies with the object when the last
    // reference goes.
    uint32_t dwReleaseGrf() override {
        const uint32_t n = static_cast<uint32_t>(--nRef);
        if (n == 0) delete this;
        return n;
    }
    void AddRef() { ++nRef; }

    Journal* m_pj;
    std::vector<uint8_t> tabOctets;
    int32_t eType;
    std::wstring sLabel;
    // The first reference belongs to whoever calls new; a chart that keeps the series adds its
    // own.
    int nRef = 1;

private:
    // Private, so a series can live only on the heap and end only through dwReleaseGrf. A local
    // variable or a plain delete from outside does not compile.
    ~CSerieEssai() = default;
};

// A chart: its own blocks, texts, complements and series (one reference
// each), with switches that make it refuse a pull.
class CGrapheEssai final : public IGraphe, public ISupportDessinGraphe {
public:
    explicit CGrapheEssai(Journal* pj) : m_pj(pj) {
        for (auto& st : tabPolice) st = STGrapheInfoPolice{};
    }
    // Gives back the one reference the chart holds on each series and on the label series. A
    // series a test still holds outlives the chart.
    ~CGrapheEssai() {
        for (ISerie* pi : tabSerie) pi->dwReleaseGrf();
        if (piEtiquettes) piEtiquettes->dwReleaseGrf();
    }
    // Methods that log do so before they check their arguments, so a refused call is in the
    // journal too. Plain readers such as nGetNumSeries, bGetModifieUser and GetOrigineX leave no
    // trace.
    void Note(const std::string& s) { m_pj->push_back(s); }

    void AddRefGrf() override {}
    // The chart is not counted: releasing it changes nothing and answers 1. Its life ends when the
    // factory erases it in LibereGraphe or is itself destroyed.
    uint32_t dwReleaseGrf() override { return 1; }
    int nGetVersion() override { return kvgraphe::VERSION_GRAPHE; }
    const wchar_t* pcszGetTexte(int i) override {
        Note("getTexte " + std::to_string(i));
        if (i < 0 || i >= kvgraphe::NB_TEXTES || bRefuseTextes) return nullptr;
        // Points into the chart's own text, so the answer is good only until that text is set
        // again.
        return tabTexte[i].c_str();
    }
    bool bSetTexte(int i, const wchar_t* psz) override {
        Note("setTexte " + std::to_string(i));
        if (i < 0 || i >= kvgraphe::NB_TEXTES) return false;
        tabTexte[i] = psz ? psz : L"";
        return true;
    }
    // Answers the address of the chart's own block, not a copy: what the caller writes there
    // changes the chart without any setPolice in the journal. The axes, divers and 3D getters work
    // the same way.
    bool bGetPolice(int i, void** pp) override {
        Note("getPolice " + std::to_string(i));
        if (i < 0 || i >= kvgraphe::NB_POLICES || !pp) return false;
        *pp = &tabPolice[i];
        return true;
    }
    bool bSetPolice(int i, const void* p) override {
        Note("setPolice " + std::to_string(i));
        // The index tests come first in the chain, so bCopie is reached only with an index inside
        // tabPolice.
        return i >= 0 && i < kvgraphe::NB_POLICES && bCopie(&tabPolice[i], sizeof(STGrapheInfoPolice), p);
    }
    bool bGetAxes(void** pp) override {
        Note("getAxes");
        if (bRefuseAxes || !pp) return false;
        *pp = &stAxes;
        return true;
    }
    bool bSetAxes(const void* p) override {
        Note("setAxes");
        return bCopie(&stAxes, sizeof stAxes, p);
    }
    bool bGetDivers(void** pp) override {
        Note("getDivers");
        if (bRefuseDivers || !pp) return false;
        *pp = &stDivers;
        return true;
    }
    bool bSetDivers(const void* p) override {
        Note("setDivers");
        return bCopie(&stDivers, sizeof stDivers, p);
    }
    bool bGet3D(void** pp) override {
        Note("get3D");
        if (!pp) return false;
        *pp = &st3D;
        return true;
    }
    bool bSet3D(const void* p) override {
        Note("set3D");
        return bCopie(&st3D, sizeof st3D, p);
    }
    bool bGetEtatComplements(int32_t* p, int n) override {
        Note("getComplements " + std::to_string(n));
        // The copy below moves the whole array whatever n says, so any other count has to be
        // refused before it. The caller's array must hold NB_COMPLEMENTS values.
        if (n != kvgraphe::NB_COMPLEMENTS) return false;
        std::memcpy(p, tabComplement, sizeof tabComplement);
        return true;
    }
    bool bSetEtatComplements(const int32_t* p, int n) override {
        Note("setComplements " + std::to_string(n));
        if (n != kvgraphe::NB_COMPLEMENTS) return false;
        std::memcpy(tabComplement, p, sizeof tabComplement);
        return true;
    }
    int nGetNumSeries() override { return static_cast<int>(tabSerie.size()); }
    ISerie* piGetSerie(int i) override {
        Note("getSerie " + std::to_string(i));
        if (i < 0 || i >= nGetNumSeries()) return nullptr;
        // The caller gets a reference of its own and must release it. The count is raised through
        // CSerieEssai, so a chart may hold only series of that class.
        static_cast<CSerieEssai*>(tabSerie[static_cast<size_t>(i)])->AddRef();
        return tabSerie[static_cast<size_t>(i)];
    }
    bool bAjouteSerie(int i, ISerie* pi) override {
        Note("ajouteSerie " + std::to_string(i));
        if (!pi || i < 0) return false;
        // The chart takes its own reference and the caller keeps the one it had.
        static_cast<CSerieEssai*>(pi)->AddRef();
        // An index past the end is brought back to it: with 2 series, index 5 inserts at position
        // 2.
        tabSerie.insert(tabSerie.begin() + std::min(i, nGetNumSeries()), pi);
        return true;
    }
    bool bSupprimeToutesSeries() override {
        Note("supprimeSeries");
        // Releases before clearing the list, because the pointers in it are the only record of the
        // references the chart holds.
        for (ISerie* pi : tabSerie) pi->dwReleaseGrf();
        tabSerie.clear();
        return true;
    }
    ISerie* piCreeSerie(int i, const void* pInfo) override {
        Note("creeSerieIndex " + std::to_string(i));
        // The index must be at least the current count: with 2 series, 0 and 1 are refused, 2 and
        // above are accepted.
        if (i < nGetNumSeries() || !pInfo) return nullptr;
        int32_t nTaille = 0;
        // The block begins with its own size as an int32. Only that size is looked at; the new
        // series has an empty record.
        std::memcpy(&nTaille, pInfo, sizeof nTaille);
        // A size below 4 could not even cover the size field. Testing it first also keeps negative
        // values away from the unsigned comparison.
        if (nTaille < 4 || static_cast<uint32_t>(nTaille) > kvgraphe::TAILLE_MAX_INFO_SERIE) return nullptr;
        auto* pi = new CSerieEssai(m_pj, {});
        // Adds a second reference for the chart, so the new series leaves here with a count of 2.
        // It also logs, so one creation gives creeSerieIndex followed by ajouteSerie.
        bAjouteSerie(i, pi);
        return pi;  // the reference of the creation goes to the caller
    }
    ISerie* piGetSerieEtiquettesCategories() override {
        Note("getEtiquettes");
        // Like piGetSerie, adds a reference for the caller, or answers null when no label series
        // is set.
        if (piEtiquettes) static_cast<CSerieEssai*>(piEtiquettes)->AddRef();
        return piEtiquettes;
    }
    void SetSerieEtiquettesCategories(ISerie* pi) override {
        Note("setEtiquettes");
        // The new series is counted before the old one is released. When the same series is set
        // again and the chart holds its only reference, the count goes 1, 2, 1; the other order
        // would delete it. Null just removes the label series.
        if (pi) static_cast<CSerieEssai*>(pi)->AddRef();
        if (piEtiquettes) piEtiquettes->dwReleaseGrf();
        piEtiquettes = pi;
    }
    // The chart is its own drawing support, given out only when a test turns bAvecSupport on.
    ISupportDessinGraphe* piGetSupportDessin() override { return bAvecSupport ? this : nullptr; }
    void SetVMetNQ(IVM*, INQContext*) override { Note("setVMetNQ"); }
    void SauveBornesZoom() override { Note("sauveBornesZoom"); }
    void SetOrigine(double dMin, double dMax, int e) override {
        Note("setOrigine " + std::to_string(e));
        // Reversed bounds are logged but change nothing; equal ones are accepted.
        if (dMax < dMin) return;
        // The parameters hide the members of the same name, hence this. The last bounds are kept
        // here for any axis number, even one outside 0 to 2.
        this->dMin = dMin;
        this->dMax = dMax;
        // Bounds kept per axis (0 Y, 1 X, 2 Z).
        if (e >= 0 && e < 3) {
            tabOrigine[e][0] = dMin;
            tabOrigine[e][1] = dMax;
        }
    }
    // ---- What the chart control in a window asks of its chart ----
    // Screen to axis values: value = origin + coordinate * step, and back.
    void SetListener(IGrapheListener* pi) override {
        Note("setListener");
        // Kept as a plain pointer without a reference, as the drawing support below is.
        piListener = pi;
    }
    void SetSupportDessin(ISupportDessinGraphe* pi) override {
        Note("setSupportDessin");
        piSupport = pi;
    }
    const wchar_t* pcszGetNomKL() override { return bAvecNomKL ? sNomKL.c_str() : nullptr; }
    void SetNomKL(const wchar_t* psz) override {
        Note("setNomKL");
        sNomKL = psz ? psz : L"";
    }
    void SetDestinationNULL(bool b) override { Note(std::string("setDestinationNULL ") + (b ? "1" : "0")); }
    bool bGetModifieUser() override { return bModifieUser; }
    void SetModifieUser(bool b) override {
        Note(std::string("setModifieUser ") + (b ? "1" : "0"));
        bModifieUser = b;
    }
    // X reads row 1 and Y row 0, following the axis numbers SetOrigine stores under, not
    // alphabetical order.
    void GetOrigineX(double* p1, double* p2) override { *p1 = tabOrigine[1][0], *p2 = tabOrigine[1][1]; }
    void GetOrigineY(double* p1, double* p2) override { *p1 = tabOrigine[0][0], *p2 = tabOrigine[0][1]; }
    void GetOrigineZ(double* p1, double* p2) override { *p1 = tabOrigine[2][0], *p2 = tabOrigine[2][1]; }
    double dScreenToX(int n) override {
        Note("screenToX " + std::to_string(n));
        // With an origin of 10 and a step of 0.5, pixel 4 gives 10 + 4 * 0.5 = 12.
        return dEcranX0 + n * dPasEcranX;
    }
    double dScreenToY(int n) override {
        Note("screenToY " + std::to_string(n));
        return dEcranY0 + n * dPasEcranY;
    }
    // The inverse of dScreenToX, cut toward zero: with origin 10 and step 0.5, 12 gives pixel 4
    // and 11.9 gives 3. The step must not be 0.
    int nXToScreen(double d) override { return static_cast<int>((d - dEcranX0) / dPasEcranX); }
    int nYToScreen(double d) override { return static_cast<int>((d - dEcranY0) / dPasEcranY); }
    bool bValeursXY() override { return bXY; }
    int nGetMinCategorie() override { return nMinCategorie; }
    int nGetMaxCategorie() override { return nMaxCategorie; }
    void vSetPaletteCouleur(const void* p) override {
        Note(p ? "setPalette" : "setPalette none");
        pPalette = p;
    }
    bool vbIsTracking() override { return bTracking; }
    void* vpiDonneeGraphePourChemin(const wchar_t* psz) override {
        Note("donneePourChemin");
        // The address of sCheminConnu serves as an opaque token: a test can compare it, but there
        // is no chart data behind it.
        return psz && sCheminConnu == psz ? static_cast<void*>(&sCheminConnu) : nullptr;
    }
    IGrapheListener* piListener = nullptr;
    ISupportDessinGraphe* piSupport = nullptr;
    std::wstring sNomKL;
    bool bAvecNomKL = true;
    bool bModifieUser = false;
    double tabOrigine[3][2] = {};
    // With these defaults a pixel and its axis value are the same number.
    double dEcranX0 = 0, dPasEcranX = 1, dEcranY0 = 0, dPasEcranY = 1;
    bool bXY = false;
    int nMinCategorie = 0, nMaxCategorie = 0;
    const void* pPalette = nullptr;
    bool bTracking = false;
    std::wstring sCheminConnu = L"Ventes/2026";
    void GetRectTitre(tagRECT* pr) override { *pr = rTitre; }
    void GetRectLegende(tagRECT* pr) override { *pr = rLegende; }
    bool bTypeZoomable(int n) override { return n == 2; }

    bool vbGetFacteurConversion(int nContexte, double* pdX, double* pdY) override {
        // Any context but 1 is refused with the two outputs left untouched.
        if (nContexte != 1) return false;
        *pdX = dFacteurX;
        *pdY = dFacteurY;
        return true;
    }
    void AddRefSupport() override {}
    uint32_t dwReleaseSupport() override { return 1; }

    // Copies a block whose own size field the chart accepts.
    static bool bCopie(void* pCible, size_t nMax, const void* p) {
        if (!p) return false;
        int32_t nTaille = 0;
        // Read with memcpy, so the source needs no particular alignment.
        std::memcpy(&nTaille, p, sizeof nTaille);
        // The upper limit is the size of the target, so a block can never write past it.
        if (nTaille <= 0 || static_cast<size_t>(nTaille) > nMax) return false;
        // Copies only what the block says it holds: one of 8 bytes replaces the first 8 and leaves
        // the rest of the target as it was.
        std::memcpy(pCible, p, static_cast<size_t>(nTaille));
        return true;
    }

    Journal* m_pj;
    std::wstring tabTexte[kvgraphe::NB_TEXTES];
    STGrapheInfoPolice tabPolice[kvgraphe::NB_POLICES];
    STGrapheInfoAxes stAxes;
    STGrapheInfoDivers stDivers;
    STGrapheInfo3D st3D;
    int32_t tabComplement[kvgraphe::NB_COMPLEMENTS] = {};
    // Each entry stands for one reference held by the chart; whatever removes an entry must
    // release it.
    std::vector<ISerie*> tabSerie;
    ISerie* piEtiquettes = nullptr;
    bool bRefuseAxes = false;
    bool bRefuseDivers = false;
    bool bRefuseTextes = false;
    bool bAvecSupport = false;
    double dFacteurX = 1.0, dFacteurY = 1.0;
    double dMin = 0, dMax = 0;
    tagRECT rTitre{};
    tagRECT rLegende{};
};

// The run-time factory and the gate together. A series record starting with
// the byte 0xEE is refused (no series).
class CGrfEssai : public IGrf, public IGrfGate {
public:
    // The same journal is handed on to the charts, so factory calls and chart calls stand in one
    // common order.
    explicit CGrfEssai(Journal* pj) : m_pj(pj) {}
    void Note(const std::string& s) { m_pj->push_back(s); }

    IGraphe* piCreeGraphe(const wchar_t*, int nType) override {
        Note("creeGraphe " + std::to_string(nType));
        auto p = std::make_unique<CGrapheEssai>(m_pj);
        // The type is written into the block that bGetDivers hands out, which is where a caller
        // finds it again.
        p->stDivers.eTypeGraphe = nType;
        // Taken before the move, which leaves p null. Tests reach the latest chart through
        // pDernier.
        pDernier = p.get();
        tabGraphe.push_back(std::move(p));
        return pDernier;
    }
    // Erasing the entry destroys the chart and with it the references it holds on its series. A
    // pointer that is not in the list is logged and nothing is erased.
    void LibereGraphe(IGraphe* pi) override {
        Note("libereGraphe");
        for (size_t i = 0; i < tabGraphe.size(); ++i)
            if (tabGraphe[i].get() == pi) tabGraphe.erase(tabGraphe.begin() + static_cast<long>(i));
        if (pDernier == pi) pDernier = nullptr;
    }
    ISerie* piCreeSerie(const uint8_t* pby, uint32_t n, stSERIESOURCEINFO*, IGraphe*, uint32_t) override {
        Note("creeSerie " + std::to_string(n));
        if (!pby || n == 0 || pby[0] == 0xEE) return nullptr;
        // The caller receives the only reference; the series is in no chart until bAjouteSerie is
        // called.
        return new CSerieEssai(m_pj, std::vector<uint8_t>(pby, pby + n));
    }
    ISerie* piCreeSerieEtiquettesCategories(const uint8_t* pby, uint32_t n, stSERIESOURCEINFO*, IGraphe*,
                                            uint32_t) override {
        Note("creeEtiquettes " + std::to_string(n));
        // Unlike piCreeSerie, a null or empty record is accepted here and gives a label series
        // without bytes; only the 0xEE mark refuses.
        if (pby && n && pby[0] == 0xEE) return nullptr;
        return new CSerieEssai(m_pj, pby ? std::vector<uint8_t>(pby, pby + n) : std::vector<uint8_t>{});
    }
    uint32_t dwReleaseGrf() override {
        Note("releaseGrf");
        // Logs and answers 0 without destroying anything: the object belongs to the test that made
        // it.
        return 0;
    }
    IGrf* piGetGrfVM(IVM*, CXError*, int nVersion) override {
        Note("getGrfVM " + std::to_string(nVersion));
        // Gate and factory are one object, so both getters answer this and add no reference.
        return this;
    }
    IGrf* piGetGrfEdition(ILibShop*) override {
        Note("getGrfEdition");
        return this;
    }
    void Release() override { Note("releaseGate"); }

    Journal* m_pj;
    // Owns the charts. The pointers piCreeGraphe gives out, pDernier included, are good only while
    // their entry is here.
    std::vector<std::unique_ptr<CGrapheEssai>> tabGraphe;
    CGrapheEssai* pDernier = nullptr;
};

}  // namespace essai_graphe
