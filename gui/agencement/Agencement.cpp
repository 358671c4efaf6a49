// A window layout: its fields, its override tables, the queries of the
// layout choice and its record.
#include "gui/agencement/Agencement.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "base/errors/XError.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Written by SerialiseAgc and used as the upper bound when reading. A field added to the record
// needs a higher number here and a matching version test in _DeserialiseAgc, or older records
// would be read out of step.
constexpr uint32_t nVERSION_AGC = 7;
constexpr uint32_t nVERSION_AGC_MIN = 1;
// The module's record errors (gui/messages.txt).
constexpr unsigned nERR_AGC_TAILLE = 10011;
// The style override carries the style's bytes; every other override a
// 32-bit integer.
constexpr int nPROP_STYLE = 284;
// The least a control table takes in the record (identity and override
// count) and the least an override takes (property and a 32-bit word).
constexpr size_t nTAILLE_MIN_TABLE = 12;
// These minimums must never exceed the smallest entry really written, or AgcLitCompte would refuse
// valid records. An empty style override takes exactly 8 bytes: its property and a zero length.
constexpr size_t nTAILLE_MIN_SURCHARGE = 8;

// A record cut short or a count the bytes left cannot hold: error 10011 with
// the bytes left and those needed, the reader at the end of the data.
[[noreturn]] void AgcThrowCourt(CKVBuffer& clBuffer, uint64_t nBesoin) {
    // Taken before the seek, after which nothing would remain to report.
    const size_t nReste = clBuffer.nGetRemaining();
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    // Both numbers are capped to what the error's arguments can hold, so that a huge count does
    // not wrap into a small or negative one.
    throw _CXErrorModule<1>(nERR_AGC_TAILLE, static_cast<int>(std::min<size_t>(nReste, INT_MAX)),
                            static_cast<unsigned>(std::min<uint64_t>(nBesoin, UINT_MAX)));
}

// Copies the raw bytes of a T, so T must be a plain type and its size is part of the record
// format: another type at a call shifts everything read after it.
template <typename T>
T AgcLit(CKVBuffer& clBuffer) {
    T v{};
    if (!clBuffer.Get(&v, sizeof v)) AgcThrowCourt(clBuffer, sizeof v);
    return v;
}

// A count of elements of at least nTailleMin bytes each, checked against the
// bytes left before anything is sized by it.
uint32_t AgcLitCompte(CKVBuffer& clBuffer, size_t nTailleMin) {
    const uint32_t n = AgcLit<uint32_t>(clBuffer);
    // Dividing the bytes left avoids a product that could overflow. With 600 bytes left and a
    // minimum of 12, at most 50 elements pass; a count of 1000 fails and reports 12000 bytes
    // needed. That product is formed in 64 bits.
    if (n > clBuffer.nGetRemaining() / nTailleMin) AgcThrowCourt(clBuffer, static_cast<uint64_t>(n) * nTailleMin);
    return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// One control's overrides

CTabAssocChampPropVal::~CTabAssocChampPropVal() {
    // The table owns its overrides: they are created in pclCreepAssoc and deleted here or in
    // bSupprimeProp.
    for (int i = 0; i < m_tabAssoc.nGetNbElement(); ++i) delete m_tabAssoc[i];
    // Gives back the reference held on the control.
    SetChamp(nullptr);
}

// Binds the table to a control and holds one reference on it; null unbinds. The new control is
// referenced before the old one is released, so that binding the same control again cannot destroy
// it in between. A layout's tables are sorted by control, so changing the control of a table
// already in a layout calls for a new sort, as RestaurePtrChampFromQID does.
void CTabAssocChampPropVal::SetChamp(CObjetAPCodeOBJ* pclChamp) {
    s_Modifiees();
    if (pclChamp) pclChamp->AddRef();
    if (m_pclChamp) m_pclChamp->nRelease();
    // The note applies to the control it was made for, so it is reset only when the control really
    // changes.
    if (pclChamp != m_pclChamp) m_stNote = STNote{};
    m_pclChamp = pclChamp;
}

// The bound control's identity comes first; the one read from the record serves while no control
// is bound. A table whose control was not found is therefore written back with its stored
// identity.
uint64_t CTabAssocChampPropVal::qwGetID() const { return m_pclChamp ? m_pclChamp->qwGetID() : m_qwID; }

CAssocPropVal* CTabAssocChampPropVal::pclGetAssoc(int i) const {
    CAssocPropVal* const* pp = m_tabAssoc.pGet(i);
    return pp ? *pp : nullptr;
}

// Appends without looking for an existing override of the same property. Callers that want one per
// property search first, as vSetChampEtPropVal does, because pclCherchePourProp returns only the
// first match.
CAssocPropVal* CTabAssocChampPropVal::pclCreepAssoc(int nPropriete, const CAny& clValeur) {
    auto* pcl = new CAssocPropVal(nPropriete, clValeur);
    m_tabAssoc.xAjoute(pcl);
    s_Modifiees();
    // m_nNbAncrage follows the number of overrides whose property passes sbChangeAncrage;
    // bSupprimeProp takes the same test to count down.
    if (CAssocPropVal::sbChangeAncrage(nPropriete)) ++m_nNbAncrage;
    return pcl;
}

CAssocPropVal* CTabAssocChampPropVal::pclCherchePourProp(int nPropriete) const {
    for (int i = 0; i < m_tabAssoc.nGetNbElement(); ++i)
        if (m_tabAssoc[i]->m_nPropriete == nPropriete) return m_tabAssoc[i];
    return nullptr;
}

// Removes the first override of the property and returns whether there was one. The table itself
// stays even when it becomes empty; SupprimetSurchargeChampEtProp takes care of that.
bool CTabAssocChampPropVal::bSupprimeProp(int nPropriete) {
    for (int i = 0; i < m_tabAssoc.nGetNbElement(); ++i) {
        if (m_tabAssoc[i]->m_nPropriete != nPropriete) continue;
        s_Modifiees();
        if (CAssocPropVal::sbChangeAncrage(nPropriete)) --m_nNbAncrage;
        delete m_tabAssoc[i];
        m_tabAssoc.Supprime(i, 1);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The layout

CAgencement::CAgencement(IDestAgencement* piDest, CTableAgencement* pclTable)
    : m_tabAssocChamp(1), m_piDest(piDest), m_pclTable(pclTable) {}

// Frees the override tables and releases the user object. The destination and the parent table are
// only pointed to and are not released here.
CAgencement::~CAgencement() {
    _VideTables();
    if (m_pclUser) m_pclUser->Release();
}

// Takes over the caller's reference: no AddRef is made here, yet the object is released when
// replaced and in the destructor.
void CAgencement::SetUser(CAddRefReleaseNoCheck* pclUser) {
    if (m_pclUser) m_pclUser->Release();
    m_pclUser = pclUser;
}

CFenCommun* CAgencement::_pclGetFenCommunUserConst() const {
    return m_piDest ? m_piDest->vpclGetFenCommunIDA() : nullptr;
}

// The code page used to read the label; 1252 when the layout has no destination or no window.
unsigned CAgencement::_dwGetCodePage() const {
    CFenCommun* pclFen = _pclGetFenCommunUserConst();
    return pclFen ? pclFen->vdwGetCodePageDeserial() : 1252;
}

ITableAgencement* CAgencement::vpiGetTabAgencementParent() { return m_pclTable; }

// Stores the size without the frame. The frame is measured in API units and converted when a
// window is there, while stTaille is taken as already being in the stored unit. Without a window,
// a width of 800 and a frame of 16 store 784.
void CAgencement::vSetTailleFen(const tagSIZE& stTaille) {
    CFenCommun* pclFen = _pclGetFenCommunUserConst();
    // A negative frame counts as zero, so it cannot enlarge the stored size.
    int nCadreL = m_piDest ? std::max(0, m_piDest->vnGetLargeurCadreEdIDA()) : 0;
    int nCadreH = m_piDest ? std::max(0, m_piDest->vnGetHauteurCadreEdIDA()) : 0;
    if (pclFen) {
        nCadreL = pclFen->nConvertAPIVersKV(nCadreL);
        nCadreH = pclFen->nConvertAPIVersKV(nCadreH);
    }
    m_nLargeur = stTaille.cx - nCadreL;
    m_nHauteur = stTaille.cy - nCadreH;
}

// Adds the frame to the stored size, converting it as vSetTailleFen does. A null pointer is
// ignored.
void CAgencement::vGetTailleFen(tagSIZE* pstTaille) {
    if (!pstTaille) return;
    CFenCommun* pclFen = _pclGetFenCommunUserConst();
    int nCadreL = m_piDest ? m_piDest->vnGetLargeurCadreEdIDA() : 0;
    int nCadreH = m_piDest ? m_piDest->vnGetHauteurCadreEdIDA() : 0;
    if (pclFen) {
        nCadreL = pclFen->nConvertAPIVersKV(nCadreL);
        nCadreH = pclFen->nConvertAPIVersKV(nCadreH);
    }
    pstTaille->cx = m_nLargeur + nCadreL;
    pstTaille->cy = m_nHauteur + nCadreH;
}

void CAgencement::vGetInfoPlateforme(STInfoPlateformeAgencement* pstInfo) {
    if (!pstInfo) return;
    *pstInfo = {m_dwBitPlateforme, m_nValeurSuppl, m_nDpi, m_nValeurPlateforme1, m_nValeurPlateforme2};
}

// ---- Choice ----

uint32_t CAgencement::nGetBitPlateformeFromEnum(int nPlateforme) {
    // Indexed by the platform number less one: 4 gives 128, 3 gives 0, and a number outside 1 to 6
    // also gives 0.
    static constexpr uint32_t adwBits[] = {32, 64, 0, 128, 512, 16};
    return nPlateforme >= 1 && nPlateforme <= 6 ? adwBits[nPlateforme - 1] : 0;
}

// Tells whether a window of this size reaches the layout's size, converting the stored values to
// API units first. A stored 800 by 600 that converts to itself accepts 800 by 600 but refuses 1024
// by 500, as both dimensions must reach it. A converted width of 0 means no threshold, whatever
// the height.
bool CAgencement::bTriggerTailleOK(const tagSIZE& stTaille) {
    CFenCommun* pclFen = _pclGetFenCommunUserConst();
    const int nLargeur = pclFen ? pclFen->nConvertKVVersAPI(m_nLargeur) : m_nLargeur;
    const int nHauteur = pclFen ? pclFen->nConvertKVVersAPI(m_nHauteur) : m_nHauteur;
    if (nLargeur == 0) return true;
    return stTaille.cx >= nLargeur && stTaille.cy >= nHauteur;
}

// Prepares the search criteria from a platform number and a size; platform 2, for example, becomes
// bit 64. The orientation value is 0 for portrait and 1 otherwise.
void CAgencement::sInitInfoRechAgencement(int nPlateforme, const tagSIZE& stTaille, STInfoRechAgencement* pstInfo) {
    if (!pstInfo) return;
    *pstInfo = {nGetBitPlateformeFromEnum(nPlateforme), 0, 0, stTaille.cx, stTaille.cy, _bPortrait(stTaille) ? 0 : 1, 0};
}

// ---- Override tables ----

CTabAssocChampPropVal* CAgencement::pclGetTableAssocAt(int i) const {
    CTabAssocChampPropVal* const* pp = m_tabAssocChamp.pGet(i);
    return pp ? *pp : nullptr;
}

// Gives null at each missing step: no table at this index, or a table whose control is not
// resolved.
IObjetAPCodeOBJ* CAgencement::piGetChampAt(int i) const {
    CTabAssocChampPropVal* pclTable = pclGetTableAssocAt(i);
    CObjetAPCodeOBJ* pclChamp = pclTable ? pclTable->pclGetChamp() : nullptr;
    return pclChamp ? pclChamp->PIGetObjetAPCodeOBJ() : nullptr;
}

// Sorts by control address, the order the binary searches rely on. It has no meaning outside the
// running process, so the order of tables in a record may differ from one run to the next.
void CAgencement::_TrieTables() {
    CTabAssocChampPropVal::s_Modifiees();
    CTabAssocChampPropVal** pp = m_tabAssocChamp.pGetData();
    if (pp)
        std::stable_sort(pp, pp + m_tabAssocChamp.nGetNbElement(),
                         [](const CTabAssocChampPropVal* a, const CTabAssocChampPropVal* b) {
                             // std::less gives a total order even for pointers to unrelated
                             // objects, which the plain operator does not guarantee. The searches
                             // must use the same comparison.
                             return std::less<const CObjetAPCodeOBJ*>()(a->pclGetChamp(), b->pclGetChamp());
                         });
    m_bTrie = true;
}

void CAgencement::_VideTables() {
    for (int i = 0; i < m_tabAssocChamp.nGetNbElement(); ++i) delete m_tabAssocChamp[i];
    m_tabAssocChamp.SupprimeToutEtLibere();
    CTabAssocChampPropVal::s_Modifiees();
    // An empty array counts as sorted, so the next table created can go straight to the binary
    // insertion.
    m_bTrie = true;
}

// Finds the first table of a control, and its index when asked; the index is -1 when nothing is
// found. A null control is never searched for, so unresolved tables cannot be found this way.
CTabAssocChampPropVal* CAgencement::_pclChercheTableAssocChamp(CObjetAPCodeOBJ* pclChamp, int* pnIndice) const {
    if (pnIndice) *pnIndice = -1;
    if (!pclChamp) return nullptr;
    const int n = m_tabAssocChamp.nGetNbElement();
    CTabAssocChampPropVal** pp = m_tabAssocChamp.pGetData();
    int i = -1;
    if (m_bTrie && pp) {
        // lower_bound stops at the first table not before the control, which may belong to another
        // one, hence the equality test after it. With several tables for one control it finds the
        // first, like the linear search below.
        auto it = std::lower_bound(pp, pp + n, pclChamp, [](const CTabAssocChampPropVal* a, CObjetAPCodeOBJ* pcl) {
            return std::less<const CObjetAPCodeOBJ*>()(a->pclGetChamp(), pcl);
        });
        if (it != pp + n && (*it)->pclGetChamp() == pclChamp) i = static_cast<int>(it - pp);
    } else {
        // Tables read and not yet resolved are in the record's order.
        for (int j = 0; j < n && i < 0; ++j)
            if (pp[j]->pclGetChamp() == pclChamp) i = j;
    }
    if (i < 0) return nullptr;
    if (pnIndice) *pnIndice = i;
    return pp[i];
}

// Adds a table without checking for an existing one; the control must not be null. The unique_ptr
// keeps ownership until the array holds the pointer, so a failed insertion frees the table.
CTabAssocChampPropVal* CAgencement::_pclCreeTableAssocChamp(CObjetAPCodeOBJ* pclChamp) {
    auto pclTable = std::make_unique<CTabAssocChampPropVal>(pclChamp->qwGetID());
    pclTable->SetChamp(pclChamp);
    // After a record is read the array may be unsorted, and a binary insertion would be
    // meaningless; the table is appended and everything sorted once.
    if (!m_bTrie) {
        m_tabAssocChamp.xAjoute(pclTable.get());
        _TrieTables();
        return pclTable.release();
    }
    // Sorted already: the new table goes where the stable sort would put it
    // (after any of the same control), found by a binary search, so that
    // building a layout of many controls sorts nothing again.
    CTabAssocChampPropVal** pp = m_tabAssocChamp.pGetData();
    const int n = m_tabAssocChamp.nGetNbElement();
    const auto avant = [](CObjetAPCodeOBJ* pcl, const CTabAssocChampPropVal* a) {
        return std::less<const CObjetAPCodeOBJ*>()(pcl, a->pclGetChamp());
    };
    // With controls at addresses 10, 20, 20 and 30, a new table for 20 goes to index 3, after its
    // equals. An array without data gives index 0.
    const int i = pp ? static_cast<int>(std::upper_bound(pp, pp + n, pclChamp, avant) - pp) : 0;
    m_tabAssocChamp.xInsere(pclTable.get(), i);
    CTabAssocChampPropVal::s_Modifiees();
    return pclTable.release();
}

CTabAssocChampPropVal* CAgencement::CreeTableAssocChampSiInexistant(CObjetAPCodeOBJ* pclChamp) {
    if (!pclChamp) return nullptr;
    CTabAssocChampPropVal* pclTable = _pclChercheTableAssocChamp(pclChamp, nullptr);
    return pclTable ? pclTable : _pclCreeTableAssocChamp(pclChamp);
}

// The pointer is fetched before the entry is removed, since the array does not delete what it
// points to. Removing an entry keeps the others in order, so m_bTrie stays as it is.
void CAgencement::SupprimetSurchargeChampParIndice(int i) {
    CTabAssocChampPropVal* pclTable = pclGetTableAssocAt(i);
    if (!pclTable) return;
    m_tabAssocChamp.Supprime(i, 1);
    CTabAssocChampPropVal::s_Modifiees();
    delete pclTable;
}

void CAgencement::SupprimetSurchargeChamp(CObjetAPCodeOBJ* pclChamp) {
    int i = -1;
    if (_pclChercheTableAssocChamp(pclChamp, &i)) SupprimetSurchargeChampParIndice(i);
}

// Removes one override, and the whole table once that leaves it empty. The index is still valid at
// that point because bSupprimeProp changes only the inside of the table.
void CAgencement::SupprimetSurchargeChampEtProp(CObjetAPCodeOBJ* pclChamp, int nPropriete) {
    int i = -1;
    CTabAssocChampPropVal* pclTable = _pclChercheTableAssocChamp(pclChamp, &i);
    if (!pclTable || !pclTable->bSupprimeProp(nPropriete)) return;
    if (pclTable->nGetNbAssoc() == 0) SupprimetSurchargeChampParIndice(i);
}

bool CAgencement::bChampEtPropExiste(CObjetAPCodeOBJ* pclChamp, int nPropriete) const {
    CTabAssocChampPropVal* pclTable = _pclChercheTableAssocChamp(pclChamp, nullptr);
    return pclTable && pclTable->bPossedeProp(nPropriete);
}

// Compares the objects given by vpclGetObjetAPCodeOBJ(), not the control pointers, so a table
// bound to another pointer for the same object also matches. The sort order does not help with
// that, hence the full scan.
bool CAgencement::bPossedePropSurChamp(int nPropriete, CObjetAPCodeOBJ* pclChamp, CAny* pclValeur) const {
    if (!pclChamp) return false;
    CObjetAPCodeOBJ* pclObjet = pclChamp->vpclGetObjetAPCodeOBJ();
    for (int i = 0; i < m_tabAssocChamp.nGetNbElement(); ++i) {
        CObjetAPCodeOBJ* pcl = m_tabAssocChamp[i]->pclGetChamp();
        if (!pcl || pcl->vpclGetObjetAPCodeOBJ() != pclObjet) continue;
        CAssocPropVal* pclSurcharge = m_tabAssocChamp[i]->pclCherchePourProp(nPropriete);
        // Another table may belong to the same object, so the search goes on when this one lacks
        // the property.
        if (!pclSurcharge) continue;
        if (pclValeur) *pclValeur = pclSurcharge->m_clValeur;
        return true;
    }
    return false;
}

// Sets or replaces one override, creating the control's table when needed. A null control is
// ignored.
void CAgencement::vSetChampEtPropVal(CObjetAPCodeOBJ* pclChamp, int nPropriete, const CAny& clValeur) {
    if (!pclChamp) return;
    CTabAssocChampPropVal* pclTable = _pclChercheTableAssocChamp(pclChamp, nullptr);
    if (!pclTable && m_pclTable) {
        // The control gets a table in every layout of the window.
        m_pclTable->CreeTableAssocChamp(pclChamp);
        // Searched again because the parent creates the tables itself and its result is not used
        // here. If this layout still has none, or there is no parent, the next line creates one in
        // this layout alone.
        pclTable = _pclChercheTableAssocChamp(pclChamp, nullptr);
    }
    if (!pclTable) pclTable = _pclCreeTableAssocChamp(pclChamp);
    if (CAssocPropVal* pclSurcharge = pclTable->pclCherchePourProp(nPropriete)) {
        pclSurcharge->m_clValeur = clValeur;
        CTabAssocChampPropVal::s_Modifiees();
    } else {
        pclTable->pclCreepAssoc(nPropriete, clValeur);
    }
}

int CAgencement::vnGetNbAssocChamp(CObjetAPCodeOBJ* pclChamp) {
    CTabAssocChampPropVal* pclTable = _pclChercheTableAssocChamp(pclChamp, nullptr);
    return pclTable ? pclTable->nGetNbAssoc() : 0;
}

// Without an override at this index the property is set to -1 and the value is left untouched, so
// a caller has to test the property first. Either output may be null.
void CAgencement::vGetAssocChampAt(CObjetAPCodeOBJ* pclChamp, int nIndice, int* pnPropriete, CAny* pclValeur) {
    CTabAssocChampPropVal* pclTable = _pclChercheTableAssocChamp(pclChamp, nullptr);
    CAssocPropVal* pclSurcharge = pclTable ? pclTable->pclGetAssoc(nIndice) : nullptr;
    if (pnPropriete) *pnPropriete = pclSurcharge ? pclSurcharge->m_nPropriete : -1;
    if (pclSurcharge && pclValeur) *pclValeur = pclSurcharge->m_clValeur;
}

// Binds the tables to the window's controls after a record was read. A control that is not found,
// or a missing destination, leaves the table unbound but kept with its overrides and stored
// identity.
void CAgencement::RestaurePtrChampFromQID() {
    for (int i = 0; i < m_tabAssocChamp.nGetNbElement(); ++i) {
        // Asked by the identity the record stored, not by a control bound before.
        CTabAssocChampPropVal* pclTable = m_tabAssocChamp[i];
        const uint64_t qwID = pclTable->qwGetIDStocke();
        pclTable->SetChamp(m_piDest ? m_piDest->vpclGetObjetAPCodeFromQWID_IDA(qwID) : nullptr);
    }
    // The new bindings change the sort key of the tables, so the binary searches are valid again
    // only after this sort.
    _TrieTables();
}

// Visits the overrides of resolved controls only. The visitor must not remove tables or overrides:
// the table pointer and both counts are used again after each call.
void CAgencement::VisiteSurcharge(IVisitSurchargeAgencement* piVisiteur) {
    if (!piVisiteur) return;
    for (int i = 0; i < m_tabAssocChamp.nGetNbElement(); ++i) {
        CTabAssocChampPropVal* pclTable = m_tabAssocChamp[i];
        CObjetAPCodeOBJ* pclChamp = pclTable->pclGetChamp();
        if (!pclChamp) continue;
        for (int j = 0; j < pclTable->nGetNbAssoc(); ++j) piVisiteur->vVisite(pclChamp, pclTable->pclGetAssoc(j));
    }
}

// ---- Record ----

void CAgencement::SerialiseAgc(CKVBuffer& clBuffer) {
    // The order and width of everything written from here on must match _DeserialiseAgc, which
    // reads the fields back one by one.
    clBuffer << nVERSION_AGC;
    clBuffer << m_sLibelle;
    clBuffer << m_nLargeur << m_nHauteur << m_dwBitPlateforme << m_nValeurSuppl << m_nDpi;
    clBuffer << m_nValeurPlateforme1 << m_nValeurPlateforme2;
    clBuffer << static_cast<uint32_t>(m_tabAssocChamp.nGetNbElement());
    for (int i = 0; i < m_tabAssocChamp.nGetNbElement(); ++i) {
        CTabAssocChampPropVal* pclTable = m_tabAssocChamp[i];
        // Falls back to the stored identity for an unresolved table, so that saving does not lose
        // its overrides.
        clBuffer << pclTable->qwGetID();
        clBuffer << static_cast<uint32_t>(pclTable->nGetNbAssoc());
        for (int j = 0; j < pclTable->nGetNbAssoc(); ++j) {
            const CAssocPropVal* pclSurcharge = pclTable->pclGetAssoc(j);
            const CAny& clValeur = pclSurcharge->m_clValeur;
            clBuffer << static_cast<int32_t>(pclSurcharge->m_nPropriete);
            // The property alone decides the form: 284 is followed by a length and its bytes, any
            // other by one 32-bit integer. The reader makes the same choice, as the record holds
            // no type mark.
            if (pclSurcharge->m_nPropriete != nPROP_STYLE) {
                clBuffer << static_cast<int32_t>(nGetINTFromCAny(clValeur));
                continue;
            }
            TAILLEANY n = 0;
            const void* p = nullptr;
            if (clValeur.nGetTypeCode() == ANYTYPE_KLBIN && !clValeur.bIsNull()) {
                clValeur.nGetDataSize(&n);
                clValeur.nGetDataAdr(&p);
            }
            // A style that is null, not binary or without data is written as length 0, which reads
            // back as a binary value with no bytes set.
            if (n <= 0 || !p) n = 0;
            clBuffer << static_cast<uint32_t>(n);
            if (n > 0) clBuffer.Set(p, static_cast<size_t>(n));
        }
    }
    // The size is known only once the rest is written, so a zero holds its place and the position
    // is kept to fill it in at the end.
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << static_cast<uint32_t>(0);
    clBuffer << static_cast<int32_t>(m_eOrientation);
    clBuffer << static_cast<int32_t>(0);  // multi-platform flag
    clBuffer << static_cast<int32_t>(0) << static_cast<int32_t>(0) << static_cast<int32_t>(0);
    // The size counts from its own field: 4 bytes for itself, 4 for the orientation, 4 for the
    // flag and 12 for the three zeros make 24.
    clBuffer.SetNombreElement(nPosTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nPosTaille));
}

void CAgencement::DeserialiseAgc(CKVBuffer& clBuffer) {
    try {
        _DeserialiseAgc(clBuffer);
    } catch (const CXError&) {
        // Whatever failed, the record's end is not known before its size
        // field: the reader goes to the end of the data, as with a count
        // past the bytes.
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        // Rethrows the same error object, so the caller still gets the original error with its
        // details.
        throw;
    }
}

void CAgencement::_DeserialiseAgc(CKVBuffer& clBuffer) {
    // Checked first so that a record too short for its version number gives the module's own size
    // error.
    if (clBuffer.nGetRemaining() < 4) AgcThrowCourt(clBuffer, 4);
    const uint32_t nVersion = xdwGetCheckVersion(clBuffer, nVERSION_AGC_MIN, nVERSION_AGC);
    // Everything is read first and taken over at the end, so that a record
    // that fails leaves the layout as it was.
    CTString sLibelle;
    if (!clBuffer.bReadString(sLibelle, clBuffer.eGetModeDeserialTString(), _dwGetCodePage()))
        AgcThrowCourt(clBuffer, 1);
    const int32_t nLargeur = AgcLit<int32_t>(clBuffer);
    const int32_t nHauteur = AgcLit<int32_t>(clBuffer);
    // From version 6 the platform bits; before, the older platform number.
    const uint32_t dwPlateforme = AgcLit<uint32_t>(clBuffer);
    (void)AgcLit<int32_t>(clBuffer);  // the further value: not read back
    const int32_t nDpi = AgcLit<int32_t>(clBuffer);
    int32_t nValeur1 = m_nValeurPlateforme1, nValeur2 = m_nValeurPlateforme2;
    if (nVersion >= 2) {
        nValeur1 = AgcLit<int32_t>(clBuffer);
        nValeur2 = AgcLit<int32_t>(clBuffer);
    }
    // The tables belong to this vector until the whole record is read; a failure at any point
    // frees them with their overrides.
    std::vector<std::unique_ptr<CTabAssocChampPropVal>> vTables;
    const uint32_t nNbTables = AgcLitCompte(clBuffer, nTAILLE_MIN_TABLE);
    // AgcLitCompte has already bounded the count by the bytes left, so a damaged count cannot
    // cause a huge reservation.
    vTables.reserve(nNbTables);
    for (uint32_t i = 0; i < nNbTables; ++i) {
        const uint64_t qwID = AgcLit<uint64_t>(clBuffer);
        vTables.push_back(std::make_unique<CTabAssocChampPropVal>(qwID));
        const uint32_t nNbSurcharges = AgcLitCompte(clBuffer, nTAILLE_MIN_SURCHARGE);
        for (uint32_t j = 0; j < nNbSurcharges; ++j) {
            const int32_t nPropriete = AgcLit<int32_t>(clBuffer);
            CAny clValeur;
            if (nPropriete == nPROP_STYLE) {
                // Each element is one byte here, so the count is checked directly against the
                // bytes left before the buffer is allocated.
                const uint32_t nOctets = AgcLitCompte(clBuffer, 1);
                clValeur.__SetType(ANYTYPE_KLBIN);
                if (nOctets > 0) {
                    std::vector<uint8_t> vOctets(nOctets);
                    if (!clBuffer.Get(vOctets.data(), nOctets)) AgcThrowCourt(clBuffer, nOctets);
                    clValeur.SetValue(vOctets.data(), static_cast<TAILLEANY>(nOctets));
                }
            } else {
                const int32_t n = AgcLit<int32_t>(clBuffer);
                clValeur.__SetType(ANYTYPE_KLI4);
                clValeur.SetValue(&n);
            }
            vTables.back()->pclCreepAssoc(nPropriete, clValeur);
        }
    }
    // Start from the present values, which stay for versions that do not carry the field: versions
    // 1 and 2 change neither the bits nor the orientation.
    uint32_t dwBits = m_dwBitPlateforme;
    EOrientation eOrientation = m_eOrientation;
    if (nVersion >= 6) dwBits = dwPlateforme;
    if (nVersion >= 3) {
        // Taken before the size is read, because the written size includes its own field.
        const size_t nPosTaille = clBuffer.nGetOffset();
        const uint32_t nTaille = AgcLit<uint32_t>(clBuffer);
        eOrientation = static_cast<EOrientation>(AgcLit<int32_t>(clBuffer));
        int32_t nMultiPlateforme = 0;
        if (nVersion >= 4) nMultiPlateforme = AgcLit<int32_t>(clBuffer);
        if (nVersion >= 5) {
            (void)AgcLit<int32_t>(clBuffer);
            (void)AgcLit<int32_t>(clBuffer);
        }
        if (nVersion >= 7) (void)AgcLit<int32_t>(clBuffer);
        // Versions 3 to 5 hold a platform number: with the flag at 0, number 4 becomes bit 128;
        // any other flag gives 0 bits. Version 3 has no flag and counts as 0.
        if (nVersion <= 5)
            dwBits = nMultiPlateforme == 0 ? nGetBitPlateformeFromEnum(static_cast<int32_t>(dwPlateforme)) : 0;
        // A size of 0 is taken as not filled in and is not checked.
        if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), nTaille);
    }

    // Nothing is read from the record after this point. The tables already in the layout are
    // deleted only now, so a record refused earlier has not touched them.
    m_sLibelle = sLibelle;
    m_nLargeur = nLargeur;
    m_nHauteur = nHauteur;
    m_dwBitPlateforme = dwBits;
    m_nDpi = nDpi;
    m_nValeurPlateforme1 = nValeur1;
    m_nValeurPlateforme2 = nValeur2;
    m_eOrientation = eOrientation;
    _VideTables();
    // Appended unsorted, without control: sorted once they are resolved.
    for (auto& p : vTables) m_tabAssocChamp.xAjoute(p.release());
    CTabAssocChampPropVal::s_Modifiees();
    // Two or more tables are marked unsorted, so searches go one by one until
    // RestaurePtrChampFromQID or a new table sorts them. With one table or none there is nothing
    // to sort.
    m_bTrie = m_tabAssocChamp.nGetNbElement() <= 1;
}
