// Cell and column looks: the cell's generic properties, drawing mode and
// gradient; the column's caption frames, backgrounds and record.
#include "gui/style/StyleCellule.h"

#include <cstring>

#include "base/containers/HashBase.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/Any.h"
#include "gui/draw/FondDegrade.h"
#include "gui/style/Style.h"

// Named: the area's sources are compiled in unity batches.
namespace kvcellule {

// Property number -> owned CAny copy. The number is the key itself (not a
// pointer to it), so that entries need no key storage of their own.
class CHTablePropVal final : public CHashBase {
public:
    CHTablePropVal() : CHashBase(5) {}
    // Takes the entries out one by one and frees each value, with nBucket carrying the position
    // from call to call. A null value ends the loop, so the table must not store one;
    // SetPropGenerique adds only freshly allocated copies.
    ~CHTablePropVal() override {
        int nBucket = 0;
        for (;;) {
            void* pValeur = nullptr;
            const void* pCle = nullptr;
            SupprimeCourant(&nBucket, &pValeur, &pCle);
            if (!pValeur) break;
            delete static_cast<CAny*>(pValeur);
        }
    }
    // The key is never dereferenced: its low 32 bits are the property number and serve directly as
    // the hash.
    uint32_t dwVHashVal(const void* pCle) const override {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pCle));
    }
    bool bCleEgales(const void* pCleStockee, const void* pCle) const override { return pCleStockee == pCle; }

    // The number passes through uint32_t so that a negative one is not sign-extended on 64 bits:
    // -1 becomes 0xFFFFFFFF, and PourChaqueEntree turns it back into -1. Number 0 gives a null
    // key, which is valid, so presence is judged by the value and not by the key.
    static const void* sCle(int nNumero) {
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(static_cast<uint32_t>(nNumero)));
    }

    // Calls f(number, value) on every stored value.
    template <class F>
    void PourChaqueEntree(F f) const {
        // Entries come out bucket by bucket, not in the order they were added. f must not remove
        // entries, because the loop reads p->pSuivant after f returns.
        for (int i = 0; i < m_nNbBucket; ++i)
            for (CListeDeBuffer::CLinkedElement* p = m_pBuckets[i].pclGetPremier(); p; p = p->pSuivant) {
                STEntree st;
                // The entry is copied out bytewise, which asks nothing of the alignment of the
                // list's element storage.
                std::memcpy(&st, p->pElement(), sizeof st);
                if (st.pValeur)
                    f(static_cast<int>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(st.pCle))),
                      *static_cast<const CAny*>(st.pValeur));
            }
    }
    // Calls f on every stored value.
    template <class F>
    void PourChaqueValeur(F f) const {
        for (int i = 0; i < m_nNbBucket; ++i)
            for (CListeDeBuffer::CLinkedElement* p = m_pBuckets[i].pclGetPremier(); p; p = p->pSuivant) {
                STEntree st;
                std::memcpy(&st, p->pElement(), sizeof st);
                if (st.pValeur) f(*static_cast<const CAny*>(st.pValeur));
            }
    }
};

// Two values count as unset: all bits at one, and Transparent. Black is therefore a defined
// colour.
bool bCouleurDefinie(CCouleur cl) {
    return cl.nGetValeur() != 0xFFFFFFFFu && cl.nGetValeur() != CCouleur::Transparent.nGetValeur();
}

}  // namespace kvcellule

// ---------------------------------------------------------------------------
// Cell

CStyleCellule::CStyleCellule(IContextePolice* piContexte) : CLibelle(piContexte) {}

CStyleCellule::~CStyleCellule() {
    _LibereDegrade();
    // The table owns its values, so deleting it frees them too; the gradient is reference counted
    // and is released instead.
    delete m_pclProps;
}

void CStyleCellule::_LibereDegrade() {
    if (m_pclDegrade) {
        CFondDegrade* pcl = m_pclDegrade;
        // The member is cleared before the release, so it never points at a gradient this cell has
        // let go.
        m_pclDegrade = nullptr;
        pcl->nRelease();
    }
}

CHashBase& CStyleCellule::_clTable() {
    // The table is made on first need, so a cell without generic properties carries just a null
    // pointer. The const readers test for that null themselves.
    if (!m_pclProps) m_pclProps = new kvcellule::CHTablePropVal();
    return *m_pclProps;
}

void CStyleCellule::SetPropGenerique(int nNumero, const CAny& clValeur) {
    CHashBase& clTable = _clTable();
    const void* pCle = kvcellule::CHTablePropVal::sCle(nNumero);
    void* pValeur = nullptr;
    // An existing value is overwritten in place, which keeps one entry per number and avoids a
    // second allocation.
    if (clTable.bRecherche(pCle, &pValeur, nullptr) && pValeur) {
        *static_cast<CAny*>(pValeur) = clValeur;
        return;
    }
    // The table receives its own copy, so the caller's value may disappear afterwards.
    auto* pclCopie = new CAny(clValeur);
    clTable.Ajoute(pCle, pclCopie);
}

bool CStyleCellule::bGetPropGenerique(int nNumero, CAny* pclValeur) const {
    if (!m_pclProps) return false;
    void* pValeur = nullptr;
    if (!m_pclProps->bRechercheConst(kvcellule::CHTablePropVal::sCle(nNumero), &pValeur, nullptr) || !pValeur) return false;
    // A null pclValeur turns the call into a plain presence test. When the property is absent, the
    // caller's value is left untouched.
    if (pclValeur) *pclValeur = *static_cast<const CAny*>(pValeur);
    return true;
}

void CStyleCellule::DelPropGenerique(int nNumero) {
    CHashBase& clTable = _clTable();
    const void* pCle = kvcellule::CHTablePropVal::sCle(nNumero);
    void* pValeur = nullptr;
    if (!clTable.bRecherche(pCle, &pValeur, nullptr)) return;
    clTable.bSupprime(pCle);
    // The pointer was fetched before the entry was removed, as the value could no longer be
    // reached through the table afterwards.
    delete static_cast<CAny*>(pValeur);
}

void CStyleCellule::VisitePropGenerique(PFNVisitePropGenerique pfn, void* pContexte) const {
    if (!m_pclProps || !pfn) return;
    // The downcast holds because _clTable creates the table as this class. The lambda puts the
    // caller's context first in the arguments.
    static_cast<const kvcellule::CHTablePropVal*>(m_pclProps)->PourChaqueEntree(
        [pfn, pContexte](int nNumero, const CAny& clValeur) { pfn(pContexte, nNumero, clValeur); });
}

int CStyleCellule::nGetNbPropGenerique() const { return m_pclProps ? m_pclProps->nGetNbElement() : 0; }

void CStyleCellule::SetModeDessin(int32_t nMode) {
    m_nModeDessin = nMode;
    // A text mode needs a visible colour, so the system text colour fills in when none is defined.
    // A colour already chosen is kept, and leaving the mode later does not undo the fill.
    if (nMode >= nMODE_TEXTE_MIN && nMode <= nMODE_TEXTE_MAX && !kvcellule::bCouleurDefinie(clGetCouleur()))
        SetCouleur(CCouleur::SysTexte);
}

void CStyleCellule::SetBrushFondDegradeFromSTR(const wchar_t* pszTexte) {
    // A gradient already present is initialised again rather than replaced. The mode is set last,
    // once there is a gradient to draw.
    if (!m_pclDegrade) m_pclDegrade = new CFondDegrade();
    m_pclDegrade->InitDepuisChaine(pszTexte);
    m_nModeDessin = nMODE_DEGRADE;
}

void CStyleCellule::DrawRectDegrade(CInfoDessin& clInfo, const tagRECT& r) const {
    if (m_pclDegrade) m_pclDegrade->DrawRectDegrade(clInfo, r);
}

void CStyleCellule::CopieFrom(const CStyleCellule& cl) {
    // Without this test, copying a cell onto itself would release its gradient.
    if (this == &cl) return;
    _LibereDegrade();
    CLibelle::CopieFrom(cl);
    // The gradient is not copied: a gradient mode would draw nothing.
    m_nModeDessin = cl.m_nModeDessin == nMODE_DEGRADE ? 0 : cl.m_nModeDessin;
    // The generic properties are not touched: this cell keeps its own table.
    m_nReserve1 = cl.m_nReserve1;
}

int CStyleCellule::nGetTaillePourDump() const {
    if (!m_pclProps) return 0;
    int n = 0;
    static_cast<const kvcellule::CHTablePropVal*>(m_pclProps)->PourChaqueValeur([&n](const CAny& clValeur) {
        TAILLEANY nTaille = 0;
        clValeur.nGetDataSize(&nTaille);
        // Each value counts its data size plus a flat 12: values of 4 and 20 bytes give 16 + 32 =
        // 48.
        n += static_cast<int>(nTaille) + 12;
    });
    return n;
}

// ---------------------------------------------------------------------------
// Column

CStyleColonne::CStyleColonne(CColonneDeTable* pclColonne, IContextePolice* piContexte)
    : m_clTitre(piContexte), m_clTexte(piContexte), m_pclColonne(pclColonne) {}

CStyleColonne::~CStyleColonne() = default;

ICadreLibelleAvecSurcharge* CStyleColonne::vpiGetTitre() {
    return static_cast<ICadreLibelleAvecSurcharge*>(m_clTitre.pIQueryInterface());
}

ICadreLibelleAvecSurcharge* CStyleColonne::vpiGetTexte() {
    return static_cast<ICadreLibelleAvecSurcharge*>(m_clTexte.pIQueryInterface());
}

bool CStyleColonne::vbAvecSurcharge() {
    if (m_clTitre.nGetSurcharge() != 0 || m_clTexte.nGetSurcharge() != 0) return true;
    return kvcellule::bCouleurDefinie(m_clFondPair) || kvcellule::bCouleurDefinie(m_clFondImpair);
}

void CStyleColonne::vRazSurchage() {
    m_clTitre.Reset();
    m_clTexte.Reset();
    // Transparent is one of the values bCouleurDefinie treats as unset, so vbAvecSurcharge no
    // longer counts the row backgrounds after this.
    m_clFondPair = CCouleur::Transparent;
    m_clFondImpair = CCouleur::Transparent;
}

void CStyleColonne::Serialize(CKVBuffer& clBuffer) const {
    clBuffer << nVERSION;
    // The text frame goes before the title, and Deserialize relies on that order. The record holds
    // no overall size, so a reader has no means of skipping added fields.
    clBuffer << m_clTexte << m_clTitre;
    clBuffer << m_clFondPair << m_clFondImpair;
}

void CStyleColonne::Deserialize(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    try {
        kvstyle::nLitMot(clBuffer, nDebut);  // the version, not examined
        m_clTexte.DeserialiseCadreLibelleAvecSurcharge(clBuffer, static_cast<EFlagMigre20>(1));
        m_clTitre.DeserialiseCadreLibelleAvecSurcharge(clBuffer, static_cast<EFlagMigre20>(1));
        m_clFondPair = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
        m_clFondImpair = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    } catch (const CXError&) {
        // A caption frame that failed (cut short, overrun or refused) ends
        // the record there: nothing after it is read as this record.
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        // The caller still receives the error. Members read before the failure keep their new
        // values, as nothing is rolled back.
        throw;
    }
}

void CStyleColonne::vSerializeEd(CSimpleBuffer* pclBuffer) {
    if (!pclBuffer) return;
    // The editor form is the same record, built in a temporary buffer and then transferred.
    CKVBuffer clBuffer;
    Serialize(clBuffer);
    pclBuffer->TransfertCodedBufferFromKVBuffer(clBuffer);
}

void CStyleColonne::vDeserializeEd(const CSimpleBuffer* pclBuffer) {
    if (!pclBuffer) return;
    CKVBuffer clBuffer(*pclBuffer);
    // Reading must begin at the version word, so the position is set explicitly after the buffer
    // is built.
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    Deserialize(clBuffer);
}
