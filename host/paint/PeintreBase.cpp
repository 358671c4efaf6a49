/*
 * Manages the lifetime of painters and of the surfaces taken from them, and checks the arguments
 * of surface copies. A surface forwards its requests to its painter and holds a reference on it,
 * so the painter outlives its surfaces even after its creator has released it.
 */
#include "host/paint/PeintreBase.h"

#include <cstring>

namespace kvpnt {
namespace {

// The surface holds a reference on its painter.
class CSurfacePNT final : public ISurfacePNT {
public:
    explicit CSurfacePNT(CPeintreBase* pPeintre) : m_pPeintre(pPeintre) { m_pPeintre->AddRef(); }
    double dGetEchelleDessin() override { return m_pPeintre->dGetEchelleDessin(); }
    void SetEchelleDessin(double dEchelle) override { m_pPeintre->SetEchelleDessin(dEchelle); }
    uint32_t Release() override {
        // The count goes into a local because no member may be read after the deletion.
        const uint32_t n = --m_nRef;
        if (n == 0) {
            m_pPeintre->Release();
            delete this;
        }
        return n;
    }
    void* piGetNatif() override { return m_pPeintre->pGetNatif(); }
    IImagePNT* piGetImage() override { return m_pPeintre->piGetImageSurface(); }

private:
    ~CSurfacePNT() = default;
    CPeintreBase* m_pPeintre;
    std::atomic<uint32_t> m_nRef{1};
};

}  // namespace

uint32_t CPeintreBase::Release() {
    const uint32_t n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

ISurfacePNT* CPeintreBase::piGetSurface() { return new CSurfacePNT(this); }

int CPeintreBase::OuvreDessin() {
    ++m_nDessinsOuverts;
    return PNT_OK;
}

int CPeintreBase::FermeDessin() {
    // A close without an open is refused, which keeps the count from going below zero.
    if (m_nDessinsOuverts == 0) return PNT_ERREUR;
    --m_nDessinsOuverts;
    return PNT_OK;
}

CPeintreBase* pPeintreDe(IPeintre* piPeintre) { return dynamic_cast<CPeintreBase*>(piPeintre); }

bool bModeCopieSurface(ISurfacePNT* piSource, const void* pParametres, int nOpacite, int* pnMode) {
    *pnMode = 0;
    if (!piSource || nOpacite < 0 || nOpacite > 255) return false;
    if (!pParametres) return true;
    // The size first: the mode is read only when the record holds it.
    int32_t nTaille = 0, nMode = 0;
    // memcpy reads the words without assuming that the record is aligned.
    std::memcpy(&nTaille, pParametres, sizeof nTaille);
    // Eight bytes cover the size word at offset 0 and the mode word at offset 4.
    if (nTaille < 8) return false;
    std::memcpy(&nMode, static_cast<const char*>(pParametres) + 4, sizeof nMode);
    if (nMode != 0 && nMode != 1) return false;
    *pnMode = nMode;
    return true;
}

}  // namespace kvpnt
