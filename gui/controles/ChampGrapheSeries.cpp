// The chart control's series as bytes: the list of series records (count,
// then each record framed by its length, 0 for an absent series) and the
// category-labels record. Records read while no chart is bound are stored
// as blocks and turned into chart series when one is.
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/ChampGrapheBaseCommun.h"

namespace {

// A count or a length that the rest of the buffer cannot hold: the buffer
// is refused before anything is allocated for it.
[[noreturn]] void xRefuseTaille(uint64_t nDemande, size_t nReste) {
    // The error carries the bytes left first, then the amount asked for, both narrowed to int for
    // the message.
    throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nReste), static_cast<int>(nDemande));
}

// Reads a 32-bit count or length; a buffer cut short before it is refused
// the same way.
uint32_t nLit32(CKVBuffer& clBuffer) {
    if (clBuffer.nGetRemaining() < sizeof(uint32_t)) xRefuseTaille(sizeof(uint32_t), clBuffer.nGetRemaining());
    uint32_t n = 0;
    clBuffer >> n;
    return n;
}

}  // namespace

// A record is its 32-bit length followed by its bytes: 10 bytes of data take 14 in the buffer. The
// length must be 0 when pby is null, otherwise the reader would look for bytes that were never
// written.
void CChampGrapheBaseCommun::__SerialiseBufferSerie(CKVBuffer& clBuffer, uint32_t, const uint8_t* pby, uint32_t n) {
    clBuffer << n;
    if (n != 0 && pby) clBuffer.Set(pby, n);
}

void CChampGrapheBaseCommun::__SerialiseSerie(CKVBuffer& clBuffer, uint32_t nVersion, ISerie* piSerie) {
    if (!piSerie) {
        // An absent series still writes a length of 0, so the series after it keep their
        // positions.
        clBuffer << uint32_t{0};
        return;
    }
    uint8_t* pby = nullptr;
    const int32_t n = piSerie->nSerialise(&pby);
    __SerialiseBufferSerie(clBuffer, nVersion, pby, (n > 0 && pby) ? static_cast<uint32_t>(n) : 0);
    // The bytes were allocated by the series and go back to it, once they have been written to the
    // buffer.
    if (pby) piSerie->LibereBufferSerialise(pby);
}

void CChampGrapheBaseCommun::__SerialiseSeries(CKVBuffer& clBuffer, uint32_t nVersion) {
    // The count covers both lists and must equal the number of records written below: two live
    // series and one stored block give 3, live ones first.
    clBuffer << static_cast<uint32_t>(m_tabSerie.size() + m_tabBufferSerie.size());
    for (ISerie* pi : m_tabSerie) __SerialiseSerie(clBuffer, nVersion, pi);
    for (size_t i = 0; i < m_tabBufferSerie.size(); ++i)
        __SerialiseBufferSerie(clBuffer, nVersion, m_tabBufferSerie[i], m_tabTailleBufferSerie[i]);
}

void CChampGrapheBaseCommun::__SerialiseSerieEtiquettesCategories(CKVBuffer& clBuffer, uint32_t nVersion) {
    // Exactly one record is written whichever branch runs, because __bDeserialiseEtiquettes
    // expects one after the series.
    if (m_pclSerieEtiquettesCategories)
        __SerialiseSerie(clBuffer, nVersion, m_pclSerieEtiquettesCategories);
    else if (m_nTailleBufferEtiquettes != 0)
        __SerialiseBufferSerie(clBuffer, nVersion, m_pbyBufferEtiquettes, m_nTailleBufferEtiquettes);
    else
        clBuffer << uint32_t{0};
}

bool CChampGrapheBaseCommun::__bDeserialiseBufferSerie(CKVBuffer& clBuffer, uint32_t, uint8_t** ppby, uint32_t* pn) {
    *ppby = nullptr;
    *pn = 0;
    const uint32_t n = nLit32(clBuffer);
    // A zero length is a valid absent record: success, with a null block.
    if (n == 0) return true;
    // Tested before the allocation, so a huge length in a short buffer reserves no memory.
    if (n > clBuffer.nGetRemaining()) xRefuseTaille(n, clBuffer.nGetRemaining());
    // The block passes to the caller and is later released with std::free, so it must come from
    // malloc.
    auto* pby = static_cast<uint8_t*>(std::malloc(n));
    if (!pby) return false;
    clBuffer.Get(pby, n);
    *ppby = pby;
    *pn = n;
    return true;
}

bool CChampGrapheBaseCommun::__bDeserialiseSeries(CKVBuffer& clBuffer, uint32_t nVersion) {
    const uint32_t nNombre = nLit32(clBuffer);
    // Each record takes at least its 32-bit length.
    if (nNombre > clBuffer.nGetRemaining() / sizeof(uint32_t)) xRefuseTaille(nNombre, clBuffer.nGetRemaining());
    for (uint32_t i = 0; i < nNombre; ++i) {
        uint8_t* pby = nullptr;
        uint32_t n = 0;
        if (!__bDeserialiseBufferSerie(clBuffer, nVersion, &pby, &n)) return false;
        // Null blocks are stored too. The two lists run in parallel, and an entry's index is its
        // series position.
        m_tabBufferSerie.push_back(pby);
        m_tabTailleBufferSerie.push_back(n);
    }
    return true;
}

bool CChampGrapheBaseCommun::__bDeserialiseEtiquettes(CKVBuffer& clBuffer, uint32_t nVersion) {
    uint8_t* pby = nullptr;
    uint32_t n = 0;
    if (!__bDeserialiseBufferSerie(clBuffer, nVersion, &pby, &n)) return false;
    // The old block is freed only once the new one has been read, so a failed read leaves the
    // stored labels unchanged.
    std::free(m_pbyBufferEtiquettes);
    m_pbyBufferEtiquettes = pby;
    m_nTailleBufferEtiquettes = n;
    return true;
}

// Turns the stored blocks into series, appended in order after those already in m_tabSerie. The
// blocks are consumed, so a repeated call finds nothing left to convert.
void CChampGrapheBaseCommun::__ConvertirSeries() {
    _ChargeGrf();
    if (m_pclGraphe) m_pclGraphe->SetVMetNQ(_vpiGetVM(), _vpclGetNQContext());
    stSERIESOURCEINFO stInfo;
    stInfo.bModeEdition = _vbModeEdition() ? 1 : 0;
    _vRemplitSerieSourceInfo(stInfo);
    const uint32_t dwCodePage = vdwGetCodePageDeserial();
    // Without a factory the records stay stored: nothing can read them.
    if (!m_pclGrf) return;
    while (!m_tabBufferSerie.empty()) {
        uint8_t* pby = m_tabBufferSerie.front();
        const uint32_t n = m_tabTailleBufferSerie.front();
        // The entry leaves both lists before the series is created, which keeps the lists the same
        // length and the block out of reach of __LibereSeriesStockees.
        m_tabBufferSerie.erase(m_tabBufferSerie.begin());
        m_tabTailleBufferSerie.erase(m_tabTailleBufferSerie.begin());
        ISerie* pi = (pby && n) ? m_pclGrf->piCreeSerie(pby, n, &stInfo, m_pclGraphe, dwCodePage) : nullptr;
        // An absent or unreadable record becomes a null entry, so the following series keep their
        // numbers.
        m_tabSerie.push_back(pi);
        std::free(pby);
    }
    if (m_pbyBufferEtiquettes && m_nTailleBufferEtiquettes) {
        if (m_pclSerieEtiquettesCategories) m_pclSerieEtiquettesCategories->dwReleaseGrf();
        m_pclSerieEtiquettesCategories = m_pclGrf->piCreeSerieEtiquettesCategories(
            m_pbyBufferEtiquettes, m_nTailleBufferEtiquettes, &stInfo, m_pclGraphe, dwCodePage);
        std::free(m_pbyBufferEtiquettes);
        m_pbyBufferEtiquettes = nullptr;
        m_nTailleBufferEtiquettes = 0;
    }
}

// Direction 1 loads the control's lists from the chart; any other value pushes the control's
// series into the chart.
bool CChampGrapheBaseCommun::_bSynchroSeries(int nSens) {
    if (!m_pclGraphe) return false;
    if (nSens == 1) {
        // The control holds a reference on each series in its list; these are given back before
        // the list is refilled.
        __LibereSeries();
        const int n = m_pclGraphe->nGetNumSeries();
        for (int i = 0; i < n; ++i) m_tabSerie.push_back(m_pclGraphe->piGetSerie(i));
        m_pclSerieEtiquettesCategories = m_pclGraphe->piGetSerieEtiquettesCategories();
        return true;
    }
    // Stored blocks must become series before the chart is emptied, since the loop below only adds
    // live ones.
    __ConvertirSeries();
    bool b = m_pclGraphe->bSupprimeToutesSeries();
    // Null entries are skipped but keep their index: with A, null, C, series C is added at 2. The
    // call comes before "&& b" so that one failure does not stop the remaining additions.
    for (size_t i = 0; i < m_tabSerie.size(); ++i)
        if (m_tabSerie[i]) b = m_pclGraphe->bAjouteSerie(static_cast<int>(i), m_tabSerie[i]) && b;
    if (m_pclSerieEtiquettesCategories)
        m_pclGraphe->SetSerieEtiquettesCategories(m_pclSerieEtiquettesCategories);
    else
        m_pclSerieEtiquettesCategories = m_pclGraphe->piGetSerieEtiquettesCategories();
    return b;
}

void CChampGrapheBaseCommun::__LibereSeries() {
    std::vector<ISerie*> tab;
    // The list is emptied before anything is released, so code run by a release does not find
    // pointers that are going away.
    tab.swap(m_tabSerie);
    for (ISerie* pi : tab)
        if (pi) pi->dwReleaseGrf();
    if (ISerie* pi = m_pclSerieEtiquettesCategories) {
        m_pclSerieEtiquettesCategories = nullptr;
        pi->dwReleaseGrf();
    }
}

void CChampGrapheBaseCommun::__LibereSeriesStockees() {
    // Absent records are null here, which std::free accepts.
    for (uint8_t* pby : m_tabBufferSerie) std::free(pby);
    m_tabBufferSerie.clear();
    m_tabTailleBufferSerie.clear();
    std::free(m_pbyBufferEtiquettes);
    m_pbyBufferEtiquettes = nullptr;
    m_nTailleBufferEtiquettes = 0;
}

CSimpleBuffer* CChampGrapheBaseCommun::pclGetSeries() {
    // The chart is the reference when there is one, so its current series are what gets written.
    if (m_pclGraphe) _bSynchroSeries(1);
    // When labels exist neither live nor as a block, a default record is requested from the
    // factory.
    if (!m_pclSerieEtiquettesCategories && m_nTailleBufferEtiquettes == 0) {
        _ChargeGrf();
        if (m_pclGrf) m_pclSerieEtiquettesCategories = m_pclGrf->piCreeSerieEtiquettesCategories();
    }
    CKVBuffer clBuffer;
    __SerialiseSeries(clBuffer, VERSION_SERIES);
    __SerialiseSerieEtiquettesCategories(clBuffer, VERSION_SERIES);
    // The caller owns the result and gives it back through LibereSeries.
    return new CSimpleBuffer(clBuffer.pbyGetData(), clBuffer.nGetSize());
}

void CChampGrapheBaseCommun::LibereSeries(CSimpleBuffer* pcl) { delete pcl; }

bool CChampGrapheBaseCommun::SetSeries(const void* p, uint32_t n) {
    // Reading appends to the stored lists, so without a chart the earlier blocks are dropped
    // first.
    if (!m_pclGraphe) __LibereSeriesStockees();
    __LibereSeries();
    CKVBuffer clBuffer;
    clBuffer.SetAll(p, n);
    // The labels follow the series in the buffer, so they are read only if the series were read
    // completely.
    const bool b = __bDeserialiseSeries(clBuffer, VERSION_SERIES) && __bDeserialiseEtiquettes(clBuffer, VERSION_SERIES);
    // The chart is refilled only after a complete read; until then it keeps its own series.
    if (b && m_pclGraphe) _bSynchroSeries(0);
    return b;
}

void CChampGrapheBaseCommun::SetSeriesTitre(const wchar_t* psz) {
    // Only live series have a label to set, so stored blocks are converted first.
    __ConvertirSeries();
    const wchar_t* pszDebut = psz ? psz : L"";
    // Line i goes to series i, and a null series uses up its line. "A\r\nB" on three series labels
    // the first two and leaves the third unchanged.
    for (size_t i = 0; i < m_tabSerie.size() && pszDebut; ++i) {
        const wchar_t* pszFin = std::wcsstr(pszDebut, L"\r\n");
        CTString sMorceau;
        if (pszFin) {
            sMorceau.Set(pszDebut, static_cast<int>(pszFin - pszDebut));
        } else {
            sMorceau.Set(pszDebut);
        }
        if (m_tabSerie[i]) m_tabSerie[i]->SetSerieLabel(sMorceau.pszGet());
        pszDebut = pszFin ? pszFin + 2 : nullptr;
    }
}

const wchar_t* CChampGrapheBaseCommun::pcszGetSeriesTitre() {
    __ConvertirSeries();
    m_sTitreSeries.Set(L"");
    std::wstring s;
    for (ISerie* pi : m_tabSerie) {
        const wchar_t* psz = pi ? pi->pcszGetSerieLabel() : nullptr;
        if (psz) s += psz;
        // Each entry adds a line, even a null one, so the text lines up again when given to
        // SetSeriesTitre. Two series A and B give "A\r\nB\r\n".
        s += L"\r\n";
    }
    m_sTitreSeries.Set(s.c_str());
    // The pointer belongs to m_sTitreSeries, which the next call overwrites.
    return m_sTitreSeries.pszGet();
}
