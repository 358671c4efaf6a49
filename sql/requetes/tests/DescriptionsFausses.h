// Counting fakes of the host's descriptions behind a stand-alone expression:
// a data source named "Client" and a data-description file named "Commande"
// without items, each counting the references it is given.
#pragma once
#include <cstdint>

#include "base/abi/IAnalyse.h"
#include "base/abi/INQDataSourceDescription.h"

namespace kvsqltest {

class CSourceFausse final : public INQDataSourceDescription {
public:
    const wchar_t* vpszGetNom() override { return L"Client"; }
    void vAddRef() override { ++m_nRefs; }
    void vRelease() override { --m_nRefs; }
    const wchar_t* vpszGetIdentifiant() override { return L""; }
    bool vbSetOption84(int) override { return true; }
    const wchar_t* vpszGetExtension() override { return L""; }
    int m_nRefs = 0;
};

class CFichierFaux final : public IFichierGenerique {
public:
    uint32_t vdwAddRef() override { return ++m_nRefs; }
    uint32_t vdwRelease() override { return --m_nRefs; }
    const wchar_t* vpszGetNom() override { return L"Commande"; }
    bool vbObsolete() override { return false; }
    int vnGetNbRubrique() override { return 0; }
    IRubriqueGenerique* vpiGetRubrique(int) override { return nullptr; }
    IRubriqueGenerique* vpiGetRubriqueParNom(const wchar_t*) override { return nullptr; }
    int vnGetIdRubrique(const wchar_t*) override { return -1; }
    int vnGetNbCle() override { return 0; }
    IRubriqueGenerique* vpiGetCle(int) override { return nullptr; }
    IRubriqueGenerique* vpiGetIndexTexte(const wchar_t*) override { return nullptr; }
    uint32_t m_nRefs = 0;
};

}  // namespace kvsqltest
