/*
 * Holds one reference on a chart interface plus the coordinates of a point, and turns each
 * property access into a call on the chart found through that interface at that moment. No value
 * or colour is cached, so a read follows the chart's current data. Binding, copy, reset and
 * destruction all change the chart through _SetGraphe, which keeps the reference count balanced.
 * The accessors try the numbers first and fall back on the label. Creation and destruction pass
 * through the class's own operator new and delete, which share one recycler under one lock.
 */
#include "charts/binding/DonneeGraphe.h"

#include <cstdlib>
#include <new>
#include <thread>

#include "base/abi/IGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"

ITypeDescription* CDonneeGraphe::ms_piType = nullptr;

namespace {
// The freed blocks of the type, and the spin lock over them: an atomic
// exchange takes it; while another thread holds it, the thread sleeps 1 ms
// and tries again.
CRecycleurMemoire gclRecycleur(CDonneeGraphe::NB_BLOCS_RECYCLES);
int gnSectionCritique = 0;

class CVerrouRecycleur {
public:
    CVerrouRecycleur() {
        // The acquire order pairs with the release store in the destructor, so a thread that gets
        // the lock sees the list as the previous holder left it.
        while (__atomic_exchange_n(&gnSectionCritique, 1, __ATOMIC_ACQUIRE) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CVerrouRecycleur() { __atomic_store_n(&gnSectionCritique, 0, __ATOMIC_RELEASE); }
    CVerrouRecycleur(const CVerrouRecycleur&) = delete;
    CVerrouRecycleur& operator=(const CVerrouRecycleur&) = delete;
};
}  // namespace

void* CDonneeGraphe::operator new(size_t n) {
    void* p = nullptr;
    // A larger request, as a derived class would make, skips the recycler because its blocks may
    // be too small. The lock ends with this block, so neither malloc nor the throw below runs
    // while holding it.
    if (n <= sizeof(CDonneeGraphe)) {
        CVerrouRecycleur verrou;
        p = gclRecycleur.pPrend();
    }
    // Every block has the object's size, so that any of them serves again.
    if (!p) p = std::malloc(n < sizeof(CDonneeGraphe) ? sizeof(CDonneeGraphe) : n);
    if (!p) throw std::bad_alloc();
    return p;
}

void CDonneeGraphe::operator delete(void* p) {
    if (!p) return;
    CVerrouRecycleur verrou;
    gclRecycleur.Rend(p);
}

int CDonneeGraphe::s_nNbBlocsRecycles() {
    CVerrouRecycleur verrou;
    return gclRecycleur.nNbBloc;
}

CDonneeGraphe::CDonneeGraphe() : CObjetComposanteT<CDonneeGraphe>(1) {}

CDonneeGraphe::~CDonneeGraphe() { _SetGraphe(nullptr); }

CDonneeGraphe* CDonneeGraphe::s_pclCreeObjet(CCtxInfo*, CXError*) { return new CDonneeGraphe(); }

void CDonneeGraphe::_SetGraphe(IGraphe* piGraphe) {
    // Taking the new reference first matters when the same chart is bound again: releasing a last
    // reference first could destroy the chart before it is retained.
    if (piGraphe) piGraphe->AddRefGrf();
    IGraphe* piAncien = m_piGraphe;
    m_piGraphe = piGraphe;
    if (piAncien) piAncien->dwReleaseGrf();
}

void CDonneeGraphe::RAZObjet(CCtxInfo*, CXError*) {
    _SetGraphe(nullptr);
    m_nSerie = -1;
    m_nCategorie = -1;
    m_sLabel = CXYString<wchar_t>();
}

CDonneeGraphe& CDonneeGraphe::operator=(const CDonneeGraphe& clSource) {
    if (this == &clSource) return *this;
    _SetGraphe(clSource.m_piGraphe);
    m_nSerie = clSource.m_nSerie;
    m_nCategorie = clSource.m_nCategorie;
    m_sLabel = clSource.m_sLabel;
    return *this;
}

void CDonneeGraphe::CopieObjet(CCtxInfo*, CXError*, const CDonneeGraphe* pclSource) {
    if (pclSource) *this = *pclSource;
}

void CDonneeGraphe::SetInfoDonnee(IGraphe* piGraphe, int nSerie, int nCategorie) {
    _SetGraphe(piGraphe);
    m_nSerie = nSerie;
    m_nCategorie = nCategorie;
    m_sLabel = CXYString<wchar_t>();
}

void CDonneeGraphe::SetInfoDonnee(IGraphe* piGraphe, const wchar_t* pszLabel) {
    _SetGraphe(piGraphe);
    // Category -1 makes the number test of the accessors fail, which sends them to the label with
    // series 1.
    m_nSerie = 1;
    m_nCategorie = -1;
    if (pszLabel && *pszLabel)
        m_sLabel = pszLabel;
    else
        m_sLabel = CXYString<wchar_t>();
}

Graphe* CDonneeGraphe::_pclGetGraphe() const { return m_piGraphe ? m_piGraphe->pclCastToGrapheImpl() : nullptr; }

namespace {
bool bLabel(const CXYString<wchar_t>& s) { return s.pszGet() && *s.pszGet(); }
}  // namespace

double CDonneeGraphe::GetValeur(CCtxInfo*, CXError*) {
    Graphe* pclGraphe = _pclGetGraphe();
    if (!pclGraphe) return 0;
    double d = 0;
    // Numbers count from 1, and both must be positive. Bound to (2, 3), the object reads series 2,
    // category 3; bound to a label it holds (1, -1) and takes the next line. A failed look-up
    // reads as 0.
    if (m_nSerie > 0 && m_nCategorie > 0) return pclGraphe->bGetValeur(m_nSerie, m_nCategorie, &d) ? d : 0;
    if (bLabel(m_sLabel)) return pclGraphe->vbGetValeurPourLibelleCategorie(m_sLabel.pszGet(), m_nSerie, &d) ? d : 0;
    return 0;
}

void CDonneeGraphe::SetValeur(CCtxInfo*, CXError*, double dValeur) {
    Graphe* pclGraphe = _pclGetGraphe();
    if (!pclGraphe) return;
    if (m_nSerie > 0 && m_nCategorie > 0) {
        // A refused write is recorded as an error code on the chart; the CXError argument is left
        // untouched.
        if (!pclGraphe->clGetData().bSetValeur(pclGraphe->piGetPaletteCouleur(PROVENANCE_SERIE), m_nSerie, m_nCategorie,
                                                dValeur, pclGraphe->eGetTypeGraphe()))
            pclGraphe->SetErreur(GRF_CODE_SERIES);
    } else if (bLabel(m_sLabel)) {
        pclGraphe->SetValeurPourLibelleCategorie(m_sLabel.pszGet(), m_nSerie, dValeur);
    }
}

uint32_t CDonneeGraphe::GetCouleur(CCtxInfo*, CXError*) {
    Graphe* pclGraphe = _pclGetGraphe();
    // Unbound gives 0, whereas a bound point without a colour gives COULEUR_AUCUNE.
    if (!pclGraphe) return 0;
    if (m_nCategorie > 0) {
        const uint32_t cr = pclGraphe->crGetCouleurPoint(m_nSerie, m_nCategorie, false);
        if (cr != COULEUR_AUCUNE) return cr;
    }
    uint32_t cr = COULEUR_AUCUNE;
    if (bLabel(m_sLabel) && pclGraphe->vbGetCouleurPourLibelleCategorie(m_sLabel.pszGet(), m_nSerie, &cr)) return cr;
    return COULEUR_AUCUNE;
}

void CDonneeGraphe::SetCouleur(CCtxInfo*, CXError*, uint32_t crCouleur) {
    Graphe* pclGraphe = _pclGetGraphe();
    if (!pclGraphe) return;
    // The colour is set for the category as a whole: the series number plays no part here, unlike
    // in the label branch.
    if (m_nCategorie >= 1) {
        if (!pclGraphe->clGetData().bSetCouleurCategorie(m_nCategorie, crCouleur)) pclGraphe->SetErreur(GRF_CODE_SERIES);
    } else if (bLabel(m_sLabel)) {
        pclGraphe->SetCouleurPourLibelleCategorie(m_sLabel.pszGet(), m_nSerie, crCouleur);
    }
}
