// Fuzzes the recognition of the raw texts of two-dimensional codes (the
// typed payloads: telephone, SMS, contact, position, Wi-Fi ...). Input: one
// byte choosing the virtual machine (even: one that holds module 10's
// variables and makes position objects; odd: one that refuses everything),
// then the raw text as 16-bit units. The content found is encoded back
// under its kind; a plain text must come back as it was.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "barcodes/contenu/DecodeSousTypeContenu.h"
#include "barcodes/contenu/EncodeSousTypeContenu.h"
#include "barcodes/entree/ComposanteBARC.h"
#include "barcodes/entree/ErreurModule40.h"
#include "base/abi/IGeoPosition.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "fuzz/barcodes/FuzzSymbologie.h"
#include "fuzz/FuzzTexte.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

using fuzzbarc::Verifie;

// The module's language tables are not linked here: the CodeBarres type has
// no description in this program.
ITypeDescription* BARC_piGetTypeCodeBarres() { return nullptr; }

namespace {

class CPosition final : public IObjetBase, public IGeoPosition {
public:
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    IGeoPosition* vpiGetIGeoPosition() override { return this; }
    double vdGetLatitude() override { return m_d[0]; }
    void vSetLatitude(double d) override { m_d[0] = d; }
    double vdGetLongitude() override { return m_d[1]; }
    void vSetLongitude(double d) override { m_d[1] = d; }
    double vdGetAltitude() override { return m_d[2]; }
    void vSetAltitude(double d) override { m_d[2] = d; }
    bool vbAltitudeValide() override { return m_b; }
    void vSetAltitudeValide(bool b) override { m_b = b; }
    int m_nRef = 1;
    double m_d[3] = {0, 0, 0};
    bool m_b = false;
};

class CVMFuzz final : public IVM {
public:
    int bLitVariableComposante(int, int nVariable, int nIndice, CAny* pv, CXError*) override {
        auto it = m_vars.find({nVariable, nIndice});
        CSousTypeContenu::s_SetTexte(pv, it == m_vars.end() ? std::wstring() : it->second);
        return 1;
    }
    int bAffecteVariableComposante(int, int nVariable, int nIndice, const CAny* pv, CXError*) override {
        std::wstring s;
        Verifie(CSousTypeContenu::s_bTexte(*pv, &s));
        m_vars[{nVariable, nIndice}] = s;
        return 1;
    }
    void* piCreeObjet(void*, CXError*) override { return static_cast<IObjetBase*>(new CPosition()); }
    std::map<std::pair<int, int>, std::wstring> m_vars;
};

class CVMRefus final : public IVM {};

// Every type reference names a type.
class CFabriqueFuzz final : public IGlobalFactory {
public:
    int nGetVersion() override { return 3; }
    void* piGetTypeParReference(const wchar_t*, CXError*) override { return this; }
    void RemplitErreur(CXError*, int, int, int) override {}
    IKLObjetComposante* piCreeKLObjetComposante(IObjetComposante*) override { return nullptr; }
    ILiaisonCible* piCreeLiaisonCible(IObjetCible*) override { return nullptr; }
    ILiaisonSource* piCreeLiaisonSource(IObjetSource*) override { return nullptr; }
    int nRenommeLiaisonSource(wchar_t*, int, const wchar_t*, const wchar_t*, const wchar_t*) override { return -1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 1) return 0;
    static CFabriqueFuzz fabrique;
    CInformationDLL::ms_piGlobalFactory = &fabrique;
    const std::wstring s = sFuzzLarge(pby + 1, n - 1);
    CVMFuzz vmOui;
    CVMRefus vmNon;
    IVM* piVM = (pby[0] & 1) ? static_cast<IVM*>(&vmNon) : &vmOui;
    CAny v;
    ETypeSousEncodage e = SOUSENC_AUCUN;
    Verifie(CDecodeSousTypeContenu::__bDecodeSousTypeContenu(s, &v, &e, piVM));
    Verifie(e >= SOUSENC_TEXTE && e <= SOUSENC_WIFI);
    if (piVM == &vmNon) Verifie(e != SOUSENC_CONTACT && e != SOUSENC_POSITION);
    CXYString<wchar_t> sBrut;
    _CXErrorModule40 err;
    const bool b = CEncodeSousTypeContenu::__bEncodeSousTypeContenu(&sBrut, v, e, &err, piVM);
    if (e == SOUSENC_TEXTE) {
        Verifie(b);
        Verifie(std::wstring(sBrut.pszGet(), static_cast<size_t>(sBrut.nGetLength())) == s);
    }
    return 0;
}
