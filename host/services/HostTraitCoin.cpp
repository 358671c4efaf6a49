// The painter module's line and corner types as the stand-in virtual
// machine makes them (declared in HostObjetImage.h): small counted objects
// whose property object is the object itself, copied field by field.
#include <atomic>

#include "base/abi/IMosaTrait.h"
#include "base/objects/AddRefRelease.h"
#include "host/services/HostObjetImage.h"

namespace kvhost {
namespace {

// Lines and corners share this one count.
std::atomic<int> g_nVivants{0};
// Read once by each object as it is made; a change affects only the objects made afterwards.
std::atomic<bool> g_bSansPropriete{false};

// The count shared by the object's faces; the last release deletes it.
class CCompteHote : public CAddRefRelease {
protected:
    CCompteHote() { ++g_nVivants; }
    ~CCompteHote() override { --g_nVivants; }
    // The interfaces each have their own add and release methods; these two bring them all to one
    // count, so a reference taken through one face can be given back through another.
    int nAjoute() { return AddRef(); }
    int nRetire() { return Release(); }
    // The property object, or none for an object made without one.
    template <class T>
    IProprieteMosa* piPropriete(T* p) const {
        // The conversion from T to IProprieteMosa gives the address of that face inside the same
        // object. No reference is added.
        return m_bSansPropriete ? nullptr : p;
    }

private:
    const bool m_bSansPropriete = g_bSansPropriete.load();
};

class CHostTrait final : public CCompteHote, public IMosaTrait, public IProprieteMosa, public IMosaCouleur {
public:
    int vReleaseTrait() override { return nRetire(); }
    IProprieteMosa* vpiGetPropriete() override { return piPropriete(this); }
    // The owner frame is not part of the reset.
    void vRazTrait() override { m_nCouleur = 0, m_dEpaisseur = 1.0, m_eType = 1; }
    int32_t veGetTypeTrait() override { return m_eType; }
    void vSetTypeTrait(int32_t e) override { m_eType = e; }
    double vdGetEpaisseur() override { return m_dEpaisseur; }
    void vSetEpaisseur(double d) override { m_dEpaisseur = d; }
    // The colour is a face of the line itself, handed out without a reference: it lives only as
    // long as the line.
    IMosaCouleur* vpiGetCouleur() override { return this; }
    // Only stored: the frame is neither counted nor read here.
    void vSetCadreProprietaire(void* p) override { m_pCadre = p; }

    int vAddRef() override { return nAjoute(); }
    int vRelease() override { return nRetire(); }
    void vCopieProprieteMosa(IProprieteMosa* pi) override {
        // The cast gives null for a null source or for a corner, and the line then keeps its
        // values. The owner frame is not copied.
        if (auto* p = dynamic_cast<CHostTrait*>(pi)) m_nCouleur = p->m_nCouleur, m_dEpaisseur = p->m_dEpaisseur, m_eType = p->m_eType;
    }

    uint32_t vnGetCouleur() override { return m_nCouleur; }
    void vSetCouleur(uint32_t n) override { m_nCouleur = n; }

private:
    uint32_t m_nCouleur = 0;
    double m_dEpaisseur = 1.0;
    int32_t m_eType = 1;
    void* m_pCadre = nullptr;
};

class CHostCoin final : public CCompteHote, public IMosaCoin, public IProprieteMosa {
public:
    int vReleaseCoin() override { return nRetire(); }
    IProprieteMosa* vpiGetPropriete() override { return piPropriete(this); }
    void vRazCoin() override { m_dLargeur = 0, m_dHauteur = 0; }
    double vdGetArrondiLargeur() override { return m_dLargeur; }
    void vSetArrondiLargeur(double d) override { m_dLargeur = d; }
    double vdGetArrondiHauteur() override { return m_dHauteur; }
    void vSetArrondiHauteur(double d) override { m_dHauteur = d; }
    void vSetCadreProprietaire(void* p) override { m_pCadre = p; }

    int vAddRef() override { return nAjoute(); }
    int vRelease() override { return nRetire(); }
    void vCopieProprieteMosa(IProprieteMosa* pi) override {
        // As for the line: another class of source changes nothing.
        if (auto* p = dynamic_cast<CHostCoin*>(pi)) m_dLargeur = p->m_dLargeur, m_dHauteur = p->m_dHauteur;
    }

private:
    double m_dLargeur = 0;
    double m_dHauteur = 0;
    void* m_pCadre = nullptr;
};

}  // namespace

CTypeHote* TypeTraitPNT() {
    // One static object, so the address is the type's identity: piCreeObjet compares pointers, not
    // names.
    static CTypeHote s{L"+:061:5:PNT:Trait"};
    return &s;
}
CTypeHote* TypeCoinPNT() {
    static CTypeHote s{L"+:061:6:PNT:Coin"};
    return &s;
}
// The cast comes before the change to void*, because the bases of the object lie at different
// addresses and the receiver reads the pointer as an IMosaTrait.
void* piCreeObjetTrait() { return static_cast<IMosaTrait*>(new CHostTrait); }
void* piCreeObjetCoin() { return static_cast<IMosaCoin*>(new CHostCoin); }
int nGetNbTraitsCoinsVivants() { return g_nVivants.load(); }
void SetTraitsCoinsSansPropriete(bool b) { g_bSansPropriete = b; }

}  // namespace kvhost
